// The survival event, card and result windows on the real survival cache, tables and window
// manager: the event window's layouts, options, battle panel, sweep and team checks; the card
// operation and card gain windows; the battle and run result windows. The manager's requests are
// noted through their hot-fix slots, except the battle road, which goes to the survival peer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "net/STClient.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/windows/SurTrainingCardUI.h"
#include "survival/windows/SurTrainingResultUI.h"
#include "survival/windows/SurTrainingSearchEventUI.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using engine::JsonValue;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::STCardOpType;
using SurvivalTraining::SurTrainingBattleResultUI;
using SurvivalTraining::SurTrainingChoiceUI;
using SurvivalTraining::SurTrainingGetCardsUI;
using SurvivalTraining::SurTrainingMapResultUI;
using SurvivalTraining::SurTrainingSearchEventUI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Status = SurvivalTrainingManager::Status;

// Builds one template node as JSON. The RectTransform always comes first among the components,
// which Sized relies on, and the "children" key is left out when there are none.
JsonValue N(const std::string& name, std::vector<JsonValue> children = {}, bool text = false) {
  JsonValue n = {{"name", name}};
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}});
  if (text) comps.push_back({{"type", "engine.Text"}});
  n["components"] = comps;
  if (!children.empty()) {
    JsonValue list = JsonValue::array();
    for (auto& c : children) list.push_back(c);
    n["children"] = list;
  }
  return n;
}

JsonValue T(const std::string& name) { return N(name, {}, true); }

JsonValue Sized(JsonValue node, int width, int height) {
  // Index 0 is the RectTransform that N puts first; with another order the size would land on the
  // wrong component. The node is a copy, so the caller's value stays as it was.
  node["components"][0]["fields"] = {{"sizeDelta", {width, height}}};
  return node;
}

// Packs one window as a bundle named "ui/" plus the lower-case window name. The type string names
// the component class, which must match the class that a test asks Open for.
engine::PackedBundle Panel(const std::string& name, const std::string& type, std::vector<JsonValue> children) {
  std::string lower = name;
  // std::tolower is undefined for negative values, hence the step through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  JsonValue list = JsonValue::array();
  for (auto& c : children) list.push_back(c);
  engine::PackedBundle b;
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, PanelTemplate(name, {{"isFullScreenUI", false}}, list, type))};
  return b;
}

std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  // A missing node or Text component gives "(no text)", which differs from the empty string of a
  // label that exists but is blank. The option test needs that difference for its third button.
  return text ? text->text : std::string("(no text)");
}

// Looks at the node's own flag and not at its parents, so a child of a hidden panel can still
// count as active. A null node counts as inactive.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }

// The maximum life is fixed at 1000; curLife 0 makes a dead hero. battlePoint matters to the sweep
// check and can be left at 100 elsewhere.
pb::S_CardInfoForBattle Hero(int32_t index, int32_t id, int32_t curLife, int32_t battlePoint = 100) {
  pb::S_CardInfoForBattle c;
  c.set_index(index);
  c.set_id(id);
  c.set_life(1000);
  c.set_cur_life(curLife);
  c.set_level(12);
  c.set_battle_point(battlePoint);
  return c;
}

pb::S_RewardInfo RewardOf(int32_t type, int32_t num) {
  pb::S_RewardInfo r;
  r.set_type(type);
  r.set_num(num);
  return r;
}

JsonValue HeroCell(const std::string& name) {
  return N(name, {N("quality"), N("quality1", {N("lv", {N("item")}), N("type")}), N("hero"), N("ssr"), N("Dead"),
                  N("hp", {N("hpmask")}), N("stars")});
}

