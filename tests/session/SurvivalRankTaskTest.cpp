// The survival ranking, its reward table and the survival task window on their sample templates,
// the real survival, task and badge caches and the window manager: the zone opened, arrows and
// page marks, the own row, row texts, the season switch, the reward rows and cells; the task
// order, progress bars, tiers, badge, popup and the title given back; end to end against the
// connector (both seasons and the reward table).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRedDotData.h"
#include "net/ProtocolIds.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_b.pb.h"
#include "peers/ScriptedPeer.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/windows/SurvivalTrainingRankUI.h"
#include "survival/windows/SurvivalTrainingTaskUI.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "tests/support/TaskPanels.h"
#include "ui/DungeonGetRewardUI.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::STRankData;
using YarvGame::SurTrainingRankRewardUI;
using YarvGame::SurvivalTrainingRankItem;
using YarvGame::SurvivalTrainingRankUI;
using YarvGame::UI::SurvivalTrainingTaskUI;
using Status = Task::TaskStatus;
using K = EEventKey;

// Goes two levels up from the test data directory: "/x/tests/data" gives "/x", and the default
// "tests/data" gives an empty path, so files are then looked up from the working directory. A
// trailing slash would use up one of the two steps.
std::filesystem::path Root() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

// Packs a window's real template from the data tree into a bundle, so the tests run on the node
// paths the game uses. The directory and the bundle name are lower case, while the file and the
// asset keep the window's own spelling.
engine::PackedBundle DataWindow(const std::string& name) {
  std::string lower = name;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::ifstream in(Root() / "data" / "bundles-src" / "ui" / lower / (name + ".template.json"));
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonValue root;
  std::string error;
  // If the text cannot be parsed, the template becomes an empty object and the bundle is still
  // made; the trouble then shows when a test looks for a node of the window.
  if (!engine::ParseJson(text.str(), root, error)) root = engine::JsonValue::object();
  engine::PackedBundle b;
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, root)};
  return b;
}

// The order of `values` carries the meaning: the score comes first and the server number second,
// as the rows read them.
pb::RankInfo Entry(const std::string& uuid, const std::string& name, int32_t rank, int32_t score, int32_t server) {
  pb::RankInfo r;
  r.set_uuid(uuid);
  r.set_name(name);
  r.set_rank(rank);
  r.set_avatar(3);
  r.add_values(score);
  r.add_values(server);
  return r;
}

// Builds the zone from a server message through UpdateByServerData, so it is filled the same way
// as by a real reply. The two group numbers are the zone's first and last level.
STRankData Zone(int32_t start, int32_t end, std::vector<pb::RankInfo> entries) {
  pb::RanksInfoGroup g;
  g.add_groupinfos(start);
  g.add_groupinfos(end);
  for (auto& e : entries) *g.add_rankinfos() = e;
  STRankData zone;
  zone.UpdateByServerData(g);
  return zone;
}

// Tasks get the survival type and a name made from the id, so the tests vary just status, level
// limit and conditions.
std::shared_ptr<Task> MakeTask(int32_t id, Status status, int32_t levelLimit, std::vector<Task::Condition> conditions = {}) {
  auto t = std::make_shared<Task>();
  t->ID = id;
  t->Status = status;
  t->LevelLimitation = levelLimit;
  t->Type = Task::TaskType::MT_SurvivalTraining;
  t->Name = "task " + std::to_string(id);
  t->Conditions = std::move(conditions);
  return t;
}

// A tier of the daily bar: the points it needs and whether its reward has been taken.
std::shared_ptr<Task::DailyInfo> Tier(int32_t point, bool got) {
  auto d = std::make_shared<Task::DailyInfo>();
  d->Point = point;
  d->HasGot = got;
  return d;
}

// A missing node counts as not active. A true result therefore shows that the path exists and that
// its parents are active too.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }
// A node without text gives "(no text)", so a wrong path cannot pass for a label that is rightly
// empty.
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}
// Runs the listener of the node itself, without any pointer position, so a button that lacks its
// listener fails here by assertion.
void Press(engine::Transform* t) {
  auto* click = t ? t->Object()->GetComponent<ClickListener>() : nullptr;
  ASSERT_TRUE(click);
  click->OnListenerInvoke();
}

