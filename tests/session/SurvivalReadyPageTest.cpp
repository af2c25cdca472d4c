// The ready page and the choose-role window on the real survival, hero and player caches and the
// window manager: rank, countdown, the start and formation buttons, ranking results, the help
// call; the leader carousel, its locked-count label and its start button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/HotFix.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "fight/FormationUIData.h"
#include "frame/EventCenter.h"
#include "frame/GuideTriggerKey.h"
#include "net/ProtocolIds.h"
#include "session/ClientPlayerData.h"
#include "session/ServerTimeManager.h"
#include "session/Task.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/windows/SurTrainingChooseRoleUI.h"
#include "survival/windows/SurvivalTrainingReadyPageUI.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "frame/YarvFsm.h"
#include "peers/ScriptedPeer.h"
#include "states/YarvGameStates.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/SurvivalTrainingReadyScence.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using SurvivalTraining::ClientSurvivalTrainingData;
using YarvGame::SurTrainingChooseRoleUI;
using YarvGame::SurvivalTrainingReadyPageUI;
using Page = SurvivalTrainingReadyPageUI;

// The default "tests/data" climbs two levels to an empty path, so "data/bundles-src" is then
// looked up from the working directory. The variable must name a folder two levels below the root
// with no trailing slash, because a trailing slash would use up one of the two parent_path steps.
std::filesystem::path RepoRoot() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

// Builds one template node as JSON. Every node gets a RectTransform, a Text is added on request,
// and the "children" key is left out when there are none.
JsonValue N(const std::string& name, std::vector<JsonValue> children = {}, bool text = false) {
  JsonValue n = {{"name", name}};
  JsonValue comps = JsonValue::array();
  // RectTransform has to stay the first component, since topLeft in ExtraBundles writes its fields
  // through components[0].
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

JsonValue Children(std::vector<JsonValue> children) {
  // Starting from an explicit array keeps an empty child list an empty array instead of a null
  // value.
  JsonValue list = JsonValue::array();
  for (auto& c : children) list.push_back(c);
  return list;
}

// Packs one window as a bundle of its own. The bundle name is "ui/" plus the lower-cased window
// name, while the template inside keeps the original case. The type string names the window class
// to attach.
engine::PackedBundle Panel(const std::string& name, const std::string& type, std::vector<JsonValue> children) {
  std::string lower = name;
  // The cast to unsigned char comes first because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  engine::PackedBundle b;
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, PanelTemplate(name, {{"isFullScreenUI", false}}, Children(std::move(children)), type))};
  return b;
}

// A missing node and a missing Text component both give "(no text)", so a wrong path shows up as a
// failed comparison rather than a null dereference.
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}