// Each test runs on the real cache, with windows built from the small templates below. What a
// window asks of the manager ends up as text in requests, and notices end up in toasts.
class SurvivalWindowsTest : public DungeonTest {
 protected:
  std::string CardsScript() const override {
    // Rows 1001 to 1004 are the player's heroes, told apart in the windows by the names h1 to h4.
    // Rows 2101 and 2102 are the monsters that dungeon 3101 refers to.
    return "return { [1001] = { ID = 1001, Qualifications = 1, Name = 'h1', CardIcon = 'icon/1001', Star = 2 },"
           " [1002] = { ID = 1002, Qualifications = 2, Name = 'h2', CardIcon = 'icon/1002', Star = 3 },"
           " [1003] = { ID = 1003, Qualifications = 4, Name = 'h3', CardIcon = 'icon/1003' },"
           " [1004] = { ID = 1004, Qualifications = 3, Name = 'h4' },"
           " [2101] = { ID = 2101, Group = 2101, BodyParts = 0, Level = 7, Life = 500, Qualifications = 2, PassiveState = -1 },"
           " [2102] = { ID = 2102, Group = 2102, BodyParts = 0, Level = 9, Life = 500, Qualifications = 3, PassiveState = -1 } }";
  }
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // The event rows refer to one another and to the dungeon table. Row 10 offers 11, 12 and 14 as
    // well as 13, which has no row. Rows 30 to 33 share dungeon 3101, and row 34 points at 9999,
    // which the table lacks.
    return {{"luasettings_events",
             R"lua(return { [10] = { id = 10, type = 4, ShowTitle = "Crossroads", ChooseInfo = "11*Go left;12*Go right;x*bad;13;14*" },
                         [11] = { id = 11, type = 0, closeEvent = 1 },
                         [12] = { id = 12, type = 0, changeSupplies = "-50" },
                         [14] = { id = 14, type = 0 },
                         [20] = { id = 20, type = 0, ChooseInfo = "" },
                         [21] = { id = 21, type = 8, ChooseInfo = "11*a;14*b" },
                         [30] = { id = 30, type = 1, dungeonID = 3101, dungeonFC = 100, changeSupplies = "40" },
                         [31] = { id = 31, type = 3, dungeonID = 3101, dungeonFC = 100, changeSupplies = "0" },
                         [32] = { id = 32, type = 2, dungeonID = 3101, dungeonFC = 100, changeSupplies = "" },
                         [33] = { id = 33, type = 2, dungeonID = 3101, dungeonFC = 100, changeSupplies = "-4" },
                         [34] = { id = 34, type = 1, dungeonID = 9999, dungeonFC = 100 } })lua"},
            {"luasettings_stdungeons",
             R"lua(return { [3101] = { ID = 3101, SceneID = 7, DungeonIcon = "d/3101", DungeonStates = "5",
                                    ActionScripts = "DAFightArea(1,1,0,2101,2,2102)" } })lua"},
            {"ui_SurvivalTrainingTeamUI", "return {}"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    // The node names here and below are the paths that the windows and the tests look up, so a
    // renamed node has to be renamed in both places.
    const auto monster = N("HeroItem", {N("quality"), N("quality0"), N("hero"), N("subType"), N("ssr"), N("lv", {N("item")})});
    const auto choose = N("ChooseBtn", {T("Text")});
    std::vector<JsonValue> team;
    for (int i = 1; i <= 6; ++i) team.push_back(HeroCell("HeroItem" + std::to_string(i)));
    const auto choiceCell = N("Item", {N("qualityDi"), N("quality"), N("quality1", {N("type"), N("lv", {N("item")})}), N("hero"),
                                       N("stars"), N("ssr"), T("name"), N("subname"), N("inteam"), N("v"), N("except"),
                                       N("Dead"), N("hp"), N("power", {N("powermask")}),
                                       N("EffectPanel", {N("UI_HuiFu_01"), N("UI_KaPainuqi_01"), N("newpowerEffect")})});
    // The viewport is 600 high and a cell 100, which leaves room for six cells. The card tests
    // show two at most, so no scrolling is needed to find a cell.
    JsonValue list =
        Sized(N("list", {Sized(N("Viewport", {Sized(N("Content"), 600, 600)}), 600, 600), Sized(choiceCell, 600, 100)}), 600, 600);
    std::vector<JsonValue> slots;
    for (int i = 1; i <= 3; ++i)
      slots.push_back(N("ShowItem" + std::to_string(i),
                        {N("Item", {T("biaoti"), T("des")}), N("qualitybg"), N("quality"),
                         N("Hero", {N("mask", {N("hero")}), N("fp"), N("Iconbg"), N("subType"), N("quality0"), N("ssr"),
                                    N("power", {N("item"), N("pwImg")}), N("lv", {N("item")})})}));
    return {CommonRewardItemBundle(), PanelBundle("UIWaitConnect"),
            PanelBundle("SurvivalTrainingTeamUI"), PanelBundle("STShopUI"),
            Panel("SurTrainingSearchEventUI", "SurvivalTraining.SurTrainingSearchEventUI",
                  {N("Mask", {N("Image")}), T("content"), T("Title"),
                   N("eventPal", {choose, N("Grid", {N("Viewport", {N("Content")})})}),
                   N("battlePal", {N("OKBut"), N("SweepBtn"), monster, N("GorunGrid"),
                                   N("MyRewardScroll", {N("Viewport", {N("Content")})}),
                                   N("power1", {N("powerGroup", {N("item")})}), N("powerNeed", {N("powerGroup", {N("item")})})}),
                   N("rewardPal", {N("getBtn")}), N("nextfloorPal", {N("EnterNextBtn")})}),
            Panel("SurTrainingBattleResultUI", "SurvivalTraining.SurTrainingBattleResultUI",
                  {N("left", {N("effectwin"), N("effectlose")}),
                   N("right", {N("team", team), N("MyRewardScroll", {N("Grid")}), N("returnBtn"), N("loseTitle", {T("Text")}),
                               N("loseInfo", {T("text"), T("text1")})})}),
            Panel("SurTrainingMapResultUI", "SurvivalTraining.SurTrainingMapResultUI",
                  {N("Panel", {N("BG", {N("PanelVictory", {N("Left", {N("Bg", {T("Level")})}),
                                                           N("Right", {N("StarConditionGrid", {N("Item"), N("Item2"), N("Item3")}),
                                                                       N("MyRewardScroll", {N("Viewport", {N("Content")})})})}),
                                        N("ExitBut")})})}),
            Panel("SurTrainingChoiceUI", "SurvivalTraining.SurTrainingChoiceUI",
                  {N("logicNode", {N("itemNode", {list}), T("des"), N("OKBut", {T("Text")})})}),
            Panel("SurTrainingGetCardsUI", "SurvivalTraining.SurTrainingGetCardsUI", {N("Items", slots)})};
  }
  void SetUp() override {
    DungeonTest::SetUp();
    StartAndLoginWithPlayer(20);
    SurTrainingSearchEventUI::InstallHandOver();
    SurTrainingChoiceUI::InstallHandOver();
    SurTrainingGetCardsUI::InstallHandOver();
    // The cache is a shared instance, so what an earlier test stored is cleared before this one
    // starts.
    ST()->ClearDataOfAccount();
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(ToText(v.back()));
      return Value();
    });
    for (const char* slot : {"SurvivalTrainingManager.OnRequirSelectEvent", "SurvivalTrainingManager.OnRequirEnterNextFloor",
                             "SurvivalTrainingManager.RequirSTCardOpInfo", "SurvivalTrainingManager.RequirSTChooseRewardOpInfo",
                             "SurvivalTrainingManager.OnRequirSurvivalBaseInfo", "SurvivalTrainingManager.OnRequirSurvivalExit"}) {
      // The slot name is copied into a string that the lambda captures by value, since each bound
      // function needs its own name after the loop has moved on.
      const std::string name = slot;
      hotfix::Bind(name, [this, name](Values v) {
        std::string call = name.substr(name.find('.') + 1);
        // Starts at 1 and so leaves the first value out of the note. A call for grid 14 and event
        // 1000 reads "OnRequirSelectEvent 14 1000".
        for (size_t i = 1; i < v.size(); ++i) call += " " + Describe(v[i]);
        requests.push_back(call);
        return Value();
      });
    }
  }
  void TearDown() override {
    hotfix::ClearAll();
    // Asks Inited first, so that a test that did not use the manager does not create it here just
    // to stop its network.
    if (SurvivalTrainingManager::Inited()) SurvivalTrainingManager::Instance()->StopNetwork();
    DungeonTest::TearDown();
  }
  static std::string Describe(const Value& v) {
    // Lists of indexes are written out as "[1,2]", which lets a test check the order of the chosen
    // cards; other values go through ToText.
    if (auto list = v.Get<std::vector<int32_t>>()) {
      std::string s = "[";
      for (size_t i = 0; i < list->size(); ++i) s += (i ? "," : "") + std::to_string((*list)[i]);
      return s + "]";
    }
    return ToText(v);
  }
  template <class P>
  P* Open(std::string_view name) {
    // The window may arrive during a later frame, so up to 20 frames of 0.02 s are run while
    // waiting. The result stays null when nothing arrives or the window is of another type than P.
    P* got = nullptr;
    UIManager::Instance()->GetAsync(std::string(name), [&](UIBase* p) { got = dynamic_cast<P*>(p); });
    for (int i = 0; i < 20 && !got; ++i) Frame(0.02f);
    return got;
  }
  bool IsOpen(const std::string& name) { return UIManager::Instance()->IsWinOpen(name); }
  static void Click(engine::Transform* t) {
    // A failed ASSERT leaves just this helper; the test that called it runs on with the failure
    // recorded.
    ASSERT_TRUE(t);
    auto* click = t->Object()->GetComponent<ClickListener>();
    ASSERT_TRUE(click);
    // Invokes the listener directly, with no pointer event or hit test in between.
    click->OnListenerInvoke();
  }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  // The run's heroes, the battle team the given indexes in order.
  static void Battle(const std::vector<pb::S_CardInfoForBattle>& cards, const std::vector<int32_t>& team) {
    // The numbers in team are the card indexes given as the first argument of Hero, not positions
    // in the cards vector.
    ST()->SetSurvivalCards(cards);
    ST()->SetPosTeam(team);
  }
  static DataBase::events::Row Row(int32_t id) { return ST()->GetEventBaseInfoByID(id); }
  // The option buttons' labels, in sibling order under the button parent.
  static std::vector<std::string> Buttons(SurTrainingSearchEventUI* w) {
    std::vector<std::string> out;
    engine::Transform* parent = w->GetTransform()->Find("eventPal/Grid/Viewport/Content");
    for (size_t i = 0; parent && i < parent->ChildCount(); ++i)
      if (Active(parent->Child(i))) out.push_back(TextOf(parent->Child(i)->Find("Text")));
    return out;
  }

  // Both lists grow in call order through the whole test, so an exact ElementsAre also shows that
  // nothing else was sent or said before.
  std::vector<std::string> toasts, requests;
};