// Fixture that opens the ranking, reward and task windows from their templates and records the
// requests they send over the event centre.
class SurvivalRankTaskTest : public testing::DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // The daily maximum of 100 is what the task window's "100/100" is measured against. The empty
    // window scripts leave the behaviour to the C++ classes.
    return {{"luasettings_globaltable", "return { DailyPointMax = { Index = 'DailyPointMax', Param = '100' } }"},
            {"ui_SurvivalTrainingRankUI", "return {}"},
            {"ui_SurTrainingRankRewardUI", "return {}"},
            {"ui_SurvivalTrainingTaskUI", "return {}"},
            {"ui_DungeonGetRewardUI", "return {}"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {DataWindow("SurvivalTrainingRankUI"), DataWindow("SurTrainingRankRewardUI"),
            DataWindow("SurvivalTrainingTaskUI"), testing::DungeonGetRewardUIBundle(), testing::PanelBundle("UIWaitConnect")};
  }
  void SetUp() override {
    DungeonTest::SetUp();
    ST()->ClearDataOfAccount();
    // The keys by which the windows ask for data or change the title. Recording them lets the
    // tests without a connector see requests that nobody answers.
    for (K key : {K::GetRankData, K::SetCommonTitleInfo, K::RequireDailyInfo, K::RequireFinishTask, K::RequireDailyRewards}) {
      // The arguments are copied, since they are compared after the notification has ended.
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      m_handlers.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // Bound functions hold references to locals of the test, which are gone by now. They are
    // removed first so that nothing called while tearing down can reach them.
    hotfix::ClearAll();
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }
  void LogIn(int32_t level = 20) {
    StartAndLoginWithPlayer(level);
    // The id "me" matches the entry the tests put into the zones. The name carries markup so that
    // the row tests can tell whether it was escaped.
    ClientPlayerData::Instance()->PlayerData()->UUID = "me";
    ClientPlayerData::Instance()->PlayerData()->Name = "Me<b>";
  }
  template <class W>
  W* Open(std::string_view name, std::vector<Value> args) {
    // Stays null until the window manager calls back, and also if the window turns out to be of
    // another class, since the cast then gives null.
    W* got = nullptr;
    YarvGame::UIManager::Instance()->GetAsync(std::string(name), [&](UIBase* p) { got = dynamic_cast<W*>(p); }, true, false,
                                              std::move(args));
    // Loading is given up to 20 frames of 0.02 s, so 0.4 s of game time. After that null is
    // returned and the caller's assertion reports it.
    for (int i = 0; i < 20 && !got; ++i) Frame(0.02f);
    return got;
  }
  // The argument lists of one event in the order sent, so both the number of requests and their
  // contents can be checked.
  std::vector<std::vector<Value>> Heard(K key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : heard)
      if (k == key) out.push_back(v);
    return out;
  }
  static engine::Transform* W(UIBase* w, const char* path) { return w->GetTransform()->Find(path); }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  static size_t MarksOn(SurvivalTrainingRankUI* w) {
    size_t n = 0;
    // Empty entries are skipped, so the result is the number of page marks that are really
    // switched on.
    for (const auto& m : w->mPageFlagList) n += m && m->isOn() ? 1 : 0;
    return n;
  }
  // The height of the list tells whether room was made for the own row below it.
  static engine::RectTransform* ListRect(SurvivalTrainingRankUI* w) {
    return engine::RectTransform::Of(W(w, "ScrollRect")->Object());
  }

  std::vector<std::pair<K, std::vector<Value>>> heard;

 private:
  std::vector<std::pair<K, EventCenter::EventHandler>> m_handlers;
};

