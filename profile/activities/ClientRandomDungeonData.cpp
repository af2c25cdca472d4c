/*
 * Carries a random dungeon activity from its server data through the fight to the result window.
 * An info reply creates the activity's record and a state reply sets its DungeonID.
 * OnStartRaomDungeon saves the team's and player's experience and levels, then switches the game
 * state. The fight's end comes in through DungeonStateSlots to OnFinishRandomDungeon, which opens
 * the result window after a delay and reports a win; the finishdungeon reply then hands the saved
 * values to the listeners. The values between these steps sit in single members, so one fight is
 * tracked at a time.
 */
#include "profile/activities/ClientRandomDungeonData.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Json.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "heroes/TeamLocalData.h"
#include "profile/activities/ClientActivityData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/MainCitySlots.h"
#include "states/modes/RandomDungeonSlots.h"
#include "tables/DungeonTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRandomDungeonData);
YARV_ACTIVITY_CACHE(ClientRandomDungeonData, 40);

namespace {

constexpr float kRandomDungeonResultDelay = 2.0f;  // unscaled seconds

// The finish report of a won fight, keys in this order.
struct RandomDungeonFinishReport {
  int32_t ActID = 0;
  std::string Action = "finishdungeon";
  int32_t Param = 0;
  // Stays 1, because OnFinishRandomDungeon sends the report for a win only.
  int32_t IsWin = 1;
  // This list decides which members reach the JSON text and under which key, so a new member needs
  // an entry here.
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("ActID", &RandomDungeonFinishReport::ActID),
                           engine::JsonField("Action", &RandomDungeonFinishReport::Action),
                           engine::JsonField("Param", &RandomDungeonFinishReport::Param),
                           engine::JsonField("IsWin", &RandomDungeonFinishReport::IsWin));
  }
};

// The constant exists to run this function during static initialization, which fills the slots.
// Each callback looks the cache up when it is called, so the slots can be filled before the cache
// exists, and a call without a live cache does nothing or answers false.
[[maybe_unused]] const bool kClientRandomDungeonDataSlotsFilled = [] {
  auto& dungeon = DungeonStateSlots::Get();
  dungeon.IsRandomDungeon = [] {
    auto* data = LiveInstance<ClientRandomDungeonData>();
    return data && data->isRandomDungeon;
  };
  dungeon.FinishRandomDungeon = [](FightResult result, int32_t starBits) {
    if (auto* data = LiveInstance<ClientRandomDungeonData>()) data->OnFinishRandomDungeon(result, starBits);
  };
  MainCitySlots::Get().ClearRandomDungeon = [] {
    // Only the flag is cleared; curChallengeActID and the values saved at the start stay.
    if (auto* data = LiveInstance<ClientRandomDungeonData>()) data->isRandomDungeon = false;
  };
  return true;
}();

// True when the slot of RandomDungeonSlots is filled; logs once per slot when it is not.
bool RandomDungeonSlotFilled(bool filled, const char* name) {
  static std::vector<std::string> told;
  if (!filled && std::find(told.begin(), told.end(), name) == told.end()) {
    told.emplace_back(name);
    LogUtils::LogError("ClientRandomDungeonData", std::string("RandomDungeonSlots.") + name + " is not filled");
  }
  return filled;
}

}  // namespace

void ClientRandomDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientRandomDungeonData.Initialize", this); }

bool ClientRandomDungeonData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientRandomDungeonData.HasCfgData", this, actID);
  return m_diccfg.contains(actID);
}

void ClientRandomDungeonData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.ClearCfgData", this);
  // Both are emptied together: m_stored lists the ids held in m_diccfg. If it kept an id, the next
  // info reply would add that id again and GetRandomDungeonDataList would return the activity
  // twice.
  m_diccfg.clear();
  m_stored.clear();
}

std::vector<std::shared_ptr<RandomDungeonInfo>> ClientRandomDungeonData::GetRandomDungeonDataList() {
  YARV_HOTFIX_AS(std::vector<std::shared_ptr<RandomDungeonInfo>>, "ClientRandomDungeonData.GetRandomDungeonDataList",
                 this);
  std::vector<std::shared_ptr<RandomDungeonInfo>> list;
  // The result follows the order in which the activities' first info replies came.
  for (const int32_t id : m_stored)
    if (CheckRandomDungeonState(id))
      if (auto info = GetfgData(id)) list.push_back(std::move(info));
  return list;
}