// ----------------------------------------------------------------------------- event window

TEST_F(SurvivalWindowsTest, OptionsFollowChooseInfoAndAreGreyedByTheirCosts) {
  // Opens the window empty; the row and the grid cell come with SetData, which can be called again
  // on the same window and then rebuilds it.
  auto* w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  ASSERT_TRUE(w);
  w->SetData(Row(10), 14);
  engine::Transform* root = w->GetTransform();
  EXPECT_EQ(TextOf(root->Find("Title")), "Crossroads");
  EXPECT_TRUE(Active(root->Find("eventPal")));
  EXPECT_FALSE(Active(root->Find("battlePal")));
  EXPECT_FALSE(Active(root->Find("eventPal/ChooseBtn")));
  // "x*bad" and "13" make nothing; "14*" an empty label; 13 has no row.
  EXPECT_THAT(Buttons(w), ElementsAre("Go left", "Go right", ""));
  // The dropped options leave no gap: index 0 is event 11, index 1 is event 12 and index 2 is
  // event 14.
  ASSERT_EQ(w->m_lisBtns.size(), 3u);
  // Event 12 costs 50 supplies the player does not have: greyed and not clickable.
  auto* right = w->m_lisBtns[1]->Object()->GetComponent<ClickListener>();
  ASSERT_TRUE(right);
  EXPECT_FALSE(right->Enabled());
  Click(w->m_lisBtns[2].get());
  // The first 14 is the grid given to SetData and the second is the event id of the option; they
  // just happen to be equal here.
  EXPECT_THAT(requests, ElementsAre("OnRequirSelectEvent 14 14"));

  // A rebuild replaces the buttons; an empty ChooseInfo gives exactly one "Leave" that closes.
  w->SetData(Row(20), 15);
  EXPECT_THAT(Buttons(w), ElementsAre("Leave"));
  Click(w->m_lisBtns[0].get());
  EXPECT_FALSE(IsOpen("SurTrainingSearchEventUI"));

  // "5*" gives 5 with an empty label, "x*y" is dropped because its id is not a number, "7" because
  // it has no star, and "8*a*b" keeps just the part up to the second star.
  const auto options = SurTrainingSearchEventUI::ParseChooseInfo("5*;x*y;7;8*a*b");
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0], std::make_pair(5, std::string()));
  EXPECT_EQ(options[1], std::make_pair(8, std::string("a")));
}