// The window opens on the zone that contains the entry level and falls back to the first when none
// does. Arrows, marks and the own row all follow from the zone shown.
TEST_F(SurvivalRankTaskTest, TheRankingOpensOnTheOwnZoneWithArrowsMarksAndTheOwnRow) {
  LogIn();
  // Three zones side by side, with the player's entry in the middle one and the last one empty.
  ST()->SurvivalScore_ServerGroup = {Zone(1, 30, {Entry("a", "Ann", 1, 900, 12001)}),
                                     Zone(31, 60, {Entry("b", "Bob", 1, 800, 12002), Entry("me", "Me", 2, 700, 12034)}),
                                     Zone(61, 90, {})};
  struct Case {
    int32_t level, page;
    bool left, right, self;
  };
  // Levels 31 and 60 are both ends of the second zone, so both belong to it. Level 30 opens the
  // first and still shows the own row, although the player has no entry there; level 95 is in no
  // zone, so the row is hidden.
  for (const Case& c : {Case{31, 1, true, true, true}, Case{60, 1, true, true, true}, Case{30, 0, false, true, true},
                        Case{95, 0, false, true, false}}) {
    ST()->EnterLevel = c.level;
    // Type 16 is the ranking of the current season and 17 that of the previous one.
    auto* w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(16)});
    ASSERT_TRUE(w);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(w->mRankIndexOfGroup, c.page);
    EXPECT_EQ(Active(W(w, "LeftArrow")), c.left);
    EXPECT_EQ(Active(W(w, "RightArrow")), c.right);
    ASSERT_EQ(w->mPageFlagList.size(), 3u);
    EXPECT_TRUE(w->mPageFlagList[static_cast<size_t>(c.page)]->isOn());
    EXPECT_EQ(Active(W(w, "SelfItem")), c.self);
    // The own row takes 120 off the list: 500 without it, 380 with it.
    EXPECT_FLOAT_EQ(ListRect(w)->sizeDelta.y, c.self ? 380.0f : 500.0f);
    EXPECT_TRUE(Active(W(w, "BtnRecive")));
    EXPECT_TRUE(Active(W(w, "BtnToHistoryRank")));
    EXPECT_FALSE(Active(W(w, "BtnToCurrentRank")));
    EXPECT_EQ(TextOf(W(w, "bg/bg0/CommonBg/text")), "RANK");
    // Closed before the next case because the zone is chosen when the window opens, so a changed
    // level needs a new opening.
    YarvGame::UIManager::Instance()->Close(std::string(SurvivalTrainingRankUI::kWindowName));
    Frame(0.02f);
  }
  // Level 31: the own row shows the player's entry; paging walks the zones.
  ST()->EnterLevel = 31;
  auto* w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(16)});
  ASSERT_TRUE(w);
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "31-60");
  // The name is followed by the last three digits of the server number without leading zeros, so
  // 12034 gives S34.
  EXPECT_EQ(TextOf(W(w, "SelfItem/name")), "Me_S34");
  // Rank 2 is shown by its medal, so the number beside it stays empty.
  EXPECT_EQ(TextOf(W(w, "SelfItem/after3/rank")), "");
  EXPECT_TRUE(Active(W(w, "SelfItem/R2")));
  EXPECT_EQ(w->List()->totalCount, 2);
  w->ToNext();
  EXPECT_EQ(w->mRankIndexOfGroup, 2);
  EXPECT_FALSE(Active(W(w, "RightArrow")));
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "61-90");
  EXPECT_EQ(w->List()->totalCount, 0);
  // Already on the last zone, so the page does not move, and exactly one mark stays on.
  w->ToNext();
  EXPECT_EQ(w->mRankIndexOfGroup, 2);
  EXPECT_EQ(MarksOn(w), 1u);
  // Three steps back from page 2 go to 1, then 0, then stay at 0, which checks the lower end as
  // well.
  w->ToPrevious();
  w->ToPrevious();
  w->ToPrevious();
  EXPECT_EQ(w->mRankIndexOfGroup, 0);
  EXPECT_FALSE(Active(W(w, "LeftArrow")));
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "1-30");
}

// Cases where there is little or nothing to page through. The window must open in all of them and
// show "No data" when it has no zone.
TEST_F(SurvivalRankTaskTest, OneZoneAPreviousSeasonAnEmptyOneAndAStrangeType) {
  LogIn();
  ST()->EnterLevel = 10;
  // Both seasons get the same entry for the player, so a difference in the own row can only come
  // from the season.
  ST()->SurvivalScore_ServerGroup = {Zone(1, 30, {Entry("me", "Me", 5, 10, 1)})};
  ST()->SurvivalScore_ServerGroupPrevious = {Zone(1, 30, {Entry("me", "Me", 5, 10, 1)})};
  auto* w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(16)});
  ASSERT_TRUE(w);
  // A single zone leaves nothing to turn to, so both arrows are hidden and no page mark is lit.
  EXPECT_FALSE(Active(W(w, "LeftArrow")));
  EXPECT_FALSE(Active(W(w, "RightArrow")));
  EXPECT_EQ(MarksOn(w), 0u);
  YarvGame::UIManager::Instance()->Close(std::string(SurvivalTrainingRankUI::kWindowName));
  Frame(0.02f);
  // The previous season never shows the own row; the list is 500 high.
  w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(17)});
  ASSERT_TRUE(w);
  EXPECT_FALSE(Active(W(w, "SelfItem")));
  EXPECT_FLOAT_EQ(ListRect(w)->sizeDelta.y, 500.0f);
  // In the previous season there is no reward to claim, and the switch button offers the way back
  // to the current one.
  EXPECT_FALSE(Active(W(w, "BtnRecive")));
  EXPECT_TRUE(Active(W(w, "BtnToCurrentRank")));
  EXPECT_EQ(TextOf(W(w, "bg/bg0/CommonBg/text")), "HISTORY RANK");
  YarvGame::UIManager::Instance()->Close(std::string(SurvivalTrainingRankUI::kWindowName));
  Frame(0.02f);
  // No zone, and a type of no survival ranking: "No data", the latter logged.
  ST()->SurvivalScore_ServerGroup.clear();
  w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(16)});
  ASSERT_TRUE(w);
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "No data");
  EXPECT_TRUE(w->mPageFlagList.empty());
  // The reward button's answer with no zone on screen opens nothing.
  Bus(K::OnGetSurvivalRankRewardInfo);
  Frame(0.02f);
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(SurTrainingRankRewardUI::kWindowName)));
  EXPECT_FALSE(Errors().empty());
  YarvGame::UIManager::Instance()->Close(std::string(SurvivalTrainingRankUI::kWindowName));
  Frame(0.02f);
  // Errors pile up over the test, so the count is taken here and only has to grow for the unknown
  // type.
  const size_t logged = Errors().size();
  w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(5)});
  ASSERT_TRUE(w);
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "No data");
  EXPECT_GT(Errors().size(), logged);
}

