// Script exposure of the hero records that reply events carry: attribute maps as tables, the
// attribute changes, spirit lines and graph, equipment relations, item sources, teams and skills.
#include <map>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "heroes/Card.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"
#include "heroes/Skill.h"

namespace engine::lua {

// Leaves one new table on the stack, keyed by the attribute's number: a map of 3 to 50 and 7 to 20
// gives t[3] = 50 and t[7] = 20. An empty map gives an empty table, not nil. The table is a copy,
// so what a script writes into it does not reach the map.
void Convert<yarv::AttributeMap>::Push(lua_State* L, const yarv::AttributeMap& m) {
  // Three slots at the peak: the table, a key and a value.
  detail::CheckStack(L, 3);
  // The entries are announced for the hash part, with 0 for the array part, as attribute numbers
  // need not run from 1 upwards. The size hint spares the table from growing step by step.
  lua_createtable(L, 0, static_cast<int>(m.size()));
  for (const auto& [key, value] : m) {
    lua_pushinteger(L, static_cast<lua_Integer>(key));
    lua_pushinteger(L, value);
    // With key and value on top, the table is at -3. The call pops both, which leaves the table on
    // top for the next pair and as the result after the last one.
    lua_rawset(L, -3);
  }
}

// The reverse of Push: t[3] = 50 comes back as attribute 3 with 50. The table is read as a plain
// integer map first, so a wrong type or a bad entry is treated as that conversion treats it.
yarv::AttributeMap Convert<yarv::AttributeMap>::Get(lua_State* L, int idx) {
  yarv::AttributeMap out;
  for (const auto& [key, value] : Convert<std::map<int32_t, int32_t>>::Get(L, idx))
    out[static_cast<yarv::MagicAttribute>(key)] = value;
  return out;
}

}  // namespace engine::lua