// Shared fixture. It logs a player in with two owned heroes and records toasts, guide calls and
// raised events so that tests can compare them. The noLeaders and road switches are read during
// setup, so derived fixtures set them in their constructors, which gtest runs before SetUp.
class SurvivalReadyPageTest : public DungeonTest {
 protected:
  // Only 1001 has a ModelPath, and it matches the Hero1001 template packed in ExtraBundles.
  std::string CardsScript() const override {
    return "return { [1001] = { ID = 1001, Qualifications = 2, Name = 'hero1001', ModelPath = 'Hero1001' }, [1002] = { ID = 1002, Qualifications = 3 },"
           " [1003] = { ID = 1003, Qualifications = 4 }, [1004] = { ID = 1004, Qualifications = 1 } }";
  }
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    if (noLeaders) return {{"luasettings_leader", "return {}"}};
    // The rows run from 1004 down to 1001, the reverse of their IDs, so the carousel order
    // expected later (1001, 1003, 1002, 1004) cannot come from copying the table order.
    return {{"luasettings_leader",
             "return { [1] = { CardID = 1004, des = 'd4', willpower = 4 }, [2] = { CardID = 1003, des = 'd3', willpower = 3 },"
             " [3] = { CardID = 1002, des = 'd2', willpower = 2 }, [4] = { CardID = 1001, des = 'd1', willpower = 1 } }"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    // The carousel's cell template. Tests reach into its copies by path, for example "Lock", "des"
    // and "quality0/text", so these names and their nesting must stay as they are.
    const auto cell = N("heroItem", {N("Name", {N("name", {}, true)}), N("ssr"), N("mask", {N("hero")}), N("quality"),
                                     N("qualityDi"), N("bg"), N("fp"), N("des", {}, true), N("Lock"),
                                     N("quality0", {N("text", {}, true)})});
    // A view three cells wide, everything anchored at its parent's top left.
    const auto topLeft = [](JsonValue node, int width) {
      node["components"][0]["fields"] = {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}}, {"sizeDelta", {width, 300}}};
      return node;
    };
    // Three cells of 200 fill the 600 wide view. With no spacing set, their centres lie at 100,
    // 300 and 500, and the view's own centre is at 300, so the second cell is the centred one
    // before any scrolling.
    JsonValue content = topLeft(N("Content"), 600);
    content["components"].push_back(
        {{"type", "engine.GridLayoutGroup"},
         {"fields", {{"cellSize", {200, 300}}, {"constraint", 2}, {"constraintCount", 1}}}});
    // The template cell sits beside the Viewport, not inside Content, so the grid does not lay it
    // out as an entry. The carousel test checks that it is inactive once the list is filled.
    JsonValue list = topLeft(N("heroList", {topLeft(N("Viewport", {content}), 600), cell}), 600);
    engine::PackedBundle model;
    model.name = "actors/hero1001";
    model.assets = {engine::PackedAsset::Template("Hero1001", JsonValue{{"name", "Hero1001"}})};
    std::vector<engine::PackedBundle> bundles;
    if (road) {
      // The sample hub scene (its stands and the scene component) and what the hub state opens.
      std::vector<engine::PackedBundle> sample;
      std::string error;
      // EXPECT is used because ASSERT returns without a value and cannot compile in a function
      // that returns bundles. A failed read is reported, and the remaining bundles are still
      // built.
      EXPECT_TRUE(engine::AssetPacker::ReadSourceFolder((RepoRoot() / "data" / "bundles-src").string(), sample, error)) << error;
      for (auto& b : sample)
        if (b.name == "maps/map203" || b.name == "maps/blankscene" || b.name == "maps/maincity") {
          b.dependencies.clear();  // the fixture has no common bundles
          bundles.push_back(std::move(b));
        }
    }
    // The loop runs over a temporary vector, which lives until the loop ends, so its bundles can
    // be moved out one by one.
    for (auto& b : std::vector<engine::PackedBundle>{model, PanelBundle("SurvivalTrainingMainUI"), PanelBundle("UIWaitConnect"),
            Panel("SurvivalTrainingReadyPageUI", "YarvGame.SurvivalTrainingReadyPageUI",
                  {N("btnFormation"), N("btnReturnMainCiay"), N("btnRank"), N("btnRankReward", {N("RedDot")}),
                   N("btnStart"), N("ExplainBut"),
                   N("panel", {N("Ranking", {N("Text", {}, true)}), N("HighScore", {N("Text", {}, true)}),
                               N("ChallengeNum", {N("Text", {}, true)})})}),
            Panel("SurTrainingChooseRoleUI", "YarvGame.SurTrainingChooseRoleUI",
                  {N("Panel", {N("logicNode", {list}), N("Unlocks", {N("Text", {}, true)}),
                               N("AttackNum", {N("bg", {N("Num", {}, true)})}), N("StartBtn")})})})
      bundles.push_back(std::move(b));
    return bundles;
  }
  void SetUp() override {
    DungeonTest::SetUp();
    // The wall clock is replaced before login and reads the wall member. Frame time moves
    // separately, so a test that needs a later date has to add seconds to wall itself.
    E().Wall().utcNow = [this] { return wall; };
    if (road) {
      // The connector's sample season, whose start hands out the survival peer's address.
      survivalPeer = std::make_unique<peer::ScriptedPeer>(peer::PeerMode::Survival);
      peer::PeerOptions options;
      options.pushPlayer = true;
      options.sampleSurvival = true;
      options.survivalPort = survivalPeer->port();
      Start(options);
      Login();
      EnterGameRun();
      // Player data arrives some time after entering the run, and the UUID assignment below
      // dereferences it, so setup waits here. If the wait fails, gtest skips the test body.
      ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
    } else {
      StartAndLoginWithPlayer(20);
    }
    // Heroes 1001 and 1003 are owned.
    Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 1001), CardRecord(2, 1003)}));
    Push(S2CProtocol::S2C_GetCards, CardPage({}));
    // This is the uuid used in the ranking zones, so rows marked "me" count as the player's own.
    ClientPlayerData::Instance()->PlayerData()->UUID = "me";
    // Notices are recorded instead of shown. The text is taken from the last argument, whatever
    // comes before it.
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(ToText(v.back()));
      return Value();
    });
    // The guide trigger is a shared slot, so the old function is kept and put back in TearDown.
    // The replacement captures this fixture and must not outlive it.
    m_guide = GuideTriggerSlot::Trigger();
    GuideTriggerSlot::Trigger() = [this](GuideTriggerKey key, Values args) {
      guides.emplace_back(key, std::vector<Value>(args.begin(), args.end()));
    };
    // Both events go into one list in the order they are raised. Each handler is kept with its key
    // because TearDown needs the same pair to unregister it.
    for (EEventKey key : {EEventKey::StartSurvival, EEventKey::DungeonExitFromUI}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values) { raised.push_back(key); });
      EventCenter::Instance()->Register(key, h);
      m_handlers.emplace_back(key, h);
    }
  }
  // Everything that captures this fixture is taken out before the base teardown. The survival link
  // is stopped here too, while survivalPeer is still alive, and only if the manager was ever
  // initialised.
  void TearDown() override {
    hotfix::ClearAll();
    if (SurvivalTrainingManager::Inited()) SurvivalTrainingManager::Instance()->StopNetwork();
    GuideTriggerSlot::Trigger() = m_guide;
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }
  // Asks for a window and runs up to 20 frames of 0.02 s, about 0.4 s, until it arrives. The
  // result is null if it does not come in time or is not a P, so callers assert on it first.
  template <class P>
  P* Open(std::string_view name) {
    P* got = nullptr;
    YarvGame::UIManager::Instance()->GetAsync(std::string(name), [&](UIBase* p) { got = dynamic_cast<P*>(p); });
    for (int i = 0; i < 20 && !got; ++i) Frame(0.02f);
    return got;
  }
  // From here on, windows asked for are noted instead of opened.
  void NoteWindows() {
    hotfix::Bind("UIManager.GetAsync", [this](Values v) {
      std::vector<Value> args;
      if (auto list = v.back().Get<std::vector<Value>>()) args = *list;
      windows.emplace_back(ToText(v[1]), args);
      return Value();
    });
  }
  // Invokes the listener directly, with no pointer position or hit test involved. The ASSERTs
  // leave this helper only, so the calling test carries on after a failed click.
  static void Click(engine::Transform* t) {
    ASSERT_TRUE(t);
    auto* click = t->Object()->GetComponent<ClickListener>();
    ASSERT_TRUE(click);
    click->OnListenerInvoke();
  }
  // The windows asked for under that name.
  size_t Asked(const std::string& name) const {
    size_t n = 0;
    for (const auto& w : windows) n += w.first == name ? 1 : 0;
    return n;
  }
  // The arguments of the last window asked for under that name (empty when none).
  std::vector<Value> ArgsOfWindow(const std::string& name) const {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (it->first == name) return it->second;
    return {};
  }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  uint32_t Now() const { return ServerTimeManager::Instance()->GetServerCurTimeStamp(); }

  bool noLeaders = false;
  bool road = false;
  std::unique_ptr<peer::ScriptedPeer> survivalPeer;
  // Seconds since the epoch, returned by the replaced utcNow.
  double wall = 1.7e9;
  std::vector<std::string> toasts;
  std::vector<std::pair<GuideTriggerKey, std::vector<Value>>> guides;
  std::vector<std::pair<std::string, std::vector<Value>>> windows;
  std::vector<EEventKey> raised;

 private:
  std::function<void(GuideTriggerKey, Values)> m_guide;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

