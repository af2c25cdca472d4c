// The story chapter panel (focus, strip, texts, the download gate, the formation request, the
// mask's expiry), the giant challenge screen (life, ranking rows, attempts, escaped look,
// paced re-requests) and its damage panel (claim rows, reward cells, rank bands, claim answers)
// on the real window manager, dungeon and giant caches and bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/UpdateManager.h"
#include "core/RichTextEscape.h"
#include "engine/AssetPacker.h"
#include "engine/Controls.h"
#include "engine/PositionedScroll.h"
#include "engine/UI.h"
#include "frame/EventCenter.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "panels/modes/StoryChapterUI.h"
#include "panels/modes/SuperGiantChallengeUI.h"
#include "panels/modes/SuperGiantDamageUI.h"
#include "session/ClientPlayerData.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/lists/UIStoryChapter.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using YarvGame::UI::StoryChapterUI;
using YarvGame::UI::SuperGiantChallengeUI;

// Starts from an explicit array, so an empty vector gives an empty JSON array. ModeNode relies on
// this for a node without children, whose "children" entry is then still a list.
JsonValue ModeList(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
// A component of a type name alone. A caller that needs serialized fields adds them to the
// returned object, as StoryChapterBundle does for its strip.
JsonValue ModeComponent(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
// One node of a panel's object tree. The names become the segments of the paths that panels and
// tests pass to Find, so ModeNode("Des", {}, {ModeText("Time")}) is reached as "Des/Time".
// Renaming a node here breaks both the panel's lookup and the test's.
JsonValue ModeNode(const std::string& name, const std::vector<JsonValue>& components = {},
                   const std::vector<JsonValue>& children = {}) {
  JsonValue node = JsonValue::object();
  node["name"] = name;
  // The rectangle goes in ahead of the caller's components, so callers list just what makes the
  // node special, and a bare node such as "di" can still be laid out.
  std::vector<JsonValue> all{ModeComponent("engine.RectTransform")};
  all.insert(all.end(), components.begin(), components.end());
  node["components"] = ModeList(all);
  node["children"] = ModeList(children);
  return node;
}
JsonValue ModeText(const std::string& name) { return ModeNode(name, {ModeComponent("engine.Text")}); }
JsonValue ModeImage(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return ModeNode(name, {ModeComponent("engine.Image")}, children);
}
// Packs one panel as a bundle of its own. The bundle's name is the panel's in lower case,
// "StoryChapterUI" giving "ui/storychapterui", while the asset inside keeps the mixed-case name.
// The type string picks the panel script and is passed apart from the name, since some panels
// carry a namespace and SuperGiantDamageUI does not.
engine::PackedBundle ModeBundle(const std::string& name, const std::string& type, const std::vector<JsonValue>& children,
                                JsonValue fields = JsonValue::object()) {
  engine::PackedBundle b;
  std::string lower;
  // The cast to unsigned char matters: std::tolower is undefined for a negative char value other
  // than EOF.
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  b.name = "ui/" + lower;
  // Written over whatever the caller's fields hold. The reopening tests compare the panel's
  // pointer before and after Close, so they need an instance that outlives its closing.
  fields["needAlwaysInMemery"] = true;
  b.assets = {engine::PackedAsset::Template(name, PanelTemplate(name, fields, ModeList(children), type))};
  return b;
}

// The smallest tree the chapter panel can run on: the info texts, the start button, the lock note,
// and a viewport holding the scroll controller, the strip and the strip's cell template.
engine::PackedBundle StoryChapterBundle() {
  JsonValue cell = ModeNode("Cell", {ModeComponent("UIStoryChapterCell")},
                            {ModeNode("select"), ModeNode("done"), ModeNode("stagename", {}, {ModeText("text")})});
  // The cell is a pattern to copy and not a stage, so it starts hidden and does not show up beside
  // the copies.
  cell["active"] = false;
  JsonValue strip = ModeComponent("UIStoryChapterScrollView");
  strip["fields"] = JsonValue::object();
  strip["fields"]["cellTemplate"] = JsonValue::object();
  // An object reference written as a path from the panel's root. It has to follow the node names
  // used below (stagepanel, Viewport, Cell); if one of them changes, the strip loses its template.
  strip["fields"]["cellTemplate"]["object"] = "stagepanel/Viewport/Cell";
  strip["fields"]["cellInterval"] = 0.25;
  JsonValue viewport = ModeNode("Viewport", {ModeComponent("engine.ScrollPositionController"), strip}, {cell});
  JsonValue info = ModeNode("chapterinfo", {}, {ModeText("maintitle"), ModeText("subtitle"), ModeNode("introductions", {}, {ModeText("Text")})});
  JsonValue stage = ModeNode("stagepanel", {}, {ModeImage("startbut"), ModeNode("openvalue", {}, {ModeText("Text")}), viewport});
  return ModeBundle("StoryChapterUI", "YarvGame.UI.StoryChapterUI", {info, stage, ModeImage("closeBtn"), ModeImage("mask")});
}

// The popup's three texts sit under Panel/CardBg/textpanel, the prefix that the popup test puts
// before each name it reads.
engine::PackedBundle ChapterRewardBundle() {
  JsonValue text = ModeNode("textpanel", {}, {ModeText("name"), ModeText("subname"), ModeText("num")});
  JsonValue panel = ModeNode("Panel", {}, {ModeNode("CardBg", {}, {ModeImage("heroicon"), text}), ModeImage("CloseBut")});
  return ModeBundle("ChapterRewardShow", "YarvGame.UI.ChapterRewardShow", {panel});
}

// The whole giant screen: an Alive and an Escaped block, of which the tests expect one at a time
// to be active, and a right-hand side with ranking, recommended team, attempts and the challenge
// button.
engine::PackedBundle GiantScreenBundle() {
  std::vector<JsonValue> hurt;
  // The ranking rows are named "1" to "10" after the place they show, so a record of place 3 is
  // drawn in HurtList/3 wherever it stands in the reply.
  for (int n = 1; n <= 10; ++n)
    hurt.push_back(ModeNode(std::to_string(n), {}, {ModeText("name"), ModeNode("box", {}, {ModeText("Text")})}));
  // The player's own row is nested twice under the same name, which is why its texts are read as
  // HurtList/My/My/rank and HurtList/My/My/box/Text.
  hurt.push_back(ModeNode("My", {}, {ModeNode("My", {}, {ModeText("rank"), ModeNode("box", {}, {ModeText("Text")})})}));
  std::vector<JsonValue> team;
  for (int n = 1; n <= 4; ++n)
    team.push_back(ModeNode("heroItem" + std::to_string(n), {},
                            {ModeImage("qualityDi"), ModeImage("quality"), ModeImage("quality1", {ModeImage("type")}),
                             ModeImage("hero"), ModeNode("stars"), ModeImage("ssr")}));
  JsonValue buffs = ModeNode("Buff", {}, {ModeImage("Buff1", {ModeNode("di", {}, {ModeText("Name")})}),
                                          ModeImage("Buff2", {ModeNode("di", {}, {ModeText("Name")})})});
  JsonValue di = ModeNode("di", {}, {buffs, ModeNode("Weakness", {}, {ModeText("Text")}), ModeNode("HurtList", {}, hurt),
                                     ModeNode("Recommend", {}, {ModeNode("team", {}, team)}),
                                     ModeNode("Remain", {}, {ModeText("Times")}), ModeImage("Challenge")});
  JsonValue bar = ModeNode("ProccessBar", {}, {ModeImage("Item"), ModeText("Value")});
  JsonValue alive = ModeNode("Alive", {}, {ModeNode("Again", {}, {ModeNode("Des", {}, {ModeText("Time"), bar})})});
  JsonValue escaped = ModeNode("Escaped", {}, {ModeNode("Again", {}, {ModeNode("Des", {}, {ModeText("time")})})});
  JsonValue panel = ModeNode("Panel", {}, {alive, escaped, ModeNode("Right", {}, {ModeNode("bg", {}, {di})}),
                                           ModeImage("Reward", {ModeImage("RedDot")}), ModeImage("array"),
                                           ModeImage("VIPAddTimes"), ModeImage("Rank"), ModeImage("Rules"),
                                           ModeNode("Close", {}, {ModeImage("close")})});
  return ModeBundle("SuperGiantChallengeUI", "YarvGame.UI.SuperGiantChallengeUI", {ModeImage("bg"), panel});
}

// A reward cell shared by two lists under two names: "Item" inside a damage row and "Reward"
// inside a rank band. The tests read its Count text and whether its Debris mark is active.
JsonValue GiantRewardCell(const std::string& name) {
  return ModeNode(name, {}, {ModeImage("Icon"), ModeText("Count"), ModeImage("Quality"), ModeNode("Effect"),
                             ModeNode("Debris"), ModeNode("First")});
}

// Holds one "item" row for each of the two lists; the panel makes as many rows as its data has,
// three damage rows and five bands with the data of GiantDamageTest. The scroll nodes are spelled
// "ViewPoint" under Battle and "Viewport" under Rank, and the lookups depend on that difference.
engine::PackedBundle GiantDamageBundle() {
  JsonValue damageRow = ModeNode("item", {}, {ModeNode("Des", {}, {ModeText("Text")}), ModeImage("Btn", {ModeText("Text")}),
                                              ModeNode("MyRewardScroll", {}, {ModeNode("Grid", {}, {GiantRewardCell("Item")})})});
  JsonValue battle = ModeNode("Battle", {}, {ModeNode("MaxDanageDes", {}, {ModeText("Damage")}),
                                             ModeNode("Scroll View", {}, {ModeNode("ViewPoint", {}, {ModeNode("Grid", {}, {damageRow})})})});
  JsonValue rankRow = ModeNode("item", {}, {ModeNode("rewardGrid", {}, {GiantRewardCell("Reward")}), ModeText("Text"),
                                            ModeText("GoldText"), ModeImage("NO"), ModeText("NoText")});
  JsonValue rank = ModeNode("Rank", {}, {ModeNode("CurrentRank", {}, {ModeText("Text")}),
                                         ModeNode("RankingAwards", {}, {ModeText("GoldText"), ModeText("DiamondText")}),
                                         ModeNode("Scroll View", {}, {ModeNode("Viewport", {}, {ModeNode("Grid", {}, {rankRow})})})});
  JsonValue toggles = ModeNode("toggleGroup", {}, {ModeImage("toggleRank"), ModeImage("toggleBattle")});
  return ModeBundle("SuperGiantDamageUI", "SuperGiantDamageUI",
                    {ModeImage("closeBtn"), ModeImage("Button"), ModeNode("Panel", {}, {battle, toggles, rank})});
}

// Common ground of the panel tests that run without a peer. The panels are real, but their
// requests end in the recorders: a test reads them through Sent, fills the data caches by hand and
// plays the service's part by sending the answering event.
class ModePanelsTest : public BagPanelsTest {
 protected:
  // The order counts: the panels are handed to StartUI in one go, and the recorders register after
  // it, so whatever was sent on these keys during start-up is not in heard.
  void SetUp() override {
    BagPanelsTest::SetUp();
    std::vector<std::pair<std::string, engine::PackedBundle>> panels;
    panels.emplace_back("StoryChapterUI", StoryChapterBundle());
    panels.emplace_back("SuperGiantChallengeUI", GiantScreenBundle());
    panels.emplace_back("SuperGiantDamageUI", GiantDamageBundle());
    panels.emplace_back("ChapterRewardShow", ChapterRewardBundle());
    // No test here looks inside these three windows, so a probe bundle takes the place of a full
    // layout.
    for (const char* probe : {"FormationUI", "RankingUI", "ExplainUI"}) panels.emplace_back(probe, ProbeBundle(probe));
    // 25 is the player's level. The locked-stage test builds on it: with a level limit of 30 the
    // player starts five levels short.
    StartUI(25, std::move(panels));
    for (EEventKey key : {EEventKey::RequireDungeonsByID, EEventKey::RequireFroamation,
                          EEventKey::DownloadStepResourceInMainCity, EEventKey::CS_GetSuperGiantInfo,
                          EEventKey::CS_GetSuperGiantRank, EEventKey::CS_StartSuperGiant,
                          EEventKey::CS_GetSuperGiantReward}) {
      // The values are copied into a vector of their own. Values is a view over the sender's
      // array, which in Send ends with the call, so keeping the view would leave heard pointing at
      // dead memory.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // The handler object is kept together with its key because UnRegister has to be given the
      // same handler that was registered.
      mRecorders.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The recorders capture this fixture, so they must leave the bus before the fixture dies and
    // before the base class takes the engine down. The check keeps the clean-up from touching a
    // bus that does not exist, for instance when SetUp stopped early.
    if (EventCenter::Inited())
      for (auto& [key, h] : mRecorders) EventCenter::Instance()->UnRegister(key, h);
    BagPanelsTest::TearDown();
  }
  // One inner list per sending, in the order sent, with the values as text. The chapter panel's
  // opening gives {{"1", "8"}}. An event without values still adds an empty list, so size() counts
  // sendings either way.
  std::vector<std::vector<std::string>> Sent(EEventKey key) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& [k, values] : heard)
      if (k == key) {
        std::vector<std::string> texts;
        for (const auto& v : values) texts.push_back(ToText(v));
        out.push_back(texts);
      }
    return out;
  }
  static const std::vector<std::string>& Notices() { return YarvGame::UI::Message::Instance()->Notices(); }
  // Takes the values by copy so that the array behind the view lives until SendNotify returns.
  // Handlers run within the call, which is why tests check the panel on the very next line.
  static void Send(EEventKey key, std::vector<Value> values = {}) {
    EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
  }
  // Looks for a fragment instead of the full message, so the wording around it may change without
  // breaking a test.
  bool LoggedError(const std::string& part) {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  // Never cleared during a test, so the counts add up: after a second opening a test expects two
  // requests in total, not one. Compare with an earlier count when only the new ones matter.
  std::vector<std::pair<EEventKey, std::vector<Value>>> heard;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> mRecorders;
};

// --- story chapter ---

class StoryChapterUITest : public ModePanelsTest {
 protected:
  // The order is can, then passed, and the tests fill it by position: {true, false} is a stage
  // open but not yet won, {false, false} a locked one.
  struct StageFlags {
    bool can;
    bool passed;
  };
  // Stages 1101001... with dungeons rows (every third without "|" in its name).
  static void Chapter(const std::vector<StageFlags>& flags, int32_t levelLimit = 0, const std::string& pre = {}) {
    // Builds both halves of what the panel reads: the cached stage states, and the table rows with
    // names, limits and prerequisites. The ids run on from 1101001, so index 2 is 1101003.
    auto list = std::make_shared<ClientDungeonData::MetaDataList>();
    for (size_t i = 0; i < flags.size(); ++i) {
      auto d = std::make_shared<Dungeon::MetaData>();
      d->ID = 1101001 + static_cast<int32_t>(i);
      d->CanChallenge = flags[i].can;
      d->IsPassed = flags[i].passed;
      list->push_back(d);
      auto row = std::make_shared<DataBase::dungeons_LocalDataTable>();
      row->ID = d->ID;
      row->Type = StoryChapterUI::kStoryType;
      // Index 0 gives "Title 1|Sub", which the panel splits at the bar into title and subtitle.
      // Index 2 is the one name without a bar; the panel then shows "Plain" as the title and
      // "-null-" below it.
      row->Name = i == 2 ? "Plain" : "Title " + std::to_string(i + 1) + "|Sub";
      row->Description = "About " + std::to_string(i + 1);
      // The same limit and prerequisites go to all rows of the chapter, so whichever stage a test
      // selects shows the same lock reason.
      row->LevelLimitation = levelLimit;
      row->PreDungeonIDs = pre;
      (*DataBase::dungeons::Instance()->m_cachedDataTable)[row->ID] = row;
    }
    // This swaps the cache but tells nobody. The panel takes the new list when OnDungeonsByIDGot
    // is sent, so tests send that event after each call while the panel is open.
    ClientDungeonData::Instance()->CurDungeons = list;
  }
  // Null both when the panel did not open and when it is of another class, so callers assert on
  // the result before using it.
  StoryChapterUI* OpenStory() { return dynamic_cast<StoryChapterUI*>(Open("StoryChapterUI")); }
  static std::string TextAt(StoryChapterUI* p, const char* path) { return TextOf(p->GetTransform()->Find(path)); }
};

// Pins the two numbers that belong together: the focused index, and the strip's length, which is
// the smaller of focus + 4 and the number of stages. The same open panel is fed all four lists in
// turn, so a focus left over from the case before would show as a failure.
TEST_F(StoryChapterUITest, TheStripFocusesTheStageToPlayAndHoldsAtMostThreeAfterIt) {
  StoryChapterUI* panel = OpenStory();
  ASSERT_TRUE(panel);
  const StageFlags done{true, true}, next{true, false}, locked{false, false}, closed{false, true};
  struct Case {
    const char* what;
    std::vector<StageFlags> stages;
    int32_t focus;
    size_t cells;
  };
  // Worked through: in the first case index 4 is open and unpassed, so the strip holds 0 to 4 and
  // three more, 8 of 10. In the second nothing is left to play and the last index, 4, is taken. In
  // the third, index 2 wins although index 3 is playable, and 2 + 4 = 6 is cut to the 5 stages
  // there are. In the last, 0 + 4 is cut to 3.
  const std::vector<Case> cases = {
      {"rule 2", {done, done, done, done, next, locked, locked, locked, locked, locked}, 4, 8},
      {"no rule: the last", {done, done, done, done, done}, 4, 5},
      {"rule 1 before rule 2", {closed, closed, closed, next, locked}, 2, 5},
      {"a short chapter", {next, locked, locked}, 0, 3},
  };
  for (const Case& c : cases) {
    Chapter(c.stages);
    // The event carries the group and the dungeon type, the same pair 1 and 8 that the panel asks
    // for when it opens.
    Send(EEventKey::OnDungeonsByIDGot, {Value(1), Value(8)});
    EXPECT_EQ(panel->FindLastCanPlayStage(), c.focus) << c.what;
    EXPECT_EQ(panel->stageindex, c.focus) << c.what << ": the strip selects the focus at once";
    ASSERT_TRUE(panel->ScrollView());
    EXPECT_EQ(panel->ScrollView()->ItemsSource().size(), c.cells) << c.what;
  }
}

// The mask blocks the panel from the request until the list comes, and a time limit removes it if
// none does. Both ways out are tested, along with a list that arrives after closing.
TEST_F(StoryChapterUITest, OpeningRequestsTheListBehindAMaskThatExpiresWithoutIt) {
  StoryChapterUI* panel = OpenStory();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Sent(EEventKey::RequireDungeonsByID), (std::vector<std::vector<std::string>>{{"1", "8"}}));
  EXPECT_TRUE(panel->MaskShown());
  // 100 steps of 0.02 s make 2 s, and the 60 below bring it to 3.2 s, so the limit has to fall
  // between the two. A change of the panel's waiting time beyond that range needs new step counts
  // here.
  for (int i = 0; i < 100; ++i) E().Step(0.02f);
  EXPECT_TRUE(panel->MaskShown()) << "2 s: still waiting";
  for (int i = 0; i < 60; ++i) E().Step(0.02f);
  EXPECT_FALSE(panel->MaskShown());
  EXPECT_TRUE(LoggedError("no stage list arrived"));

  // A list that arrives takes the mask down at once; a closed panel hears no list.
  ui->Close("StoryChapterUI");
  // The same instance comes back, so this also proves that an expired wait leaves nothing behind:
  // the request goes out again and the mask can be taken down again.
  ASSERT_EQ(OpenStory(), panel);
  EXPECT_EQ(Sent(EEventKey::RequireDungeonsByID).size(), 2u);
  Chapter({{true, false}});
  Send(EEventKey::OnDungeonsByIDGot, {Value(1), Value(8)});
  EXPECT_FALSE(panel->MaskShown());
  ui->Close("StoryChapterUI");
  Chapter({{true, true}, {true, false}});
  Send(EEventKey::OnDungeonsByIDGot, {Value(1), Value(8)});
  // The cache now holds two stages, but the panel still has the one it took while open, which
  // shows that it stopped listening on closing.
  EXPECT_EQ(panel->curDungeons.size(), 1u);
}

TEST_F(StoryChapterUITest, SelectionShowsTitlesAndTheLockNote) {
  StoryChapterUI* panel = OpenStory();
  ASSERT_TRUE(panel);
  // The second stage is open and unpassed, so the focus lands on index 1 and the texts below are
  // those of row 1101002.
  Chapter({{true, true}, {true, false}, {false, false}}, 0, "1002008;1101002");
  Send(EEventKey::OnDungeonsByIDGot, {Value(1), Value(8)});
  EXPECT_EQ(TextAt(panel, "chapterinfo/maintitle"), "Title 2");
  EXPECT_EQ(TextAt(panel, "chapterinfo/subtitle"), "-Sub-");
  EXPECT_EQ(TextAt(panel, "chapterinfo/introductions/Text"), "About 2");
  EXPECT_TRUE(Active(panel->GetTransform()->Find("stagepanel/startbut")));
  EXPECT_FALSE(Active(panel->GetTransform()->Find("stagepanel/openvalue")));

  // Selects the locked stage directly. The start button and the lock note swap places: one of them
  // is active, the other hidden.
  panel->OnSelect(2);
  EXPECT_EQ(TextAt(panel, "chapterinfo/maintitle"), "Plain");
  EXPECT_EQ(TextAt(panel, "chapterinfo/subtitle"), "-null-");
  EXPECT_FALSE(Active(panel->GetTransform()->Find("stagepanel/startbut")));
  EXPECT_TRUE(Active(panel->GetTransform()->Find("stagepanel/openvalue")));
  EXPECT_EQ(TextAt(panel, "stagepanel/openvalue/Text"), "Need complete Normal Chapter 2 - 8 and Story Chapter  Stage 2");
  // The note stands over the selected cell: its rectangle takes the cell's anchored x, and its
  // transform goes there with it.
  engine::Transform* note = panel->GetTransform()->Find("stagepanel/openvalue");
  // Set by the selection above. Without a current cell there is nothing to align the note with,
  // and the reads below would go through a null pointer.
  ASSERT_TRUE(panel->curcellrectTransform);
  const auto* cellRect = engine::RectTransform::Of(panel->curcellrectTransform->Object());
  const auto* noteRect = engine::RectTransform::Of(note->Object());
  // Guards the comparison that follows: if the cell stood at x = 0, a note that never moved would
  // pass as well.
  ASSERT_NE(cellRect->anchoredPosition3D.x, 0.0f) << "a cell off the strip's origin";
  EXPECT_FLOAT_EQ(noteRect->anchoredPosition3D.x, cellRect->anchoredPosition3D.x);
  EXPECT_FLOAT_EQ(note->LocalPosition().x, noteRect->LocalPositionFromRect().x);
  EXPECT_FLOAT_EQ(note->LocalPosition().y, noteRect->LocalPositionFromRect().y);

  struct Case {
    const char* pre;
    const char* text;
  };
  // Each id becomes one phrase and the phrases are joined by " and ". 2105003 reads as elite
  // chapter 5, stage 3. The expected texts also fix the case of a story id outside the three
  // loaded stages: 1101009 comes first and has an empty number, while 1109999 shows the 5 of the
  // id before it. An id too short to take apart is shown unchanged and logged.
  for (const Case c : {Case{"", ""}, Case{"2105003", "Elite Chapter 5 - 3"},
                       Case{"1101009;1101003", "Story Chapter  Stage  and Story Chapter  Stage 3"},
                       Case{"1003005;1109999", "Normal Chapter 3 - 5 and Story Chapter  Stage 5"}, Case{"123", "123"}}) {
    auto row = DataBase::dungeons::Instance()->GetData(1101003);
    row->PreDungeonIDs = c.pre;
    EXPECT_EQ(panel->SetOpenvalueText(row), c.text) << c.pre;
  }
  EXPECT_TRUE(LoggedError("prerequisite '123'"));
}

// The start button has three outcomes in a fixed order: a locked stage gives a toast, a gated
// stage whose resources were not yet requested starts the download, and otherwise the formation is
// requested. The test walks through the last two on one stage, then through the first.
TEST_F(StoryChapterUITest, StartAsksForTheDownloadOnceThenOpensTheFormationAndLockedStagesToast) {
  StoryChapterUI* panel = OpenStory();
  ASSERT_TRUE(panel);
  // The first press takes the download branch only while this version is 0. Had another test left
  // it raised, the press would go straight to the formation, so the precondition is checked first.
  ASSERT_EQ(UpdateManager::Instance()->GetStepResourceVersion(), 0);
  Chapter({{true, true}, {true, true}, {true, false}, {false, false}}, 30);
  Send(EEventKey::OnDungeonsByIDGot, {Value(1), Value(8)});
  ASSERT_EQ(panel->stageindex, 2);  // 1101003: the first stage of the gate
  engine::Transform* start = panel->GetTransform()->Find("stagepanel/startbut");
  UIComponents::SimulationClick(start);
  EXPECT_EQ(Sent(EEventKey::DownloadStepResourceInMainCity), (std::vector<std::vector<std::string>>{{"1"}}));
  // The version rises with the request itself, not when a download ends. That is what lets the
  // second press through here, where nothing is ever downloaded.
  EXPECT_EQ(UpdateManager::Instance()->GetStepResourceVersion(), 1);
  EXPECT_TRUE(Sent(EEventKey::RequireFroamation).empty());
  UIComponents::SimulationClick(start);
  EXPECT_EQ(Sent(EEventKey::RequireFroamation), (std::vector<std::vector<std::string>>{{"1101003", "story"}}));
  EXPECT_EQ(Sent(EEventKey::DownloadStepResourceInMainCity).size(), 1u);
  EXPECT_TRUE(Notices().empty());

  // A locked stage: its button is hidden, a forced press toasts and sends nothing.
  panel->OnSelect(3);
  EXPECT_FALSE(Active(start));
  // The simulated click reaches the handler although the button is hidden, so this exercises the
  // handler's own check and not just the button's visibility.
  UIComponents::SimulationClick(start);
  // An assertion, because back() on an empty vector is undefined.
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), UIComponents::GetDescription(97) + "30") << "level 25 below 30";
  // Lifts the player to the limit exactly. 30 against 30 counts as enough, so the level toast no
  // longer applies and the general one for a locked stage takes its place.
  ClientPlayerData::Instance()->PlayerData()->Level = 30;
  UIComponents::SimulationClick(start);
  EXPECT_EQ(Notices().back(), UIComponents::GetDescription(430));
  EXPECT_EQ(Sent(EEventKey::RequireFroamation).size(), 1u);
}