TEST_F(SurvivalWindowsTest, SelectRepliesShowTheFollowUpOrCloseAndTheCardExchangeAddsTheTeamButton) {
  auto* w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  ASSERT_TRUE(w);
  w->SetData(Row(21), 14);
  // Row 21 is of type 8 and has two options of its own. The extra button stands between them, so
  // the place of a button in the list is not the place of its option in ChooseInfo.
  EXPECT_THAT(Buttons(w), ElementsAre("a", "change team", "b"));

  pb::SurvivalS2CSelectEvent reply;
  reply.set_grid_id(16);
  reply.set_select_event_id(10);
  // The reply names grid 16 and event 10, and the window takes over both, replacing row 21 and
  // grid 14.
  EventCenter::Instance()->SendNotify(EEventKey::OnSelectEvent, {Value::Boxed(reply)});
  EXPECT_EQ(w->EventInfo()->id, 10);
  EXPECT_EQ(w->GridID(), 16);
  EventCenter::Instance()->SendNotify(EEventKey::OnSelectEvent, {Value(3)});  // not a reply: ignored
  EXPECT_TRUE(IsOpen("SurTrainingSearchEventUI"));
  // A follow-up row with closeEvent 1 closes without being shown.
  reply.set_select_event_id(11);
  EventCenter::Instance()->SendNotify(EEventKey::OnSelectEvent, {Value::Boxed(reply)});
  EXPECT_FALSE(IsOpen("SurTrainingSearchEventUI"));
  // The row was taken over before the window closed, and w can still be read because a closed
  // window is kept.
  EXPECT_EQ(w->EventInfo()->id, 11);

  // Opened again because the reply before closed it. Event id 0 means that no further event
  // follows, which closes the window as well.
  w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  reply.set_select_event_id(0);
  EventCenter::Instance()->SendNotify(EEventKey::OnSelectEvent, {Value::Boxed(reply)});
  EXPECT_FALSE(IsOpen("SurTrainingSearchEventUI"));
}