// Fills one row by hand from the cached zone and goes through name, server, medal, plain rank and
// the row without a rank.
TEST_F(SurvivalRankTaskTest, RowsShowEscapedNamesServersMedalsAndTheUnranked) {
  LogIn();
  ST()->CacheRank = Zone(1, 30, {Entry("a", "<color=red>Ann</color>", 1, 900, 12034), Entry("b", "Bo", 2, 800, 7),
                                 Entry("c", "Cy", 3, 700, 1999), Entry("d", "Di", 4, 600, 0), Entry("e", "Ed", 0, 5, 5)});
  auto* templ = W(Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(16)}), "ScrollRect/Item");
  ASSERT_TRUE(templ);
  // Opening reset the shown zone; put it back and fill a row by index as the list does.
  ST()->CacheRank = Zone(1, 30, {Entry("a", "<color=red>Ann</color>", 1, 900, 12034), Entry("b", "Bo", 2, 800, 7),
                                 Entry("c", "Cy", 3, 700, 1999), Entry("d", "Di", 4, 600, 0), Entry("e", "Ed", 0, 5, 5)});
  // The list's own template is cloned next to itself and switched on, so the row has the same
  // nodes and the same component as one made by the list.
  engine::SceneObject* row = E().Instantiate(*templ->Object(), templ->Parent());
  row->SetActive(true);
  auto* item = row->GetComponent<SurvivalTrainingRankItem>();
  ASSERT_TRUE(item);
  struct Case {
    int32_t idx;
    std::string name, point, medal, rank;
  };
  // The index picks the entry: 1 is rank 2 and gets medal R2, 3 is rank 4 and shows the number.
  // Index 4 has rank 0, which counts as unranked, so its name and its score of 5 are replaced by
  // placeholders.
  for (const Case& c : {Case{1, "Bo_S7", "800", "R2", ""}, Case{2, "Cy_S999", "700", "R3", ""},
                        Case{3, "Di_S0", "600", "", "4"}, Case{4, "Player Name", "None", "", "--"}}) {
    item->ScrollCellIndex(c.idx);
    SCOPED_TRACE(c.idx);
    EXPECT_EQ(TextOf(row->GetTransform()->Find("name")), c.name);
    EXPECT_EQ(TextOf(row->GetTransform()->Find("point")), c.point);
    // At most one medal may be lit; for ranks without one the expected name is empty and matches
    // none of the three.
    for (const char* m : {"R1", "R2", "R3"}) EXPECT_EQ(Active(row->GetTransform()->Find(m)), c.medal == m) << m;
    EXPECT_EQ(Active(row->GetTransform()->Find("after3")), !c.rank.empty());
    if (!c.rank.empty()) EXPECT_EQ(TextOf(row->GetTransform()->Find("after3/rank")), c.rank);
  }
  item->ScrollCellIndex(0);
  // Only the absence of the raw tag is checked, not how it was escaped, while the server suffix
  // must still follow the name.
  EXPECT_EQ(TextOf(row->GetTransform()->Find("name")).find("<color"), std::string::npos);
  EXPECT_NE(TextOf(row->GetTransform()->Find("name")).find("_S34"), std::string::npos);
  // Outside the zone nothing changes; the player's own row without an entry names the player.
  item->ScrollCellIndex(9);
  EXPECT_NE(TextOf(row->GetTransform()->Find("name")).find("_S34"), std::string::npos);
  // With no entry the row speaks for the player: the name from the player record, escaped, without
  // score or rank.
  item->Refresh(nullptr);
  EXPECT_EQ(TextOf(row->GetTransform()->Find("name")).find("<b>"), std::string::npos);
  EXPECT_EQ(TextOf(row->GetTransform()->Find("point")), "None");
  EXPECT_EQ(TextOf(row->GetTransform()->Find("after3/rank")), "--");
}

