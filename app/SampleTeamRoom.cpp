#include "app/SampleTeamRoom.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/FightExtraStates.h"
#include "app/RealTimeFrames.h"
#include "core/Value.h"
#include "fight/FightServe.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "modes/ClientTeamDungeonData.h"
#include "session/ClientPlayerData.h"
#include "modes/YarvTeamBattleGameState.h"

namespace yarv {

namespace {

constexpr int32_t kGame = 1;
constexpr int kFramesAfterStart = 10;
// Frames after the hand-over to wait for the team battle state's fight.
constexpr int kFightWaitFrames = 600;

void Send(EEventKey key, std::vector<Value> values = {}) {
  EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
}

}  // namespace

bool RunSampleTeamRoom(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("team room: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  const auto& fsm = YarvFsm::GameRunFsm();
  if (!fsm || !fsm->CurrentState()) {
    out("not entered: the game-run state is not current");
    return false;
  }
  auto* cache = ClientTeamDungeonData::Instance();
  const std::string self = ClientPlayerData::Instance()->PlayerUUID();
  bool ready = false, started = false;
  std::optional<int> startFrame;
  int frame = 0;
  BusWatch bus;
  bus.On(EEventKey::OnGetDungeonTeams, [&](Values v) {
    out("room list of game " + std::to_string(kGame) + ": " + std::to_string(cache->CurTeams.size()) +
        " rooms, rewarded runs " + (v.size() > 1 ? ToText(v[0]) + " of " + ToText(v[1]) : std::string("?")));
    for (const auto& room : cache->CurTeams)
      out("  room " + std::to_string(room->Index()) + ", levels " + std::to_string(room->LowLevel()) + " to " +
          std::to_string(room->HighLevel()) + ", " + std::to_string(room->Players().size()) + " members");
    out("request create a room of game " + std::to_string(kGame) + " for levels 1 to 100");
    Send(EEventKey::CreateAteam, {Value(kGame), Value(1), Value(100), Value(0)});
  });
  bus.On(EEventKey::OnCreateATeam, [&](Values) {
    out("room " + std::to_string(cache->CurTeamIndex) + " created; request cards sample-card-1 and sample-card-2");
    Send(EEventKey::SetTeamCards, {Value("sample-card-1"), Value("sample-card-2")});
  });
  bus.On(EEventKey::OnGetTeamInfo, [&](Values) {
    const auto& room = cache->CurTeamInfo();
    if (!room) return;
    out("room " + std::to_string(room->Index()) + " info, dungeon " + std::to_string(cache->GetCurDungeonID()) +
        " \"" + cache->GetDungeonNameByGameTypeAndID() + "\":");
    const ClientCore::MultipleTeam::TeamPlayer* me = nullptr;
    for (const auto& m : room->Players()) {
      std::string cards;
      for (const auto& c : m->lisSelectCards().value_or(std::vector<std::string>())) cards += " " + c;
      out("  seat " + std::to_string(m->Position()) + " " + m->Name() + (m->Identity() == 0 ? " (captain)" : "") +
          (m->State() == 1 ? " ready" : " not ready") + ", cards" + cards);
      if (m->UUID() == self) me = m.get();
    }
    if (!me) return;
    if (!ready && me->lisSelectCards() && !me->lisSelectCards()->empty() && me->State() == 0) {
      ready = true;
      out("request ready");
      Send(EEventKey::SetReadyState, {Value(1)});
    } else if (!started && me->State() == 1) {
      started = true;
      out("request start");
      Send(EEventKey::StartTeamGame);
    }
  });
  bus.On(EEventKey::CloseTeamBattleMain, [&](Values) { out("the start came: the room panel closes"); });
  // The hand-over, then the state's fight once it is built: the states it gave the heroes.
  std::optional<int> fightFrame;
  const auto watch = [&] {
    auto* state = dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState());
    if (!state) return;
    if (!startFrame) {
      const auto& cards = state->mMatchInfoData;
      out("game-run state -> YarvTeamBattleGameState with " + std::to_string(cards ? cards->size() : 0) +
          " cards of the shared fight");
      startFrame = frame;
    }
    const auto& session = state->newFightcontroller;
    if (fightFrame || !session || !session->core) return;
    int32_t buff = 0;
    const bool hasBuff = cache->GetCurBuffID(buff);
    out("the team battle's fight: extra passive states on the player's heroes: " + FightExtraStatesText(*session->core) +
        " (the buff of " + std::to_string(cache->CurTeamInfo() ? cache->CurTeamInfo()->Players().size() : 0) + " members: " +
        (hasBuff ? std::to_string(buff) : std::string("none")) + ")");
    fightFrame = frame;
  };
  Send(EEventKey::StartListenExiteTeam);
  Send(EEventKey::StartGetTeamInfo);
  Send(EEventKey::StartListenStartTeamGame);
  out("request the room list of game " + std::to_string(kGame));
  Send(EEventKey::GetDungeonTeams, {Value(kGame)});
  RealTimeFrames pace(engine);
  for (; frame < maxFrames; ++frame) {
    if (fightFrame && frame - *fightFrame >= kFramesAfterStart) break;
    if (startFrame && !fightFrame && frame - *startFrame >= kFightWaitFrames) {
      out("the team battle's fight was not built within " + std::to_string(kFightWaitFrames) + " frames");
      break;
    }
    const RealTimeFrames::Frame frameStep = pace.Begin();
    watch();
  }
  Send(EEventKey::EndListenExitTeam);
  Send(EEventKey::EndGetTeamInfo);
  Send(EEventKey::EndListenStartGame);
  out(fightFrame   ? "stopped " + std::to_string(kFramesAfterStart) + " frames after the fight was built"
      : startFrame ? std::string("stopped without the team battle's fight")
                   : std::string("stopped at the frame limit without the start"));
  return startFrame.has_value();
}

}  // namespace yarv
