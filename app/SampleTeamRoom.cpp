/*
 * Plays the way from the room list to the team fight by tapping the real panels: create a room,
 * pick two heroes, suggest one to a teammate, get ready, start. Each tap is followed by a wait for
 * its effect in the cached room data, and usually for the panel's seats to be printed again, so a
 * later step never acts on an earlier step's picture. The first step that fails prints its reason
 * and ends the run. A second entry point serves after the hand-over and waits until the fight's
 * core exists.
 */
#include "app/SampleTeamRoom.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/BusWatch.h"
#include "app/FightExtraStates.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "core/Value.h"
#include "engine/SceneObject.h"
#include "fight/FightServe.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/YarvFsm.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/YarvTeamBattleGameState.h"
#include "session/ClientPlayerData.h"
#include "social/Chat.h"
#include "social/ClientChatData.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

constexpr const char* kRoomList = "MultipleTeamUI";
constexpr const char* kRoomPanel = "TeamBattleMainUI";
constexpr int32_t kGame = 1;
// This and the next count bound the numbers in the panel's object names, which start at 1: Player1
// to Player3, HeroItem1 to HeroItem6.
constexpr int kSeats = 3;
constexpr int kHeroItems = 6;

using TeamPlayer = ClientCore::MultipleTeam::TeamPlayer;

// Looked up anew on each call, since the panel opens and closes during the run; null means there
// is no open panel to read or tap.
engine::Transform* RoomPanelRoot() {
  auto* ui = YarvGame::UIManager::Instance();
  if (!ui || !ui->IsWinOpen(kRoomPanel)) return nullptr;
  UIBase* panel = ui->GetExistsUI(kRoomPanel);
  return panel ? panel->GetTransform() : nullptr;
}

// Null counts as not shown, so the result of a Find can be passed in unchecked.
bool Shown(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }

// An empty string stands for a missing object, a missing text component and an empty text alike.
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

// One seat as the panel draws it: the head's name, the leader's mark, ready, the hero items that
// show a card (those a suggestion tags), the chosen items that show one.
std::string SeatText(engine::Transform* root, int seat) {
  engine::Transform* slot = root->Find("Player" + std::to_string(seat));
  if (!slot) return Format("seat {0}: no slot", seat);
  if (!Shown(slot->Find("head1/headinfo"))) return Format("seat {0}: empty", seat);
  int heroes = 0, tagged = 0, chosen = 0;
  for (int k = 1; k <= kHeroItems; ++k) {
    engine::Transform* item = slot->Find("HeroItem" + std::to_string(k));
    // Both the item and its card must be shown. Tags are counted after this test, so the suggested
    // number never exceeds the heroes shown.
    if (!Shown(item) || !Shown(item->Find("hero"))) continue;
    ++heroes;
    if (Shown(item->Find("tag"))) ++tagged;
  }
  for (int j = 1; j <= 2; ++j)
    if (Shown(slot->Find("ChooseItem" + std::to_string(j) + "/HeroItem"))) ++chosen;
  return Format("seat {0}: {1}{2}{3}, {4} heroes shown ({5} suggested), {6} chosen", seat,
                TextOf(slot->Find("head1/headinfo/name")), Shown(slot->Find("CapMark")) ? " (leader)" : "",
                Shown(slot->Find("ReadyBG")) ? " ready" : " not ready", heroes, tagged, chosen);
}

// The pointer is borrowed from the cached room, so callers that wait across frames look the member
// up again by id instead of keeping it.
const TeamPlayer* Member(const std::string& uuid) {
  const auto& room = ClientTeamDungeonData::Instance()->CurTeamInfo();
  if (!room) return nullptr;
  for (const auto& m : room->Players())
    if (m && m->UUID() == uuid) return m.get();
  return nullptr;
}

// A missing member or a missing list counts as 0 cards, which lets a wait ask before the data is
// there.
size_t Chosen(const TeamPlayer* m) { return m && m->lisSelectCards() ? m->lisSelectCards()->size() : 0; }

}  // namespace