// A card's name is split at "-" into name and second name. The second half shows the same open
// popup a card without a second part, whose text object must then be hidden and not keep "The
// Swift".
TEST_F(StoryChapterUITest, TheChapterRewardPopupShowsTheHerosNamesAndTheNumber) {
  CardRow(1001, 3);
  DataBase::cards::Instance()->GetData(1001)->Name = "Blade-The Swift";
  CardRow(1003, 2);
  DataBase::cards::Instance()->GetData(1003)->Name = "Wall";
  // The popup reads the card id from the second value and the number from the third, both as text;
  // the first is left empty.
  UIBase* popup = Open("ChapterRewardShow", {Value(), Value(std::string("1001")), Value(std::string("3"))});
  ASSERT_TRUE(dynamic_cast<YarvGame::UI::ChapterRewardShow*>(popup));
  const auto at = [popup](const char* path) { return popup->GetTransform()->Find(std::string("Panel/CardBg/textpanel/") + path); };
  EXPECT_EQ(TextOf(at("name")), "Blade");
  EXPECT_EQ(TextOf(at("subname")), "The Swift");
  EXPECT_EQ(TextOf(at("num")), "3");
  // Called on the open popup with numbers instead of text, the path that redraws without opening
  // again.
  dynamic_cast<YarvGame::UI::ChapterRewardShow*>(popup)->SetShowInfo(1003, 7);
  EXPECT_EQ(TextOf(at("name")), "Wall");
  EXPECT_FALSE(Active(at("subname"))) << "one piece: no second name";
  EXPECT_EQ(TextOf(at("num")), "7");
  UIComponents::SimulationClick(popup->GetTransform()->Find("Panel/CloseBut"));
  EXPECT_FALSE(ui->IsWinOpen("ChapterRewardShow"));
}