// Builds one ranking zone covering a level range, with one row added per uuid and rank pair.
SurvivalTraining::STRankData Zone(int32_t from, int32_t to, std::vector<std::pair<std::string, int32_t>> ranks) {
  SurvivalTraining::STRankData zone;
  zone.startLevel = from;
  zone.endLevel = to;
  for (const auto& [uuid, rank] : ranks) {
    auto* info = zone.group.add_rankinfos();
    info->set_uuid(uuid);
    info->set_rank(rank);
  }
  return zone;
}

// Level 20 lies in both 11 to 30 and 20 to 40. The earlier zone in the list wins, so the answer is
// 17 and not the 5 of the later one. A level outside all zones, an absent uuid and an empty list
// all give "--".
TEST_F(SurvivalReadyPageTest, TheRankComesFromTheFirstZoneThatHoldsTheLevel) {
  const std::vector<SurvivalTraining::STRankData> zones = {Zone(1, 10, {{"me", 3}}), Zone(11, 30, {{"x", 1}, {"me", 17}}),
                                                           Zone(20, 40, {{"me", 5}})};
  EXPECT_EQ(Page::RankText(zones, 20, "me"), "17");
  EXPECT_EQ(Page::RankText(zones, 20, "other"), "--") << "only the first zone is searched";
  EXPECT_EQ(Page::RankText(zones, 50, "me"), "--");
  EXPECT_EQ(Page::RankText({}, 20, "me"), "--");

  // The cache is filled before the window opens, since the labels are checked right after opening
  // with no refresh event in between.
  ST()->SurvivalScore_ServerGroup = zones;
  ST()->EnterLevel = 20;
  ST()->HighScore = 345;
  auto* page = Open<Page>(Page::kWindowName);
  ASSERT_TRUE(page);
  EXPECT_EQ(TextOf(page->GetTransform()->Find("panel/Ranking/Text")), "17");
  EXPECT_EQ(TextOf(page->GetTransform()->Find("panel/HighScore/Text")), "345");
}

