// The team-battle room panel on the logged-in client against the connector peer: the seats, hero
// and chosen items drawn from the team cache, the action button and its checks, the buffs, the
// member actions (pick, remove, suggest, kick, choose) with the real team-dungeon service
// turning the bus keys into requests, the direct client requests checked at the peer, and the
// panel's lifecycle keys and closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "containers/EnumCenter.h"
#include "core/RichTextEscape.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotType.h"
#include "modes/ClientDungeonData.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "panels/modes/TeamBattleMainUI.h"
#include "session/ClientPlayerData.h"
#include "tables/FightTables.h"
#include "tests/session/TeamRoomFixture.h"
#include "tests/support/TeamBattlePanels.h"
#include "tests/support/UIPanels.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::testing {

// Keeps the arguments it was last opened with.
class TeamRoomProbePanel : public UIBase {
 public:
  // The probe bundles name this type, and the registration below lets the loader create the
  // component from that name.
  static constexpr std::string_view kTypeName = "Tests.TeamRoomProbePanel";
  std::vector<Value> opened;
  void OpenWindow(Values args) override {
    // Copied before the base call, which is handed the arguments by move.
    opened.assign(args.begin(), args.end());
    UIBase::OpenWindow(std::move(args));
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(TeamRoomProbePanel);

namespace {

namespace pb = gorun::protobuf;
using Panel = YarvGame::UI::TeamBattleMainUI;

// The windows the room panel can open. Each name gets an empty script and a bundle with a probe
// component, so both lists are filled from here and a new name needs no further entry.
constexpr const char* kTeamRoomProbes[] = {"ChatUI", "TeamDungeonDetailUI", "InviteFriendUI", "FightHeroSelectUI",
                                           "GemsToSellUI"};

// One member of a room: uuid, seat, identity (0 leads), ready state, cards (id, uuid), chosen
// card uuids, suggestions (card uuid, suggester uuid).
struct Member {
  std::string uuid;
  // Seats count from 1, as PlayerSlot does. The position in the vector is separate from the seat,
  // and several tests mix the two on purpose.
  int32_t seat = 0;
  int32_t identity = 1;
  int32_t state = 0;
  std::vector<std::pair<int32_t, std::string>> cards;
  std::vector<std::string> chosen;
  std::vector<std::pair<std::string, std::string>> suggested;
  // Left empty, the member is named after its uuid with -name added.
  std::string name;
};


// Tests put a room into the team cache with Room, open the panel with Open, and then look at its
// objects, at the bus events in heard and at the requests that reached the peer. The login in
// SetUp comes first, because rooms need the local player's uuid.
class TeamBattleMainUITest : public TeamRoomTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    auto scripts = TeamRoomTest::ExtraScripts();
    // The states table starts empty, and SetUp adds the single row it needs.
    scripts.emplace_back("luasettings_states", "return {}");
    scripts.emplace_back("ui_TeamBattleMainUI", "return {}");
    for (const char* probe : kTeamRoomProbes) scripts.emplace_back(std::string("ui_") + probe, "return {}");
    return scripts;
  }
  // Only cards 1001 and 1003 have rows. A card with another id, such as 9999, stands for one the
  // table does not know.
  std::string CardsScript() const override {
    return "return { [1001] = { ID = 1001, Name = 'Blade', Qualifications = 4, Type = 1, CardIcon = 'ui/card/1001' },"
           " [1003] = { ID = 1003, Name = 'Wall', Qualifications = 2, Type = 3, CardIcon = 'ui/card/1003' } }";
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    auto bundles = TeamRoomTest::ExtraBundles();
    bundles.push_back(TeamBattleMainUIBundle());
    for (const char* probe : kTeamRoomProbes)
      bundles.push_back(PanelBundle(probe, {{"isFullScreenUI", false}}, std::string(TeamRoomProbePanel::kTypeName)));
    return bundles;
  }
  // Grey compares an image's material with the shared grey one and needs it to be set.
  bool GrayMaterials() const override { return true; }

  void SetUp() override {
    TeamRoomTest::SetUp();
    StartAndLoginWithPlayer(30);
    me = ClientPlayerData::Instance()->PlayerUUID();
    ASSERT_FALSE(me.empty());
    // Recorded next to the real team service, which still acts on the keys. A test can therefore
    // check both the event and the request that follows from it.
    for (EEventKey key : {EEventKey::SetTeamCards, EEventKey::SetReadyState, EEventKey::KickOutTeamPlayer,
                          EEventKey::ExitTeam, EEventKey::StartTeamGame, EEventKey::SetCommonTitleInfo,
                          EEventKey::StartListenExiteTeam, EEventKey::EndListenExitTeam,
                          EEventKey::GetBuyCommoditiesNumInfo}) {
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      mPanelRecorders.emplace_back(key, h);
    }
    // Three buffs are listed but only 9002 gets a row in the states table, so the first and the
    // third cover a buff without one.
    Teams()->InitBuffIDs("9001;9002;9003");
    (void)DataBase::states::Instance()->GetData(0);  // loaded before rows are added
    auto buff = std::make_shared<DataBase::states_LocalDataTable>();
    buff->ID = 9002;
    buff->Name = "Rally";
    buff->Desc = "Attack up";
    buff->Icon = "ui/state/9002";
    (*DataBase::states::Instance()->m_cachedDataTable)[9002] = buff;
    // Game 5 matches the game id RoomOf writes, and 7001 is the dungeon id the panel is expected
    // to report.
    TeamGame(1, 5, 7001, "");
  }
  void TearDown() override {
    // The recorders capture this object, so they leave the bus before the base class tears down,
    // provided the bus still exists.
    if (EventCenter::Inited())
      for (auto& [key, h] : mPanelRecorders) EventCenter::Instance()->UnRegister(key, h);
    TeamRoomTest::TearDown();
  }

  static pb::TeamInfo RoomOf(const std::vector<Member>& members) {
    pb::TeamInfo room;
    room.set_index(4);
    room.set_game_id(5);
    for (const auto& m : members) {
      auto* p = room.add_players();
      p->set_uuid(m.uuid);
      p->set_name(m.name.empty() ? m.uuid + "-name" : m.name);
      // Level and avatar follow the seat, so a drawn value shows which member it came from: seat 3
      // has level 23.
      p->set_level(20 + m.seat);
      p->set_avatar(m.seat);
      p->set_identity(m.identity);
      p->set_state(m.state);
      p->set_position(m.seat);
      for (const auto& [id, uuid] : m.cards) {
        auto* c = p->add_card_infos();
        c->set_id(id);
        c->set_uuid(uuid);
        // The same level and power for every card: two digits and four digits, which the digit
        // sprites are counted against.
        c->set_level(37);
        c->set_battle_point(1234);
      }
      for (const auto& c : m.chosen) p->add_select_cards(c);
      for (const auto& [card, by] : m.suggested) {
        auto* s = p->add_suggest_cards();
        s->set_card_uuid(card);
        s->set_player_uuid(by);
      }
    }
    return room;
  }
  // The room in the cache; with `announce` also OnGetTeamInfo, as the service raises it.
  void Room(const std::vector<Member>& members, bool announce = true) {
    // The 3 and 5 are the attempts left and their maximum, drawn as 3/5. Without the announcement
    // only the cache changes and the panel keeps its old picture, which lets a test press a button
    // that no longer fits the room.
    Teams()->SetCurTeamInfo(std::make_shared<ClientCore::MultipleTeam>(RoomOf(members), 3, 5));
    if (announce) EventCenter::Instance()->SendNotify(EEventKey::OnGetTeamInfo);
  }
  // Returns the panel once the asynchronous opening has finished. On a timeout the expectation
  // fails and the result is null, so callers assert it before going on.
  Panel* Open() {
    UIBase* got = nullptr;
    YarvGame::UIManager::Instance()->GetAsync("TeamBattleMainUI", [&](UIBase* p) { got = p; }, true, false, {});
    EXPECT_TRUE(PumpUntil([&] { return got != nullptr; }));
    return dynamic_cast<Panel*>(got);
  }
  // Waits at most half a second for the window and gives null if it stays closed. A check that a
  // window did not open therefore takes the full wait.
  TeamRoomProbePanel* Probe(const std::string& name) {
    auto* ui = YarvGame::UIManager::Instance();
    PumpUntil([&] { return ui->IsWinOpen(name); }, std::chrono::milliseconds(500));
    return ui->IsWinOpen(name) ? dynamic_cast<TeamRoomProbePanel*>(ui->GetExistsUI(name)) : nullptr;
  }

  static engine::Transform* At(Panel* p, const std::string& path) { return p->GetTransform()->Find(path); }
  static bool Shown(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }
  static std::string TextOf(engine::Transform* t) {
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(no text)");
  }
  // A plain image has no such material, so null is ruled out before the comparison: two nulls
  // would otherwise count as grey.
  static bool Grey(engine::Transform* t) {
    auto* img = t ? t->Object()->GetComponent<engine::Image>() : nullptr;
    return img && img->material && img->material == UIComponents::GrayMaterial();
  }
  static void Click(engine::Transform* t) {
    // The assertion leaves only this helper. The test itself runs on after a failed click.
    ASSERT_TRUE(t);
    UIComponents::SimulationClick(t);
  }
  static int ShownChildren(engine::Transform* t) {
    int n = 0;
    for (size_t i = 0; t && i < t->ChildCount(); ++i) n += t->Child(i)->Object()->ActiveSelf() ? 1 : 0;
    return n;
  }

  std::vector<std::vector<Value>> Sent(EEventKey key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : heard)
      if (k == key) out.push_back(v);
    return out;
  }
  static std::vector<std::string> Texts(const std::vector<Value>& values) {
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(ToText(v));
    return out;
  }
  // A key that was never raised gives (none), which differs from a key raised without arguments.
  std::vector<std::string> LastTexts(EEventKey key) const {
    const auto all = Sent(key);
    return all.empty() ? std::vector<std::string>{"(none)"} : Texts(all.back());
  }
  // Searches all notices since the start, so it shows that a text appeared at some time, not that
  // the last action caused it. Where that matters the tests compare counts.
  bool Toasted(const std::string& text) {
    const auto& n = Box()->Notices();
    return std::find(n.begin(), n.end(), text) != n.end();
  }

