/*
 * Builds the starting data of a team-dungeon fight from the players' position list and the
 * dungeon's table row. FillFightData first resets the shared loader's counter and numbers the
 * heroes from it, then clears what an earlier fight may have left and looks up the row.
 * FirstFightArea parses the row's script, passing the same counter on when it loads giants, so
 * heroes must be placed first. A bad position costs only its own entry, while a malformed area
 * yields no area at all.
 */
#include "fight/TeamBattleFightDataLoad.h"

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "fight/ActionScriptText.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "heroes/ClientFormationData.h"
#include "tables/DungeonTables.h"

namespace yarv {

namespace {

using actionscript::IsDropped;
using actionscript::ParseInt;
using actionscript::Split;

constexpr size_t kTeamBattleSlots = static_cast<size_t>(ClientFormationData::MaxHeroesNumInFormation);
constexpr std::string_view kFightArea = "DAFightArea";

void ParamNumError(std::string_view name) {
  LogUtils::LogErrorFormat("Parse dungeon script failed at actionName {0}: param num error.", std::string(name));
}

// The first fight area of the script, its giants loaded; null after a logged error.
std::shared_ptr<Dungeon::DAFightArea> FirstFightArea(DungeonFightDataLoad& loader, int32_t dungeonID, const std::string& script) {
  if (script.empty()) {
    LogUtils::LogError("DungeonActionScript is NULL!");
    return nullptr;
  }
  std::string text;
  text.reserve(script.size());
  for (char c : script)
    if (!IsDropped(c)) text.push_back(c);
  for (std::string_view entry : Split(text, ";")) {
    // Splitting on both characters puts the name first and the arguments after it:
    // DAFightArea(3,12,0,501 gives five parts, meaning area 3, monster area 12 and one pair, group
    // 501 at position 0.
    const auto parts = Split(entry, "(,");
    if (parts.front() != kFightArea) continue;
    int32_t areaID = 0, monsterAreaID = 0;
    // The size test must come first: it guards parts[1] and parts[2] and keeps the unsigned
    // subtraction from wrapping. Seven parts leave four values, two pairs; six leave three and are
    // rejected.
    if (parts.size() < 3 || !ParseInt(parts[1], areaID) || !ParseInt(parts[2], monsterAreaID) || (parts.size() - 3) % 2 != 0)
      return ParamNumError(kFightArea), nullptr;
    std::vector<int32_t> pairs;
    // Every number is parsed before the area is built, so one unreadable value rejects the whole
    // entry, and later entries are not tried.
    for (size_t i = 3; i < parts.size(); ++i) {
      int32_t v = 0;
      if (!ParseInt(parts[i], v)) return ParamNumError(kFightArea), nullptr;
      pairs.push_back(v);
    }
    auto area = std::make_shared<Dungeon::DAFightArea>();
    area->mAreaID = areaID;
    area->mMonsterAreaID = monsterAreaID;
    area->mMonsterInfos.resize(kTeamBattleSlots);
    for (size_t i = 0; i < pairs.size(); i += 2) {
      const int32_t pos = pairs[i];
      if (pos < 0 || static_cast<size_t>(pos) >= kTeamBattleSlots || area->mMonsterInfos[static_cast<size_t>(pos)]) {
        LogUtils::LogErrorFormat("The monsterPosID {0} is illegal in the dungeon {1}", pos, dungeonID);
        continue;
      }
      auto giant = LoadActorData::GetGorunDataListByMonsterGroup(pairs[i + 1], loader.mServerDataIndex);
      // The slot is claimed only after loading succeeds, so a later pair may still fill this
      // position.
      if (!giant) {
        LogUtils::LogErrorFormat("The monster group {0} of the dungeon {1} has no rows", pairs[i + 1], dungeonID);
        continue;
      }
      auto info = std::make_shared<Dungeon::MonsterInfo>();
      info->MonsterPosID = pos;
      info->Monster = giant;
      area->mMonsterInfos[static_cast<size_t>(pos)] = info;
    }
    return area;
  }
  LogUtils::LogErrorFormat("The dungeon {0} has no fight area", dungeonID);
  return nullptr;
}

}  // namespace

void TeamBattleFightDataLoad::FillFightData(FightData& data, int32_t dungeonID, const PosTeamList& lists) {
  YARV_HOTFIX_VOID("TeamBattleFightDataLoad.FillFightData", &data, dungeonID, &lists);
  DungeonFightDataLoad& loader = *DungeonFightDataLoad::Instance();
  loader.mServerDataIndex = 0;
  data.heroes.assign(kTeamBattleSlots, nullptr);
  for (const auto& entry : lists) {
    const int32_t pos = entry.pos();
    if (pos < 0 || static_cast<size_t>(pos) >= kTeamBattleSlots || data.heroes[static_cast<size_t>(pos)]) {
      LogUtils::LogErrorFormat("The hero position {0} is illegal in the dungeon {1}", pos, dungeonID);
      continue;
    }
    // The increment happens only for accepted entries: positions 3, 3, 1 give number 1 to position
    // 3, skip the repeat, and give number 2 to position 1.
    data.heroes[static_cast<size_t>(pos)] = std::make_shared<ActorData>(++loader.mServerDataIndex, entry.info());
  }
  data.monsters.clear();
  data.mPlayerUUIDDict.clear();
  data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};
  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(dungeonID) : nullptr;
  if (!row) {
    LogUtils::LogErrorFormat("DungeonsID {0} is wrong!", dungeonID);
    return;
  }
  if (auto area = FirstFightArea(loader, dungeonID, row->ActionScripts)) {
    // This packs the slots: giants at positions 0 and 4 become two consecutive entries, and the
    // position itself survives only in the area's MonsterPosID.
    for (const auto& info : area->mMonsterInfos)
      if (info && info->Monster) data.monsters.push_back(info->Monster);
    data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{area};
  }
  // Runs even when no area was read. The number is padded to at least three digits, so SceneID 7
  // gives map007.
  data.SetFightMapName(Format("map{0:D3}", row->SceneID));
}

}  // namespace yarv