bool RunSampleTeamRoom(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("team room: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* ui = YarvGame::UIManager::Instance();
  if (!fsm || !fsm->CurrentState() || !ui) {
    out("not entered: the game-run state is not current");
    return false;
  }
  const std::string self = ClientPlayerData::Instance()->PlayerUUID();
  RealTimeFrames pace(engine);
  // One counter is handed to each wait below and is not set back between steps.
  int frames = 0;
  // infos counts the room infos received and drawn holds that count at the last print, so equal
  // values mean the seats printed belong to the newest info. With infos 3 and drawn 2 the seats
  // are printed and drawn becomes 3.
  int infos = 0, drawn = 0;
  bool listed = false;
  // The panel redraws on each room info; its seats are printed on the frame after.
  const auto showSeats = [&] {
    engine::Transform* root = RoomPanelRoot();
    // Without an open panel drawn stays behind, so an info that came early is still printed once
    // the panel opens.
    if (!root || drawn == infos) return;
    drawn = infos;
    for (int seat = 1; seat <= kSeats; ++seat) out("  " + SeatText(root, seat));
    out("  action button \"" + TextOf(root->Find("Btnbattle/Text")) + "\", attempts " + TextOf(root->Find("AttackNum/bg/Num")));
  };
  // The seats are printed before the condition is tested, so a condition that asks for drawn ==
  // infos can hold in the same pass that prints them.
  const auto waitFor = [&](const std::string& what, const std::function<bool()>& done) {
    if (pace.Until(frames, maxFrames, [&] {
          showSeats();
          return done();
        }))
      return true;
    out(Format("failed: no {0} within {1} frames", what, maxFrames));
    return false;
  };
  // A hidden or missing target is refused, so a click is simulated only on something the panel
  // shows.
  const auto tap = [&](const std::string& path, const std::string& what) {
    engine::Transform* root = RoomPanelRoot();
    engine::Transform* target = root ? root->Find(path) : nullptr;
    if (!Shown(target)) {
      out("failed: no " + path + " to tap on the room panel");
      return false;
    }
    out("tap " + path + ": " + what);
    UIComponents::SimulationClick(target);
    return true;
  };

  BusWatch bus;
  auto* cache = ClientTeamDungeonData::Instance();
  bus.On(EEventKey::OnGetDungeonTeams, [&](Values v) {
    listed = true;
    out(Format("room list of game {0}: {1} rooms, rewarded runs {2}", kGame, cache->CurTeams.size(),
               v.size() > 1 ? ToText(v[0]) + " of " + ToText(v[1]) : std::string("?")));
    for (const auto& room : cache->CurTeams)
      out(Format("  room {0}, levels {1} to {2}, {3} members", room->Index(), room->LowLevel(), room->HighLevel(),
                 room->Players().size()));
  });
  bus.On(EEventKey::OnCreateATeam, [&](Values) { out(Format("room {0} created", cache->CurTeamIndex)); });
  bus.On(EEventKey::OnGetTeamInfo, [&](Values) {
    // Counted even when no room is cached, because the count follows the events and not the room.
    ++infos;
    const auto& room = cache->CurTeamInfo();
    if (room)
      out(Format("room {0} info, dungeon {1} \"{2}\", battle server {3}", room->Index(), cache->GetCurDungeonID(),
                 cache->GetDungeonNameByGameTypeAndID(), room->Port() > 0 ? room->IP() + ":" + std::to_string(room->Port()) : std::string("none")));
  });
  bus.On(EEventKey::CloseTeamBattleMain, [&](Values) { out("the start came: the room panel closes"); });

  out("open " + std::string(kRoomList) + " (the hub's team button)");
  ui->Get(kRoomList, true);
  if (!waitFor("room list", [&] { return listed; })) return false;
  {
    UIBase* list = ui->GetExistsUI(kRoomList);
    engine::Transform* create = list ? list->GetTransform()->Find("CreateBtn") : nullptr;
    if (!create) {
      out("failed: the room list has no create button");
      return false;
    }
    out("tap CreateBtn: a room of game 1 for levels 1 to 100");
    UIComponents::SimulationClick(create);
  }
  // drawn above 0 means that at least one info has been printed from the open panel, so the taps
  // that follow have drawn seats to work on.
  if (!waitFor("room panel with the room", [&] { return RoomPanelRoot() && Member(self) && drawn > 0; })) return false;

  // Two of the player's own heroes, one tap each.
  for (int k = 1; k <= 2; ++k) {
    if (!tap(Format("Player1/HeroItem{0}/hero", k), "pick the hero")) return false;
    // The count must equal k exactly: 1 after the first tap, 2 after the second. The second hero
    // is tapped only after the first shows in the room data.
    if (!waitFor("pick " + std::to_string(k), [&] { return Chosen(Member(self)) == static_cast<size_t>(k) && drawn == infos; }))
      return false;
  }
  // A teammate's hero suggested: the mark on the teammate's card and the team chat line.
  const TeamPlayer* mate = nullptr;
  if (const auto& room = cache->CurTeamInfo())
    for (const auto& m : room->Players())
      if (m && m->Position() == 2) mate = m.get();
  if (!mate) {
    out("failed: no teammate at seat 2");
    return false;
  }
  // Copied as a string, because a later room info may replace the member that mate points to.
  const std::string mateUuid = mate->UUID();
  if (!tap("Player2/HeroItem1/hero", "suggest the teammate's hero")) return false;
  // Holds once a suggestion on the teammate's list carries the player's own id; which hero it
  // names is not compared.
  const auto suggested = [&] {
    const TeamPlayer* m = Member(mateUuid);
    if (!m || !m->lisSuggestCards()) return false;
    return std::any_of(m->lisSuggestCards()->begin(), m->lisSuggestCards()->end(),
                       [&](const auto& s) { return s.player_uuid == self; });
  };
  std::string teamLine;
  const auto lineBack = [&] {
    // The last own line with content in the list wins. This test stands last in the wait's
    // condition, so the chat is searched only once the mark is there and drawn.
    for (const auto& c : ClientChatData::Instance()->GetCurChatList(static_cast<int32_t>(Chat::Type::Team)))
      if (c && c->FromUUID() == self) teamLine = c->Content();
    return !teamLine.empty();
  };
  if (!waitFor("suggestion mark and team chat line", [&] { return suggested() && drawn == infos && lineBack(); })) return false;
  out("team chat: the chat peer relayed the line \"" + teamLine + "\"");

  if (!tap("Btnbattle", "ready")) return false;
  if (!waitFor("ready", [&] {
        const TeamPlayer* me = Member(self);
        return me && me->State() == 1 && drawn == infos;
      }))
    return false;
  // The same button was tapped for ready and is tapped again to start, so its text is checked
  // first to make sure the second tap means the start.
  if (TextOf(RoomPanelRoot()->Find("Btnbattle/Text")) != "TO BATTLE") {
    out("failed: the leader's action button does not read TO BATTLE with every member ready");
    return false;
  }
  if (!tap("Btnbattle", "to battle")) return false;
  YarvTeamBattleGameState* state = nullptr;
  // The condition also stores the state: the cast gives null until the team battle state is
  // current, and the pointer is used after the wait.
  if (!waitFor("hand-over to the team battle state",
               [&] { return (state = dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState())) != nullptr; }))
    return false;
  const auto& cards = state->mMatchInfoData;
  out(Format("game-run state -> YarvTeamBattleGameState with {0} cards of the shared fight, the room panel {1}",
             cards ? cards->size() : 0, ui->IsWinOpen(kRoomPanel) ? "STILL OPEN" : "closed"));
  // The hand-over is already certain here, so the result depends only on the room panel being
  // closed.
  return !ui->IsWinOpen(kRoomPanel);
}

bool WaitForTeamBattleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? dynamic_cast<YarvTeamBattleGameState*>(fsm->CurrentState()) : nullptr;
  const auto built = [&] { return state && state->newFightcontroller && state->newFightcontroller->core; };
  RealTimeFrames pace(engine);
  int frames = 0;
  // The wait ends when the fight is built or when the state is left, so built is asked once more
  // to tell the two apart. Without a team battle state no frame is stepped.
  if (!state || !pace.Until(frames, maxFrames, [&] { return fsm->CurrentState() != state || built(); }) || !built()) {
    print(Format("team room: frame {0}: failed: the team battle state built no fight", engine.Time().frameCount));
    return false;
  }
  int32_t buff = 0;
  // The id in buff is printed only when this call reports one; otherwise the line says "none".
  const bool hasBuff = ClientTeamDungeonData::Instance()->GetCurBuffID(buff);
  print(Format("team room: frame {0}: the team battle's fight: extra passive states on the player's heroes: {1} (the "
               "room's buff: {2})",
               engine.Time().frameCount, FightExtraStatesText(*state->newFightcontroller->core),
               hasBuff ? std::to_string(buff) : std::string("none")));
  return true;
}

}  // namespace yarv