// The table is chosen by level from the groups in the cache, then each reward step becomes a row
// with a medal, a number or a range, and a cell for each reward.
TEST_F(SurvivalRankTaskTest, TheRewardTableShowsTheZoneOfTheLevelWithItsRankLabelsAndCells) {
  LogIn();
  pb::GSS2CGetSurvivalRankRewardInfo info;
  // Returns the group inside the message, so steps are added to it in place.
  const auto group = [&info](int32_t start, int32_t end) {
    auto* g = info.add_rankrewardgroups();
    g->add_groupinfos(start);
    g->add_groupinfos(end);
    return g;
  };
  // A step holds its first and last rank as two keys and its rewards as pairs of type and amount;
  // equal keys stand for a single rank.
  const auto step = [](pb::SurvivalRankRewardGroup* g, int32_t first, int32_t last, std::vector<std::pair<int32_t, int32_t>> rewards) {
    auto* s = g->add_rankrewards();
    s->add_keys(first);
    s->add_keys(last);
    for (const auto& [type, value] : rewards) {
      auto* r = s->add_rewards();
      r->set_type(type);
      r->set_value(value);
    }
  };
  // The middle group has three steps, one for each kind of label, and the last group overlaps it
  // from level 40 to 50.
  step(group(1, 30), 1, 1, {{1002, 5}});
  auto* mid = group(31, 60);
  step(mid, 1, 1, {{1002, 1}, {71001, 2}});
  step(mid, 4, 4, {{1002, 2}});
  step(mid, 4, 10, {{51001, 1}});
  step(group(40, 50), 1, 1, {});
  ST()->SetRankRewardInfo(info);
  // Level 45 lies in the second and the third zone: the later one is shown; level 99 in none:
  // the first.
  auto* w = Open<SurTrainingRankRewardUI>(SurTrainingRankRewardUI::kWindowName, {Value(45)});
  ASSERT_TRUE(w);
  EXPECT_EQ(TextOf(W(w, "bg/bg0/RankText")), "Lv.40-50");
  w->mShowLevel = 99;
  // The address is compared, so the result must be the group inside the cache and not a copy of
  // it.
  EXPECT_EQ(w->GetShowRewardGroup(), &ST()->RankRewardInfo.rankrewardgroups(0));
  YarvGame::UIManager::Instance()->Close(std::string(SurTrainingRankRewardUI::kWindowName));
  Frame(0.02f);

  std::vector<std::pair<std::string, std::string>> images;
  // Bound after the first window was closed, so the recorded pictures belong to the second one.
  // Each is noted with the name of the node it was set on.
  hotfix::Bind("UIHelper.SetImageByName", [&images](Values v) {
    auto* t = v[1].Get<engine::Transform*>().value_or(nullptr);
    images.emplace_back(t ? t->Object()->Name() : "-", ToText(v[2]));
    return Value(true);
  });
  // Level 35 lies in the group 31 to 60 but not in 40 to 50, so this time the middle group with
  // its three steps is shown.
  w = Open<SurTrainingRankRewardUI>(SurTrainingRankRewardUI::kWindowName, {Value(35)});
  ASSERT_TRUE(w);
  EXPECT_EQ(TextOf(W(w, "bg/bg0/RankText")), "Lv.31-60");
  engine::Transform* grid = W(w, "Panel/Rank/Scroll View/Viewport/Grid");
  ASSERT_EQ(grid->ChildCount(), 3u);
  engine::Transform* rows[] = {grid->Child(0), grid->Child(1), grid->Child(2)};
  // [1, 1]: the first medal; [4, 4]: the number; [4, 10]: the range.
  EXPECT_TRUE(Active(rows[0]->Find("NO")));
  EXPECT_FALSE(Active(rows[0]->Find("NoText")));
  // The recorded list is searched because other pictures, such as those of the reward cells, may
  // be set as well and their order does not matter.
  EXPECT_NE(std::find(images.begin(), images.end(), std::make_pair(std::string("NO"), std::string("ui/Ranking/NO1"))),
            images.end());
  EXPECT_EQ(TextOf(rows[1]->Find("NoText")), "4");
  EXPECT_FALSE(Active(rows[1]->Find("NO")));
  EXPECT_EQ(TextOf(rows[2]->Find("NoText")), "4 - 10");
  // Odd rows are darkened.
  EXPECT_FLOAT_EQ(rows[1]->Find("BG")->Object()->GetComponent<engine::Image>()->color.r, 0.2f);
  EXPECT_FLOAT_EQ(rows[0]->Find("BG")->Object()->GetComponent<engine::Image>()->color.r, 1.0f);
  // One cell per reward (the template hidden beside them); an amount of 1 shows no count, a 7
  // id the debris mark.
  const auto cells = [](engine::Transform* row) {
    // Collects just the switched-on children, because the cell template stays in the grid, hidden,
    // and would otherwise be counted as a reward.
    std::vector<engine::Transform*> out;
    engine::Transform* g = row->Find("rewardGrid");
    for (size_t i = 0; i < g->ChildCount(); ++i)
      if (g->Child(i)->Object()->ActiveSelf()) out.push_back(g->Child(i));
    return out;
  };
  ASSERT_EQ(cells(rows[0]).size(), 2u);
  ASSERT_EQ(cells(rows[2]).size(), 1u);
  // The first row holds 1002 with amount 1, so its count is empty, and 71001 with amount 2, so it
  // shows "2" and the debris mark.
  EXPECT_EQ(TextOf(cells(rows[0])[0]->Find("Count")), "");
  EXPECT_EQ(TextOf(cells(rows[0])[1]->Find("Count")), "2");
  EXPECT_FALSE(Active(cells(rows[0])[0]->Find("Debris")));
  EXPECT_TRUE(Active(cells(rows[0])[1]->Find("Debris")));
  EXPECT_FALSE(Active(cells(rows[0])[1]->Find("First")));
  EXPECT_FALSE(Active(cells(rows[0])[1]->Find("Effect")));
  // No group at all: nothing shown, logged.
  ST()->SetRankRewardInfo({});
  const size_t logged = Errors().size();
  // Asked on the window that is still open: with an empty table even the fallback to the first
  // group has nothing to return, so callers must expect null.
  EXPECT_EQ(w->GetShowRewardGroup(), nullptr);
  EXPECT_GT(Errors().size(), logged);
}