bool ClientRandomDungeonData::CheckRandomDungeonState(int32_t actID) {
  YARV_HOTFIX("ClientRandomDungeonData.CheckRandomDungeonState", this, actID);
  auto* hub = LiveInstance<ClientActivityData>();
  const auto entry = hub ? hub->GetActivityInfoByID(actID) : std::nullopt;
  // `entry` has a value only when the hub exists, so it must be tested before `hub` is used.
  return entry && hub->IsShown(*entry);
}

std::shared_ptr<RandomDungeonInfo> ClientRandomDungeonData::GetfgData(int32_t actID) {
  YARV_HOTFIX("ClientRandomDungeonData.GetfgData", this, actID);
  const auto it = m_diccfg.find(actID);
  return it == m_diccfg.end() ? nullptr : it->second;
}

void ClientRandomDungeonData::OnStartRaomDungeon(Values values) {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.OnStartRaomDungeon", this, values);
  const auto boxed = values.empty() ? std::nullopt : values[0].Get<std::shared_ptr<RandomDungeonInfo>>();
  // An empty argument list, a first value that yields no such pointer and a null pointer all end
  // here, before anything is changed.
  if (!boxed || !*boxed) return;
  // `boxed` holds a shared_ptr until the method returns, so this reference stays valid even if the
  // cache drops the record.
  const RandomDungeonInfo& entry = **boxed;
  if (auto* ui = LiveInstance<UIManager>()) ui->Close("FormationUI");
  auto& slots = RandomDungeonSlots::Get();
  if (RandomDungeonSlotFilled(bool(slots.SetCurDungeonID), "SetCurDungeonID")) slots.SetCurDungeonID(entry.DungeonID);
  Global::curDungeonID = entry.DungeonID;
  auto* table = DataBase::dungeons::Instance();
  const auto row = table ? table->GetData(entry.DungeonID) : nullptr;
  if (row)
    DungeonFightRecord::Instance()->SetStarCondition(UIComponents::SplitString(row->StarInfoConditions, ";"));
  else
    LogCacheError("the dungeon " + std::to_string(entry.DungeonID) + " of activity " + std::to_string(entry.actID) +
                  " has no dungeons row; the fight has no star conditions");
  // The values from before the fight are saved here and sent with OnFinishDungeon. Both lists have
  // one entry for each team position, and an empty position gets -1 so that later cards keep their
  // index: level 10, no card, level 12 gives 10, -1, 12.
  mOldExps.clear();
  mOldLevels.clear();
  if (const auto team = TeamLocalData::SourceCards(TeamType::DungeonTeam))
    for (const auto& card : *team) {
      mOldExps.push_back(card ? card->Experience : -1);
      mOldLevels.push_back(card ? card->Level : -1);
    }
  auto* players = LiveInstance<ClientPlayerData>();
  const auto player = players ? players->PlayerData() : nullptr;
  // Without player data both become 0, so no value of an earlier fight is left over.
  mOldPlayerExp = player ? player->Experience : 0;
  mOldPlayerLevel = player ? player->Level : 0;
  if (RandomDungeonSlotFilled(bool(slots.SetActivityDungeonType), "SetActivityDungeonType"))
    slots.SetActivityDungeonType(Dungeon::Type::T_Activity);
  // Set before the state change below: the fight code asks for the flag through DungeonStateSlots,
  // and OnFinishRandomDungeon finds the record by curChallengeActID.
  isRandomDungeon = true;
  curChallengeActID = entry.actID;
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvDungeonGameState);
}

