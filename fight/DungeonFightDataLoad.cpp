/*
 * Turns a dungeon's table row into the heroes, monsters and scripted actions of a FightData.
 * FillFightData drives the work: it clears the old lists, fills the heroes from the row's fixed
 * list or the player's formation, then has FillActionsFromScript parse the script and gather the
 * monsters. The passes share mServerDataIndex, so the heroes must be built before the script is
 * parsed. Script errors are logged, and whatever was parsed before them is kept.
 */
#include "fight/DungeonFightDataLoad.h"

#include <string_view>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "fight/ActionScriptText.h"
#include "fight/FightActorLoad.h"
#include "frame/Global.h"
#include "heroes/ClientFormationData.h"
#include "tables/HeroTables.h"

namespace yarv {

YARV_REGISTER_TYPE(DungeonFightDataLoad);

namespace {

using actionscript::IsDropped;
using actionscript::ParseInt;
using actionscript::Split;

// One message serves three cases: too few arguments, an argument that does not parse as a number,
// and an action name the parser does not know.
void ParamNumError(int32_t dungeonID, std::string_view name) {
  LogUtils::LogErrorFormat("Parse dungeon {0} script failed at actionName {1}: param num error.", dungeonID,
                           std::string(name));
}

}  // namespace

void DungeonFightDataLoad::Initialize() { YARV_HOTFIX_VOID("DungeonFightDataLoad.Initialize", this); }

// Reads entries of the form name(arg,arg) separated by semicolons. A malformed entry ends the
// parse and returns the actions before it; a well-formed entry whose card or monster group is not
// found is logged and skipped, and parsing goes on.
std::vector<std::shared_ptr<Dungeon::Action>> DungeonFightDataLoad::ParseScriptFromDungeon(int32_t dungeonID,
                                                                                          const std::string& scriptBuffer) {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<Dungeon::Action>>, "DungeonFightDataLoad.ParseScriptFromDungeon", this,
                 dungeonID, scriptBuffer);
  std::vector<std::shared_ptr<Dungeon::Action>> actions;
  if (scriptBuffer.empty()) {
    LogUtils::LogError("DungeonActionScript is NULL!");
    return actions;
  }
  // The entries and arguments below are views into this buffer, so it must outlive the loop and
  // stay unchanged; strings kept in an action are copied out.
  std::string text;
  text.reserve(scriptBuffer.size());
  for (char c : scriptBuffer)
    if (!IsDropped(c)) text.push_back(c);

  const size_t slots = static_cast<size_t>(ClientFormationData::MaxHeroesNumInFormation);
  for (std::string_view entry : Split(text, ";")) {
    if (entry.empty()) continue;
    // Without a parenthesis, find gives npos and substr takes the whole entry as the name, leaving
    // args empty.
    const size_t open = entry.find('(');
    const std::string_view name = entry.substr(0, open);
    std::vector<std::string_view> args;
    if (open != std::string_view::npos && open + 1 < entry.size()) args = Split(entry.substr(open + 1), ",");

    // Ends the script without an error; entries after it are not read.
    if (name == "SummonInfo") return actions;
    if (name == "DAStoryLineTrigger") {
      actions.push_back(std::make_shared<Dungeon::DAStoryLineTrigger>());
    } else if (name == "DAMovie" || name == "DAParkour") {
      if (args.empty()) return ParamNumError(dungeonID, name), actions;
      if (name == "DAMovie") {
        auto a = std::make_shared<Dungeon::DAMovie>();
        a->MoviePath = std::string(args[0]);
        actions.push_back(a);
      } else {
        auto a = std::make_shared<Dungeon::DAParkour>();
        a->ParkourPath = std::string(args[0]);
        actions.push_back(a);
      }
    } else if (name == "DATimeLineStage") {
      if (args.empty()) return ParamNumError(dungeonID, name), actions;
      auto a = std::make_shared<Dungeon::DATimeLineStage>();
      a->BattleType = std::string(args[0]);
      // Presence alone decides: any non-empty second argument sets the flag, even "0".
      a->IsSpecStage = args.size() > 1 && !args[1].empty();
      actions.push_back(a);
    } else if (name == "DASupport") {
      int32_t card = 0, round = 0, posIndex = 0;
      if (args.size() < 3 || !ParseInt(args[0], card) || !ParseInt(args[1], round) || !ParseInt(args[2], posIndex))
        return ParamNumError(dungeonID, name), actions;
      auto* cards = DataBase::cards::Instance();
      auto fighter = LoadActorData::LocalDataTable2ActorData(cards ? cards->GetData(card) : nullptr, mServerDataIndex);
      if (!fighter) {
        LogUtils::LogErrorFormat("The support card {0} of the dungeon {1} has no cards row", card, dungeonID);
        continue;
      }
      auto support = std::make_shared<Dungeon::SupportActor>();
      support->Round = round;
      support->PosIndex = posIndex;
      support->TargetActorData = fighter;
      auto a = std::make_shared<Dungeon::DASupport>();
      a->SupportActorInfo = support;
      actions.push_back(a);
    } else if (name == "DAFightArea") {
      int32_t areaID = 0, monsterAreaID = 0;
      if (args.size() < 2 || !ParseInt(args[0], areaID) || !ParseInt(args[1], monsterAreaID))
        return ParamNumError(dungeonID, name), actions;
      bool deepClear = false;
      std::vector<int32_t> pairs;
      // From the third argument on come position and group pairs. The deep-clear marker may stand
      // anywhere among them, as it is taken out before pairing. Arguments 3,7,0,501,1,502 give
      // area 3, monster area 7, group 501 at position 0 and group 502 at position 1.
      for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == kDeepClearFightArea) {
          deepClear = true;
          continue;
        }
        int32_t v = 0;
        if (!ParseInt(args[i], v)) return ParamNumError(dungeonID, name), actions;
        pairs.push_back(v);
      }
      if (pairs.size() % 2 != 0) return ParamNumError(dungeonID, name), actions;
      auto area = std::make_shared<Dungeon::DAFightArea>();
      area->mAreaID = areaID;
      area->mMonsterAreaID = monsterAreaID;
      area->mDeepClearFightArea = deepClear;
      // Indexed by monster position, with null for an empty position, so readers must check each
      // element.
      area->mMonsterInfos.resize(slots);
      for (size_t i = 0; i < pairs.size(); i += 2) {
        const int32_t pos = pairs[i];
        const int32_t group = pairs[i + 1];
        // The last test catches a repeated position: the first monster placed there stays. A pair
        // whose group has no rows leaves its position free for a later pair.
        if (pos < 0 || static_cast<size_t>(pos) >= slots || area->mMonsterInfos[static_cast<size_t>(pos)]) {
          LogUtils::LogErrorFormat("The monsterPosID {0} is illegal in the dungeon {1}", pos, dungeonID);
          continue;
        }
        auto giant = LoadActorData::GetGorunDataListByMonsterGroup(group, mServerDataIndex);
        if (!giant) {
          LogUtils::LogErrorFormat("The monster group {0} of the dungeon {1} has no rows", group, dungeonID);
          continue;
        }
        auto info = std::make_shared<Dungeon::MonsterInfo>();
        info->MonsterPosID = pos;
        info->Monster = giant;
        area->mMonsterInfos[static_cast<size_t>(pos)] = info;
      }
      // The area is added even when no monster was placed in it.
      actions.push_back(area);
    } else {
      return ParamNumError(dungeonID, name), actions;
    }
  }
  return actions;
}