// --- giant challenge screen ---

class GiantPanelsTest : public ModePanelsTest {
 protected:
  // Puts a fresh info into the cache and returns that same object, so a test can change a field
  // after the call. The panel draws the change at its opening or at the next info event. State 1
  // shows the Alive block and 2 the Escaped one; 500 of 1000 on the current bar reads as 50.00%,
  // and a rank of -1 as "Out of Rank".
  static std::shared_ptr<SuperGiantChallenge::GiantInfo> Giant(int32_t state = 1, int32_t remain = 600) {
    auto info = std::make_shared<SuperGiantChallenge::GiantInfo>();
    info->State = state;
    info->BossId = 1;
    info->TotalHPNum = 3;
    info->PerTotalHp = 1000;
    info->HpNum = 1;
    info->Hp = 500;
    info->CurTimes = 0;
    info->MaxTimes = 5;
    info->RankPos = -1;
    info->RemainSecend = remain;
    ClientSuperGiantChallengeData::Instance()->GiantInfo = info;
    return info;
  }
  // The damage is tied to the place, place 3 having 300, so a row that mixed the name of one
  // record with the damage of another would be caught. The records keep the order given, which
  // lets a test hand them over unsorted.
  static void Ranks(const std::vector<std::pair<int32_t, std::string>>& records) {
    auto rank = std::make_shared<SuperGiantChallenge::GetGiantRank>();
    for (const auto& [place, name] : records) {
      gorun::protobuf::BrennorGorunRank r;
      r.set_rank(place);
      r.set_name(name);
      r.set_damage(place * 100);
      rank->Ranks.push_back(r);
    }
    ClientSuperGiantChallengeData::Instance()->GetGiantRank = rank;
  }
  SuperGiantChallengeUI* OpenGiant() { return dynamic_cast<SuperGiantChallengeUI*>(Open("SuperGiantChallengeUI")); }
  // Takes a path below the right-hand block, where the ranking and the attempts are, and gives the
  // text there.
  static std::string Right(SuperGiantChallengeUI* p, const std::string& path) {
    return TextOf(p->GetTransform()->Find("Panel/Right/bg/di/" + path));
  }
};