  std::string me;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> mPanelRecorders;
};

// The first two of a member's cards, the second chosen.
Member Seated(const std::string& uuid, int32_t seat, int32_t identity, int32_t state, int32_t chosen = 2) {
  // Card uuids are made from the member's uuid, so lead-c1 and lead-c2 belong to lead.
  Member m{uuid, seat, identity, state, {{1001, uuid + "-c1"}, {1003, uuid + "-c2"}}, {}, {}, {}};
  // The choice takes cards from the front of a list of two, so chosen may be 0, 1 or 2.
  for (int32_t i = 0; i < chosen; ++i) m.chosen.push_back(m.cards[static_cast<size_t>(i)].second);
  return m;
}

// Only a ready leader in a room where all are ready gets TO BATTLE. Otherwise the label depends on
// the local player's own state alone: CANCEL when ready, READY when not. A ready member never gets
// the battle label, even with all ready.
TEST_F(TeamBattleMainUITest, ActionButtonReadsByLeaderAndReadyStates) {
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  struct Case {
    const char* what;
    int32_t myIdentity;
    int32_t myState;
    int32_t otherState;
    const char* label;
  };
  for (const Case c : {Case{"ready leader, all ready", 0, 1, 1, "TO BATTLE"},
                       Case{"ready leader, one not ready", 0, 1, 0, "CANCEL"},
                       Case{"leader not ready", 0, 0, 1, "READY"},
                       Case{"ready member, all ready", 1, 1, 1, "CANCEL"},
                       Case{"member not ready", 1, 0, 1, "READY"}}) {
    // The list order differs from the seats': members are found by uuid and seat only.
    Room({Seated("p3", 3, c.myIdentity == 0 ? 1 : 0, 1), Seated(me, 1, c.myIdentity, c.myState),
          Seated("p2", 2, 1, c.otherState)});
    // Read right after the announcement, without pumping: the panel redraws within the event.
    EXPECT_EQ(TextOf(At(panel, "Btnbattle/Text")), c.label) << c.what;
    EXPECT_EQ(panel->IsCap(), c.myIdentity == 0) << c.what;
  }
  EXPECT_EQ(TextOf(At(panel, "AttackNum/bg/Num")), "3/5");
}

