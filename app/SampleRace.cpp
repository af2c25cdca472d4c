/*
 * Plays one race from the league info request to the result window, printing each stage. The
 * requests chain through bus handlers: the league answer sends the match request, and the match
 * answer starts the race and hooks two delegates to the battle client. The frame loop polls what
 * the handlers do not report, such as the link status, the current state, the laid road and the
 * open result window, and it taps the first prop the player picked up. Handlers and loop work
 * together through local flags captured by reference, so the delegates must come off the client
 * before the function's locals go.
 */
#include "app/SampleRace.h"

#include <iterator>
#include <memory>
#include <optional>
#include <typeinfo>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/AIParkourFightUI.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkerObject.h"
#include "runner/YarvAIParkourGameState.h"
#include "states/YarvGameStates.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// Counted from the frame in which the result window is first seen open: seen in frame 900, the
// loop ends on reaching frame 910.
constexpr int kFramesAfterRace = 10;

// A missing state machine and a missing current state both give null, which the start check
// refuses and the loop prints as "none".
GameFramework::Fsm::FsmState<YarvGameRunState>* GameRunStateNow() {
  const auto& fsm = YarvFsm::GameRunFsm();
  return fsm ? fsm->CurrentState() : nullptr;
}

// A racer with the pairs 1:10 and 2:20 reads "id (1:10 2:20)", one without pairs "id ()"; racers
// are parted by commas.
std::string Racers(const BattleGame::ParkourPlayerBattleData& race) {
  std::string s;
  for (const auto& p : race.GamePlayerBattleInfo) {
    s += (s.empty() ? "" : ", ") + p.PlayerUUID + " (";
    for (size_t i = 0; i < p.ParkourData.size(); ++i)
      s += (i ? " " : "") + std::to_string(p.ParkourData[i].key()) + ":" + std::to_string(p.ParkourData[i].value());
    s += ")";
  }
  return s;
}

std::string Side(bool ai) { return ai ? "opponent" : "player"; }

// Looks at the first value only; a notice that carries its runner further back must hand in a
// subspan. An empty list, another type or a null reference gives false, which is printed as the
// player.
bool RunnerIsAi(Values v) {
  const auto r = v.empty() ? std::nullopt : v[0].Get<engine::Ref<ParkerObject>>();
  return r && r->get() && r->get()->isAi;
}

// The open race panel, or null.
AIParkourFightUI* RacePanel() {
  if (!YarvGame::UIManager::Inited()) return nullptr;
  auto* ui = YarvGame::UIManager::Instance();
  const std::string name(YarvAIParkourGameState::kRaceUI);
  // The panel is fetched only once its window is reported open, so a closed panel comes out as
  // null.
  return ui->IsWinOpen(name) ? ui->Get<AIParkourFightUI>(name, false) : nullptr;
}

// The player's runner of the race state, or null.
ParkerObject* PlayerRunner(YarvAIParkourGameState* state) {
  if (!state) return nullptr;
  // An entry may hold a null reference, so it is tested before isAi is read. The pointer is only
  // borrowed from the race state and is looked up anew when needed.
  for (const auto& r : state->Runners())
    if (ParkerObject* p = r.get(); p && !p->isAi) return p;
  return nullptr;
}

std::string States(const ParkerObject& runner) {
  // Indexed by the state's number, so the order must follow the enum: states 2 and 11 read "Run
  // AddSpeed". A number past the table, 15 or more, is printed as it is, and so is a negative one,
  // which the cast to size_t makes huge.
  static constexpr const char* kNames[] = {"None",      "Ready", "Run",  "Jump",     "Vertigo",  "Drop",      "Idle",    "ProtectionCover",
                                           "Blindness", "Shoot", "Slow", "AddSpeed", "MoveLeft", "MoveRight", "JumpFall"};
  std::string s;
  for (const auto state : runner.parkourState) {
    const auto i = static_cast<size_t>(state);
    s += (s.empty() ? "" : " ") + (i < std::size(kNames) ? std::string(kNames[i]) : std::to_string(static_cast<int32_t>(state)));
  }
  return s.empty() ? std::string("none") : s;
}

// Only battle result 1 reads "won", any other value "lost". Rewards are listed as type:value, such
// as "1:500 2:30", or as "none".
std::string Finish(const ClientCore::Parkour2D::MyFinishParkour2DInfo& f) {
  std::string rewards;
  for (const auto& r : f.Rewards()) rewards += (rewards.empty() ? "" : " ") + std::to_string(r.Type) + ":" + std::to_string(r.Value);
  return std::string(f.BattleResult() == 1 ? "won" : "lost") + ", score " + std::to_string(f.CurScore()) + ", combo " +
         std::to_string(f.Combo()) + ", rewards " + (rewards.empty() ? std::string("none") : rewards);
}

