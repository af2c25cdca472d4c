#include "app/SampleModes.h"

#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/ClientLadderData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/EndlessTowerSystem.h"
#include "modes/GiantTowerLadderClient.h"
#include "session/GameUpdate.h"
#include "states/YarvGameStates.h"

namespace yarv {

namespace {

constexpr int kFramesAfterResult = 10;

std::string TypeName(const void* object, const std::type_info& type) {
  return object ? TypeRegistry::Of(type).shortName : std::string("none");
}

GameFramework::Fsm::FsmState<YarvGameRunState>* GameRunStateNow() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm ? fsm->CurrentState() : nullptr;
}

std::string ValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    const auto rewards = values[i].Get<std::shared_ptr<std::vector<Reward>>>();  // a level's rewards
    s += (i ? ", " : "") + (values[i].IsNone()           ? std::string("null")
                            : rewards && *rewards       ? std::to_string((*rewards)->size()) + " rewards"
                                                        : ToText(values[i]));
  }
  return s + "]";
}

void Send(EEventKey key, std::initializer_list<Value> values = {}) {
  EventCenter::Instance()->SendNotify(key, values);
}

}  // namespace

bool RunSampleMode(engine::Engine& engine, const std::string& mode, const std::function<void(const std::string&)>& print,
                   int maxFrames) {
  const auto out = [&](const std::string& line) {
    print(mode + ": frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (mode != "giant" && mode != "tower" && mode != "ladder") {
    out("not entered: no such mode (giant, tower or ladder)");
    return false;
  }
  if (!GameRunStateNow()) {
    out("not entered: the game-run state is not current");
    return false;
  }
  out("entering (up to " + std::to_string(maxFrames) + " frames)");
  std::optional<int> doneFrame;
  int frame = 0;
  BusWatch bus;
  std::optional<int> startFrame;
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    startFrame = frame + 10;
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) { out("battle over " + ValuesText(v)); });
  // The giant's finish reply as the client's share raised it (its result panel has no bus key).
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  auto finished = engine::Delegate<GiantTowerLadderEvents::FinishPtr>::Lambda([&](GiantTowerLadderEvents::FinishPtr f) {
    out("finish answered: result " + std::to_string(f ? f->Result : -1) + ", damage " + std::to_string(f ? f->Damage : 0) +
        ", total " + std::to_string(f ? f->TotalDamage : 0) + "; the result panel opens");
    if (!doneFrame) doneFrame = frame;
  });

  if (mode == "giant") {
    bus.On(EEventKey::SC_GetSuperGiantInfoFinish, [&](Values) {
      const auto& info = ClientSuperGiantChallengeData::Instance()->GiantInfo;
      out("giant info: life left " + (info ? info->LifeLeftText() : std::string("?")) + ", attempts " +
          std::to_string(info ? info->CurTimes : 0) + "; start requested");
      Send(EEventKey::CS_StartSuperGiant);
    });
    bus.On(EEventKey::SC_StartSuperGiant, [&](Values v) { out("start answered " + ValuesText(v)); });
    bus.On(EEventKey::EndSuperGiantFight, [&](Values v) { out("fight over " + ValuesText(v) + ": finish reported"); });
    if (client) GiantTowerLadder(*client).OnFinishSuperGiant.Add(finished);
    out("challenge info requested");
    Send(EEventKey::CS_GetSuperGiantInfo);
  } else if (mode == "tower") {
    bus.On(EEventKey::OnEndlessTowerInfoResult, [&](Values) {
      const auto& data = ClientEndlessTowerData::Instance()->AllEndlessTowerData;
      out("tower info: level " + std::to_string(data && data->EndlessTowerInfoData ? data->EndlessTowerInfoData->CurLevel : 0) +
          ", dungeon " + std::to_string(data ? data->CurBattleId() : 0) + "; fight started");
      Send(EEventKey::StartEndlessTowerFight);
    });
    bus.On(EEventKey::EndEndlessTowerFight, [&](Values v) { out("fight over " + ValuesText(v) + ": attack reported"); });
    bus.On(EEventKey::OnEndlessTowerAttackResult, [&](Values) {
      const auto& data = ClientEndlessTowerData::Instance()->AllEndlessTowerData;
      const auto& attack = data ? data->EndlessTowerAttackData : nullptr;
      out(std::string("attack answered: ") + (attack && attack->IsWin ? "won" : "lost") + ", stars " +
          std::to_string(attack ? attack->Star : 0) + ", tower stars " + std::to_string(attack ? attack->CurStar : 0));
      if (!doneFrame) doneFrame = frame;
    });
    bus.On(EEventKey::OnELTeamSlotInfoGot, [&](Values) {
      const auto cards = ClientDungeonData::Instance()->GetELTeamCards();
      out("tower team: " + std::to_string(cards->size()) + " heroes; tower info requested");
      EndlessTowerSystem::SendAction("EndlessTower", "info");
    });
    out("tower team requested");
    Send(EEventKey::GetELTeamSlotInfo);
  } else {
    bus.On(EEventKey::OnGetLadderChallengeListResult, [&](Values v) {
      out("opponents " + ValuesText(v) + "; the robot of rank 12 attacked");
      Send(EEventKey::LadderAttack, {Value(12)});
    });
    bus.On(EEventKey::OnLadderAttackResult, [&](Values) {
      const auto& attack = ClientLadderData::Instance()->LadderAttackData;
      out(std::string("attack answered: ") + (attack && attack->IsRobot ? "a robot" : "a player") + "; challenge started");
      ClientLadderData::Instance()->LadderFightType = EnumCenter::LadderFightType::Challenge;
      Send(EEventKey::LadderChallengeStart);
    });
    bus.On(EEventKey::LadderFinish, [&](Values v) { out("fight over " + ValuesText(v) + ": finish reported"); });
    bus.On(EEventKey::BattleOverData, [&](Values) {
      const auto& finish = ClientLadderData::Instance()->LadderFinishData;
      out(std::string("finish answered: ") + (finish && finish->IsWin ? "won" : "lost") + ", rank " +
          std::to_string(finish ? finish->CurRankId : 0) + ", stars " + std::to_string(finish ? finish->CurStar : 0));
      if (!doneFrame) doneFrame = frame;
    });
    out("opponents requested");
    Send(EEventKey::GetLadderChallengeList);
  }
  const OnLeave dropFinish([&] {
    if (client) GiantTowerLadder(*client).OnFinishSuperGiant.Remove(finished);
  });
  {
    RealTimeFrames pace(engine);
    std::string lastState;
    for (; frame < maxFrames; ++frame) {
      if (doneFrame && frame - *doneFrame >= kFramesAfterResult) break;
      const RealTimeFrames::Frame frameStep = pace.Begin();
      auto* state = GameRunStateNow();
      const std::string name = state ? TypeName(state, typeid(*state)) : std::string("none");
      if (name != lastState) out("game-run state " + (lastState.empty() ? std::string("?") : lastState) + " -> " + name);
      lastState = name;
      if (startFrame && frame >= *startFrame) {
        startFrame.reset();
        Send(EEventKey::FightFromUI);
      }
    }
  }
  out(doneFrame ? "stopped " + std::to_string(kFramesAfterResult) + " frames after the last reply"
                : std::string("stopped at the frame limit without the last reply"));
  return doneFrame.has_value();
}

}  // namespace yarv
