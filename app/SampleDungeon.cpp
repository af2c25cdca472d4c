#include "app/SampleDungeon.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/HudWatch.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonClient.h"
#include "runner/ParkourAction.h"
#include "runner/QTETrigger.h"
#include "session/GameUpdate.h"
#include "states/YarvGameStates.h"
#include "tables/DungeonTables.h"

namespace yarv {

namespace {

// The frames stepped after the finish reply (or after the result event when no finish reply
// comes within kFramesForFinish), for what it sets off.
constexpr int kFramesAfterResult = 10;
constexpr int kFramesForFinish = 240;

std::string TypeName(const void* object, const std::type_info& type) {
  return object ? TypeRegistry::Of(type).shortName : std::string("none");
}

std::string MainStateName() {
  const auto& fsm = YarvFsm::MainFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeName(state, typeid(*state)) : std::string("none");
}

// The game-run machine's current state, null outside the game-run state.
GameFramework::Fsm::FsmState<YarvGameRunState>* GameRunStateNow() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm ? fsm->CurrentState() : nullptr;
}

std::string IntsText(const std::vector<int32_t>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + std::to_string(list[i]);
  return s + "]";
}

std::string ValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    const auto list = values[i].Get<std::vector<int32_t>>();  // the finish's old experience and levels
    s += (i ? ", " : "") + (list ? IntsText(*list) : ToText(values[i]));
  }
  return s + "]";
}

}  // namespace