// Seat 3 holds a ready leader, seat 1 the local player, not ready, and seat 2 nobody. Each seat is
// checked for what it shows and for what it must hide.
TEST_F(TeamBattleMainUITest, SeatsShowTheirMemberAndAnEmptySeatWaits) {
  Member captain = Seated("cap", 3, 0, 1);
  captain.name = "<b>Boss</b>";
  Room({captain, Seated(me, 1, 1, 0)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  engine::Transform* empty = panel->PlayerSlot(2);
  EXPECT_TRUE(Shown(empty->Find("BG")) && Shown(empty->Find("BG/WaitBG")));
  EXPECT_FALSE(Shown(empty->Find("xian")));
  EXPECT_FALSE(Shown(empty->Find("CapMark")));
  EXPECT_FALSE(Shown(empty->Find("ReadyBG")));
  EXPECT_FALSE(Shown(empty->Find("kickout")));
  EXPECT_TRUE(Shown(empty->Find("head1/noone")));
  EXPECT_FALSE(Shown(empty->Find("head1/headinfo")));
  for (const char* item : {"HeroItem1", "HeroItem6", "ChooseItem1", "ChooseItem2"}) EXPECT_FALSE(Shown(empty->Find(item))) << item;
  Click(empty->Find("head1/noone"));
  // The local player is a plain member here, so a tap on an empty seat gives a notice and opens no
  // invitation.
  EXPECT_TRUE(Toasted(std::string(Panel::kNoRight)));
  EXPECT_EQ(Probe("InviteFriendUI"), nullptr);

  engine::Transform* lead = panel->PlayerSlot(3);
  EXPECT_TRUE(Shown(lead->Find("CapMark")));
  EXPECT_TRUE(Shown(lead->Find("ReadyBG")));
  EXPECT_FALSE(Shown(lead->Find("BG")));
  EXPECT_FALSE(Shown(lead->Find("BG/WaitBG")));
  EXPECT_TRUE(Shown(lead->Find("head1/Ready")));
  EXPECT_FALSE(Shown(lead->Find("kickout"))) << "a member removes nobody";
  // The first check ties the name to the shared escaping, the second makes sure that escaping
  // really changed it. Together they show that markup in a player's name is not drawn as markup.
  EXPECT_EQ(TextOf(lead->Find("head1/headinfo/name")), EscapeRichText("<b>Boss</b>", RichTextKeep::None));
  EXPECT_NE(TextOf(lead->Find("head1/headinfo/name")), "<b>Boss</b>");
  EXPECT_EQ(TextOf(lead->Find("head1/headinfo/lv/Text")), "23");

  engine::Transform* mine = panel->PlayerSlot(1);
  EXPECT_TRUE(Shown(mine->Find("BG")));
  EXPECT_FALSE(Shown(mine->Find("ReadyBG")));
  EXPECT_FALSE(Shown(mine->Find("head1/Ready")));
  EXPECT_FALSE(Shown(mine->Find("CapMark")));
}

// Four cards for six hero items: the first four show a card, the last two stay visible but empty.
// The list also holds a card id without a table row and one id twice under different uuids, since
// a card is told apart by its uuid.
TEST_F(TeamBattleMainUITest, HeroItemsTakeTheCardsInOrderAndChosenItemsTheChoice) {
  Member mine{me, 2, 1, 0, {{1001, "h1"}, {1003, "h2"}, {9999, "h3"}, {1001, "h4"}}, {"h2"}, {}, {}};
  Member other = Seated("p1", 1, 0, 0, 2);
  Room({other, mine});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  engine::Transform* seat = panel->PlayerSlot(2);
  for (int i = 1; i <= 6; ++i) {
    engine::Transform* item = seat->Find("HeroItem" + std::to_string(i));
    const bool card = i <= 4;
    EXPECT_TRUE(Shown(item)) << i;
    EXPECT_EQ(Shown(item->Find("none")), !card) << i;
    EXPECT_EQ(Shown(item->Find("hero")), card) << i;
    EXPECT_EQ(Shown(item->Find("power")), card) << i;
  }
  // Level 37 and power 1234 in digit sprites; the power keeps its icon.
  EXPECT_EQ(ShownChildren(seat->Find("HeroItem1/lv")), 2);
  // Four digits for 1234 and the icon, five shown children in all.
  EXPECT_EQ(ShownChildren(seat->Find("HeroItem1/power")), 5);
  EXPECT_TRUE(Shown(seat->Find("HeroItem1/power/pwImg")));
  EXPECT_FALSE(Shown(seat->Find("HeroItem1/tag"))) << "nobody suggested it";
  // A card without a cards row: shown, unfilled, and its picture does nothing.
  EXPECT_TRUE(Shown(seat->Find("HeroItem3/hero")));
  // Without a table row there is nothing to pick, so no click is attached to the picture.
  EXPECT_FALSE(UIComponents::HasClick(seat->Find("HeroItem3/hero")));
  EXPECT_TRUE(UIComponents::HasClick(seat->Find("HeroItem1/hero")));

  // One chosen card: the first chosen item shows it with its remove button, the second waits.
  engine::Transform* first = seat->Find("ChooseItem1");
  EXPECT_TRUE(Shown(first->Find("HeroItem")));
  EXPECT_TRUE(Shown(first->Find("HeroItem/out")));
  EXPECT_FALSE(Shown(first->Find("Default")));
  EXPECT_FALSE(Shown(first->Find("Default1")));
  EXPECT_TRUE(Shown(first->Find("title/Text")));
  engine::Transform* second = seat->Find("ChooseItem2");
  EXPECT_FALSE(Shown(second->Find("HeroItem")));
  EXPECT_TRUE(Shown(second->Find("Default1")));
  EXPECT_FALSE(Shown(second->Find("title/Text")));
  // Another member's chosen heroes have no remove button.
  EXPECT_FALSE(Shown(panel->PlayerSlot(1)->Find("ChooseItem1/HeroItem/out")));
  EXPECT_TRUE(Shown(panel->PlayerSlot(1)->Find("ChooseItem2/HeroItem")));
}

// A pick sends the whole choice, the earlier cards followed by the new one, and not just the card
// tapped. The list is taken from the cached room at the tap, so each stage below writes a new room
// first.
TEST_F(TeamBattleMainUITest, PickingOwnHeroesSendsAtMostTwoAndNoneTwice) {
  Member mine{me, 1, 0, 0, {{1001, "h1"}, {1003, "h2"}, {1001, "h3"}}, {}, {}, {}};
  Room({mine});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  engine::Transform* seat = panel->PlayerSlot(1);
  Click(seat->Find("HeroItem1/hero"));
  EXPECT_EQ(LastTexts(EEventKey::SetTeamCards), (std::vector<std::string>{"h1"}));
  Settle();
  // Seen at the peer as well, so the service did turn the event into one request with one card.
  EXPECT_EQ(LastRequest<pb::GSC2SSelectTeamCard>(C2SProtocol::C2S_SelectTeamCard).cards_size(), 1);

  mine.chosen = {"h2"};
  Room({mine});
  Click(seat->Find("HeroItem2/hero"));  // already chosen
  Click(seat->Find("HeroItem3/hero"));
  // The count goes from 1 to 2 although two cards were tapped: tapping h2, which is already
  // chosen, raised nothing.
  ASSERT_EQ(Sent(EEventKey::SetTeamCards).size(), 2u);
  EXPECT_EQ(LastTexts(EEventKey::SetTeamCards), (std::vector<std::string>{"h2", "h3"}));

  mine.chosen = {"h2", "h3"};
  Room({mine});
  Click(seat->Find("HeroItem1/hero"));
  EXPECT_EQ(Sent(EEventKey::SetTeamCards).size(), 2u) << "two chosen: nothing sent";

  // Gone from the room between drawing and the tap: the pick is dropped.
  Room({Seated("p9", 1, 0, 0, 0)}, false);
  // The picture is still on screen but the local player is no longer in the cached room, so the
  // tap finds no member and ends there.
  Click(seat->Find("HeroItem1/hero"));
  EXPECT_EQ(Sent(EEventKey::SetTeamCards).size(), 2u);
}

// Removing h1 from h1 and h2 first takes back the ready state, then sends the rest, h2, to the
// server directly.
TEST_F(TeamBattleMainUITest, RemovingAChosenHeroUnreadiesAndSendsTheRestStraightToTheServer) {
  Member mine{me, 1, 0, 1, {{1001, "h1"}, {1003, "h2"}}, {"h1", "h2"}, {}, {}};
  Room({mine});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  // Counted beforehand, because the check is for exactly one more request and not for one in
  // total.
  const size_t before = CountOf(C2SProtocol::C2S_SelectTeamCard);
  Click(panel->PlayerSlot(1)->Find("ChooseItem1/HeroItem/out"));
  EXPECT_EQ(LastTexts(EEventKey::SetReadyState), (std::vector<std::string>{"0"}));
  EXPECT_TRUE(Sent(EEventKey::SetTeamCards).empty()) << "not through the service";
  Settle();
  ASSERT_EQ(CountOf(C2SProtocol::C2S_SelectTeamCard), before + 1);
  const auto request = LastRequest<pb::GSC2SSelectTeamCard>(C2SProtocol::C2S_SelectTeamCard);
  ASSERT_EQ(request.cards_size(), 1);
  EXPECT_EQ(request.cards(0), "h2");
  // The cached choice is shortened at once, without waiting for a reply. A pick made right
  // afterwards thus starts from the shorter list.
  const auto& cached = Teams()->CurTeamInfo()->Players().front()->lisSelectCards();
  EXPECT_EQ(*cached, (std::vector<std::string>{"h2"}));
  // The screen waits for the server's next room info.
  EXPECT_TRUE(Shown(panel->PlayerSlot(1)->Find("ChooseItem2/HeroItem")));
}

// One chosen hero gives the notice and no event. With two heroes the button sends 1 when the
// player is not ready and 0 when ready, so one button serves both directions.
TEST_F(TeamBattleMainUITest, ReadyNeedsTwoHeroesAndToggles) {
  Room({Seated(me, 1, 1, 0, 1), Seated("cap", 2, 0, 0)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  Click(At(panel, "Btnbattle"));
  EXPECT_TRUE(Toasted(UIComponents::GetDescription(Panel::kDescTooFewHeroes)));
  EXPECT_TRUE(Sent(EEventKey::SetReadyState).empty());
  Room({Seated(me, 1, 1, 0), Seated("cap", 2, 0, 0)});
  Click(At(panel, "Btnbattle"));
  EXPECT_EQ(LastTexts(EEventKey::SetReadyState), (std::vector<std::string>{"1"}));
  Room({Seated(me, 1, 1, 1), Seated("cap", 2, 0, 0)});
  Click(At(panel, "Btnbattle"));
  EXPECT_EQ(LastTexts(EEventKey::SetReadyState), (std::vector<std::string>{"0"}));
}

// The team size comes first. After that the members are taken in list order, and each is checked
// for readiness and for two heroes before the next one is looked at. The first problem found
// decides the single notice.
TEST_F(TeamBattleMainUITest, TheBattleChecksRunInOrder) {
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  const std::string notFull = UIComponents::GetDescription(Panel::kDescNotFull);
  const std::string notReady = UIComponents::GetDescription(Panel::kDescNotReady);
  const std::string noHeroes(Panel::kCanNotBattle);
  // The same button press is made on each room. An empty toast stands for the one case that may
  // start the battle.
  struct Case {
    const char* what;
    int32_t full;
    std::vector<Member> room;  // as the cache holds it at the tap
    std::string toast;         // empty: the battle starts
  };
  // The second and third case hold the same two problems in opposite order: p2 not ready before p3
  // without heroes gives the ready notice, p2 with one hero before p3 not ready gives the hero
  // notice. Checking all ready states first would fail the third case.
  const std::vector<Case> cases = {
      {"a full team needed, two members", 1, {Seated(me, 1, 0, 1), Seated("p2", 2, 1, 1)}, notFull},
      {"a later member not ready comes first", 0,
       {Seated(me, 1, 0, 1, 2), Seated("p2", 2, 1, 0, 2), Seated("p3", 3, 1, 1, 0)}, notReady},
      {"an earlier member with one hero comes first", 0,
       {Seated("p2", 2, 1, 1, 1), Seated(me, 1, 0, 1, 2), Seated("p3", 3, 1, 0, 2)}, noHeroes},
      {"the leader itself with one hero", 0, {Seated(me, 1, 0, 1, 1), Seated("p2", 2, 1, 1)}, noHeroes},
      {"two ready members with two heroes each", 0, {Seated("p2", 2, 1, 1), Seated(me, 1, 0, 1)}, ""},
  };
  for (const Case& c : cases) {
    // Sets the game's row up anew, so that the Full value changed for one case does not carry over
    // to the next.
    TeamGame(1, 5, 7001, "");
    (*DataBase::teamgames::Instance()->m_cachedDataTable)[1][5]->Full = c.full;
    // The button is drawn for a ready room; the cache changes before the tap.
    Room({Seated(me, 1, 0, 1), Seated("p2", 2, 1, 1), Seated("p3", 3, 1, 1)});
    // The press only means battle while this label shows. With another label the same button would
    // change the ready state instead.
    ASSERT_EQ(TextOf(At(panel, "Btnbattle/Text")), "TO BATTLE");
    Room(c.room, false);
    // Notices and events pile up over the cases, so each case compares with the counts taken just
    // before its tap.
    const size_t toasts = Box()->Notices().size();
    const size_t starts = Sent(EEventKey::StartTeamGame).size();
    Click(At(panel, "Btnbattle"));
    if (c.toast.empty()) {
      EXPECT_EQ(Box()->Notices().size(), toasts) << c.what;
      EXPECT_EQ(Sent(EEventKey::StartTeamGame).size(), starts + 1) << c.what;
      EXPECT_EQ(Texts(YarvGame::UIManager::Instance()->GetUIParam("StartTeamGame")), (std::vector<std::string>{"1"}))
          << c.what;
    } else {
      ASSERT_EQ(Box()->Notices().size(), toasts + 1) << c.what;
      EXPECT_EQ(Box()->Notices().back(), c.toast) << c.what;
      EXPECT_EQ(Sent(EEventKey::StartTeamGame).size(), starts) << c.what;
    }
  }
}

// Buff k opens once k members are ready. With nobody ready all three are closed and grey, and with
// two ready the first two are open and the third stays grey.
TEST_F(TeamBattleMainUITest, BuffsOpenByReadyCountAndShowTheirTip) {
  Room({Seated(me, 1, 0, 0), Seated("p2", 2, 1, 0)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(Shown(At(panel, "Buff/Buff" + std::to_string(k) + "/Open"))) << k;
    EXPECT_TRUE(Grey(At(panel, "Buff/Buff" + std::to_string(k) + "/bg"))) << k;
  }
  Room({Seated(me, 1, 0, 1), Seated("p2", 2, 1, 1)});
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(Shown(At(panel, "Buff/Buff" + std::to_string(k) + "/Open")), k <= 2) << k;
    EXPECT_EQ(Grey(At(panel, "Buff/Buff" + std::to_string(k) + "/bg")), k > 2) << k;
  }
  EXPECT_FALSE(Shown(At(panel, "Buff/BuffTips")));
  // The second toggle carries the second buff of the list.
  UIComponents::SetToggleIndex(At(panel, "Buff"), 1);
  EXPECT_TRUE(Shown(At(panel, "Buff/BuffTips")));
  EXPECT_EQ(TextOf(At(panel, "Buff/BuffTips/Item/Name")), "Rally");
  EXPECT_EQ(TextOf(At(panel, "Buff/BuffTips/Item/Desc")), UIComponents::GetSkillDesc(9002));
  Click(At(panel, "Buff/BuffTips/BG"));
  EXPECT_FALSE(Shown(At(panel, "Buff/BuffTips")));
  // A buff without a states row leaves the tip box as it is.
  UIComponents::SetToggleIndex(At(panel, "Buff"), 0);
  EXPECT_FALSE(Shown(At(panel, "Buff/BuffTips")));
}

// A tap on another member's hero depends on who suggested it last. If it was the local player the
// suggestion is withdrawn, otherwise it is made and also announced in the team chat.
TEST_F(TeamBattleMainUITest, SuggestionsMarkTheSeatAndWithdrawOrPostToTheTeamChat) {
  Member lead = Seated("lead", 1, 0, 0);
  Member owner = Seated("mate", 3, 1, 0);
  owner.name = "<size=99>Mate";
  // The first card was suggested by the local player and the second by the leader, so one seat
  // covers both directions.
  owner.suggested = {{"mate-c1", me}, {"mate-c2", "lead"}};
  Room({owner, Seated(me, 2, 1, 0), lead});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->GetSuggestIconName("lead"), "ui/Common/suggest3");
  EXPECT_EQ(panel->GetSuggestIconName(me), "ui/Common/suggest1");
  EXPECT_EQ(panel->GetSuggestIconName("mate"), "ui/Common/suggest2");
  // A suggester who is not in the room falls back to the first icon.
  EXPECT_EQ(panel->GetSuggestIconName("nobody"), "ui/Common/suggest1");
  EXPECT_EQ(panel->GetCardSSRImageName(4), "ui/NewCard/SSR");
  EXPECT_EQ(panel->GetCardQualityDiImageName(2), "ui/NewCard/lansedi");
  EXPECT_EQ(panel->GetCardQualityqizhiImageName(1), "ui/NewCard/baiseqizhi");
  engine::Transform* seat = panel->PlayerSlot(3);
  EXPECT_TRUE(Shown(seat->Find("HeroItem1/tag")));
  EXPECT_TRUE(Shown(seat->Find("HeroItem2/tag")));
  EXPECT_FALSE(Shown(panel->PlayerSlot(1)->Find("HeroItem1/tag")));

  // Suggested by the local player: withdrawn, no chat line.
  Click(seat->Find("HeroItem1/hero"));
  Settle();
  auto request = LastRequest<pb::GSC2SSuggestTeamCard>(C2SProtocol::C2S_SuggestTeamCard);
  EXPECT_EQ(request.cards(), "mate-c1");
  EXPECT_EQ(request.dest_player_uuid(), "mate");
  // An unset flag is the withdrawal. The card and its owner are sent in the same way in both
  // directions.
  EXPECT_FALSE(request.b_set());
  EXPECT_TRUE(Sent(EEventKey::SendChatInfo).empty());

  // Suggested by another: suggested, and the line goes to the team chat.
  Click(seat->Find("HeroItem2/hero"));
  Settle();
  request = LastRequest<pb::GSC2SSuggestTeamCard>(C2SProtocol::C2S_SuggestTeamCard);
  EXPECT_EQ(request.cards(), "mate-c2");
  EXPECT_TRUE(request.b_set());
  ASSERT_EQ(Sent(EEventKey::SendChatInfo).size(), 1u);
  const auto player = ClientPlayerData::Instance()->PlayerData();
  // The name is escaped before it is wrapped in the colour tag. The other way round would escape
  // the tag too, and an unescaped size tag in the name would reach the chat.
  const std::string coloured = "<color=#33B123>" + EscapeRichText("<size=99>Mate", RichTextKeep::None) + "</color>";
  // The third field is the same 3 that the chat button hands to ChatUI, so the line lands in the
  // tab that button opens. Wall is the table name of card 1003, the second card of the owner.
  EXPECT_EQ(Texts(Sent(EEventKey::SendChatInfo).front()),
            (std::vector<std::string>{"0", "0", "3", me, player->Name, "mate", coloured,
                                      "Suggest " + coloured + " set on Wall", std::to_string(player->Avatar),
                                      std::to_string(player->VipLevel)}));

  // The owner left before the tap: the suggestion still goes, the chat line does not.
  Room({Seated(me, 2, 1, 0), lead}, false);
  // The chat line needs the owner's name from the room, while the request needs only the uuids the
  // drawn item already carries.
  const size_t sent = CountOf(C2SProtocol::C2S_SuggestTeamCard);
  Click(seat->Find("HeroItem2/hero"));
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SuggestTeamCard), sent + 1);
  EXPECT_EQ(Sent(EEventKey::SendChatInfo).size(), 1u);
}

// The kick button opens a question and sends nothing by itself. No leaves the member in the room
// without any event, and Yes raises the key with the member's uuid, which the service passes on to
// the server.
TEST_F(TeamBattleMainUITest, TheLeaderKicksAMemberAfterAYes) {
  Room({Seated("p2", 2, 1, 0), Seated(me, 1, 0, 0)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(Shown(panel->PlayerSlot(1)->Find("kickout"))) << "the leader's own row";
  engine::Transform* kick = panel->PlayerSlot(2)->Find("kickout");
  ASSERT_TRUE(Shown(kick));
  Click(kick);
  EXPECT_EQ(BoxText(), "TeamBattle|Are you sure to remove this player?");
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_TRUE(Sent(EEventKey::KickOutTeamPlayer).empty());
  // The same button is pressed again, since the first question was used up by its answer.
  Click(kick);
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(LastTexts(EEventKey::KickOutTeamPlayer), (std::vector<std::string>{"p2"}));
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SKickOutTeamPlayer>(C2SProtocol::C2S_KickOutTeamPlayer).uuid(), "p2");
}

TEST_F(TeamBattleMainUITest, ChoosingHeroesUnreadiesAMemberAndOpensTheChoiceWithTheChosenList) {
  // Only the uuid is set, as that is what the chosen list is matched by.
  auto card = [](const std::string& uuid) {
    auto c = std::make_shared<Card>(pb::CardBaseInfo());
    c->UUID = uuid;
    return c;
  };
  // The uuid gone has no card in the dungeon team set below, and x is a team card that was not
  // chosen. Both must drop out, which leaves h2 and h1.
  Member mine{me, 1, 1, 1, {{1001, "h1"}, {1003, "h2"}}, {"h2", "gone", "h1"}, {}, {}};
  Room({mine, Seated("cap", 2, 0, 1)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  // The formation the opening asked for comes back first; the dungeon team is set after it.
  const auto formations = [&] {
    return std::count_if(sent.begin(), sent.end(), [](const auto& k) { return k.first == EEventKey::OnTeamSlotInfoGot; });
  };
  Settle();
  // Opening the panel requests the formation, and its reply would overwrite cards set too early.
  // The wait lets that reply pass first.
  PumpUntil([&] { return formations() > 0; }, std::chrono::milliseconds(1000));
  *Dungeons()->TeamCards() = {card("x"), card("h2"), card("h1")};
  // Another member's record does nothing.
  panel->OnClickSelectCard(nullptr, Value(Teams()->CurTeamInfo()->Players()[1]));
  panel->OnClickSelectCard(nullptr, Value(std::string("not a member")));
  EXPECT_TRUE(Sent(EEventKey::SetReadyState).empty());
  EXPECT_EQ(Probe("FightHeroSelectUI"), nullptr);

  panel->OnClickSelectCard(nullptr, Value(Teams()->CurTeamInfo()->Players()[0]));
  // The member was ready, so the state goes back to 0 before the hero choice opens.
  EXPECT_EQ(LastTexts(EEventKey::SetReadyState), (std::vector<std::string>{"0"}));
  TeamRoomProbePanel* choice = Probe("FightHeroSelectUI");
  ASSERT_TRUE(choice);
  // A single argument, the list of card objects, is passed and not the uuids.
  ASSERT_EQ(choice->opened.size(), 1u);
  const auto list = choice->opened[0].Get<std::vector<std::shared_ptr<Card>>>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->UUID, "h2");
  EXPECT_EQ((*list)[1]->UUID, "h1");
}

// Follows one panel through opening, a purchase, its side windows and each way of closing. The
// steps build on one another: the panel is reused, and the counts of heard events run on from one
// step to the next.
TEST_F(TeamBattleMainUITest, OpeningClosingAndTheRoomsNotices) {
  Room({Seated(me, 1, 1, 0), Seated("cap", 2, 0, 0)});
  // Set before the panel exists, so the dot has to be drawn from the stored state on opening and
  // not from a later event.
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Chat_Team, true);
  const int formations = Count(EEventKey::RequireTeamSlotInfo);
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(LastTexts(EEventKey::SetCommonTitleInfo), (std::vector<std::string>{"5", "TeamBattleMainUI"}));
  EXPECT_EQ(Sent(EEventKey::StartListenExiteTeam).size(), 1u);
  EXPECT_EQ(Count(EEventKey::RequireTeamSlotInfo), formations + 1);
  EXPECT_EQ(panel->CurDungeonID(), 7001);
  EXPECT_TRUE(Shown(At(panel, "ChatBtn/RedDot")));

  // Attempts: only a purchase of kind 16 counts.
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyCommoditiesSuccess, {Value(7), Value(2)});
  EXPECT_EQ(TextOf(At(panel, "AttackNum/bg/Num")), "3/5");
  // The second value is the amount: 3 attempts plus 2 make 5/5. The cached room is changed as
  // well, so a redraw from the cache keeps the new number.
  EventCenter::Instance()->SendNotify(EEventKey::OnBuyCommoditiesSuccess, {Value(16), Value(2)});
  EXPECT_EQ(TextOf(At(panel, "AttackNum/bg/Num")), "5/5");
  EXPECT_EQ(Teams()->CurTeamInfo()->RewardTimes(), 5);
  Click(At(panel, "AttackNum/AddBut"));
  EXPECT_EQ(LastTexts(EEventKey::GetBuyCommoditiesNumInfo), (std::vector<std::string>{ToText(Value(EnumCenter::BuyType::T_TeamGameChallengeNum))}));

  // Buttons to other windows.
  Click(At(panel, "ChatBtn"));
  TeamRoomProbePanel* chat = Probe("ChatUI");
  ASSERT_TRUE(chat);
  EXPECT_EQ(Texts(chat->opened), (std::vector<std::string>{"", "3"}));
  Click(At(panel, "DetailsBtn"));
  TeamRoomProbePanel* details = Probe("TeamDungeonDetailUI");
  ASSERT_TRUE(details);
  EXPECT_EQ(Texts(details->opened), (std::vector<std::string>{"7001"}));

  // A local player missing from the room: logged, only the label follows.
  ClearLog();
  Room({Seated("cap", 2, 0, 1)});
  EXPECT_TRUE(ErrorContains(std::string(Panel::kNoMyInfo)));
  // The new room starts with 3 attempts again, so the label goes from 5/5 to 3/5. The seats are
  // left as they were, and the first seat still shows its hero item.
  EXPECT_EQ(TextOf(At(panel, "AttackNum/bg/Num")), "3/5");
  EXPECT_TRUE(Shown(panel->PlayerSlot(1)->Find("HeroItem1")));
  Room({Seated(me, 1, 1, 0), Seated("cap", 2, 0, 0)});

  // The title bar's close: another window's is ignored; No keeps the room; Yes leaves it.
  EventCenter::Instance()->SendNotify(EEventKey::OnCloseCommonTitle, {Value(std::string("OtherUI"))});
  // The title bar is shared, so the panel reacts only when the event carries its own window name.
  EXPECT_EQ(Box()->Current(), nullptr);
  EventCenter::Instance()->SendNotify(EEventKey::OnCloseCommonTitle, {Value(std::string("TeamBattleMainUI"))});
  EXPECT_EQ(BoxText(), "TeamBattle|Are you sure to leave the team?");
  ASSERT_TRUE(Box()->Answer(false));
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen("TeamBattleMainUI"));
  EventCenter::Instance()->SendNotify(EEventKey::OnCloseCommonTitle, {Value(std::string("TeamBattleMainUI"))});
  ASSERT_TRUE(Box()->Answer(true));
  EXPECT_EQ(Sent(EEventKey::ExitTeam).size(), 1u);
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("TeamBattleMainUI"));
  // The title bar is given back with -1 under the same window name, the counterpart of the call
  // made on opening.
  EXPECT_EQ(LastTexts(EEventKey::SetCommonTitleInfo), (std::vector<std::string>{"-1", "TeamBattleMainUI"}));
  EXPECT_EQ(Sent(EEventKey::EndListenExitTeam).size(), 1u);
  // Closed: the room's keys no longer reach it.
  const size_t titles = Sent(EEventKey::SetCommonTitleInfo).size();
  // A close event now must not run the closing steps again: one more title event would mean that
  // the panel is still listening.
  EventCenter::Instance()->SendNotify(EEventKey::CloseTeamBattleMain);
  EXPECT_EQ(Sent(EEventKey::SetCommonTitleInfo).size(), titles);

  // The leader is asked to dismiss; a removal and a dissolution close with their notices.
  Room({Seated(me, 1, 0, 0)});
  ASSERT_TRUE(Open());
  EventCenter::Instance()->SendNotify(EEventKey::OnCloseCommonTitle, {Value(std::string("TeamBattleMainUI"))});
  EXPECT_EQ(BoxText(), "TeamBattle|You\u2019ll dismisss this team, are you sure?");
  ASSERT_TRUE(Box()->Answer(false));
  // This close comes from the server's side, so it shows its notice and shuts the window without
  // asking.
  EventCenter::Instance()->SendNotify(EEventKey::OnExiteTeam, {Value(1)});
  EXPECT_TRUE(Toasted(UIComponents::GetDescription(Panel::kDescRemoved)));
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("TeamBattleMainUI"));
  ASSERT_TRUE(Open());
  // A result other than 0 means the team was not dissolved and the room stays open. Only 0 closes
  // it.
  EventCenter::Instance()->SendNotify(EEventKey::OnDissolveTeamResult, {Value(5)});
  EXPECT_TRUE(YarvGame::UIManager::Instance()->IsWinOpen("TeamBattleMainUI"));
  EventCenter::Instance()->SendNotify(EEventKey::OnDissolveTeamResult, {Value(0)});
  EXPECT_TRUE(Toasted(UIComponents::GetDescription(Panel::kDescDissolved)));
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("TeamBattleMainUI"));
}

// The counterpart of the member's tap that only gives a notice: for the leader, an empty seat
// opens the invitation window.
TEST_F(TeamBattleMainUITest, TheLeaderInvitesFromAnEmptySeat) {
  Room({Seated(me, 1, 0, 0)});
  Panel* panel = Open();
  ASSERT_TRUE(panel);
  Click(panel->PlayerSlot(3)->Find("head1/noone"));
  TeamRoomProbePanel* invite = Probe("InviteFriendUI");
  ASSERT_TRUE(invite);
  ASSERT_EQ(invite->opened.size(), 2u);
  // Compared as pointers, so the window receives the cached room object itself and not a copy of
  // it.
  EXPECT_EQ(invite->opened[1].Get<std::shared_ptr<ClientCore::MultipleTeam>>().value_or(nullptr),
            Teams()->CurTeamInfo());
}

}  // namespace
}  // namespace yarv::testing