TEST_F(GiantPanelsTest, LifeTextHasTwoDecimalsAndNoBarsReadZero) {
  EXPECT_EQ(SuperGiantChallengeUI::LifeText(500, 1, 3, 1000), "50.00");
  EXPECT_EQ(SuperGiantChallengeUI::LifeText(1000, 2, 3, 1000), "100.00");
  EXPECT_EQ(SuperGiantChallengeUI::LifeText(500, 1, 0, 1000), "0.00");
  EXPECT_EQ(SuperGiantChallengeUI::LifeText(500, 0, 3, 0), "0.00");
}

// The first opening shows what is cached and sends nothing; opening the kept instance again
// requests info and ranking once each. In between the rows are checked against records given out
// of order.
TEST_F(GiantPanelsTest, TheFirstOpeningDrawsTheCacheAndRowsTakeNameAndDamageFromOneRecord) {
  Giant();
  // Out of rank order, and a name of mark-up.
  Ranks({{3, "Third"}, {1, "ABCDEFGHIJ"}, {2, "<b>Nine"}});
  SuperGiantChallengeUI* panel = OpenGiant();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Sent(EEventKey::CS_GetSuperGiantInfo).empty()) << "the first opening requests nothing";
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("Panel/Alive/Again/Des/ProccessBar/Value")), "50.00%");
  EXPECT_TRUE(Active(panel->GetTransform()->Find("Panel/Alive")));
  EXPECT_FALSE(Active(panel->GetTransform()->Find("Panel/Escaped")));
  // Ten characters are cut to eight plus "...", while the nine-character name further down stays
  // whole.
  EXPECT_EQ(Right(panel, "HurtList/1/name"), "ABCDEFGH...");
  EXPECT_EQ(Right(panel, "HurtList/1/box/Text"), "100");
  // Player names are text from outside, so mark-up in them is escaped and shown literally. At
  // seven characters this name is too short to be cut.
  EXPECT_EQ(Right(panel, "HurtList/2/name"), EscapeRichText("<b>Nine"));
  EXPECT_EQ(Right(panel, "HurtList/2/box/Text"), "200");
  EXPECT_EQ(Right(panel, "HurtList/3/name"), "Third");
  EXPECT_EQ(Right(panel, "HurtList/3/box/Text"), "300");
  // Places without a record are filled in, not left with the layout's texts: "No one" as the name
  // and an empty damage.
  for (int n = 4; n <= 10; ++n) {
    EXPECT_EQ(Right(panel, "HurtList/" + std::to_string(n) + "/name"), "No one") << n;
    EXPECT_EQ(Right(panel, "HurtList/" + std::to_string(n) + "/box/Text"), "") << n;
  }
  EXPECT_EQ(Right(panel, "HurtList/My/My/rank"), "Out of Rank");
  EXPECT_EQ(Right(panel, "HurtList/My/My/box/Text"), "");
  EXPECT_EQ(SuperGiantChallengeUI::RankName("123456789"), "123456789");

  // A kept instance opened again asks for both.
  ui->Close("SuperGiantChallengeUI");
  ASSERT_EQ(OpenGiant(), panel);
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 1u);
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantRank).size(), 1u);
}