// Covers the task list from sorting to closing. The player has level 10, which decides the order
// of the two unfinished tasks.
TEST_F(SurvivalRankTaskTest, TasksSortShowProgressAndButtonsAndTheTitleComesBackOnClose) {
  LogIn(10);
  Task::Condition half{Task::TaskSingleType::TYPE_LOGIN, 1, 2, ""};
  // A total of 0 would divide by zero when the bar is worked out, so the bar must stay empty
  // although 3 is already counted.
  Task::Condition zero{Task::TaskSingleType::TYPE_LOGIN, 3, 0, ""};
  auto* cache = ClientTaskData::Instance();
  cache->Tasks[Task::TaskType::MT_SurvivalTraining] = {MakeTask(1, Status::Over, 5), MakeTask(2, Status::Incomplete, 20, {half}),
                                                       MakeTask(3, Status::Completed, 5, {zero}),
                                                       MakeTask(4, Status::Incomplete, 5)};
  ST()->CurFloor = 3;
  auto* w = Open<SurvivalTrainingTaskUI>(SurvivalTrainingTaskUI::kWindowName, {Value(Task::TaskType::MT_SurvivalTraining)});
  ASSERT_TRUE(w);
  std::vector<int32_t> order;
  for (const auto& t : w->tasklist) order.push_back(t->ID);
  // The completed task 3 leads, because its reward can be taken. Then comes 4, open to level 10,
  // then 2, which needs level 20, and last 1, whose reward is already taken.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 2, 1}));
  // Opening the window asks for the daily points once, without waiting for the player to do
  // anything.
  EXPECT_EQ(Heard(K::RequireDailyInfo).size(), 1u);
  EXPECT_FALSE(Active(W(w, "Panel/nothing")));
  const auto cells = w->List()->Cells();
  ASSERT_GE(cells.size(), 3u);
  const auto fill = [](engine::Transform* cell) {
    return cell->Find("FinishSlider/mask")->Object()->GetComponent<engine::Image>()->FillAmount();
  };
  // A total of 0 and no condition: empty bars; one of two done: half.
  EXPECT_FLOAT_EQ(fill(cells[0]), 0.0f);
  EXPECT_FLOAT_EQ(fill(cells[1]), 0.0f);
  EXPECT_FLOAT_EQ(fill(cells[2]), 0.5f);
  // The completed task's button asks for its reward; the grey one of an unfinished task asks
  // nothing; the taken task shows its mark.
  Press(cells[0]->Find("receiveCompleteBtn"));
  auto* grey = cells[1]->Find("receiveCompleteBtn")->Object()->GetComponent<ClickListener>();
  ASSERT_TRUE(grey);
  // The unfinished task's button is still visible, but it has no callback, so pressing it could
  // send nothing.
  EXPECT_TRUE(grey->callBackList.empty());
  EXPECT_EQ(Heard(K::RequireFinishTask).size(), 1u);
  // The request carries the id of the task, not its place in the list: cell 0 asks for 3.
  EXPECT_EQ(Heard(K::RequireFinishTask)[0][0].Get<int32_t>(), 3);
  EXPECT_TRUE(Active(cells[1]->Find("receiveCompleteBtn")));
  EXPECT_FALSE(Active(cells[1]->Find("over")));
  // Closing on floor 3 gives the main window's title back.
  YarvGame::UIManager::Instance()->Close(std::string(SurvivalTrainingTaskUI::kWindowName));
  const auto titles = Heard(K::SetCommonTitleInfo);
  // The title is sent once, by the closing; opening the window has not sent one.
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0][0].Get<int32_t>(), 6);
  EXPECT_EQ(ToText(titles[0][1]), "Map Level 3");
  // No task: the "nothing" text.
  cache->Tasks[Task::TaskType::MT_SurvivalTraining].clear();
  w = Open<SurvivalTrainingTaskUI>(SurvivalTrainingTaskUI::kWindowName, {Value(Task::TaskType::MT_SurvivalTraining)});
  ASSERT_TRUE(w);
  EXPECT_TRUE(Active(W(w, "Panel/nothing")));
}