TEST_F(SurvivalWindowsTest, BattlePanelShowsMonstersPowerSweepAndSupplies) {
  // Power 139 against 100 x 1.4: no sweep.
  Battle({Hero(1, 1001, 500, 139), Hero(2, 1002, 0, 500)}, {1, 2});
  // Hero 2 has 500 battle points but no life, so the team's power is the 139 of hero 1 alone.
  auto* w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  ASSERT_TRUE(w);
  w->SetData(Row(30), 14);
  engine::Transform* pal = w->GetTransform()->Find("battlePal");
  EXPECT_TRUE(Active(pal));
  EXPECT_FALSE(Active(w->GetTransform()->Find("eventPal")));
  EXPECT_FALSE(Active(w->GetTransform()->Find("content")));
  // The title follows the event type: 1 gives "Normal Goruns", 2 "Abnormal Goruns" and 3 "BOSS".
  EXPECT_EQ(TextOf(w->GetTransform()->Find("Title")), "Normal Goruns");
  engine::Transform* grid = pal->Find("GorunGrid");
  // Two cells for the two monsters, 2101 and 2102, named in the ActionScripts of dungeon 3101.
  ASSERT_EQ(grid->ChildCount(), 2u);
  EXPECT_FALSE(Active(pal->Find("HeroItem")));
  EXPECT_FALSE(Active(pal->Find("SweepBtn")));
  // Row 30 brings supplies of "40", a positive amount, so the reward is shown.
  EXPECT_TRUE(Active(pal->Find("MyRewardScroll/Viewport/Content")));

  // A team change lifts the power to 140: the rebuild shows the sweep.
  ST()->m_OrgCardInfo[0].set_battle_point(140);
  // The event carries no data; the window reads the cache again, so the new battle points must be
  // stored first.
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainRefreshEventUI);
  EXPECT_TRUE(Active(pal->Find("SweepBtn")));
  // The limit itself counts: 100 x 1.4 is 140, so 140 may sweep and 139 may not.
  EXPECT_TRUE(SurTrainingSearchEventUI::CanSweep(140, 100));
  EXPECT_FALSE(SurTrainingSearchEventUI::CanSweep(139, 100));

  // Supplies "0", "" and "-4": no reward cell.
  for (int32_t id : {31, 32, 33}) {
    SCOPED_TRACE(id);
    w->SetData(Row(id), 14);
    EXPECT_FALSE(Active(pal->Find("MyRewardScroll/Viewport/Content")));
  }
  // The loop ended on row 33, which is of type 2.
  EXPECT_EQ(TextOf(w->GetTransform()->Find("Title")), "Abnormal Goruns");
  w->SetData(Row(31), 14);
  EXPECT_EQ(TextOf(w->GetTransform()->Find("Title")), "BOSS");
  // A dungeon the table does not hold: no monster cells, and the challenge opens the team screen
  // without monsters.
  w->SetData(Row(34), 14);
  // Cells built for an earlier row may still be children of the grid, so the check is that none is
  // active and not that the grid is empty.
  for (size_t i = 0; i < grid->ChildCount(); ++i) EXPECT_FALSE(Active(grid->Child(i)));
  Click(pal->Find("OKBut"));
  // The team screen loads over several frames, so its arrival is polled for.
  for (int i = 0; i < 20 && !IsOpen("SurvivalTrainingTeamUI"); ++i) Frame(0.02f);
  EXPECT_TRUE(IsOpen("SurvivalTrainingTeamUI"));
}

TEST_F(SurvivalWindowsTest, TeamChecksCountOnlyLivingFightersOnBattlePositions) {
  Battle({Hero(1, 1001, 500), Hero(2, 1002, 400), Hero(3, 1003, 0)}, {1, 2, 3});
  const auto cards = *ST()->GetSurvivalAllCards();
  using Pos = Team::PosTeamInfo;
  // Card 3 is dead, so its place on position 0 does not help, and with card 2 on position 7 the
  // team is refused. Moving card 2 to position 2 is enough to pass in the next check.
  EXPECT_FALSE(SurTrainingSearchEventUI::CheckFightTeam(cards, {Pos(6, 1), Pos(7, 2), Pos(0, 3)}));
  // Compared before the empty team is tried, while the notice of the first refusal is the sole
  // entry.
  EXPECT_THAT(toasts, ElementsAre("not enough member"));
  EXPECT_TRUE(SurTrainingSearchEventUI::CheckFightTeam(cards, {Pos(6, 1), Pos(2, 2)}));
  EXPECT_FALSE(SurTrainingSearchEventUI::CheckFightTeam(cards, {}));  // a card without an entry does not count

  auto* w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  ASSERT_TRUE(w);
  w->SetData(Row(21), 14);
  EXPECT_FALSE(w->CheckExchangeTeamAndOverEventToServer(cards, {Pos(6, 1), Pos(7, 2)}));
  // A refused team sends nothing, so the event on the grid stays open.
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(w->CheckExchangeTeamAndOverEventToServer(cards, {Pos(6, 1), Pos(3, 2)}));
  // The request names grid 14 and the value 1000, which is neither of the row's own options, 11
  // and 14.
  EXPECT_THAT(requests, ElementsAre("OnRequirSelectEvent 14 1000"));
}

TEST_F(SurvivalWindowsTest, ShopAndStairsLeaveTheWindow) {
  std::vector<std::string> windows;
  auto* w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  ASSERT_TRUE(w);
  // The event table above has no row of type 7 or 9, so both rows are made by hand and handed to
  // SetData directly.
  auto shop = std::make_shared<DataBase::events_LocalDataTable>();
  shop->id = 40;
  shop->type = 7;
  w->SetData(shop, 14);
  // The event window is closed by the time SetData returns, while the shop takes some frames to
  // appear.
  EXPECT_FALSE(IsOpen("SurTrainingSearchEventUI"));
  for (int i = 0; i < 20 && !IsOpen("STShopUI"); ++i) Frame(0.02f);
  EXPECT_TRUE(IsOpen("STShopUI"));
  w = Open<SurTrainingSearchEventUI>("SurTrainingSearchEventUI");
  auto stairs = std::make_shared<DataBase::events_LocalDataTable>();
  stairs->id = 41;
  stairs->type = 9;
  w->SetData(stairs, 15);
  // No button was clicked: a row of type 9 makes SetData send the request itself, with the grid
  // first and the event id second.
  EXPECT_THAT(requests, ElementsAre("OnRequirEnterNextFloor 15 41"));
  EXPECT_FALSE(IsOpen("SurTrainingSearchEventUI"));
}

// ------------------------------------------------------------------------------ card windows