// Taps the race panel's button of the player's prop slot `slot` as a finger would and prints what
// the player's runner made of it: its speed and states before and after, the slot and its icon.
// `spentSlot` is the slot the runner's last "used" notice named. True when the runner spent it.
bool UseProp(int32_t slot, ParkerObject* runner, const int32_t& spentSlot, const std::function<void(const std::string&)>& out) {
  AIParkourFightUI* panel = RacePanel();
  // Slot 0 is Prop1 and any other slot Prop2. A missing panel and a missing button both leave null
  // here, and the check below turns that into a printed reason.
  engine::SceneObject* button = panel ? (slot == 0 ? panel->Prop1 : panel->Prop2).get() : nullptr;
  if (!button || !runner) {
    out(std::string("no prop used: ") + (button ? "the player has no runner" : "the race panel has no prop button"));
    return false;
  }
  // `slot` indexes the array directly and must lie within it; the caller takes it from a loop over
  // this same array. Type, speed and states are copied before the click, because using the prop
  // may change them.
  const auto& pos = ClinetAIParkourData::Instance()->mMyPropPos[static_cast<size_t>(slot)];
  const int32_t type = pos ? pos->type : 0;
  const float speed = runner->speed;
  const std::string before = States(*runner);
  // The outcome is read straight after the click, with no frame in between. The bus handler for a
  // used prop writes spentSlot, so it has to come in by reference; a copy would still hold the
  // value from before the click.
  UIComponents::SimulationClick(button->GetTransform());
  engine::SceneObject* icon =
      static_cast<size_t>(slot) < panel->mPropTran.size() ? panel->mPropTran[static_cast<size_t>(slot)].get() : nullptr;
  out("prop " + std::to_string(type) + " used from the race panel's slot " + std::to_string(slot + 1) +
      ": the player's runner at speed " + FloatToText(speed, true) + " -> " + FloatToText(runner->speed, true) + ", states " +
      before + " -> " + States(*runner) + "; " + (spentSlot == slot ? "the slot spent" : "the slot not spent") +
      ", its icon " + (icon && icon->ActiveSelf() ? "shown" : "hidden"));
  return spentSlot == slot;
}

}  // namespace