// The first number in "0/5" is the attempts left, not those used: at 0 the button refuses, and a
// purchase raises it.
TEST_F(GiantPanelsTest, AttemptsPurchasesAndTheChallengeButton) {
  auto info = Giant();
  Ranks({});
  SuperGiantChallengeUI* panel = OpenGiant();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Right(panel, "Remain/Times"), "0/5");
  // The first value is the commodity and the second the amount bought. 12 is not the attempts'
  // commodity, so nothing moves; the same event with 13 adds its 2 and gives "2/5".
  Send(EEventKey::OnBuyCommoditiesSuccess, {Value(std::string("12")), Value(std::string("2"))});
  EXPECT_EQ(Right(panel, "Remain/Times"), "0/5");
  engine::Transform* challenge = panel->GetTransform()->Find("Panel/Right/bg/di/Challenge");
  UIComponents::SimulationClick(challenge);
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), UIComponents::GetDescription(328));
  EXPECT_TRUE(Sent(EEventKey::CS_StartSuperGiant).empty());
  Send(EEventKey::OnBuyCommoditiesSuccess, {Value(std::string("13")), Value(std::string("2"))});
  EXPECT_EQ(Right(panel, "Remain/Times"), "2/5");
  UIComponents::SimulationClick(challenge);
  EXPECT_EQ(Sent(EEventKey::CS_StartSuperGiant).size(), 1u);

  // Escaped: the other block, and the button does nothing.
  Giant(2)->CurTimes = 3;
  // The new info has 3 attempts, so the refusal below can come from the escaped state alone and
  // not from a lack of attempts.
  Send(EEventKey::SC_GetSuperGiantInfoFinish);
  EXPECT_TRUE(Active(panel->GetTransform()->Find("Panel/Escaped")));
  EXPECT_FALSE(Active(panel->GetTransform()->Find("Panel/Alive")));
  EXPECT_FALSE(challenge->Object()->GetComponent<ClickListener>()->Enabled()) << "greyed without clicks";
  // Counted beforehand because the earlier refusal already left a toast; the press must add
  // neither a toast nor a request.
  const size_t toasts = Notices().size();
  UIComponents::SimulationClick(challenge);
  EXPECT_EQ(Sent(EEventKey::CS_StartSuperGiant).size(), 1u);
  EXPECT_EQ(Notices().size(), toasts);
}