namespace yarv {
namespace {

// Copies the parameters into a vector of floats, in their order; no parameters give an empty one.
// A script that changes the result does not change the skill.
std::vector<float> SkillParams(Skill& s) { return {s.Params.begin(), s.Params.end()}; }

const engine::lua::Registration kHeroRecordsExposed([] {
  // The same four values appear under Src and under Dst. No difference is exposed, so a script
  // subtracts: SrcLife 100 and DstLife 130 give 30.
  lua::Class<Card::AttrChangeInfo>("Card.AttrChangeInfo")
      .Field<&Card::AttrChangeInfo::SrcLife>("SrcLife")
      .Field<&Card::AttrChangeInfo::SrcAttack>("SrcAttack")
      .Field<&Card::AttrChangeInfo::SrcPhysicsDefense>("SrcPhysicsDefense")
      .Field<&Card::AttrChangeInfo::SrcMagicDefense>("SrcMagicDefense")
      .Field<&Card::AttrChangeInfo::DstLife>("DstLife")
      .Field<&Card::AttrChangeInfo::DstAttack>("DstAttack")
      .Field<&Card::AttrChangeInfo::DstPhysicsDefense>("DstPhysicsDefense")
      .Field<&Card::AttrChangeInfo::DstMagicDefense>("DstMagicDefense");
  // A nested type keeps its owner in the script name, with a dot where C++ has the double colon.
  lua::Class<Card::SpiritAttrInfo>("Card.SpiritAttrInfo")
      .Field<&Card::SpiritAttrInfo::Type>("Type")
      .Field<&Card::SpiritAttrInfo::Value>("Value")
      .Field<&Card::SpiritAttrInfo::NextValue>("NextValue")
      .Field<&Card::SpiritAttrInfo::CurLevel>("CurLevel");
  lua::Class<Card::SpiritExtraInfo>("Card.SpiritExtraInfo")
      .Field<&Card::SpiritExtraInfo::Level>("Level")
      .Field<&Card::SpiritExtraInfo::SkillID>("SkillID")
      .Field<&Card::SpiritExtraInfo::Attributes>("Attributes");
  lua::Class<Card::SpiritInfo>("Card.SpiritInfo")
      .Field<&Card::SpiritInfo::CardID>("CardID")
      .Field<&Card::SpiritInfo::SpiritLevel>("SpiritLevel")
      .Field<&Card::SpiritInfo::SpiritPoint>("SpiritPoint")
      .Field<&Card::SpiritInfo::ResetPrice>("ResetPrice")
      .Field<&Card::SpiritInfo::BattlePoint>("BattlePoint")
      .Property<&Card::SpiritInfo::AttrInfo>("AttrInfo")
      .Property<&Card::SpiritInfo::ExtraInfo>("ExtraInfo")
      .Property<&Card::SpiritInfo::UpgradeMaterials>("UpgradeMaterials");
  // The member is called Attrs here but Attributes in Card.SpiritExtraInfo and
  // EquipSystem.RelationInfo, so script code for one does not fit the others unchanged.
  lua::Class<Card::SpiritGraphAttrInfo>("Card.SpiritGraphAttrInfo")
      .Field<&Card::SpiritGraphAttrInfo::Enabled>("Enabled")
      .Field<&Card::SpiritGraphAttrInfo::SubType>("SubType")
      .Field<&Card::SpiritGraphAttrInfo::TotalLevel>("TotalLevel")
      .Field<&Card::SpiritGraphAttrInfo::Attrs>("Attrs");
  lua::Class<EquipSystem::RelationInfo>("EquipSystem.RelationInfo")
      .Field<&EquipSystem::RelationInfo::ItemType>("ItemType")
      .Field<&EquipSystem::RelationInfo::ItemID>("ItemID")
      .Field<&EquipSystem::RelationInfo::Enabled>("Enabled")
      .Field<&EquipSystem::RelationInfo::Name>("Name")
      .Field<&EquipSystem::RelationInfo::Attributes>("Attributes");
  // Declared outside Item, so its script name has no owner in front, unlike Item.AtlasLoot, which
  // refers to dungeons through LootDungeons.
  lua::Class<LootDungeon>("LootDungeon")
      .Field<&LootDungeon::DungeonID>("DungeonID")
      .Field<&LootDungeon::Star>("Star");
  lua::Class<Item::AtlasLoot>("Item.AtlasLoot")
      .Field<&Item::AtlasLoot::ItemType>("ItemType")
      .Field<&Item::AtlasLoot::ItemID>("ItemID")
      .Field<&Item::AtlasLoot::LootShop>("LootShop")
      .Field<&Item::AtlasLoot::LootCardDraw>("LootCardDraw")
      .Field<&Item::AtlasLoot::LootEquipDraw>("LootEquipDraw")
      .Field<&Item::AtlasLoot::LootMine>("LootMine")
      .Field<&Item::AtlasLoot::LootPillage>("LootPillage")
      .Property<&Item::AtlasLoot::LootDungeons>("LootDungeons");
  lua::Class<Team>("Team").Field<&Team::CardIndexes>("CardIndexes");
  // InitColddown has a small d in the middle while ColdDown and CurColdDown have a capital one;
  // scripts need each exactly as written. Param and Params are separate entries too: the first is
  // a field of the skill, the second the list that SkillParams copies.
  lua::Class<Skill>("Skill")
      .Field<&Skill::ID>("ID")
      .Field<&Skill::SkillType>("SkillType")
      .Field<&Skill::Level>("Level")
      .Field<&Skill::InitColddown>("InitColddown")
      .Field<&Skill::ColdDown>("ColdDown")
      .Field<&Skill::CurColdDown>("CurColdDown")
      .Field<&Skill::Damage>("Damage")
      .Field<&Skill::Range>("Range")
      .Field<&Skill::TargetNumber>("TargetNumber")
      .Field<&Skill::CastTime>("CastTime")
      .Field<&Skill::EffectTime>("EffectTime")
      .Field<&Skill::EffectRange>("EffectRange")
      .Field<&Skill::EffectNumber>("EffectNumber")
      .Field<&Skill::EffectDamage>("EffectDamage")
      .Field<&Skill::Percent>("Percent")
      .Field<&Skill::Param>("Param")
      .Field<&Skill::CanBreakCharge>("CanBreakCharge")
      .Field<&Skill::ChargeTime>("ChargeTime")
      .Field<&Skill::Attenuation>("Attenuation")
      .Property<&SkillParams>("Params");
});

}  // namespace
}  // namespace yarv