TEST_F(SurvivalReadyPageTest, TheCountdownShowsTotalHoursAndIsNotClamped) {
  // 93784 s is 26 * 3600 + 3 * 60 + 4, and the hours run past 24 instead of turning into days.
  EXPECT_EQ(Page::CountdownText(1000 + 93784, 1000), "26:03:04");
  // One second past the end leaves -1. Whole hours and minutes truncate to 0, so the sign appears
  // in the seconds field alone.
  EXPECT_EQ(Page::CountdownText(1000, 1001), "00:00:-01");
  ST()->SeasonEndDate = static_cast<int64_t>(Now()) + 93784;
  auto* page = Open<Page>(Page::kWindowName);
  ASSERT_TRUE(page);
  engine::Transform* label = page->GetTransform()->Find("panel/ChallengeNum/Text");
  EXPECT_EQ(TextOf(label), "26:03:04");
  // The date moves by one second, then ten frames of 0.11 s give 1.1 s of frame time for the label
  // to refresh.
  wall += 1;
  for (int i = 0; i < 10; ++i) Frame(0.11f);
  EXPECT_EQ(TextOf(label), "26:03:03");
  // Together with the second already added, the clock is now one second past the season's end.
  wall += 93784;
  for (int i = 0; i < 10; ++i) Frame(0.11f);
  EXPECT_EQ(TextOf(label), "00:00:-01");
}