// Follows one daily tier through reached, taken and not yet reached. The badge must be lit only
// while there is something to collect.
TEST_F(SurvivalRankTaskTest, AFullTierSitsJustShortOfTheEndLightsTheBadgeAndOpensReady) {
  LogIn(10);
  std::map<std::string, int32_t> pictures;
  hotfix::Bind("UIHelper.SetImageByIndex", [&pictures](Values a) {
    // Stored under the name of the picture's parent, which is the cell, so the state of each tier
    // can be looked up; -1 stands for a call without a usable number.
    if (auto* t = a[1].Get<engine::Transform*>().value_or(nullptr)) pictures[t->Parent()->Object()->Name()] = a[2].Get<int32_t>().value_or(-1);
    return Value{};
  });
  auto* tasks = ClientTaskData::Instance();
  tasks->Tasks[Task::TaskType::MT_SurvivalTraining] = {MakeTask(1, Status::Incomplete, 5)};
  // The points, the tier and the daily maximum are all 100, so the tier sits exactly at the end of
  // the bar.
  tasks->CurDailyPoint = 100;
  tasks->DailyInfos = {Tier(100, false)};
  auto* w = Open<SurvivalTrainingTaskUI>(SurvivalTrainingTaskUI::kWindowName, {Value(Task::TaskType::MT_SurvivalTraining)});
  ASSERT_TRUE(w);
  auto* dots = ClientRedDotData::Instance();
  // The badge is switched off by hand first, so finding it lit later proves that the refresh did
  // it.
  dots->onNewNotifyRedDot(RedDotType::WCDT_SurvivalTask, false);
  Bus(K::OnDailyInfoGot);
  EXPECT_EQ(TextOf(W(w, "Panel/TaskBar/ProTex")), "100/100");
  EXPECT_FLOAT_EQ(W(w, "Panel/TaskBar/Reward/ExpBar/Bar")->Object()->GetComponent<engine::Image>()->FillAmount(), 1.0f);
  // The bar itself is full, but the marker stops at 0.995 instead of 1.
  EXPECT_FLOAT_EQ(W(w, "Panel/TaskBar/Reward/ExpBar/Scrollbar")->Object()->GetComponent<engine::Scrollbar>()->value(), 0.995f);
  ASSERT_EQ(w->mRewardWalletItems.size(), 1u);
  engine::Transform* cell = w->mRewardWalletItems[0].get();
  EXPECT_EQ(cell->Parent(), W(w, "Panel/TaskBar/Reward/Grid"));
  EXPECT_EQ(TextOf(cell->Find("Text")), "100");
  // Picture 0 means not reached, 1 reached and waiting to be taken, 2 taken.
  EXPECT_EQ(pictures[cell->Object()->Name()], 1);
  EXPECT_TRUE(Active(cell->Find("effect")));
  EXPECT_TRUE(dots->CheckRedDotActive({RedDotType::WCDT_SurvivalTask}));
  EXPECT_EQ(W(w, "Panel/TaskBar")->Object()->GetComponent<engine::CanvasGroup>()->alpha, 1);
  // Its popup: state 1 with "100/100"; confirming asks for the tier once.
  Press(cell->Find("Icon"));
  DungeonGetRewardUI* popup = nullptr;
  // The popup loads over some frames. It counts as ready when its ReceiveFunc is set, because that
  // is what the test calls next.
  for (int i = 0; i < 20 && !popup; ++i) {
    Frame(0.02f);
    for (auto* p : E().FindObjectsOfType<DungeonGetRewardUI>())
      if (p->ReceiveFunc) popup = p;
  }
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->ReceiveType(), 2);
  EXPECT_EQ(popup->ReceiveState(), 1);
  EXPECT_EQ(TextOf(popup->GetTransform()->Find("Panel/NeedTrans/NeedNum")), "100/100");
  // Of the two calls, with 2 and with 1, just one may send a request. It names the tier by its
  // points, 100.
  popup->ReceiveFunc(2);
  popup->ReceiveFunc(1);
  ASSERT_EQ(Heard(K::RequireDailyRewards).size(), 1u);
  EXPECT_EQ(Heard(K::RequireDailyRewards)[0][0].Get<int32_t>(), 100);
  // Taken, and no completed task: picture 2, no glow, the badge cleared; states 2 and 3.
  tasks->DailyInfos = {Tier(100, true)};
  Bus(K::OnDailyInfoGot);
  // Still one cell after the refresh, so the old cells are replaced and not added to.
  ASSERT_EQ(w->mRewardWalletItems.size(), 1u);
  EXPECT_EQ(pictures[w->mRewardWalletItems[0]->Object()->Name()], 2);
  EXPECT_FALSE(Active(w->mRewardWalletItems[0]->Find("effect")));
  EXPECT_FALSE(dots->CheckRedDotActive({RedDotType::WCDT_SurvivalTask}));
  tasks->CurDailyPoint = 40;
  // With 40 points the tier of 50 is out of reach and the one of 100 is already taken, so nothing
  // can be collected and the badge stays off.
  tasks->DailyInfos = {Tier(50, false), Tier(100, true)};
  Bus(K::OnDailyInfoGot);
  ASSERT_EQ(w->mRewardWalletItems.size(), 2u);
  EXPECT_EQ(pictures[w->mRewardWalletItems[0]->Object()->Name()], 0);
  EXPECT_FALSE(dots->CheckRedDotActive({RedDotType::WCDT_SurvivalTask}));
}

