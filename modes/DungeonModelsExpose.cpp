// Script exposure of the dungeon records, the star conditions, the chapter groups and the
// dungeon registry.
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "modes/DungeonRecords.h"
#include "heroes/TabFile.h"
#include "modes/DungeonSet.h"
#include "modes/DungeonStarCondition.h"

namespace yarv::Dungeon {
namespace {

// The three converters hand enum members to scripts as plain int32 numbers. They are registered as
// properties called "Type", whatever the C++ member is called.
int32_t MetaType(const MetaData& m) { return static_cast<int32_t>(m.DungeonType); }
int32_t ConditionType(const StarCondition& c) { return static_cast<int32_t>(c.Type()); }
int32_t LootType(const Loot& l) { return static_cast<int32_t>(l.LootType); }

// The reading's outcome (Created 0, None 1, UnknownName 2) and the condition when one was made.
std::tuple<int32_t, std::shared_ptr<StarCondition>> CreateCondition(const std::string& commandStr) {
  std::optional<StarCondition> out;
  const auto result = StarCondition::Create(commandStr, out);
  // The condition is copied into a shared_ptr because `out` ends with this call. If `out` stayed
  // empty, the script gets null next to the outcome number and can tell from that number why.
  return {static_cast<int32_t>(result), out ? std::make_shared<StarCondition>(*out) : nullptr};
}
// Keeps "no such name" apart from every real type number by returning nullopt instead of a
// reserved value.
std::optional<int32_t> ConditionTypeFromName(const std::string& name) {
  const auto type = StarCondition::ConvertStarConditionTypeFromName(name);
  if (!type) return std::nullopt;
  return static_cast<int32_t>(*type);
}
// Hands out the shared set, the one MetaData::ToString looks names up in. Loading text into it
// therefore changes what other users of the instance see.
DungeonSet* Registry() { return DungeonSet::Instance(); }

// A separate set owned by whoever holds the pointer; loading into it leaves the shared instance
// alone.
std::shared_ptr<DungeonSet> NewSet() { return std::make_shared<DungeonSet>(); }
// Takes the text by value so that the view has an owner until loadConfig returns.
void LoadText(DungeonSet& set, std::string txt) { set.loadConfig(std::string_view(txt)); }
// Takes the type as a number and casts it. The optional passes through unchanged, so a script can
// tell nullopt from an empty list.
std::optional<std::vector<int32_t>> GroupsOfType(const DungeonSet& set, int32_t type) {
  return set.getDungeonGroupByType(static_cast<Type>(type));
}
// Builds a new vector on every read of the "Dungeons" property, in the container's iteration order
// and without the ids as keys. Adding to or removing from the result does not touch the set, but
// the Dungeon objects are shared with it. A script that loops should read the property once and
// keep the result.
std::vector<std::shared_ptr<Dungeon>> AllDungeons(const DungeonSet& set) {
  std::vector<std::shared_ptr<Dungeon>> out;
  for (const auto& [id, d] : set.Dungeons()) out.push_back(d);
  return out;
}

// Registers named integers under a class made for E. E only selects that class: the numbers come
// from the caller and are not checked against the enum, so a changed enumerator has to be changed
// in the list as well.
template <class E>
void Constants(const char* name, std::initializer_list<std::pair<const char*, int32_t>> members) {
  auto c = lua::Class<E>(name);
  for (const auto& [n, v] : members) c.Constant(n, v);
}

const engine::lua::Registration kDungeonModelsExposed([] {
  Constants<GameType>("Dungeon.GameType", {{"GT_Unknown", -1}, {"GT_Normal", 0}, {"GT_Tower", 1}, {"GT_Defense", 2},
                                           {"GT_Attack", 3}, {"GT_TwoTowers", 4}, {"GT_Guard", 5}, {"GT_Siege", 6}});
  // RR_Failed is 0, and Lua treats 0 as true, so scripts have to compare a result with these
  // constants instead of testing it as a condition.
  Constants<RefreshResult>("Dungeon.RefreshResult", {{"RR_Failed", 0}, {"RR_Ok", 1}, {"RR_NoEnoughNum", 2},
                                                     {"RR_NoEnoughGems", 3}, {"RR_NotRequired", 4}});
  // Success is 1 here too, not 0; the values above it are separate reasons for a refused start.
  Constants<StartResult>("Dungeon.StartResult",
                         {{"SR_Unknown", 0}, {"SR_Ok", 1}, {"SR_NoEnoughChallgenNum", 2}, {"SR_NoEnoughVitality", 3},
                          {"SR_LevelLimitation", 4}, {"SR_NotOpen", 5}, {"SR_MemberError", 6},
                          {"SR_ExtraMemberError", 7}, {"SR_Colddown", 8}, {"SR_CardTypeError", 9}, {"SR_NotInTeam", 10}});

  // Unlike the Constants lists above, these entries name the enumerators themselves, so their
  // values follow the C++ enum without an edit here.
  lua::Enumeration<Type>("Dungeon.Type", {{"T_Unknown", Type::T_Unknown}, {"T_Normal", Type::T_Normal},
                                         {"T_Elite", Type::T_Elite}, {"T_Endless", Type::T_Endless},
                                         {"T_Team", Type::T_Team}, {"T_Activity", Type::T_Activity},
                                         {"T_Other", Type::T_Other}, {"T_RandomChallenge", Type::T_RandomChallenge},
                                         {"T_Survival", Type::T_Survival}, {"T_Story", Type::T_Story},
                                         {"T_GuildDungeon", Type::T_GuildDungeon}});
  lua::Enumeration<BoxReward::Result>("Dungeon.BoxReward.Result", {{"R_Failed", BoxReward::Result::R_Failed},
                                                                  {"R_Ok", BoxReward::Result::R_Ok},
                                                                  {"R_Already", BoxReward::Result::R_Already}});

  // "Type" goes through MetaType because the member is an enum called DungeonType; the other
  // entries bind the members directly.
  lua::Class<MetaData>("Dungeon.MetaData")
      .Field<&MetaData::ID>("ID")
      .Field<&MetaData::CurChallengeNum>("CurChallengeNum")
      .Field<&MetaData::MaxChallengeNum>("MaxChallengeNum")
      .Field<&MetaData::CanChallenge>("CanChallenge")
      .Property<&MetaType>("Type")
      .Field<&MetaData::Star>("Star")
      .Field<&MetaData::IsPassed>("IsPassed")
      .Field<&MetaData::FirstReward>("FirstReward")
      .Field<&MetaData::ExDrops>("ExDrops")
      .Method<&MetaData::ToString>("ToString");
  // Which of these fields hold data depends on how the Detail was built: the protobuf constructor
  // does not set the raid item fields or Monsters, the byte reader does.
  lua::Class<Detail>("Dungeon.Detail")
      .Field<&Detail::ID>("ID")
      .Field<&Detail::Star>("Star")
      .Field<&Detail::Vitality>("Vitality")
      .Field<&Detail::ChallengeNum>("ChallengeNum")
      .Field<&Detail::MaxChallengeNum>("MaxChallengeNum")
      .Field<&Detail::CanChallenge>("CanChallenge")
      .Field<&Detail::Experience>("Experience")
      .Field<&Detail::CardExperience>("CardExperience")
      .Field<&Detail::Gold>("Gold")
      .Field<&Detail::Honours>("Honours")
      .Field<&Detail::RaidsItemID>("RaidsItemID")
      .Field<&Detail::RaidsItemNumOwned>("RaidsItemNumOwned")
      .Field<&Detail::Monsters>("Monsters");
  // The script names carry an "m" prefix that the C++ members lack. The strings are what scripts
  // use, so they must stay even if the members are renamed.
  lua::Class<DungeonChallengNum>("Dungeon.DungeonChallengNum")
      .Field<&DungeonChallengNum::curChallengeTimes>("mCurChallengeTimes")
      .Field<&DungeonChallengNum::maxChallengeTimes>("mMaxChallengeTimes")
      .Field<&DungeonChallengNum::dungeonId>("mDungeonId")
      .Field<&DungeonChallengNum::canChallenge>("mCanChallenge");
  // Rewards is not registered as a field here; its contents reach a script as part of the ToString
  // text.
  lua::Class<StarReward>("Dungeon.StarReward")
      .Field<&StarReward::Star>("Star")
      .Field<&StarReward::IsGot>("IsGot")
      .Method<&StarReward::ToString>("ToString");
  lua::Class<DungeonClientStarRewardInfo>("Dungeon.DungeonClientStarRewardInfo")
      .Field<&DungeonClientStarRewardInfo::dungeon_type>("dungeon_type")
      .Field<&DungeonClientStarRewardInfo::group_id>("group_id")
      .Field<&DungeonClientStarRewardInfo::cur_star>("cur_star")
      .Field<&DungeonClientStarRewardInfo::max_star>("max_star")
      .Field<&DungeonClientStarRewardInfo::star_rewards>("star_rewards");
  lua::Class<BoxReward>("Dungeon.BoxReward")
      .Field<&BoxReward::DungeonID>("DungeonID")
      .Field<&BoxReward::IsGot>("IsGot")
      .Method<&BoxReward::ToString>("ToString");
  // Covers the scalar values; the per-card list CardExpInfo is not among the registered fields.
  lua::Class<Settlement>("Dungeon.Settlement")
      .Field<&Settlement::Experience>("Experience")
      .Field<&Settlement::CardExperience>("CardExperience")
      .Field<&Settlement::Gold>("Gold")
      .Field<&Settlement::Honours>("Honours")
      .Field<&Settlement::CurSeasonPoint>("CurSeasonPoint")
      .Field<&Settlement::CurSeasonPointChange>("CurSeasonPointChange")
      .Field<&Settlement::CurGroup>("CurGroup")
      .Field<&Settlement::PointToNextGroup>("PointToNextGroup")
      .Field<&Settlement::PlayerLevelUpNum>("PlayerLevelUpNum")
      .Field<&Settlement::PlayerBeginExpPercent>("PlayerBeginExpPercent")
      .Field<&Settlement::PlayerEndExpPercent>("PlayerEndExpPercent");
  lua::Class<Loot>("Dungeon.Loot").Property<&LootType>("Type").Field<&Loot::ID>("ID");
  // Card is found by key while the record is read, and it keeps its default value when the key is
  // not in the actor map.
  lua::Class<Monster>("Dungeon.Monster").Field<&Monster::Card>("Card");
  // Finish has a getter and a setter, so scripts can mark a condition themselves; Type and Params
  // are given a getter alone. Create returns two values, the outcome number and the condition.
  lua::Class<StarCondition>("Dungeon.StarCondition")
      .Property<&ConditionType>("Type")
      .Property<&StarCondition::Params>("Params")
      .Property<&StarCondition::Finish, &StarCondition::SetFinish>("Finish")
      .Method<&StarCondition::ToString>("ToString")
      .Static<&CreateCondition>("Create")
      .Static<&ConditionTypeFromName>("ConvertStarConditionTypeFromName");

  lua::Class<DungeonGroup>("DungeonGroup")
      .Field<&DungeonGroup::ID>("ID")
      .Field<&DungeonGroup::CurStar>("CurStar")
      .Field<&DungeonGroup::MaxStar>("MaxStar")
      .Field<&DungeonGroup::OpenNum>("OpenNum")
      .Field<&DungeonGroup::DungeonNum>("DungeonNum")
      .Field<&DungeonGroup::Name>("Name")
      .Field<&DungeonGroup::ImgName>("ImgName");
  // New and Instance both yield a DungeonSet, so the methods below work alike on a private set and
  // on the shared one. loadConfig, getDungeonGroupByType and Dungeons go through the adapters
  // above, which convert the text, the type number and the container.
  lua::Class<DungeonSet>("DungeonSet")
      .Static<&NewSet>("New")
      .Static<&Registry>("Instance")
      .Method<&DungeonSet::processOneLine>("processOneLine")
      .Method<&LoadText>("loadConfig")
      .Method<&DungeonSet::getDungeon>("getDungeon")
      .Method<&GroupsOfType>("getDungeonGroupByType")
      .Method<&DungeonSet::GetNormalDungeonGroupNum>("GetNormalDungeonGroupNum")
      .Property<&AllDungeons>("Dungeons");
});

}  // namespace
}  // namespace yarv::Dungeon