bool RunSampleDungeon(engine::Engine& engine, int32_t dungeonID, const std::function<void(const std::string&)>& print,
                      int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("dungeon: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (MainStateName() != "YarvGameRunState" || !GameRunStateNow()) {
    out("not entered: the main state is " + MainStateName() + ", not the game-run state");
    return false;
  }
  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(dungeonID) : nullptr;
  if (row)
    out("entering dungeon " + std::to_string(dungeonID) + " \"" + row->Name + "\" (up to " + std::to_string(maxFrames) +
        " frames)");
  else
    out("entering dungeon " + std::to_string(dungeonID) + ", which has no dungeons row (up to " +
        std::to_string(maxFrames) + " frames)");

  std::optional<int> resultFrame;
  std::optional<int> finishFrame;
  int frame = 0;
  BusWatch bus;
  // Until the quick-time widgets exist, a runner checkpoint that opens is graded QTE_Perfect at
  // once; the slot is given back when the run ends.
  struct SlotBack {
    QTETrigger::CreateQTEClickSlot kept = QTETrigger::CreateQTEClick();
    ~SlotBack() { QTETrigger::CreateQTEClick() = std::move(kept); }
  } slotBack;
  QTETrigger::CreateQTEClick() = [&](engine::SceneObject*, QTETrigger* trigger, float duration, float perfect) {
    char timing[64];
    std::snprintf(timing, sizeof timing, "%.2f s, perfect window %.2f s", duration, perfect);
    ParkourAction* action = trigger->parkourAction.get();
    out("quick-time checkpoint of " + (action ? action->Object()->Name() : std::string("no action")) + ": " + timing +
        ", graded QTE_Perfect");
    trigger->SetQuickTimeEventResult(QuickTimeEventDefine::EQuickTimeEventResult::QTE_Perfect);
    return static_cast<engine::SceneObject*>(nullptr);
  };
  auto* cache = ClientDungeonData::Instance();
  bus.On(EEventKey::FightEvent_ChangeStepEvent, [&](Values v) { out("step request " + ValuesText(v)); });
  // The requests the chapter service sends for these keys (it handles them first).
  bus.On(EEventKey::RequireStartDungeon, [&](Values v) {
    std::vector<int32_t> cards;
    for (const auto& c : *cache->TeamCards())
      if (c) cards.push_back(c->Index);
    out("request start dungeon " + ValuesText(v) + " with the team's cards " + IntsText(cards));
  });
  for (EEventKey key : {EEventKey::Fight_Result_Victory, EEventKey::Fight_Result_Lose,
                        EEventKey::GuildDungeonFight_Result_Victory, EEventKey::GuildDungeonFight_Result_Lose})
    bus.On(key, [&, key](Values v) {
      out("result " + ToText(key) + " " + ValuesText(v));
      out("request finish dungeon " + std::to_string(cache->CurDungeonID) + " with the battle uuid \"" +
          Global::m_dungeonUUID + "\"");
      if (!resultFrame) resultFrame = frame;
    });
  bus.On(EEventKey::OnStartDungeon, [&](Values) { out("the server accepted the start"); });
  bus.On(EEventKey::OnFinishDungeon, [&](Values v) {
    out("finish " + ValuesText(v));
    out("stars " + std::to_string(cache->DungeonStarNum) + " of " +
        std::to_string(cache->DungeonStarConditionData ? cache->DungeonStarConditionData->size() : 0) +
        " conditions");
    for (const auto& r : cache->CurRewards)
      out(std::string("reward ") + (r.mIsFirst ? "first-clear " : "") + "type " + std::to_string(r.mReward.Type) +
          " value " + std::to_string(r.mReward.Value));
    if (!finishFrame) finishFrame = frame;
  });
  bus.On(EEventKey::BattleOverData, [&](Values v) { out("battle over " + ValuesText(v)); });
  // The replies as the client's dungeon share raised them.
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  auto startReply = engine::Delegate<int32_t, int32_t, int32_t, const Dungeon::StarConditionList&,
                                     std::shared_ptr<ClientCore::BattleData>>::
      Lambda([&](int32_t result, int32_t id, int32_t, const Dungeon::StarConditionList& conds,
                 std::shared_ptr<ClientCore::BattleData>) {
        out("reply start dungeon " + std::to_string(id) + ": result " + std::to_string(result) + ", battle uuid \"" +
            Global::m_dungeonUUID + "\", " + std::to_string(conds.size()) + " conditions");
      });
  auto finishReply =
      engine::Delegate<int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement>,
                       const std::vector<Reward>&, const std::vector<Reward>&, int32_t, bool>::
          Lambda([&](int32_t ok, bool win, const std::string& uuid, int32_t star, std::shared_ptr<Dungeon::Settlement>,
                     const std::vector<Reward>& first, const std::vector<Reward>& fixed, int32_t id, bool firstFinish) {
            out("reply finish dungeon " + std::to_string(id) + ": ok " + std::to_string(ok) + ", win " +
                (win ? "true" : "false") + ", stars " + std::to_string(star) + ", uuid \"" + uuid + "\", first finish " +
                (firstFinish ? "true" : "false") + ", " + std::to_string(first.size()) + " first-clear and " +
                std::to_string(fixed.size()) + " fixed rewards");
            if (ok != 0 && !finishFrame) finishFrame = frame;
          });
  if (client) {
    DungeonEvents(*client).OnStartDungeon.Add(startReply);
    DungeonEvents(*client).OnFinishDungeon.Add(finishReply);
  }

  auto* before = GameRunStateNow();
  std::string lastState = TypeName(before, typeid(*before));
  std::optional<FightStep> lastStep;
  const auto watch = [&] {
    auto* state = GameRunStateNow();
    const std::string name = state ? TypeName(state, typeid(*state)) : std::string("none");
    if (name != lastState) {
      out("game-run state " + lastState + " -> " + name);
      lastState = name;
      lastStep.reset();
    }
    auto* mode = dynamic_cast<GameRunState*>(state);
    if (!mode || name == "YarvMainCityGameState") return;
    if (lastStep != mode->CurrentStep()) {
      lastStep = mode->CurrentStep();
      out("step " + FightStepName(*lastStep));
    }
  };
  // The player's part: once a fight's resources are in, fight on auto and press the fight
  // panel's start button (the sample has no fight panel to press it on).
  std::optional<int> startFrame;
  // What the fight panel shows (its lines come indented for the whole-fight log).
  HudWatch hud([&](const std::string& line) { out(line.substr(line.find_first_not_of(' '))); });
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    startFrame = frame + 10;
  });
  // The chapter service's way in: the formation step (the sample panel confirms at once, or
  // the start is asked at once for a dungeon without a fight area), the start request, and the
  // switch to the dungeon state on the server's answer.
  out("formation for dungeon " + std::to_string(dungeonID));
  EventCenter::Instance()->SendNotify(EEventKey::RequireFroamation, {Value(dungeonID), Value("story")});
  watch();
  // Real time, as the login exchange steps: the link's ping age reads the engine's clock, and
  // the connector pings on the wall clock.
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  for (; frame < maxFrames; ++frame) {
    if (finishFrame && frame - *finishFrame >= kFramesAfterResult) break;
    if (resultFrame && !finishFrame && frame - *resultFrame >= kFramesForFinish) break;
    const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(interval);
    engine.Step(static_cast<float>(interval.count()));
    watch();
    hud.Frame(engine);
    if (startFrame && frame >= *startFrame) {
      startFrame.reset();
      EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    }
    std::this_thread::sleep_until(next);
  }
  if (client) {
    DungeonEvents(*client).OnStartDungeon.Remove(startReply);
    DungeonEvents(*client).OnFinishDungeon.Remove(finishReply);
  }
  if (finishFrame)
    out("stopped " + std::to_string(kFramesAfterResult) + " frames after the finish reply");
  else if (resultFrame)
    out("stopped without a finish reply " + std::to_string(kFramesForFinish) + " frames after the result event");
  else
    out("stopped at the frame limit without a result event");
  return resultFrame.has_value();
}

}  // namespace yarv