// ------------------------------------------------------------------------------ end to end

class SurvivalRankRoadTest : public SurvivalRankTaskTest {
 protected:
  // Adds a connector with sample data and a full login to the fixture. The player record is
  // awaited because the login's own requests follow from it.
  void SetUp() override {
    SurvivalRankTaskTest::SetUp();
    peer::PeerOptions options;
    options.pushPlayer = true;
    options.sampleSurvival = true;
    options.sampleSocial = true;
    Start(options);
    Login();
    EnterGameRun();
    ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  }
  size_t RankRequests() const { return CountOf(C2SProtocol::C2S_GetRankData); }
  // Reads the season asked for from the last request the connector received: 16 for the current
  // one, 17 for the previous one.
  int32_t LastRankType() { return LastRequest<pb::GSC2SGetRankData>(C2SProtocol::C2S_GetRankData).type(); }
};

TEST_F(SurvivalRankRoadTest, BothSeasonsAndTheRewardTableComeFromTheConnector) {
  // The player record of the login has asked for the current season already.
  ASSERT_TRUE(PumpUntil([] { return !ClientSurvivalTrainingData::Instance()->SurvivalScore_ServerGroup.empty(); }));
  // Both baselines are taken after the login's own request has been answered, so the sums below
  // count only what this test causes.
  const size_t asked = RankRequests(), heardBefore = Heard(K::GetRankData).size();
  ST()->EnterLevel = 35;
  ST()->RequireRankData(16);
  ASSERT_TRUE(PumpUntil([&] { return RankRequests() == asked + 1; }));
  EXPECT_EQ(LastRankType(), 16);
  // Opened with the type as the ranking cache announces it.
  auto* w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName,
                                         {Value(EnumCenter::RankType::RT_SurvivalScore_ServerGroup)});
  ASSERT_TRUE(w);
  // The window accepts the enum value as well as the plain number and stores it as 16 in either
  // case.
  EXPECT_EQ(w->mRankType, 16);
  // None of the current season's zones opens for level 35, so the first is shown, as for any level
  // outside the zones.
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "1-30");
  ASSERT_GE(w->List()->Cells().size(), 2u);
  EXPECT_EQ(TextOf(w->List()->Cells()[0]->Find("name")), "Hero_S1");
  // The reward button: the table of the zone on screen.
  Press(W(w, "BtnRecive"));
  ASSERT_TRUE(PumpUntil([] { return YarvGame::UIManager::Instance()->IsWinOpen("SurTrainingRankRewardUI"); }));
  SurTrainingRankRewardUI* table = nullptr;
  for (auto* t : E().FindObjectsOfType<SurTrainingRankRewardUI>()) table = t;
  ASSERT_TRUE(table);
  // The table opens with the first level of the zone on screen, 1, and not with the player's level
  // of 35.
  EXPECT_EQ(table->mShowLevel, 1);
  EXPECT_EQ(TextOf(W(table, "bg/bg0/RankText")), "Lv.1-30");
  EXPECT_EQ(W(table, "Panel/Rank/Scroll View/Viewport/Grid")->ChildCount(), 3u);
  // The season switch: one request for the previous season, the window closed; its answer
  // holds two zones, and the player's level opens the second.
  Press(W(w, "BtnToHistoryRank"));
  // Checked without stepping a frame: the ranking closes within the button press, before the
  // answer for the other season can arrive.
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen("SurvivalTrainingRankUI"));
  ASSERT_TRUE(PumpUntil([] { return ClientSurvivalTrainingData::Instance()->SurvivalScore_ServerGroupPrevious.size() == 2; }));
  EXPECT_EQ(RankRequests(), asked + 2) << "one request per switch";
  EXPECT_EQ(LastRankType(), 17);
  // One event came from the request made at the top of the test and one from the switch, so the
  // button sends its request once.
  EXPECT_EQ(Heard(K::GetRankData).size(), heardBefore + 2);
  // A late survival reply of the login may have set the season's level meanwhile.
  ST()->EnterLevel = 35;
  w = Open<SurvivalTrainingRankUI>(SurvivalTrainingRankUI::kWindowName, {Value(17)});
  ASSERT_TRUE(w);
  // Level 35 lies in 31 to 60, the second of the two zones in the answer, so page 1 is opened.
  EXPECT_EQ(w->mRankIndexOfGroup, 1);
  EXPECT_EQ(TextOf(W(w, "ScrollRect/RankText")), "31-60");
  EXPECT_FALSE(Active(W(w, "SelfItem")));
}

}  // namespace
}  // namespace yarv