TEST_F(SurvivalWindowsTest, CardOperationChoosesInClickOrderAndShowsTheEffectAfterTheReply) {
  Battle({Hero(1, 1001, 500), Hero(2, 1002, 400), Hero(3, 1003, 0)}, {1, 2, 3});
  auto* w = Open<SurTrainingChoiceUI>("SurTrainingChoiceUI");
  ASSERT_TRUE(w);
  // The first argument is the number of cards that may be chosen, here two.
  w->OnSetShowInfo(2, STCardOpType::ECOT_CURE);
  // Gives the list eight frames to build its cells before they are read.
  for (int i = 0; i < 8; ++i) Frame(0.02f);
  ASSERT_EQ(w->allCards.size(), 2u);  // the dead card left the battle team
  engine::Transform* root = w->GetTransform();
  EXPECT_EQ(TextOf(root->Find("logicNode/des")), "Choose soldiers to HEAL them.");
  const Value first(w->allCards[0]), second(w->allCards[1]);
  // The order of choice after the four clicks is: second; second, first; first; first, second. The
  // request therefore lists card 1 before card 2, although the second card was clicked first.
  w->OnClickItem(nullptr, second);
  w->OnClickItem(nullptr, first);
  w->OnClickItem(nullptr, second);  // unchosen
  w->OnClickItem(nullptr, second);  // chosen again: once, last
  w->OnClickOkBtn(nullptr, Value());
  EXPECT_THAT(requests, ElementsAre("RequirSTCardOpInfo 4 [1,2]"));
  // The window stays open after the request, since the effect is shown when the reply comes in.
  EXPECT_TRUE(IsOpen("SurTrainingChoiceUI"));

  pb::SurvivalS2cCardOpInfoRet reply;
  reply.set_optype(4);
  // Just card 2 is confirmed although both were chosen, which shows that the effect follows the
  // reply and not the choice.
  reply.add_indexs(2);
  reply.add_indexs(9);  // not offered: shows nothing
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainRefreshCardOpUI, {Value::Boxed(reply)});
  // From here on the window is in its finished state, in which clicks on cards change nothing and
  // the button closes it.
  EXPECT_TRUE(w->isOpEnd);
  EXPECT_EQ(TextOf(root->Find("logicNode/OKBut/Text")), "OK");
  // Finds a cell by its name label, because the order of the cells under Content need not be that
  // of the cards. Without a matching cell the answer is false.
  const auto effectOf = [&](int32_t index) {
    engine::Transform* content = root->Find("logicNode/itemNode/list/Viewport/Content");
    for (size_t i = 0; content && i < content->ChildCount(); ++i) {
      engine::Transform* cell = content->Child(i);
      if (!Active(cell)) continue;
      if (TextOf(cell->Find("name")) == (index == 1 ? "h1" : "h2")) return Active(cell->Find("EffectPanel/UI_HuiFu_01"));
    }
    return false;
  };
  EXPECT_TRUE(effectOf(2));
  EXPECT_FALSE(effectOf(1));
  w->OnClickItem(nullptr, first);  // read-only now
  EXPECT_EQ(w->chooseCards.size(), 2u);
  w->OnClickOkBtn(nullptr, Value());
  // The second press of the button closed the window without sending the operation again.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_FALSE(IsOpen("SurTrainingChoiceUI"));

  // The next operation on the kept window starts afresh.
  w = Open<SurTrainingChoiceUI>("SurTrainingChoiceUI");
  // isOpEnd and the chosen cards are cleared when a new operation is set; otherwise the kept
  // window would begin as finished, with the old choice still in it.
  w->OnSetShowInfo(1, STCardOpType::ECOT_RECOVER);
  EXPECT_FALSE(w->isOpEnd);
  EXPECT_TRUE(w->chooseCards.empty());
}

TEST_F(SurvivalWindowsTest, CardOperationWithNothingToChooseOrNoRoomClosesWithoutARequest) {
  Battle({Hero(1, 1001, 500), Hero(2, 1002, 400)}, {1, 2});
  auto* w = Open<SurTrainingChoiceUI>("SurTrainingChoiceUI");
  ASSERT_TRUE(w);
  // With room for zero cards the first click is already refused with a notice, so the choice stays
  // empty.
  w->OnSetShowInfo(0, STCardOpType::ECOT_CHARGE);
  for (int i = 0; i < 8; ++i) Frame(0.02f);
  ASSERT_EQ(w->allCards.size(), 2u);
  w->OnClickItem(nullptr, Value(w->allCards[0]));
  EXPECT_THAT(toasts, ElementsAre("Choose Max!"));
  w->OnClickOkBtn(nullptr, Value());
  // Pressing the button with nothing chosen closes the window, and the last check of this test
  // shows that no request went out.
  EXPECT_FALSE(IsOpen("SurTrainingChoiceUI"));

  w = Open<SurTrainingChoiceUI>("SurTrainingChoiceUI");
  // Both heroes are in the battle team, and the exchange finds no card to offer. The description
  // text says so instead of naming the operation.
  w->OnSetShowInfo(3, STCardOpType::ECOT_EXCHANGE);
  for (int i = 0; i < 8; ++i) Frame(0.02f);
  EXPECT_TRUE(w->allCards.empty());
  EXPECT_EQ(TextOf(w->GetTransform()->Find("logicNode/des")), "No Cards To Operate");
  w->OnClickOkBtn(nullptr, Value());
  EXPECT_FALSE(IsOpen("SurTrainingChoiceUI"));
  EXPECT_TRUE(requests.empty());
}