// Plays the race for at most `maxFrames` frames. True needs two things: the result window was seen
// open, and the prop tapped by the run was spent by the runner. Winning is not needed. Without a
// current game-run state it returns false before anything is requested.
bool RunSampleRace(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("race: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!GameRunStateNow()) {
    out("not started: the game-run state is not current");
    return false;
  }
  auto* race = AIParkourBattleManager::Instance();
  auto* league = ClientParkour2DData::Instance();
  out("league info requested (up to " + std::to_string(maxFrames) + " frames)");
  BusWatch bus;
  // Set only when the delegates were really added, so that the clean-up leaves the client alone
  // otherwise.
  bool subscribed = false;
  // Kept as locals of the whole run, not of the handler that adds them, because the same delegates
  // are needed again to remove them.
  engine::Delegate<int32_t, std::string> onLogin = engine::Delegate<int32_t, std::string>::Lambda(
      [&](int32_t result, std::string uuid) {
        out("battle login answered: result " + std::to_string(result) + " for " + uuid +
            (result == 0 ? "; ping answered, loading requested" : ""));
      });
  auto onLoading = engine::Delegate<std::shared_ptr<BattleGame::GameInfo>>::Lambda([&](std::shared_ptr<BattleGame::GameInfo> g) {
    // The cast gives null for a null notice and for another kind of game info; the racers then
    // read "none".
    auto data = std::dynamic_pointer_cast<BattleGame::ParkourPlayerBattleData>(g);
    out("loading notice: game type " + std::to_string(g ? g->GameType : -1) + ", game " + std::to_string(g ? g->GameID : -1) +
        ", racers " + (data ? Racers(*data) : std::string("none")));
  });
  bus.On(EEventKey::OnGetParkour2DInfoResult, [&](Values) {
    const auto& info = league->ParkourData;
    out("league info: season " + std::to_string(info ? info->ParkourSeason() : 0) + ", score " +
        std::to_string(info ? info->ParkourScore() : 0) + ", " + std::to_string(info ? info->RealSkills().size() : 0) +
        " prop levels; match requested");
    // Sent from within the answer's handler, so the match is not asked for before the league info
    // has come.
    EventCenter::Instance()->SendNotify(EEventKey::Parkour2DMatch, {});
  });
  bus.On(EEventKey::OnParkour2DMatchResult, [&](Values v) {
    const auto& match = league->ParkourMatchData;
    out("match answered: result " + (v.empty() ? std::string("?") : ToText(v[0])) + ", battle server " +
        (match ? match->IpAddress() + ":" + std::to_string(match->Port()) : std::string("none")) + "; race started");
    EventCenter::Instance()->SendNotify(EEventKey::OnStartParkour2D, {});
    // Looked up after the start notice was sent, so that a client made in answer to it is found.
    // Without one nothing is hooked up and the race is followed through the bus alone.
    if (BattleClient* client = race->battleClient()) {
      client->OnLogin.Add(onLogin);
      client->OnGameLoading.Add(onLoading);
      subscribed = true;
      out("session: connecting to the battle server");
    }
  });
  // Also on a stop's way out, which skips the removal before the session's end below.
  const OnLeave dropBattleWatch([&] {
    if (!subscribed) return;
    // Asked for again, not remembered from the subscription, since the client may be gone by now.
    if (BattleClient* client = race->battleClient()) {
      client->OnLogin.Remove(onLogin);
      client->OnGameLoading.Remove(onLoading);
    }
  });
  // Sent once the handlers for the league info and the match are registered, so an answer raised
  // within the send still finds them.
  EventCenter::Instance()->SendNotify(EEventKey::GetParkour2DInfo, {});

  std::optional<int> doneFrame;   // the result window open
  std::optional<int> raceFrame;  // the race state came with its race data
  // Borrowed, not owned: the loop sets it when the race state becomes current and clears it when
  // another state takes over.
  YarvAIParkourGameState* raceState = nullptr;
  bool gameOverSent = false;
  bool gameOverAnswered = false;
  bool finished = false;  // the game server's race result came
  bool roadShown = false;
  int replacements = 0;
  bool propPicked = false;  // the player picked a prop up: the run uses it from the race panel
  bool propUsed = false;   // its slot's button tapped
  bool propSpent = false;  // the runner spent it
  int32_t spentSlot = -1;
  // The race as the race state plays it.
  bus.On(EEventKey::AIParkourCreatePlayerFinish, [&](Values) { out("runners created; the race loaded"); });
  bus.On(EEventKey::ChangeActor, [&](Values v) {
    // Knock-outs after the game over are left out of the output.
    if (!race->isGameOver) out("the " + Side(RunnerIsAi(v)) + "'s runner is knocked out");
  });
  bus.On(EEventKey::AIParkourArriveEnd, [&](Values v) { out("the " + Side(RunnerIsAi(v)) + "'s runner reached the end"); });
  bus.On(EEventKey::AIParkourGameover, [&](Values v) {
    out(std::string("game over: ") + (!v.empty() && v[0].Get<bool>().value_or(false) ? "won" : "lost"));
    // The race's own end (its one value, the win) sends the game over to the battle peer in this
    // same send; a failed race's (false, true) sends nothing. Seen here, not only by polling the
    // sent result between frames: a loaded machine can bring the peer's answer, which clears it,
    // within the frame that sent it.
    if (v.size() == 1) gameOverSent = true;
  });
  bus.On(EEventKey::AIParkourGetProp, [&](Values v) {
    // The prop comes first and the runner second, so the first value is skipped; the size test
    // keeps the subspan in range. A notice without a runner counts as the player's.
    const bool ai = v.size() > 1 && RunnerIsAi(v.subspan(1));
    out("prop " + (v.empty() ? std::string("?") : ToText(v[0])) + " picked up by the " + Side(ai));
    if (!ai) propPicked = true;
  });
  bus.On(EEventKey::AIParkourUsePropSuccess, [&](Values v) {
    // The fallback -1 matches no slot, so a notice without a slot number cannot make a prop count
    // as spent.
    spentSlot = v.empty() ? -1 : v[0].Get<int32_t>().value_or(-1);
  });
  bus.On(EEventKey::OnEndParkour2D, [&](Values) {
    finished = true;
    const auto& f = league->MyFinishParkour2DData;
    out("the game server's race result: " + (f ? Finish(*f) : std::string("none stored")));
  });
  RealTimeFrames pace(engine);
  // Starts from the present status, so only a change during this run is printed.
  auto lastStatus = race->mCStatus;
  std::string lastState;
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (doneFrame && frame - *doneFrame >= kFramesAfterRace) break;
    if (raceState) {
      if (!gameOverSent && race->cacheResultInfo) gameOverSent = true;
      // A battle that is no longer running counts as the answer only once the game over was sent;
      // before that the same reading says nothing about it.
      if (gameOverSent && !gameOverAnswered && !race->BattleStartState()) {
        out("the battle peer answered the game over; the session ended");
        gameOverAnswered = true;
      }
    }
    // The window counts only after the game server's result has come. doneFrame is set once, so
    // the countdown is not restarted while the window stays open.
    if (finished && !doneFrame && YarvGame::UIManager::Inited() &&
        YarvGame::UIManager::Instance()->IsWinOpen(std::string(YarvAIParkourGameState::kResultUI))) {
      out("result window \"" + std::string(YarvAIParkourGameState::kResultUI) + "\" open" +
          (RacePanel() ? std::string(", the race panel still open") : std::string(", the race panel closed")));
      doneFrame = frame;
    }
    // The first prop the player picked up, in the slot the race panel put it in, used with a tap
    // on that slot's button.
    if (propPicked && !propUsed && !race->isGameOver) {
      const auto& slots = ClinetAIParkourData::Instance()->mMyPropPos;
      // While no slot holds the prop, propUsed stays false and the search is repeated in the next
      // frame. With slot 0 empty and slot 1 filled, i is 1 and the second button is tapped.
      for (int32_t i = 0; i < static_cast<int32_t>(slots.size()) && !propUsed; ++i)
        if (slots[static_cast<size_t>(i)] && slots[static_cast<size_t>(i)]->have) {
          // Set before the tap and whatever comes of it, so the run makes one attempt only.
          propUsed = true;
          propSpent = UseProp(i, PlayerRunner(raceState), spentSlot, out);
        }
    }
    // The checks above run before this frame begins, the ones below while `frameStep` is alive; it
    // ends with the loop body.
    const RealTimeFrames::Frame frameStep = pace.Begin();
    if (race->mCStatus != lastStatus && race->mCStatus == AIParkourBattleManager::ConnectingStatus::CS_Connected)
      out("session: the link is up: login sent");
    lastStatus = race->mCStatus;
    auto* state = GameRunStateNow();
    const std::string name = state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
    // The first frame only stores the name, because lastState is still empty; lines appear from
    // the first change on.
    if (name != lastState && !lastState.empty()) out("game-run state " + lastState + " -> " + name);
    lastState = name;
    if (!raceFrame)
      if ((raceState = dynamic_cast<YarvAIParkourGameState*>(state))) {
        const auto& data = raceState->_BattleData;
        out("the race state has the race data of " + std::to_string(data ? data->GamePlayerBattleInfo.size() : 0) +
            " racers; opponent's attribute 6 reads " + std::to_string(league->GetPropAttr(6, false)) +
            "; loading the race scene " + raceState->FightMapName);
        raceFrame = frame;
      }
    // Drops the pointer before it is used for a state no longer current. raceFrame stays set, so a
    // race state is taken up once per run.
    if (raceState && raceState != state) raceState = nullptr;
    if (raceState && !roadShown && raceState->CurrentStep() == FightStep::FightReady)
      if (AIParkourMapBuild* build = raceState->parkourMapBuild.get()) {
        // Marked only when a map build is there; without one the look is repeated in the next
        // frame, as long as the step is still FightReady.
        roadShown = true;
        out("road laid: " + std::to_string(build->SearchRoadList.size()) + " of " + std::to_string(build->Roads().size()) +
            " pieces, " + std::to_string(build->SearchTerrainList.size()) + " background pieces");
      }
    // Compares with the last count printed, so a rise from 0 to 2 between two looks gives one
    // line, "replacement 2".
    if (raceState && raceState->Replacements() > replacements) {
      replacements = raceState->Replacements();
      out("replacement " + std::to_string(replacements) + ": the next hero of the team runs on");
    }
  }
  // Removed before ClearData, while the client the delegates were added to can still be reached.
  if (subscribed)
    if (BattleClient* client = race->battleClient()) {
      client->OnLogin.Remove(onLogin);
      client->OnGameLoading.Remove(onLoading);
    }
  race->ClearData();
  // Tested from the furthest stage back to the earliest, so the line names how far the run got.
  out(doneFrame ? "stopped " + std::to_string(kFramesAfterRace) + " frames after the result window; session closed"
      : gameOverSent ? std::string("stopped at the frame limit before the race's result window")
      : raceFrame    ? std::string("stopped at the frame limit during the race")
                     : std::string("stopped at the frame limit before the race state"));
  if (doneFrame && !propSpent) out("the run missed a prop of the player's used from the race panel");
  return doneFrame && propSpent;
}

}  // namespace yarv
