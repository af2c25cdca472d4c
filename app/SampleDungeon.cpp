#include "app/SampleDungeon.h"


#include <chrono>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameStates.h"
#include "tables/DungeonTables.h"

namespace yarv {

namespace {

// The frames stepped after the first result event, for what the result sets off.
constexpr int kFramesAfterResult = 10;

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

std::string ValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + ToText(values[i]);
  return s + "]";
}

// Event-bus subscriptions that are removed when the watch goes.
class BusWatch {
 public:
  void On(EEventKey key, std::function<void(Values)> fn) {
    m_handlers.emplace_back(key, EventCenter::EventHandler::Lambda(std::move(fn)));
    EventCenter::Instance()->Register(key, m_handlers.back().second);
  }
  ~BusWatch() {
    if (!EventCenter::Inited()) return;
    for (const auto& [key, handler] : m_handlers) EventCenter::Instance()->UnRegister(key, handler);
  }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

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
  int frame = 0;
  BusWatch bus;
  bus.On(EEventKey::FightEvent_ChangeStepEvent, [&](Values v) { out("step request " + ValuesText(v)); });
  for (EEventKey key : {EEventKey::Fight_Result_Victory, EEventKey::Fight_Result_Lose,
                        EEventKey::GuildDungeonFight_Result_Victory, EEventKey::GuildDungeonFight_Result_Lose})
    bus.On(key, [&, key](Values v) {
      out("result " + ToText(key) + " " + ValuesText(v));
      if (!resultFrame) resultFrame = frame;
    });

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
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    startFrame = frame + 10;
  });
  Global::curDungeonID = dungeonID;
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvDungeonGameState);
  watch();
  // Real time, as the login exchange steps: the link's ping age reads the engine's clock, and
  // the connector pings on the wall clock.
  const int rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  for (; frame < maxFrames; ++frame) {
    if (resultFrame && frame - *resultFrame >= kFramesAfterResult) break;
    const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(interval);
    engine.Step(static_cast<float>(interval.count()));
    watch();
    if (startFrame && frame >= *startFrame) {
      startFrame.reset();
      EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    }
    std::this_thread::sleep_until(next);
  }
  if (resultFrame)
    out("stopped " + std::to_string(kFramesAfterResult) + " frames after the result event");
  else
    out("stopped at the frame limit without a result event");
  return resultFrame.has_value();
}

}  // namespace yarv
