/*
 * Carries a team fight that is already current from its ready event to the main city, stepping the
 * engine frame by frame and reporting what changes. The event handlers only record and print what
 * came; the frame loop then presses the start, looks at the session and the battle room, and asks
 * for the way back. Both sides share local flags, most of which latch so that a milestone is
 * printed once. The state object found at entry is compared with the current one, because the
 * session may be read only while that state still runs.
 */
#include "app/SampleTeamBattle.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/BusWatch.h"
#include "app/FightExtraStates.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "fight/BattleManager.h"
#include "fight/TeamBattleFightServe.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/YarvTeamBattleGameState.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// Frames between the fight's readiness and the start's press, as a player would take.
constexpr int kPressAfterFrames = 10;

// The typeid of the dereferenced pointer gives the state's own class and not the base class, so
// the registry's short name tells states apart. Without a machine or a current state the answer is
// "none".
std::string StateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

// The vector is taken by value, so the storage behind the pointer and count lives until SendNotify
// returns. Without values the event goes out with a count of 0.
void Send(EEventKey key, std::vector<Value> values = {}) {
  EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
}

}  // namespace

bool RunSampleTeamBattle(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("team battle: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  const auto& fsm = YarvFsm::GameRunFsm();
  // The cast yields null for another kind of state, so a wrong entry ends here before a frame is
  // stepped.
  auto* state = fsm ? dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) : nullptr;
  if (!state) {
    out("not entered: the game-run state is " + StateName() + ", not the team battle state");
    return false;
  }
  auto* manager = BattleManager::Inited() ? BattleManager::Instance() : nullptr;
  // Read once, so it stays true after the session has ended. True also implies that manager is not
  // null, which the blocks guarded by it below rely on when they use manager without a check.
  const bool battleServer = manager && manager->BattleStartState;
  const auto& room = ClientTeamDungeonData::Instance()->CurTeamInfo();
  // A port above 0 is what marks a room as having a battle server; with port 0 the fight goes on
  // as a local one.
  if (room && room->Port() > 0 && !battleServer) {
    out(Format("failed: the room names the battle server {0}:{1}, but no session to it runs", room->IP(), room->Port()));
    return false;
  }
  out(battleServer ? Format("the room's battle server {0}:{1}", manager->hostname, manager->hostport)
                   : std::string("no battle server: the fight is local"));

  BusWatch bus;
  std::optional<int> pressAt;
  bool seatsShown = false, sessionShown = false, reported = false, askedBack = false;
  bool gameOverSent = false, gameOverAnswered = false;
  // Taken before the loop, since the counter may already hold earlier answers: with 2 here, only a
  // count of 3 or more is an answer to this fight.
  const int32_t answeredBefore = manager ? manager->mAnsweredGameOvers : 0;
  int frame = 0, rounds = 0, hosted = 0;
  int32_t lastRound = 0;
  std::string report;
  bus.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) {
    out(Format("the fight is ready: auto fight on and the start pressed in {0} frames", kPressAfterFrames));
    // An event at loop frame 40 gives 50, and the first pass at or after frame 50 presses and
    // clears the value, so one event gives one press.
    pressAt = frame + kPressAfterFrames;
  });
  bus.On(EEventKey::SC_FinishTeamBattle, [&](Values v) {
    // A missing or non-boolean first value counts as not won. The dungeon is the seventh value and
    // is read only when there are more than six.
    const bool won = !v.empty() && v[0].Get<bool>().value_or(false);
    report = Format("the report answered: {0}, dungeon {1}", won ? "won" : "not won", v.size() > 6 ? ToText(v[6]) : std::string("?"));
    out(report);
    reported = true;
  });

  RealTimeFrames pace(engine);
  for (; frame < maxFrames; ++frame) {
    // Held in a named local so that it lives to the end of the pass, also when the pass leaves by
    // continue or break.
    const RealTimeFrames::Frame step = pace.Begin();
    if (pressAt && frame >= *pressAt) {
      pressAt.reset();
      // Auto fight goes out before the start.
      Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
      Send(EEventKey::FightFromUI);
    }
    if (battleServer && !seatsShown && manager->mGameInfo && state == fsm->CurrentState()) {
      seatsShown = true;
      std::string seats;
      for (const auto& p : manager->mGameInfo->GamePlayerBattleInfo) {
        const auto it = manager->mPlayerConnected.find(p.PlayerUUID);
        // A player counts as away only with an entry that says false; one without an entry is
        // printed as present.
        const bool away = it != manager->mPlayerConnected.end() && !it->second;
        seats += Format("{0}{1} at {2}{3}", seats.empty() ? "" : ", ", p.PlayerUUID, p.Position, away ? " (away)" : "");
      }
      out(Format("the battle room's {0} seats: {1}", manager->mGameInfo->GamePlayerBattleInfo.size(), seats));
    }
    // The battle's end told to the battle room, and its answer, which ends the session.
    if (battleServer && !gameOverSent && manager->isWaitGameOverServerPackage) {
      gameOverSent = true;
      const auto& sent = manager->cacheResultInfo;
      out(Format("the game over told to the battle room: {0} {1}", sent.empty() ? std::string("?") : sent.front().PlayerUUID,
                 !sent.empty() && sent.front().Result == 1 ? "won" : "not won"));
    }
    if (battleServer && !gameOverAnswered && manager->mAnsweredGameOvers > answeredBefore) {
      // Sent and answered within one frame, the wait may not have been seen.
      if (!gameOverSent)
        out(Format("the game over told to the battle room: {0}", state->MatchResult == FightResult::Win ? "won" : "not won"));
      // Setting both flags also keeps the block above from reporting the game over a second time
      // on a later frame.
      gameOverSent = gameOverAnswered = true;
      out("the battle room answered the game over; the session ended and its link closed");
    }
    if (state != fsm->CurrentState()) {
      // On a battle server, reaching the main city is not enough: the loop keeps stepping until
      // the game over is answered. The last frame is the exception, so that the change of state is
      // still printed: with maxFrames 3000 that is frame 2999.
      if (StateName() == "YarvMainCityGameState" && (!battleServer || gameOverAnswered || frame + 1 >= maxFrames)) {
        out(Format("game-run state -> YarvMainCityGameState; battle server session {0}",
                   BattleManager::Inited() && BattleManager::Instance()->Client() ? "STILL OPEN" : "ended"));
        break;
      }
      // The fight's state is no longer current, so the session checks below must be skipped.
      continue;
    }
    const auto& session = state->newFightcontroller;
    if (session && session->core && !sessionShown) {
      sessionShown = true;
      const bool realTime = std::dynamic_pointer_cast<TeamBattleFightServe>(session) != nullptr;
      int32_t buff = 0;
      const bool hasBuff = ClientTeamDungeonData::Instance()->GetCurBuffID(buff);
      out(Format("the session: {0}; extra passive states on the player's heroes: {1} (the room's buff: {2})",
                 realTime ? "real-time, turns through the battle room" : "local", FightExtraStatesText(*session->core),
                 hasBuff ? std::to_string(buff) : std::string("none")));
    }
    // The room starts another round once the deciding turn is in; the fight has no more turns.
    if (auto* live = dynamic_cast<TeamBattleFightServe*>(session.get());
        live && live->mBattleRound != lastRound && live->GetFightResult() == FightResult::StillFight) {
      // Starting from 0, a change is noticed once per frame at most, and the hosted count covers
      // only rounds counted here. A local session fails the cast above, so both counts stay 0 for
      // it.
      lastRound = live->mBattleRound;
      ++rounds;
      if (live->IsHosting()) ++hosted;
      const std::string turn = live->TurnPlayer();
      out(Format("battle round {0}: the turn of {1}, {2}", lastRound, turn.empty() ? std::string("the enemies") : turn,
                 live->IsHosting() ? "played here" : "played by another seat"));
    }
    // The report's answer and the fight's last step can come in either order, so both are required
    // before the return is sent, once.
    if (reported && !askedBack && state->CurrentStep() == FightStep::AllEnd) {
      askedBack = true;
      out(Format("result {0} after {1} battle rounds ({2} played here); the result window's return",
                 std::string(FightResultName(state->MatchResult)), rounds, hosted));
      Send(EEventKey::DungeonExitFromUI);
    }
  }
  // Asked afresh, because the loop may also have ended by running out of frames.
  const bool back = StateName() == "YarvMainCityGameState";
  if (!reported) out("stopped without the report's answer");
  else if (!back) out("stopped before the main city");
  else if (battleServer && !gameOverAnswered) out("stopped without the game over's answer");
  // A local fight needs only the report and the main city; the game over's answer is required only
  // with a battle server.
  return reported && back && (!battleServer || gameOverAnswered);
}

}  // namespace yarv