TEST_F(SurvivalReadyPageTest, StartGoesAheadWithAHeroAndAsksForAFormationWithout) {
  auto* page = Open<Page>(Page::kWindowName);
  ASSERT_TRUE(page);
  NoteWindows();
  const std::string formation(Page::kFormationWindow);
  // With an empty team, start raises no event. It shows the notice and asks for the formation
  // window, whose data carries StartSurvival as its callback key.
  ST()->StTeamPrepareCards->clear();
  Click(page->GetTransform()->Find("btnStart"));
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"not enough member"}));
  ASSERT_EQ(Asked(formation), 1u);
  std::vector<Value> args = ArgsOfWindow(formation);
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[1].Get<std::string>(), "createTeam");
  auto data = args[0].Get<std::shared_ptr<FormationUIData>>();
  // Two checks are needed: the outer pointer is null if the argument holds another type, the inner
  // one if the shared pointer itself is empty.
  ASSERT_TRUE(data && *data);
  EXPECT_EQ((*data)->teamType, TeamType::STDungeonTeamPrepare);
  EXPECT_EQ((*data)->callbackKey, EEventKey::StartSurvival);
  // The two candidates are the owned heroes from SetUp, 1001 and 1003.
  EXPECT_EQ((*data)->sourceData.size(), 2u);
  ASSERT_TRUE((*data)->checkTeamFunction);
  EXPECT_TRUE((*data)->checkTeamFunction({Cards()->GetCardByIndex(1)}, {})) << "the window's check lets a hero through";

  ST()->StTeamPrepareCards->push_back(Cards()->GetCardByIndex(1));
  Click(page->GetTransform()->Find("btnStart"));
  EXPECT_EQ(raised, (std::vector<EEventKey>{EEventKey::StartSurvival}));
  // Counts add up over the whole test, so a total still at 1 means this second click asked for no
  // formation window.
  EXPECT_EQ(Asked(formation), 1u);

  // The formation button: the scene's key, no check.
  Click(page->GetTransform()->Find("btnFormation"));
  ASSERT_EQ(Asked(formation), 2u);
  args = ArgsOfWindow(formation);
  ASSERT_EQ(args.size(), 2u);
  data = args[0].Get<std::shared_ptr<FormationUIData>>();
  ASSERT_TRUE(data && *data);
  EXPECT_EQ((*data)->callbackKey, EEventKey::ChangeSurvivalTeamOnReadyScene);
  EXPECT_FALSE((*data)->checkTeamFunction);
  Click(page->GetTransform()->Find("btnReturnMainCiay"));
  // StartSurvival is already in the list from the earlier click, so only the newest entry is
  // compared.
  EXPECT_EQ(raised.back(), EEventKey::DungeonExitFromUI);
  Click(page->GetTransform()->Find("btnRankReward"));
  args = ArgsOfWindow(std::string(Page::kTaskWindow));
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0].Get<Task::TaskType>(), Task::TaskType::MT_SurvivalTraining);
}

TEST_F(SurvivalReadyPageTest, ARankingResultOpensTheRankingWindowAndHelpCallsTheTutorial) {
  auto* page = Open<Page>(Page::kWindowName);
  ASSERT_TRUE(page);
  NoteWindows();
  const std::string rank(Page::kRankWindow);
  // Another page asked: the result opens the window all the same.
  EventCenter::Instance()->SendNotify(EEventKey::OnGetRankDataResult, {Value(17)});
  ASSERT_EQ(Asked(rank), 1u);
  EXPECT_EQ(ArgsOfWindow(rank).at(0).Get<int32_t>(), 17);
  // Drops guide calls recorded during login and while the page opened, so the single entry checked
  // next comes from the help button.
  guides.clear();
  Click(page->GetTransform()->Find("ExplainBut"));
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_EQ(guides[0].first, GuideTriggerKey::CallID);
  ASSERT_EQ(guides[0].second.size(), 1u);
  EXPECT_EQ(guides[0].second[0].Get<int32_t>(), 2073);
  page->CloseWindow();
  // A different value is sent after closing. The count staying at 1 shows that the page's handler
  // went away with the window.
  EventCenter::Instance()->SendNotify(EEventKey::OnGetRankDataResult, {Value(16)});
  EXPECT_EQ(Asked(rank), 1u) << "a closed page no longer listens";
}