// Guards against a flood of requests. A giant with 0 s left would end its countdown again on each
// reply, so the panel waits longer after each such reply and keeps at most one pair of requests,
// info and ranking, under way.
TEST_F(GiantPanelsTest, CountdownEndsRequestOnePairAtATimeAndBackOffWhileNoTimeIsLeft) {
  Giant(1, 0);
  Ranks({});
  SuperGiantChallengeUI* panel = OpenGiant();
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->BackOff(), SuperGiantChallengeUI::kBackOffFirst);
  Send(EEventKey::OnTimeCountDownEnd);
  EXPECT_TRUE(Sent(EEventKey::CS_GetSuperGiantInfo).empty()) << "backing off";
  // 110 steps of 0.02 s are 2.2 s, enough for the first waiting time to run out. The countdown end
  // that was held back then becomes one pair of requests.
  for (int i = 0; i < 110; ++i) E().Step(0.02f);
  ASSERT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 1u);
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantRank).size(), 1u);
  EXPECT_TRUE(panel->RequestsInFlight());
  Send(EEventKey::OnTimeCountDownEnd);
  Send(EEventKey::OnTimeCountDownEnd);
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 1u) << "one pair in flight";
  Send(EEventKey::SC_GetSuperGiantInfoFinish);
  // The pair counts as done once both answers are in. The cached info still has 0 s left, so the
  // waiting time doubles instead of going back to its start.
  Send(EEventKey::SC_GetSuperGiantRank);
  EXPECT_FALSE(panel->RequestsInFlight());
  EXPECT_FLOAT_EQ(panel->BackOff(), 2 * SuperGiantChallengeUI::kBackOffFirst);

  // Time left again: the next countdown end asks at once.
  Giant(1, 600);
  Send(EEventKey::SC_GetSuperGiantInfoFinish);
  // An info with time left, 600 s here, clears the waiting time altogether, so the countdown end
  // after it is sent without delay and the total becomes 2.
  EXPECT_FLOAT_EQ(panel->BackOff(), 0);
  Send(EEventKey::OnTimeCountDownEnd);
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 2u);
}

// --- giant damage panel ---

class GiantDamageTest : public GiantPanelsTest {
 protected:
  static std::shared_ptr<DataBase::RewardRecord> Entry(int32_t type, int32_t value) {
    auto r = std::make_shared<DataBase::RewardRecord>();
    r->type = type;
    r->value = value;
    return r;
  }
  // Three damage rows with thresholds 1000, 2000 and 3000, and five rank bands. The values are
  // chosen for the edge cases: row 2 has a first amount of 1, which is shown without a number, and
  // id 70001 gets the Debris mark for its leading 7.
  static void Rows(SuperGiantChallenge::GiantInfo& info) {
    for (int32_t k = 1; k <= 3; ++k) {
      auto row = std::make_shared<DataBase::single_LocalDataTable>();
      row->Sequence = k;
      row->Damage = k * 1000;
      row->Rewards = {Entry(1, k == 2 ? 1 : 2), Entry(70001, 5)};
      info.SingleData[k] = row;
    }
    int32_t key = 1;
    // Each place is the last one of its band, and a band starts right after the one before it: 10
    // after 3 reads "4-10", and 50 after 10 reads "11-50".
    for (int32_t place : {1, 2, 3, 10, 50}) {
      auto band = std::make_shared<DataBase::rankone_LocalDataTable>();
      band->ID = key;
      band->Place = place;
      band->Rewards = {Entry(0, 1000 + place)};
      // The one band with more than one entry. Its first entry is the amount in GoldText and the
      // other two become reward cells; the remaining bands have an amount and no cells.
      if (place == 10) band->Rewards = {Entry(0, 1010), Entry(1, 3), Entry(2, 4)};
      info.RankoneData[key++] = band;
    }
  }
  SuperGiantDamageUI* OpenDamage() { return dynamic_cast<SuperGiantDamageUI*>(Open("SuperGiantDamageUI")); }
  static engine::Transform* Btn(SuperGiantDamageUI* p, size_t i) { return p->ItemList().at(i)->Find("Btn"); }
  // An object without a listener counts as not clickable, so a true result proves that the
  // listener is both there and enabled.
  static bool ClickEnabled(engine::Transform* t) {
    auto* l = t->Object()->GetComponent<ClickListener>();
    return l && l->Enabled();
  }
};

TEST_F(GiantDamageTest, DamageRowsShowClaimedBitsThresholdsAndRewardCells) {
  auto info = Giant();
  Rows(*info);
  // A bit set with the lowest bit for the first row: 5 is binary 101, so rows 1 and 3 are claimed
  // and row 2 is not. Row 3 shows as claimed although the total of 2000 is below its 3000, so the
  // bit goes before the threshold.
  info->DamageReward = 5;
  info->TotleDamage = 2000;
  SuperGiantDamageUI* panel = OpenDamage();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->ItemList().size(), 3u);
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("Panel/Battle/MaxDanageDes/Damage")), "2000");
  const std::vector<std::string> labels = {"Claimed", "Claim", "Claimed"};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(TextOf(Btn(panel, i)->Find("Text")), labels[i]) << i;
  EXPECT_FALSE(ClickEnabled(Btn(panel, 0)));
  EXPECT_TRUE(ClickEnabled(Btn(panel, 1))) << "a total equal to the threshold is reached";
  EXPECT_FALSE(ClickEnabled(Btn(panel, 2)));
  engine::Transform* cells = panel->ItemList()[1]->Find("MyRewardScroll/Grid");
  ASSERT_EQ(cells->ChildCount(), 2u);
  EXPECT_EQ(TextOf(cells->Child(0)->Find("Count")), "") << "amount 1";
  EXPECT_FALSE(Active(cells->Child(0)->Find("Debris")));
  EXPECT_EQ(TextOf(cells->Child(1)->Find("Count")), "5");
  EXPECT_TRUE(Active(cells->Child(1)->Find("Debris"))) << "an id beginning with 7";
  EXPECT_EQ(TextOf(panel->ItemList()[0]->Find("MyRewardScroll/Grid")->Child(0)->Find("Count")), "2");

  // The row at index 1 sends its sequence number, 2, and not its index.
  UIComponents::SimulationClick(Btn(panel, 1));
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantReward), (std::vector<std::vector<std::string>>{{"2"}}));
}