TEST_F(SurvivalWindowsTest, CardGainShowsAtMostThreeSlotsAndOneClickTakesOne) {
  auto* w = Open<SurTrainingGetCardsUI>("SurTrainingGetCardsUI");
  ASSERT_TRUE(w);
  engine::Transform* root = w->GetTransform();
  std::vector<std::string> images;
  // Notes the last argument, the image name, and returns true in place of the helper's result. It
  // is bound just around the first SetShowList, so the images of the four-card list are not mixed
  // in.
  hotfix::Bind("UIHelper.SetImageByName", [&](Values v) {
    images.push_back(ToText(v.back()));
    return Value(true);
  });
  w->SetShowList({RewardOf(1001, 1)}, 1);
  hotfix::Clear("UIHelper.SetImageByName");
  // Quality 1: the background of entry 1, the flag of colour entry 0.
  EXPECT_THAT(images, ::testing::IsSupersetOf({"ui/suvivaltraining/lvdi", "ui/suvivaltraining/lvguang", "ui/NewCard/baiseqizhi",
                                               "ui/NewCard/N"}));
  // One reward fills the first slot and hides the other two.
  EXPECT_TRUE(Active(root->Find("Items/ShowItem1")));
  EXPECT_FALSE(Active(root->Find("Items/ShowItem2")));
  EXPECT_FALSE(Active(root->Find("Items/ShowItem3")));
  EXPECT_EQ(TextOf(root->Find("Items/ShowItem1/Item/biaoti")), "h1");
  // Four rewards meet three slots: the third slot shows h3, and h4 has no slot.
  w->SetShowList({RewardOf(1001, 1), RewardOf(1002, 1), RewardOf(1003, 1), RewardOf(1004, 1)}, 1);
  for (const char* slot : {"Items/ShowItem1", "Items/ShowItem2", "Items/ShowItem3"}) EXPECT_TRUE(Active(root->Find(slot)));
  EXPECT_EQ(TextOf(root->Find("Items/ShowItem3/Item/biaoti")), "h3");
  // The click sends the request and closes the window in one step, so no second slot can be taken.
  Click(root->Find("Items/ShowItem2"));
  EXPECT_THAT(requests, ElementsAre("RequirSTChooseRewardOpInfo"));
  EXPECT_FALSE(IsOpen("SurTrainingGetCardsUI"));
}

// ---------------------------------------------------------------------------- result windows

TEST_F(SurvivalWindowsTest, BattleResultShowsTheTeamItsLossesTheWillpowerAndTheRewards) {
  auto* w = Open<SurTrainingBattleResultUI>("SurTrainingBattleResultUI");
  ASSERT_TRUE(w);
  engine::Transform* root = w->GetTransform();
  EXPECT_FALSE(Active(root->Find("right")));
  // The six cells come from the template's HeroItem1 to HeroItem6 and set the limit for the heroes
  // shown further down.
  ASSERT_EQ(w->lisHeroItem.size(), 6u);
  Battle({Hero(1, 1001, 500), Hero(2, 1002, 0), Hero(3, 1003, 0), Hero(4, 1004, 30)}, {1, 2, 3, 4});
  pb::SurvivalS2CFinishBattle finish;
  // Result 1 is the win. The cases below use 0 and 2, and both show the losing side.
  finish.set_battle_result(1);
  finish.mutable_resmodify()->set_type(25);
  // The value is the change and abs_value what is left after it, so the window can work out what
  // there was before.
  finish.mutable_resmodify()->set_value(-3);
  finish.mutable_resmodify()->set_abs_value(7);
  *finish.add_rewards() = RewardOf(24, 40);
  *finish.add_rewards() = RewardOf(1001, 1);
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBattleFinish, {Value::Boxed(finish)});
  EXPECT_TRUE(Active(root->Find("right")));
  EXPECT_TRUE(Active(root->Find("left/effectwin")));
  EXPECT_FALSE(Active(root->Find("left/effectlose")));
  // Four heroes fill cells 0 to 3, and the last two cells are hidden.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Active(w->lisHeroItem[static_cast<size_t>(i)].get()), i < 4) << i;
  EXPECT_TRUE(Active(w->lisHeroItem[1]->Find("Dead")));
  EXPECT_FALSE(Active(w->lisHeroItem[0]->Find("Dead")));
  // Heroes 2 and 3 have no life left. Hero 4 survives with 30 and is not counted.
  EXPECT_EQ(w->DeadCount, 2);
  EXPECT_EQ(TextOf(root->Find("right/loseTitle/Text")), "You lose 2 soldiers:");
  EXPECT_EQ(TextOf(root->Find("right/loseInfo/text")), "10");  // before the change: 7 - (-3)
  EXPECT_EQ(TextOf(root->Find("right/loseInfo/text1")), "<color=red>(-3)</color>");
  EXPECT_TRUE(Active(root->Find("right/MyRewardScroll")));
  EXPECT_EQ(root->Find("right/MyRewardScroll/Grid")->ChildCount(), 2u);

  struct Case {
    int32_t battleResult, value;
    bool changeShown;
    std::string change;
  };
  // A gain is written in green with a plus sign. A change of 0 hides the text altogether, so no
  // expected text is given for it.
  for (const Case& c : std::vector<Case>{{0, 2, true, "<color=green>(+2)</color>"}, {2, 0, false, ""}}) {
    SCOPED_TRACE(c.battleResult);
    // The same message is sent again with a few fields changed, so abs_value is still 7 and the
    // window has to replace what the win showed, rewards included.
    finish.set_battle_result(c.battleResult);
    finish.mutable_resmodify()->set_value(c.value);
    finish.clear_rewards();
    EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBattleFinish, {Value::Boxed(finish)});
    EXPECT_FALSE(Active(root->Find("left/effectwin")));
    EXPECT_TRUE(Active(root->Find("left/effectlose")));
    EXPECT_EQ(Active(root->Find("right/loseInfo/text1")), c.changeShown);
    if (c.changeShown) EXPECT_EQ(TextOf(root->Find("right/loseInfo/text1")), c.change);
    EXPECT_FALSE(Active(root->Find("right/MyRewardScroll")));
  }
  EXPECT_EQ(SurTrainingBattleResultUI::WillBefore(-3, 7), 10);

  // Eight heroes with six cells: the first six shown, only they counted.
  std::vector<pb::S_CardInfoForBattle> eight;
  std::vector<int32_t> indexes;
  for (int32_t i = 1; i <= 8; ++i) {
    // Heroes 7 and 8 are the dead ones, and they fall beyond the sixth cell. DeadCount must
    // therefore be 0, which also shows that the 2 of the first result was reset.
    eight.push_back(Hero(i, 1001, i >= 7 ? 0 : 10));
    indexes.push_back(i);
  }
  Battle(eight, indexes);
  // Without a resource change in the message, the text of the change is hidden just as for a
  // change of 0.
  finish.clear_resmodify();
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBattleFinish, {Value::Boxed(finish)});
  for (const auto& cell : w->lisHeroItem) EXPECT_TRUE(Active(cell.get()));
  EXPECT_EQ(w->DeadCount, 0);
  EXPECT_FALSE(Active(root->Find("right/loseInfo/text1")));

  // Empties the log first, so the error found below comes from the payload that is not a finish
  // message.
  ClearLog();
  EventCenter::Instance()->SendNotify(EEventKey::SurvivalTrainBattleFinish, {Value(1)});
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("OnGetFinishBattle _info == null!!!!!")));
}