// Opening builds the window with an empty list, and the refresh event fills it. Owned leaders 1001
// and 1003 come first, then the locked 1002 and 1004.
TEST_F(SurvivalReadyPageTest, TheCarouselListsOwnedLeadersFirstAndStartsOnlyWithAnOwnedCentre) {
  auto* window = Open<SurTrainingChooseRoleUI>(SurTrainingChooseRoleUI::kWindowName);
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->Scroll());
  EXPECT_TRUE(window->Scroll()->childItemList.empty()) << "opening does not fill the carousel";
  EventCenter::Instance()->SendNotify(EEventKey::RefreshSurvivalChooseRoleUI);
  auto* scroll = window->Scroll();
  ASSERT_EQ(scroll->childItemList.size(), 4u);
  std::vector<int32_t> order;
  for (const auto& item : scroll->childsList)
    order.push_back((*item->data.Get<DataBase::leader::Row>())->CardID);
  EXPECT_EQ(order, (std::vector<int32_t>{1001, 1003, 1002, 1004}));
  EXPECT_EQ(TextOf(window->GetTransform()->Find("Panel/Unlocks/Text")), "Cards Unlock: 2/4");
  // Going by the order just checked, cell 0 is the owned 1001 and cell 2 the locked 1002.
  engine::Transform* owned = scroll->childItemList[0].get();
  engine::Transform* locked = scroll->childItemList[2].get();
  EXPECT_FALSE(owned->Find("Lock")->Object()->ActiveSelf());
  EXPECT_TRUE(locked->Find("Lock")->Object()->ActiveSelf());
  EXPECT_EQ(TextOf(owned->Find("des")), "d1");
  // A locked cell shows this fixed message in place of its own table text, "d2".
  EXPECT_EQ(TextOf(locked->Find("des")), "You don't have this card!");
  EXPECT_EQ(TextOf(owned->Find("quality0/text")), "1");
  EXPECT_FALSE(window->GetTransform()->Find("Panel/logicNode/heroList/heroItem")->Object()->ActiveSelf());

  Frame(0.02f);
  // The cell standing in the centre at the start (the second, owned) starts the run.
  EXPECT_EQ(scroll->GetCenterItemLeaderID(), 1003);
  Click(window->GetTransform()->Find("Panel/StartBtn"));
  EXPECT_EQ(raised, (std::vector<EEventKey>{EEventKey::StartSurvival}));
  EXPECT_TRUE(toasts.empty());

  // A tap centres its cell in 0.2 s, the first and the last cell too, and it stays centred while
  // the frames go on; start then goes by the tapped leader: the first (owned) asks for the run,
  // the fourth and the third (not owned) are refused.
  for (const auto& [cell, leader, runs, refusals] :
       {std::tuple{0, 1001, size_t{2}, size_t{0}}, std::tuple{3, 1004, size_t{2}, size_t{1}},
        std::tuple{2, 1002, size_t{2}, size_t{2}}}) {
    Click(scroll->childItemList[static_cast<size_t>(cell)].get());
    // Ten frames of 0.1 s make one second, well past the 0.2 s move, so a cell that drifted off
    // after centring would be caught.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(scroll->GetCenterItemLeaderID(), leader) << "cell " << cell + 1;
    Click(window->GetTransform()->Find("Panel/StartBtn"));
    EXPECT_EQ(raised.size(), runs) << "cell " << cell + 1;
    EXPECT_EQ(toasts.size(), refusals) << "cell " << cell + 1;
  }
  EXPECT_EQ(raised.back(), EEventKey::StartSurvival);
  EXPECT_EQ(toasts, (std::vector<std::string>{"Locked!", "Locked!"}));
}

class SurvivalNoLeadersTest : public SurvivalReadyPageTest {
 protected:
  SurvivalNoLeadersTest() { noLeaders = true; }
};