void DungeonFightDataLoad::FillFightData(FightData& data, const DataBase::dungeons_LocalDataTable& row) {
  YARV_HOTFIX_VOID("DungeonFightDataLoad.FillFightData", this, &data, &row);
  // Restarted for each fight, so formation heroes are numbered from 1.
  mServerDataIndex = 0;
  data.heroes.clear();
  data.monsters.clear();
  data.mPlayerUUIDDict.clear();
  if (row.IsCustom == 1) {
    const size_t slots = static_cast<size_t>(ClientFormationData::MaxHeroesNumInFormation);
    data.heroes.assign(slots, nullptr);
    // Next free slot. A piece that does not parse uses no slot, while an id without a cards row
    // uses one and leaves it null.
    size_t k = 0;
    auto* cards = DataBase::cards::Instance();
    for (std::string_view piece : Split(row.HeroesID, ";")) {
      int32_t id = 0;
      if (!ParseInt(piece, id)) continue;
      if (k >= slots) {
        LogUtils::LogErrorFormat("The dungeon {0} names more fixed heroes than the formation holds", row.ID);
        break;
      }
      auto hero = LoadActorData::LocalDataTable2ActorData(cards ? cards->GetData(id) : nullptr, mServerDataIndex);
      if (!hero) LogUtils::LogErrorFormat("The fixed hero {0} of the dungeon {1} has no cards row", id, row.ID);
      data.heroes[k++] = hero;
    }
  } else {
    data.heroes = HeroesOfFormation(ClientFormationData::Instance()->GetDungeonFormation());
  }
  if (Global::curDungeonID == -1) Global::curDungeonID = 0;
  FillActionsFromScript(data, row.ID, row.ActionScripts);
  // Runs last, when heroes, monsters and dungeonActions are all filled.
  data.FixActions();
}

// Keeps the formation's shape: an empty place stays null and takes no server index. A formation of
// card, null, card yields indexes 1 and 2 in places 0 and 2 when the counter starts at 0.
std::vector<std::shared_ptr<ActorData>> DungeonFightDataLoad::HeroesOfFormation(
    const std::vector<std::shared_ptr<Card>>& formation) {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<ActorData>>, "DungeonFightDataLoad.HeroesOfFormation", this, formation);
  std::vector<std::shared_ptr<ActorData>> heroes;
  heroes.reserve(formation.size());
  for (const auto& card : formation) {
    if (!card) {
      heroes.push_back(nullptr);
      continue;
    }
    auto hero = CardToActor::CreateActor(*card);
    hero->serverIndex = ++mServerDataIndex;
    heroes.push_back(hero);
  }
  return heroes;
}

// Appends to data.monsters without clearing it, so the caller empties it first. Monsters come in
// script order, and within an area by position, not by the order of the pairs. Support fighters
// are not added.
void DungeonFightDataLoad::FillActionsFromScript(FightData& data, int32_t dungeonID, const std::string& script) {
  YARV_HOTFIX_VOID("DungeonFightDataLoad.FillActionsFromScript", this, &data, dungeonID, script);
  data.dungeonActions = ParseScriptFromDungeon(dungeonID, script);
  for (const auto& action : *data.dungeonActions) {
    auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action);
    if (!area) continue;
    for (const auto& info : area->mMonsterInfos)
      if (info && info->Monster) data.monsters.push_back(info->Monster);
  }
}

}  // namespace yarv