TEST_F(SurvivalWindowsTest, RunResultFillsOnlyOtherRewardsThanSurvivalResourcesAndForgetsTheRunEndOnClose) {
  auto end = std::make_shared<pb::SurvivalS2CSurvivalEnd>();
  end->set_score(321);
  *end->add_historyrewards() = RewardOf(25, 3);
  *end->add_historyrewards() = RewardOf(1001, 2);
  *end->add_historyrewards() = RewardOf(24, 9);
  // Set before the window is opened, because the window takes the run end from the cache and not
  // from an argument.
  ST()->m_NeedToShowFinish = end;
  std::vector<int32_t> filled;
  hotfix::Bind("UIComponents.SetCommonRewardItem", [&](Values v) {
    // Looks through the arguments for the reward instead of relying on its position, and notes the
    // type of each cell that gets filled.
    for (const auto& a : v)
      if (auto r = a.Get<const Reward*>()) filled.push_back((*r)->Type);
    return Value();
  });
  auto* w = Open<SurTrainingMapResultUI>("SurTrainingMapResultUI");
  ASSERT_TRUE(w);
  engine::Transform* root = w->GetTransform();
  EXPECT_EQ(TextOf(root->Find("Panel/BG/PanelVictory/Left/Bg/Level")), "321");
  engine::Transform* grid = root->Find("Panel/BG/PanelVictory/Right/MyRewardScroll/Viewport/Content");
  // Three rewards give three cells, yet just type 1001 is filled as a common reward; types 24 and
  // 25 do not go through that helper.
  ASSERT_EQ(grid->ChildCount(), 3u);
  EXPECT_THAT(filled, ElementsAre(1001));
  Click(root->Find("Panel/BG/ExitBut"));
  EXPECT_FALSE(IsOpen("SurTrainingMapResultUI"));
  EXPECT_EQ(ST()->m_NeedToShowFinish, nullptr);
  // The exit is requested first and the base info after it, and the order is part of the check.
  EXPECT_THAT(requests, ElementsAre("OnRequirSurvivalExit", "OnRequirSurvivalBaseInfo 1"));

  // Without a run end: the error, and the exit still works.
  ClearLog();
  requests.clear();
  // The first close set m_NeedToShowFinish to null, so opening the window again is the case
  // without a run end.
  w = Open<SurTrainingMapResultUI>("SurTrainingMapResultUI");
  EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr("SurTrainingMapResultUI Error!!!!!!")));
  Click(w->GetTransform()->Find("Panel/BG/ExitBut"));
  EXPECT_THAT(requests, ElementsAre("OnRequirSurvivalExit", "OnRequirSurvivalBaseInfo 1"));
}

}  // namespace
}  // namespace yarv::testing