// With no rows the refresh still runs and writes "0/0". Start then finds no centred leader and
// answers as it does for a locked one, with the notice and no event.
TEST_F(SurvivalNoLeadersTest, AnEmptyLeaderTableGivesAnEmptyCarouselAndLocked) {
  auto* window = Open<SurTrainingChooseRoleUI>(SurTrainingChooseRoleUI::kWindowName);
  ASSERT_TRUE(window);
  EventCenter::Instance()->SendNotify(EEventKey::RefreshSurvivalChooseRoleUI);
  EXPECT_TRUE(window->Scroll()->childItemList.empty());
  EXPECT_EQ(TextOf(window->GetTransform()->Find("Panel/Unlocks/Text")), "Cards Unlock: 0/0");
  Click(window->GetTransform()->Find("Panel/StartBtn"));
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(toasts, (std::vector<std::string>{"Locked!"}));
}

// Uses the sample hub scene and a scripted survival peer, so the route from login to the survival
// link runs through the real states and windows.
class SurvivalReadyRoadTest : public SurvivalReadyPageTest {
 protected:
  SurvivalReadyRoadTest() { road = true; }
};

TEST_F(SurvivalReadyRoadTest, TheRoadIntoARunShowsTheSceneAndPageRearrangesAndStartsFromThePage) {
  // The season data must have arrived before base info is requested. A maximum count of 3 is the
  // sign that it has.
  ASSERT_TRUE(PumpUntil([] { return ClientSurvivalTrainingData::Instance()->CurChanllengeCountMax == 3; }));
  SurvivalTrainingManager::Instance()->OnRequirSurvivalBaseInfo(1);
  ASSERT_TRUE(PumpUntil([] {
    const auto& fsm = YarvFsm::GameRunFsm();
    // The state machine, or its current state, may not exist yet while pumping, so both are
    // checked before the type is read.
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainReadyState);
  }));
  // The hub state loads its scene and, before the first floor, opens the ready page.
  auto* ui = YarvGame::UIManager::Instance();
  // The scene and the page load separately, so the wait needs both before either is looked up.
  ASSERT_TRUE(PumpUntil([&] { return E().ActiveSceneName() == "map203" && ui->IsWinOpen(std::string(Page::kWindowName)); }));
  engine::SceneObject* root = E().Find("SurvivalReady");
  auto* scene = root ? root->GetComponent<YarvGame::SurvivalTrainingReadyScence>() : nullptr;
  ASSERT_TRUE(scene);
  // The page is fetched from the manager rather than opened, because the hub state is expected to
  // have opened it by itself.
  auto* page = ui->Get<Page>(std::string(Page::kWindowName), false);
  ASSERT_TRUE(page);
  for (int i = 0; i < 8; ++i) Frame(0.1f);
  EXPECT_TRUE(scene->positions[0]->Object()->ActiveSelf());

  // The formation: the player's first hero onto slot 2; the scene takes it there a second later.
  ASSERT_FALSE(Cards()->GetRoleCards().empty());
  const auto hero = Cards()->GetRoleCards().front();
  ST()->ChangePreparePosIndex(hero->Index, 2);
  // 1.2 s of frames carries the test past the one second delay before the scene places the hero.
  for (int i = 0; i < 12; ++i) Frame(0.1f);
  EXPECT_EQ(scene->heroes[2].card, hero);
  // With an empty team the click below would ask for the formation window instead of starting the
  // run.
  ASSERT_FALSE(ST()->StTeamPrepareCards->empty());

  // Start from the page: the service asks the game server, whose reply leads to the survival link.
  Click(page->GetTransform()->Find("btnStart"));
  EXPECT_EQ(raised, (std::vector<EEventKey>{EEventKey::StartSurvival}));
  // The event is raised at the click, but the link needs replies from both servers, so the login
  // state is pumped for. A single connection afterwards shows that the peer was reached once.
  ASSERT_TRUE(PumpUntil([] { return SurvivalTrainingManager::Instance()->CurrentState() == SurvivalTrainingManager::Status::Logined; }));
  EXPECT_EQ(survivalPeer->connections(), 1);
}

}  // namespace
}  // namespace yarv::testing