// The rank page is built from the same info as the damage page and shown by its toggle, which
// hides the Battle page in turn.
TEST_F(GiantDamageTest, RankBandsShowMedalsRangesAndTheFirstRewardAsAmount) {
  auto info = Giant();
  Rows(*info);
  // 0 is printed as it is, unlike the -1 that the challenge screen shows as "Out of Rank". No band
  // covers place 0, so the gold award reads "0".
  info->RankPos = 0;
  SuperGiantDamageUI* panel = OpenDamage();
  ASSERT_TRUE(panel);
  UIComponents::SimulationClick(panel->GetTransform()->Find("Panel/toggleGroup/toggleRank"));
  EXPECT_TRUE(Active(panel->GetTransform()->Find("Panel/Rank")));
  EXPECT_FALSE(Active(panel->GetTransform()->Find("Panel/Battle")));
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("Panel/Rank/CurrentRank/Text")), "0");
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("Panel/Rank/RankingAwards/GoldText")), "0");
  engine::Transform* grid = panel->GetTransform()->Find("Panel/Rank/Scroll View/Viewport/Grid");
  ASSERT_EQ(grid->ChildCount(), 5u);
  // The first three bands show a medal image in place of the range text, and the later ones the
  // other way round.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Active(grid->Child(i)->Find("NO"))) << i;
    EXPECT_FALSE(Active(grid->Child(i)->Find("NoText"))) << i;
  }
  EXPECT_EQ(TextOf(grid->Child(3)->Find("NoText")), "4-10");
  EXPECT_EQ(TextOf(grid->Child(4)->Find("NoText")), "11-50");
  EXPECT_FALSE(Active(grid->Child(4)->Find("NO")));
  EXPECT_EQ(TextOf(grid->Child(0)->Find("GoldText")), "1001");
  EXPECT_FALSE(Active(grid->Child(0)->Find("rewardGrid/Reward"))) << "one entry: no cells";
  size_t shownCells = 0;
  engine::Transform* tenth = grid->Child(3)->Find("rewardGrid");
  // Counts the active cells and not the children, because cells that are not needed may stay in
  // the grid hidden.
  for (size_t k = 0; k < tenth->ChildCount(); ++k) shownCells += Active(tenth->Child(k)) ? 1 : 0;
  EXPECT_EQ(shownCells, 2u);
  EXPECT_EQ(TextOf(grid->Child(3)->Find("GoldText")), "1010");
}

// The value in the answer decides which row turns to "Claimed"; the row pressed last plays no
// part. The total of 5000 is above all thresholds, so each row starts out claimable.
TEST_F(GiantDamageTest, ClaimAnswersGreyTheRowTheirValueNamesAndOddValuesChangeNothing) {
  auto info = Giant();
  Rows(*info);
  info->TotleDamage = 5000;
  SuperGiantDamageUI* panel = OpenDamage();
  ASSERT_TRUE(panel);
  // Does the service's work: it stores the claim in the cache first and then sends the event,
  // because the event carries just the error code and the panel reads the value from the cache.
  auto answer = [](int32_t value) {
    auto claim = std::make_shared<SuperGiantChallenge::GetGiantReward>();
    claim->Value = value;
    gorun::protobuf::RewardInfo r;
    r.set_type(1);
    r.set_value(100);
    claim->Rewards.push_back(r);
    ClientSuperGiantChallengeData::Instance()->GetGiantReward = claim;
    Send(EEventKey::SC_GetSuperGiantReward, {Value(static_cast<SysError>(0))});
  };
  // Answered out of order, 3 before 1, with row 2 left between them, so that a row picked by
  // arrival would show up in the labels.
  answer(3);
  answer(1);
  EXPECT_EQ(TextOf(Btn(panel, 0)->Find("Text")), "Claimed");
  EXPECT_EQ(TextOf(Btn(panel, 1)->Find("Text")), "Claim");
  EXPECT_EQ(TextOf(Btn(panel, 2)->Find("Text")), "Claimed");
  // Each accepted claim asks for the info again, so two answers make two requests.
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 2u);
  // Just below and just above the valid range of 1 to 3. Both are logged, and neither changes a
  // row nor asks for the info again, so the count stays at 2.
  for (int32_t odd : {0, 4}) {
    answer(odd);
    EXPECT_TRUE(LoggedError("names reward " + std::to_string(odd))) << odd;
  }
  EXPECT_EQ(TextOf(Btn(panel, 1)->Find("Text")), "Claim");
  EXPECT_EQ(Sent(EEventKey::CS_GetSuperGiantInfo).size(), 2u);
  // A refusal keeps the row live.
  Send(EEventKey::SC_GetSuperGiantReward, {Value(static_cast<SysError>(1))});
  // Error code 1 came while the cache still held the last claim, so this also shows that the panel
  // checks the code before it acts on the cached value.
  EXPECT_TRUE(ClickEnabled(Btn(panel, 1)));
}

// --- across the seam: the real giant service and client, replies pushed by the peer ---

class GiantSeamTest : public DungeonTest {
 protected:
  // Both panels and the two settings tables get scripts that return an empty table, enough for
  // loading them without any script behaviour.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"ui_SuperGiantChallengeUI", "return {}"}, {"ui_SuperGiantDamageUI", "return {}"},
            {"luasettings_brennorgorun", "return {}"}, {"luasettings_buffer", "return {}"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {GiantScreenBundle(), GiantDamageBundle()}; }
  // Opening is asynchronous: the callback fills the local pointer while PumpUntil runs the frames.
  // The check is an EXPECT because gtest's ASSERT macros return without a value and cannot be used
  // in a function that returns one. On failure the result is null, which the callers catch after
  // their cast.
  UIBase* OpenPanel(const std::string& name) {
    UIBase* got = nullptr;
    YarvGame::UIManager::Instance()->GetAsync(name, [&](UIBase* p) { got = p; }, true, false, {});
    EXPECT_TRUE(PumpUntil([&] { return got != nullptr; }));
    return got;
  }
  static std::string TextAt(UIBase* p, const std::string& path) { return LabelOf(p->GetTransform()->Find(path)); }
  static std::string LabelOf(engine::Transform* t) {
    auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("(no text)");
  }
};

