#include "profile/activities/ClientRandomDungeonData.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Json.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/MainCitySlots.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRandomDungeonData);
YARV_ACTIVITY_CACHE(ClientRandomDungeonData, 40);

namespace {

constexpr float kResultDelay = 2.0f;  // unscaled seconds

// The finish report of a won fight, keys in this order.
struct FinishReport {
  int32_t ActID = 0;
  std::string Action = "finishdungeon";
  int32_t Param = 0;
  int32_t IsWin = 1;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("ActID", &FinishReport::ActID),
                           engine::JsonField("Action", &FinishReport::Action),
                           engine::JsonField("Param", &FinishReport::Param),
                           engine::JsonField("IsWin", &FinishReport::IsWin));
  }
};

[[maybe_unused]] const bool kClientRandomDungeonDataSlotsFilled = [] {
  auto& dungeon = DungeonStateSlots::Get();
  dungeon.IsRandomDungeon = [] {
    auto* data = LiveInstance<ClientRandomDungeonData>();
    return data && data->isRandomDungeon;
  };
  dungeon.FinishRandomDungeon = [](FightResult result, int32_t stars) {
    if (auto* data = LiveInstance<ClientRandomDungeonData>()) data->OnFinishRandomDungeon(result, stars);
  };
  MainCitySlots::Get().ClearRandomDungeon = [] {
    if (auto* data = LiveInstance<ClientRandomDungeonData>()) data->isRandomDungeon = false;
  };
  return true;
}();

}  // namespace

void ClientRandomDungeonData::Initialize() { YARV_HOTFIX_VOID("ClientRandomDungeonData.Initialize", this); }

bool ClientRandomDungeonData::HasCfgData(int32_t actID) const {
  YARV_HOTFIX("ClientRandomDungeonData.HasCfgData", this, actID);
  return m_diccfg.contains(actID);
}

void ClientRandomDungeonData::ClearCfgData() {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.ClearCfgData", this);
  m_diccfg.clear();
}

void ClientRandomDungeonData::OnStartRaomDungeon(Values values) {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.OnStartRaomDungeon", this, values);
  static bool told = false;
  if (!std::exchange(told, true))
    LogUtils::LogError("ClientRandomDungeonData", "OnStartRaomDungeon: the random-dungeon start is not built yet");
}

bool ClientRandomDungeonData::OnAction(ActionType action, int32_t actID, const ActJson& reply) {
  YARV_HOTFIX("ClientRandomDungeonData.OnAction", this, action, actID);
  if (action == ActionType::info) {
    auto& info = m_diccfg[actID];
    if (!info) info = std::make_shared<RandomDungeonInfo>();
    info->actID = actID;
  } else if (action == ActionType::state) {
    const auto dungeon = reply["state"]["dungeonid"].Int();
    if (const auto info = GetfgData(actID); info && dungeon) info->DungeonID = *dungeon;
  }
  return true;
}

std::shared_ptr<RandomDungeonInfo> ClientRandomDungeonData::GetfgData(int32_t actID) {
  YARV_HOTFIX("ClientRandomDungeonData.GetfgData", this, actID);
  const auto it = m_diccfg.find(actID);
  return it == m_diccfg.end() ? nullptr : it->second;
}

void ClientRandomDungeonData::OnFinishRandomDungeon(FightResult result, int32_t stars) {
  YARV_HOTFIX_VOID("ClientRandomDungeonData.OnFinishRandomDungeon", this, result, stars);
  const auto info = GetfgData(curChallengeActID);
  if (!info) {
    LogUtils::LogError("OnFinishRandomDungeon----------------------curChallengeActID not find ");
    return;
  }
  starNum = stars;
  const bool win = result == FightResult::Win;
  FinishReport report;
  report.ActID = curChallengeActID;
  report.Param = info->DungeonID;
  const auto open = [win, report] {
    auto* ui = LiveInstance<UIManager>();
    if (!ui) return;
    const std::string window = win ? "DailyActivityFightResultUI" : "AccountLoseUI";
    ui->GetAsync(
        window,
        [win, report](UIBase* panel) {
          if (!panel) return;
          if (auto* camera = SceneCamera::sceneCamera()) camera->SetScreenToBlack(false);
          if (win && !EventCenter::Destroyed())
            EventCenter::Instance()->SendNotify(EEventKey::DoSpActivityAction,
                                                {Value(report.ActID), Value(engine::ToJson(report))});
        },
        true, false, std::vector<Value>{Value(), Value(std::string("ActiviDungeon"))});
  };
  using Invoke = YarvGame::TimeInvokeManager;
  if (auto* timer = LiveInstance<Invoke>()) timer->RegInvokeEvent(Invoke::TimeInvokeEvent::CallBackNoData::Lambda(open), kResultDelay);
}

}  // namespace yarv