bool ClientRandomDungeonData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientRandomDungeonData.OnAction", this, action, actID);
  switch (action) {
    case ActionType::info: {
      // Members the reply lacks keep their defaults.
      if (!Need(reply, {"ActID"})) return false;
      const ActJson item = reply["info"];
      auto& info = m_diccfg[actID];
      // Only the first info reply creates the record and adds the id to m_stored. Later ones
      // refill the same record, so holders of the pointer see the new values and the DungeonID
      // from the state reply is kept.
      if (!info) {
        info = std::make_shared<RandomDungeonInfo>();
        m_stored.push_back(actID);
      }
      info->actID = actID;
      info->levelLimit = item["levellimit"].IntOr(0);
      info->title = item["maintitle"].Text();
      info->des = item["desc"].Text();
      info->Icon = item["icon"].Text();
      info->explainID = item["explainid"].IntOr(0);
      info->lisNormalCost = RewardsOf(item["normalcost"]);
      info->lisSpecialCost = RewardsOf(item["specialcost"]);
      info->lisRewards = RewardsOf(item["rewards"]);
      // The record may be a refilled one; without this the hero ids of every info reply would pile
      // up. Entries that are not integers are skipped.
      info->recommendteam.clear();
      for (const ActJson& hero : item["recommendteam"].Elements())
        if (const auto id = hero.Int()) info->recommendteam.push_back(*id);
      break;
    }
    case ActionType::state: {
      // A state reply never creates a record, so the info reply has to come first. Otherwise the
      // state is dropped with a warning and the reply still counts as handled.
      const auto info = GetfgData(actID);
      if (!info) {
        LogUtils::LogWarning("No Act !!!!!");
        break;
      }
      // Without an integer dungeonid the previous DungeonID stays.
      if (const auto dungeon = reply["state"]["dungeonid"].Int()) info->DungeonID = *dungeon;
      break;
    }
    case ActionType::finishdungeon: {
      const auto dungeon = reply["Param"].Int();
      if (!dungeon) {
        // Param is tested by its integer value here and not through Need, so its name is noted by
        // hand before the reply is refused.
        m_lacking = "Param";
        return false;
      }
      // The rewards are stored before the event below, so its listeners can already read them. If
      // the slot is empty, the event still goes out.
      const auto& store = RandomDungeonSlots::Get().SetCurRewards;
      if (RandomDungeonSlotFilled(bool(store), "SetCurRewards")) store(RewardsOf(reply["Rewards"]));
      // Listeners take these values by position, so the order must not change. The first is a
      // fixed true, since only wins are reported.
      if (EventCenter* bus = LiveInstance<EventCenter>())
        bus->SendNotify(EEventKey::OnFinishDungeon,
                        {Value(true), Value(starNum), Value::Boxed(mOldExps), Value(mOldPlayerExp),
                         Value::Boxed(mOldLevels), Value(mOldPlayerLevel), Value(*dungeon)});
      break;
    }
    default: break;
  }
  return true;
}

void ClientRandomDungeonData::OnFinishRandomDungeon(FightResult result, int32_t starBits) {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.OnFinishRandomDungeon", this, result, starBits);
  // The record can be gone if ClearCfgData ran during the fight; then no window opens and nothing
  // is reported.
  const auto info = GetfgData(curChallengeActID);
  if (!info) {
    LogUtils::LogError("OnFinishRandomDungeon----------------------curChallengeActID not find ");
    return;
  }
  const auto& count = RandomDungeonSlots::Get().StarNumByBit;
  // Kept in a member because the finishdungeon reply, which passes it on, arrives after this
  // method has returned.
  starNum = RandomDungeonSlotFilled(bool(count), "StarNumByBit") ? count(starBits) : 0;
  const bool win = result == FightResult::Win;
  // Filled now and copied into the callbacks, which hold no pointer to this cache. A change of
  // curChallengeActID during the delay or while the window loads does not alter the report.
  RandomDungeonFinishReport report;
  report.ActID = curChallengeActID;
  report.Param = info->DungeonID;
  const auto open = [win, report] {
    // This runs after the delay, so the UIManager is looked up at that time.
    auto* ui = LiveInstance<UIManager>();
    if (!ui) return;
    const std::string window = win ? "DailyActivityFightResultUI" : "AccountLoseUI";
    ui->GetAsync(
        window,
        [win, report](UIBase* panel) {
          if (!panel) return;
          // Runs for a loss as well as for a win.
          if (auto* camera = SceneCamera::sceneCamera()) camera->SetScreenToBlack(false);
          // The report goes out only once the result window is there, so its reply, which raises
          // OnFinishDungeon, comes after the window. A loss sends nothing. Destroyed() is asked
          // first because this callback runs at a later time, when the EventCenter may be gone.
          if (win && !EventCenter::Destroyed())
            EventCenter::Instance()->SendNotify(EEventKey::DoSpActivityAction,
                                                {Value(report.ActID), Value(engine::ToJson(report))});
        },
        true, false, std::vector<Value>{Value(), Value(std::string("ActiviDungeon"))});
  };
  using Invoke = YarvGame::TimeInvokeManager;
  if (auto* timer = LiveInstance<Invoke>())
    timer->RegInvokeEvent(Invoke::TimeInvokeEvent::CallBackNoData::Lambda(open), kRandomDungeonResultDelay);
}

}  // namespace yarv
