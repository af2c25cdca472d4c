// Script exposure of the statues, the legacy switch records and their enumerations (the switch
// ids are the feature switches' own; no handler reads the switch records, New(data, offset)
// does), and the system price types.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/LegacyScriptRead.h"
#include "legacy/StatueSystem.h"

namespace yarv {
namespace {

// Nothing refers to this object by name; its constructor, run during static initialization,
// receives the lambda that holds every exposure below. The object file therefore has to be linked
// into the program for scripts to see these types.
const engine::lua::Registration kStatueExposed([] {
  using SS = StatueSystem;
  lua::Class<SS>("StatueSystem");
  // The member list comes from kLuaFields in the header, which is separate from the byte layout in
  // layout::Of: a new field needs an entry in both to be read from a body and seen by scripts.
  lua::Class<SS::StatueInfo>("StatueSystem.StatueInfo").Fields<SS::StatueInfo::kLuaFields>();
  // Only Type is in this list, so Costs and Rewards are not exposed through it.
  lua::Class<SS::WorshipInfo>("StatueSystem.WorshipInfo").Fields<SS::WorshipInfo::kLuaFields>();
  // The strings are the names scripts use, so changing a spelling changes the script interface. An
  // enumerator added to the header needs its own pair here.
  lua::Enumeration<SS::StatueType>("StatueSystem.StatueType", {{"ST_Arena", SS::StatueType::ST_Arena},
                                                         {"ST_BattlePoint", SS::StatueType::ST_BattlePoint},
                                                         {"ST_Count", SS::StatueType::ST_Count}});
  lua::Enumeration<SS::WorshipType>("StatueSystem.WorshipType", {{"WT_Nomal", SS::WorshipType::WT_Nomal},
                                                           {"WT_Flower", SS::WorshipType::WT_Flower},
                                                           {"WT_Gem", SS::WorshipType::WT_Gem},
                                                           {"WT_Count", SS::WorshipType::WT_Count}});
  lua::Enumeration<SystemPriceType>("SystemPriceType", {{"SPT_MoneyFactor", SystemPriceType::SPT_MoneyFactor},
                                                  {"SPT_MonthCardReward", SystemPriceType::SPT_MonthCardReward},
                                                  {"SPT_EquipReset", SystemPriceType::SPT_EquipReset},
                                                  {"SPT_HalidomReset", SystemPriceType::SPT_HalidomReset},
                                                  {"SPT_Count", SystemPriceType::SPT_Count}});

  namespace SO = SystemOnOffManager;
  auto switches = lua::Class<SO::ESystemOnOffType>("SystemOnOffManager.ESystemOnOffType");
  // The index is the value: entry 3 of the name table is registered as 3. The table therefore has
  // to list the names in enumerator order without gaps, or scripts would get the wrong switch id.
  for (size_t i = 0; i < SO::kESystemOnOffTypeNames.size(); ++i) {
    // data() passes the characters without their length, so each table entry must end in a null
    // character, as a string literal does.
    switches.Constant(SO::kESystemOnOffTypeNames[i].data(), static_cast<int64_t>(i));
  }
  using V = SO::EVipPrivilege;
  // One stored number serves two enumerations: an SOnOffInfo with mTypeID 3 gives VIP_ResetArenaCD
  // through VipTypeID and switch 3 through TypeID, and nothing in the record says which is meant.
  lua::Enumeration<V>("SystemOnOffManager.EVipPrivilege", {{"VIP_MopupDungeonByGems", V::VIP_MopupDungeonByGems},
                                                     {"VIP_BuySkillPoints", V::VIP_BuySkillPoints},
                                                     {"VIP_InstantIntensifyEquip", V::VIP_InstantIntensifyEquip},
                                                     {"VIP_ResetArenaCD", V::VIP_ResetArenaCD},
                                                     {"VIP_RefusalToFight", V::VIP_RefusalToFight},
                                                     {"VIP_plunderMineByGems", V::VIP_plunderMineByGems},
                                                     {"VIP_PVPByGems", V::VIP_PVPByGems},
                                                     {"VIP_ActiveDungeonByGems", V::VIP_ActiveDungeonByGems},
                                                     {"VIP_GemsCardDraw", V::VIP_GemsCardDraw},
                                                     {"VIP_WorldBossAutoFight", V::VIP_WorldBossAutoFight},
                                                     {"VIP_ItemDraw", V::VIP_ItemDraw},
                                                     {"VIP_EndlesstowerJump", V::VIP_EndlesstowerJump},
                                                     {"VIP_EndlesstowerBuff", V::VIP_EndlesstowerBuff},
                                                     {"VIP_Privilege_Count", V::VIP_Privilege_Count}});
  using D = SO::ESystemOnOffDungeonType;
  lua::Enumeration<D>("SystemOnOffManager.ESystemOnOffDungeonType", {{"SOFDP_AuToFight", D::SOFDP_AuToFight},
                                                               {"SOFDP_DungeonSweep", D::SOFDP_DungeonSweep},
                                                               {"SOFDP_PillageSweep", D::SOFDP_PillageSweep},
                                                               {"SOFDP_BATIntensify", D::SOFDP_BATIntensify},
                                                               {"SOFDP_Count", D::SOFDP_Count}});
  // The type id reads as a switch or as a VIP privilege; neither has a setter.
  lua::Class<SO::SOnOffInfo>("SystemOnOffManager.SOnOffInfo")
      .Property<&SO::SOnOffInfo::TypeID>("TypeID")
      .Property<&SO::SOnOffInfo::VipTypeID>("VipTypeID")
      .Property<&SO::SOnOffInfo::OpenLevel>("OpenLevel")
      .Static<&legacyscript::ReadRecord<SO::SOnOffInfo>>("New");
  // TypeID is a plain member here, so the field list is enough; SOnOffInfo has to name its
  // properties one by one because two of them are accessor functions over mTypeID.
  lua::Class<SO::SDungeonOpenInfo>("SystemOnOffManager.SDungeonOpenInfo")
      .Fields<SO::SDungeonOpenInfo::kLuaFields>()
      .Static<&legacyscript::ReadRecord<SO::SDungeonOpenInfo>>("New");
});

}  // namespace
}  // namespace yarv