// Follows the data all the way: peer message, service, cache, panel, then a press back out to the
// peer and its answer in again. The tests above replace the service by hand-sent events; this one
// shows that the real one fills the caches the same way.
TEST_F(GiantSeamTest, TheServicesRepliesDrawTheScreenAndAClaimAnswerGreysItsRow) {
  StartAndLoginWithPlayer(30);
  Bus(EEventKey::CS_GetSuperGiantInfo);
  Bus(EEventKey::CS_GetSuperGiantRank);
  // Lets the two requests reach the peer before the replies are pushed, so the replies come in the
  // order a server would give them.
  Settle();
  gorun::protobuf::GSS2CGetBrennorGorunInfo info;
  info.set_status(1);
  info.set_hp(500);
  info.set_hp_num(1);
  info.set_hp_num_max(3);
  info.set_hp_single(1000);
  info.set_cur_times(1);
  info.set_max_times(2);
  info.set_total_damage(2500);
  info.set_rank_pos(2);
  info.set_count_down(600);
  for (int32_t k = 1; k <= 3; ++k) {
    auto* r = info.add_damage_rewards();
    r->set_id(k);
    r->set_damage(k * 1000);
  }
  Push(S2CProtocol::S2C_GetBrennorGorunInfo, info);
  gorun::protobuf::GSS2CGetBrennorGorunRank rank;
  // Second place is sent first, so the rows checked below are right only if they are placed by
  // rank and not by position in the message.
  for (const auto& [place, name] : {std::pair{2, "Second"}, std::pair{1, "First"}}) {
    auto* r = rank.add_ranks();
    r->set_rank(place);
    r->set_name(name);
    r->set_damage(place == 1 ? 9000 : 2500);
  }
  // Both replies are in the cache before the screen opens. This matters because its first opening
  // draws the cache and requests nothing itself.
  Push(S2CProtocol::S2C_GetBrennorGorunRank, rank);

  UIBase* screen = OpenPanel("SuperGiantChallengeUI");
  ASSERT_TRUE(dynamic_cast<SuperGiantChallengeUI*>(screen));
  const std::string list = "Panel/Right/bg/di/HurtList/";
  EXPECT_EQ(TextAt(screen, "Panel/Alive/Again/Des/ProccessBar/Value"), "50.00%");
  EXPECT_EQ(TextAt(screen, list + "1/name"), "First");
  EXPECT_EQ(TextAt(screen, list + "1/box/Text"), "9000");
  EXPECT_EQ(TextAt(screen, list + "2/name"), "Second");
  EXPECT_EQ(TextAt(screen, list + "My/My/rank"), "2");
  EXPECT_EQ(TextAt(screen, list + "My/My/box/Text"), "2500");
  EXPECT_EQ(TextAt(screen, "Panel/Right/bg/di/Remain/Times"), "1/2");

  auto* damage = dynamic_cast<SuperGiantDamageUI*>(OpenPanel("SuperGiantDamageUI"));
  ASSERT_TRUE(damage);
  ASSERT_EQ(damage->ItemList().size(), 3u);
  // Earlier steps have already asked for the info, so the re-fetch at the end is measured against
  // this count.
  const size_t infoRequests = CountOf(C2SProtocol::C2S_GetBrennorGorunInfo);
  UIComponents::SimulationClick(damage->ItemList()[1]->Find("Btn"));
  Settle();
  // The second row has reward id 2, and that id is what must arrive at the peer as the request's
  // value.
  EXPECT_EQ(LastRequest<gorun::protobuf::GSC2SGetBrennorGorunReward>(C2SProtocol::C2S_GetBrennorGorunReward).value(), 2);
  gorun::protobuf::GSS2CGetBrennorGorunReward answer;
  answer.set_type(1);
  answer.set_value(2);
  Push(S2CProtocol::S2C_GetBrennorGorunReward, answer);
  EXPECT_EQ(LabelOf(damage->ItemList()[1]->Find("Btn/Text")), "Claimed");
  // Row 1 needs 1000 and the total is 2500, so it stays claimable: the answer greyed the row it
  // named and no other.
  EXPECT_EQ(LabelOf(damage->ItemList()[0]->Find("Btn/Text")), "Claim");
  // The re-fetch has to travel to the peer before it can be counted there.
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetBrennorGorunInfo), infoRequests + 1) << "the info is fetched again";
}

class StorySeamTest : public DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"ui_StoryChapterUI", "return {}"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {StoryChapterBundle()}; }
};

// The chapter panel against the real dungeon service: its opening sends the request, and the
// pushed reply has to come back through cache and bus to lift the mask and set the focus.
TEST_F(StorySeamTest, TheChapterServiceAnswersTheOpeningsRequestAndThePanelFocusesItsReply) {
  StartAndLoginWithPlayer(30);
  // The reply carries ids and flags but no names, so each of the eight stages needs a table row
  // for its texts.
  for (int32_t i = 0; i < 8; ++i) {
    auto& row = DungeonRow(1101001 + i);
    row.Type = StoryChapterUI::kStoryType;
    row.Name = "Stage " + std::to_string(i + 1) + "|Road";
  }
  UIBase* got = nullptr;
  YarvGame::UIManager::Instance()->GetAsync("StoryChapterUI", [&](UIBase* p) { got = p; }, true, false, {});
  ASSERT_TRUE(PumpUntil([&] { return got != nullptr; }));
  auto* panel = dynamic_cast<StoryChapterUI*>(got);
  ASSERT_TRUE(panel);
  // Checked before anything is pushed: the request is on its way and the panel is still waiting
  // behind its mask.
  EXPECT_TRUE(panel->MaskShown());
  Settle();
  const auto sent = LastRequest<gorun::protobuf::GSC2SGetDungeons>(C2SProtocol::C2S_GetDungeons);
  EXPECT_EQ(sent.group_id(), 1);
  EXPECT_EQ(sent.dungeon_type(), 8);
  gorun::protobuf::GSS2CGetDungeons reply;
  reply.set_group_id(1);
  reply.set_dungeon_type(8);
  for (int32_t i = 7; i >= 0; --i) {  // newest first: the cache sorts
    auto* d = reply.add_infos();
    d->set_id(1101001 + i);
    d->set_type(8);
    // Stages 0 to 3 are open and 0 to 2 passed, which leaves index 3 as the single stage both open
    // and unpassed, and so the focus.
    d->set_can_challenge(i < 4);
    d->set_passed(i < 3);
  }
  Push(S2CProtocol::S2C_GetDungeons, reply);
  EXPECT_FALSE(panel->MaskShown());
  ASSERT_EQ(panel->curDungeons.size(), 8u);
  EXPECT_EQ(panel->curDungeons.front()->ID, 1101001);
  EXPECT_EQ(panel->stageindex, 3);
  ASSERT_TRUE(panel->ScrollView());
  // The focus is index 3, so the strip runs from 0 to 6, which is 3 + 4 = 7 of the 8 stages.
  EXPECT_EQ(panel->ScrollView()->ItemsSource().size(), 7u) << "the focus and at most three after it";
}

}  // namespace
}  // namespace yarv::testing
