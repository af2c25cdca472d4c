// Storylines on game events: preparation from the tables, the shared play counters in the
// preference store, the event filters, one playback at a time, the Next chain, and the four
// kinds of content (dialogue, movie, timeline stage, chapter).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/FightPerformance.h"
#include "fightview/SceneCamera.h"
#include "fightview/TimeLineController.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "states/story/ACGManager.h"
#include "states/story/ACGNodes.h"
#include "states/story/StorylineManager.h"
#include "states/story/StorylineMapTrigger.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"
#include "assets/MovieManager.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Row = StorylineManager::Row;

// Storylines (ID, TriggerType, TriggerTypeDetail, EventType, EventParam, TriggerRepeatableCount, Next):
//  1, 2  EnterMap of dungeons 100 and 200, count 1
//  3     BattleStart 7, count -1;  4  BattleStart 8, count 0;  10  BattleStart with no detail row
//  5-7   BattleEnd of battle 9 with Result "false", " True ", ""
//  8 -> 9  by id, then CompleteQuest 5, both always; 9 chains to the unknown 99
//  11 CG, 12 Stage, 13 Chapter, 14 Dialog "abc", 15 never, 16 chains to 15, 17 Stage chains to 1, 18 Stage of
//  an object without a stage component
constexpr const char* kStorylines = R"(return {
  [1] = { ID = 1, TriggerType = 2, TriggerTypeDetail = 10, EventType = 1, EventParam = "101", TriggerRepeatableCount = 1, Next = -1 },
  [2] = { ID = 2, TriggerType = 2, TriggerTypeDetail = 20, EventType = 1, EventParam = "102", TriggerRepeatableCount = 1, Next = -1 },
  [3] = { ID = 3, TriggerType = 3, TriggerTypeDetail = 30, EventType = 1, EventParam = "103", TriggerRepeatableCount = -1, Next = -1 },
  [4] = { ID = 4, TriggerType = 3, TriggerTypeDetail = 31, EventType = 1, EventParam = "104", TriggerRepeatableCount = 0, Next = -1 },
  [5] = { ID = 5, TriggerType = 4, TriggerTypeDetail = 40, EventType = 1, EventParam = "105", TriggerRepeatableCount = -1, Next = -1 },
  [6] = { ID = 6, TriggerType = 4, TriggerTypeDetail = 41, EventType = 1, EventParam = "106", TriggerRepeatableCount = -1, Next = -1 },
  [7] = { ID = 7, TriggerType = 4, TriggerTypeDetail = 42, EventType = 1, EventParam = "107", TriggerRepeatableCount = -1, Next = -1 },
  [8] = { ID = 8, TriggerType = 1, TriggerTypeDetail = 0, EventType = 1, EventParam = "108", TriggerRepeatableCount = -1, Next = 9 },
  [9] = { ID = 9, TriggerType = 6, TriggerTypeDetail = 60, EventType = 1, EventParam = "109", TriggerRepeatableCount = -1, Next = 99 },
  [10] = { ID = 10, TriggerType = 3, TriggerTypeDetail = 999, EventType = 1, EventParam = "110", TriggerRepeatableCount = -1, Next = -1 },
  [11] = { ID = 11, TriggerType = 1, TriggerTypeDetail = 0, EventType = 2, EventParam = "intro", TriggerRepeatableCount = -1, Next = -1 },
  [12] = { ID = 12, TriggerType = 1, TriggerTypeDetail = 0, EventType = 3, EventParam = "stages/story", TriggerRepeatableCount = -1, Next = -1 },
  [13] = { ID = 13, TriggerType = 1, TriggerTypeDetail = 0, EventType = 4, EventParam = "3", TriggerRepeatableCount = -1, Next = -1 },
  [14] = { ID = 14, TriggerType = 1, TriggerTypeDetail = 0, EventType = 1, EventParam = "abc", TriggerRepeatableCount = -1, Next = -1 },
  [15] = { ID = 15, TriggerType = 1, TriggerTypeDetail = 0, EventType = 1, EventParam = "115", TriggerRepeatableCount = 0, Next = -1 },
  [16] = { ID = 16, TriggerType = 1, TriggerTypeDetail = 0, EventType = 1, EventParam = "116", TriggerRepeatableCount = -1, Next = 15 },
  [17] = { ID = 17, TriggerType = 1, TriggerTypeDetail = 0, EventType = 3, EventParam = "stages/story", TriggerRepeatableCount = -1, Next = 1 },
  [18] = { ID = 18, TriggerType = 1, TriggerTypeDetail = 0, EventType = 3, EventParam = "stages/plain", TriggerRepeatableCount = -1, Next = -1 },
})";

// Runs the storyline manager on the tables above with dialogues under the test's control. The
// story point slot notes each id in points and holds the end callback, so a dialogue plays until
// EndDialog. Triggering 16, for example, adds 116 to points and "start 16" to journal, and
// EndDialog then adds "end 16".
class StorylineTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    std::vector<std::pair<std::string, std::string>> scripts = {
        {"luasettings_storyline", kStorylines},
        {"luasettings_entermapstory", "return { [10] = { ID = 10, DungeonsID = 100 }, [20] = { ID = 20, DungeonsID = 200 } }"},
        {"luasettings_battlestartstory", "return { [30] = { ID = 30, BattleID = 7 }, [31] = { ID = 31, BattleID = 8 } }"},
        {"luasettings_battleendstory",
         "return { [40] = { ID = 40, BattleID = 9, Result = 'false' }, [41] = { ID = 41, BattleID = 9, Result = ' True ' },"
         " [42] = { ID = 42, BattleID = 9, Result = '' } }"},
        {"luasettings_takequeststory", "return {}"},
        {"luasettings_completequeststory", "return { [60] = { ID = 60, QuestID = 5, Evaluate = 1 } }"},
        {"ui_StoryPanel", "return {}"},
    };
    // Read during set-up, so a derived fixture has to change the flag before it calls this SetUp.
    if (!withBattleEndTable)
      std::erase_if(scripts, [](const auto& script) { return script.first == "luasettings_battleendstory"; });
    // The scripts must be in place before the Lua manager is created on the next line.
    UsePanelScripts(scripts);
    ASSERT_TRUE(XLuaManager::Instance());
    // Storing onEnd instead of calling it is what keeps a storyline in play. A test that wants
    // dialogues to end at once replaces this slot.
    StorylineManager::CheckStoryPoint() = [this](int32_t id, std::function<void()> onEnd) {
      points.push_back(id);
      pendingDialogs.push_back(std::move(onEnd));
    };
    Listen(EEventKey::Storyline_PlayStart, "start ");
    Listen(EEventKey::Storyline_PlayEnd, "end ");
    // Dungeon 100 belongs to detail row 10, so entering a map offers storyline 1 and not 2, whose
    // row names dungeon 200.
    Global::curDungeonID = 100;
  }
  void TearDown() override {
    // Hook bindings, the slot and the dungeon id are global and would reach the next test. The
    // slot also captures this fixture, and a binding may capture a test's locals.
    hotfix::ClearAll();
    StorylineManager::CheckStoryPoint() = nullptr;
    Global::curDungeonID = -1;
    AssetsTest::TearDown();
  }

  void Listen(EEventKey key, std::string prefix) {
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this, prefix](Values v) {
      // The row can be missing in three ways: no value, a value of another type, or a null row.
      // Each is noted as "?" and does not crash the handler.
      auto row = v.empty() ? std::nullopt : v[0].Get<Row>();
      journal.push_back(prefix + (row && *row ? std::to_string((*row)->ID) : "?"));
    }));
  }
  // Taking the vector by value keeps the payload alive until every handler has run, even when the
  // caller passes a temporary list.
  static void Send(EEventKey key, std::vector<Value> values = {}) {
    EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
  }
  // Ends the oldest dialogue still playing.
  void EndDialog() {
    ASSERT_FALSE(pendingDialogs.empty());
    // The callback is moved out and its slot erased before it runs, because it may start the
    // chained storyline, which pushes a new callback into the same vector. Ending 108, for
    // example, adds the callback of 109.
    auto end = std::move(pendingDialogs.front());
    pendingDialogs.erase(pendingDialogs.begin());
    end();
  }
  // Keys are names of trigger types, such as "EnterMap", and not storyline ids. A counter that was
  // never stored reads as 0.
  int32_t Counter(const std::string& key) { return E().Prefs().GetInt(key, 0); }

  StorylineManager* M() { return StorylineManager::Instance(); }

  // False leaves out the BattleEnd detail table, to see what the manager does without it.
  bool withBattleEndTable = true;
  // Start and end events in the order they were sent, as "start 8" or "end 9".
  std::vector<std::string> journal;
  // Story points asked for, in order. They are the EventParam numbers, 100 above the storyline ids
  // in this table.
  std::vector<int32_t> points;
  // End callbacks of dialogues that have not ended yet, oldest first.
  std::vector<std::function<void()>> pendingDialogs;
};

TEST_F(StorylineTest, PreparesEventStorylinesInTableOrderAndLeavesOutThoseWithoutDetail) {
  StorylineManager* m = M();
  // A type without a list and a type with an empty list both come out empty here, so the check for
  // TakeQuest asks for the null pointer itself.
  const auto ids = [&](StorylineManager::TriggerType t) {
    std::vector<int32_t> out;
    if (const auto* list = m->PreparedOf(t))
      for (const auto& e : *list) out.push_back(e.storyline->ID);
    return out;
  };
  EXPECT_THAT(ids(StorylineManager::TriggerType::EnterMap), ElementsAre(1, 2));
  EXPECT_THAT(ids(StorylineManager::TriggerType::BattleStart), ElementsAre(3, 4)) << "10 has no detail row";
  EXPECT_THAT(ids(StorylineManager::TriggerType::BattleEnd), ElementsAre(5, 6, 7));
  EXPECT_THAT(ids(StorylineManager::TriggerType::CompleteQuest), ElementsAre(9));
  EXPECT_THAT(ids(StorylineManager::TriggerType::TriggerEnter), IsEmpty()) << "plays by id only";
  EXPECT_EQ(m->PreparedOf(StorylineManager::TriggerType::TakeQuest), nullptr);
  // No stage has started yet, so this is the starting value that a later stage replaces with the
  // camera's own.
  EXPECT_FLOAT_EQ(m->fieldOfViewBeforeStageStart(), 60);

  // 10 still plays by id.
  Send(EEventKey::Storyline_Triggered, {Value(10)});
  // Playing by id does not go through the prepared lists, so the missing detail row 999 does not
  // matter.
  EXPECT_THAT(points, ElementsAre(110));
}

class StorylineWithoutTableTest : public StorylineTest {
 protected:
  void SetUp() override {
    // The flag must be set first, since the base SetUp builds the script list and creates the Lua
    // manager from it.
    withBattleEndTable = false;
    StorylineTest::SetUp();
  }
};

TEST_F(StorylineWithoutTableTest, AMissingDetailTableLeavesOnlyItsStorylinesOut) {
  StorylineManager* m = M();
  ASSERT_TRUE(m);
  EXPECT_TRUE(ErrorContains("battleendstory")) << "the table reports its module";
  // Storylines 5 to 7 are in the main table, but without their detail rows the type gets no list
  // at all.
  EXPECT_EQ(m->PreparedOf(StorylineManager::TriggerType::BattleEnd), nullptr);
  Send(EEventKey::GameState_OnEnterBattleMap, {Value("AnyScene")});
  // EnterMap is prepared as usual, so the failed table does not stop the other types.
  EXPECT_THAT(points, ElementsAre(101));
}

TEST_F(StorylineTest, EnterMapCounterIsSharedAcrossStorylinesOfTheType) {
  M();
  // The scene name in the event plays no part in the match. The current dungeon id decides.
  Send(EEventKey::GameState_OnEnterBattleMap, {Value("AnyScene")});
  EXPECT_THAT(points, ElementsAre(101)) << "only the current dungeon's row";
  EXPECT_TRUE(M()->IsPlaying());
  Send(EEventKey::GameState_OnEnterBattleMap, {Value("AnyScene")});
  // The second event is dropped and not queued: after the dialogue ends, the journal shows a
  // single start and a single end.
  EXPECT_EQ(points.size(), 1u) << "dropped while playing";
  EndDialog();
  EXPECT_FALSE(M()->IsPlaying());
  // One counter serves the whole trigger type. Storyline 1 raises it to 1, and storyline 2 allows
  // one play, so 2 is refused below although it has never played itself.
  EXPECT_EQ(Counter("EnterMap"), 1);
  EXPECT_THAT(journal, ElementsAre("start 1", "end 1"));

  Global::curDungeonID = 200;
  Send(EEventKey::GameState_OnEnterBattleMap, {Value("AnyScene")});
  EXPECT_EQ(points.size(), 1u) << "the counter of EnterMap is already at the limit of storyline 2";
}

TEST_F(StorylineTest, RepeatCountsAlwaysAndNever) {
  M();
  for (int i = 0; i < 3; ++i) {
    Send(EEventKey::Battle_Start, {Value(7)});
    // Each playback has to end before the next event, which would otherwise be dropped.
    EndDialog();
  }
  EXPECT_THAT(points, ElementsAre(103, 103, 103));
  // A limit of -1 never blocks, but the plays are still counted.
  EXPECT_EQ(Counter("BattleStart"), 3);

  // Storyline 4 is tried by its event and by its id, and 15 by its id, so that both ways in are
  // shown to check the count.
  Send(EEventKey::Battle_Start, {Value(8)});
  Send(EEventKey::Storyline_Triggered, {Value(4)});
  Send(EEventKey::Storyline_Triggered, {Value(15)});
  EXPECT_EQ(points.size(), 3u) << "count 0 never plays, by event or by id";

  // Nor as a successor: 16 ends with its own end event.
  journal.clear();
  // 16 names 15 as its successor, and 15 has count 0. The manager must see that before it treats
  // 16 as chained, or 16 would never get its end event.
  Send(EEventKey::Storyline_Triggered, {Value(16)});
  EndDialog();
  EXPECT_THAT(journal, ElementsAre("start 16", "end 16"));
  EXPECT_FALSE(M()->IsPlaying());
}

TEST_F(StorylineTest, BattleEndFiltersOnTheResultText) {
  M();
  struct Case {
    std::vector<Value> values;
    std::vector<int32_t> expected;  // the storylines offered, first to last
  };
  // Each accepted row plays and ends at once in turn, so every match shows.
  StorylineManager::CheckStoryPoint() = [this](int32_t id, std::function<void()> onEnd) {
    points.push_back(id);
    onEnd();
  };
  // Result texts are compared without outer spaces or case: "false" (105) takes only a defeat, "
  // True " (106) only a win, and the empty text (107) takes both. The fourth case would match 105
  // and 107 by battle and result, but the true value at index 3 rules everything out.
  const std::vector<Case> cases = {
      {{Value(9), Value(false)}, {105, 107}},
      {{Value(9), Value(true)}, {106, 107}},
      {{Value(9)}, {106, 107}},  // the result defaults to a win
      {{Value(9), Value(false), Value(0), Value(true)}, {}},  // skipped
      {{Value(8), Value(false)}, {}},
  };
  for (const Case& c : cases) {
    points.clear();
    Send(EEventKey::Battle_End, c.values);
    EXPECT_EQ(points, c.expected) << "values: " << c.values.size();
  }
}

TEST_F(StorylineTest, FightResultsBecomeBattleEnds) {
  M();
  // Each Battle_End is kept as its own vector, so the values can be compared after the event is
  // over.
  std::vector<std::vector<Value>> ends;
  EventCenter::Instance()->Register(EEventKey::Battle_End, EventCenter::EventHandler::Lambda([&](Values v) {
    ends.emplace_back(v.begin(), v.end());
  }));
  StorylineManager::CheckStoryPoint() = [this](int32_t id, std::function<void()> onEnd) {
    points.push_back(id);
    onEnd();
  };
  // A lost fight is sent without values, so the battle id expected below has to match this dungeon
  // id.
  Global::curDungeonID = 9;
  Send(EEventKey::Fight_Result_Victory, {Value("9"), Value(3), Value(true)});
  EXPECT_THAT(points, IsEmpty()) << "a victory with the flag set is skipped";
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(ends.size(), 1u);
  // The win is put in at index 1 and the other two values move up by one, so the flag lands at
  // index 3, where a battle end is skipped. The id arrives as the number 9 although the fight sent
  // text.
  EXPECT_EQ(ends[0], (std::vector<Value>{Value(9), Value(true), Value(3), Value(true)}));

  Send(EEventKey::Fight_Result_Victory, {Value(9), Value(2), Value(false)});
  // With the flag false the same kind of victory passes the filter and matches the two rows that
  // accept a win.
  EXPECT_THAT(points, ElementsAre(106, 107));
  points.clear();
  Send(EEventKey::Fight_Result_Lose);
  EXPECT_THAT(points, ElementsAre(105, 107));
  // A defeat carries only the id and the result, with no flag that could skip it.
  EXPECT_EQ(ends.back(), (std::vector<Value>{Value(9), Value(false)}));
}

TEST_F(StorylineTest, ChainPostsOneStartEachAndOneEndAndCountsSurviveAReopen) {
  M();
  // 8 chains to 9. As a successor, 9 plays at once, without waiting for the quest event that
  // normally starts it.
  Send(EEventKey::Storyline_Triggered, {Value(8)});
  EndDialog();
  EXPECT_TRUE(M()->IsPlaying()) << "the successor plays";
  EXPECT_THAT(points, ElementsAre(108, 109));
  EndDialog();
  // There is no "end 8": a storyline that hands over to a successor posts no end, so listeners see
  // one end for the whole chain.
  EXPECT_THAT(journal, ElementsAre("start 8", "start 9", "end 9")) << "the unknown 99 counts as no successor";
  EXPECT_FALSE(M()->IsPlaying());

  // A second preference object on the same file shows that the counts were written to disk and are
  // not only held in memory. Each part of the chain counts for its own type: 8 for TriggerEnter
  // and 9 for CompleteQuest.
  engine::Preferences reopened(E().Prefs().FilePath(), nullptr);
  EXPECT_EQ(reopened.GetInt("TriggerEnter"), 1);
  EXPECT_EQ(reopened.GetInt("CompleteQuest"), 1);

  // The task id is read at index 1.
  points.clear();
  Send(EEventKey::OnFinishTask, {Value(0), Value(5)});
  EXPECT_THAT(points, ElementsAre(109));
  EndDialog();
  // With a single value, the 5 stands at index 0 and nothing at index 1, so no quest matches.
  Send(EEventKey::OnFinishTask, {Value(5)});
  EXPECT_EQ(points.size(), 1u);
}

TEST_F(StorylineTest, AFightAsksTheManagerWhetherAStorylinePlays) {
  M();
  const auto& playing = FightPerformanceSlots::IsStorylinePlaying();
  // The slot must have been filled by the time the manager exists, since calling an empty function
  // would throw.
  ASSERT_TRUE(playing);
  EXPECT_FALSE(playing());
  Send(EEventKey::Storyline_Triggered, {Value(8)});
  EXPECT_TRUE(playing());
  EndDialog();
  // Control passes from 8 to 9 inside the end callback, so a fight that asks in between sees no
  // gap.
  EXPECT_TRUE(playing()) << "the successor plays";
  EndDialog();
  EXPECT_FALSE(playing());
}

TEST_F(StorylineTest, UnplayableContentEndsAtOnce) {
  M();
  // Chapter: the scenario player cannot play yet and ends it after its error.
  Send(EEventKey::Storyline_Triggered, {Value(13)});
  EXPECT_TRUE(ErrorLogged("临时处理!!!!"));
  EXPECT_FALSE(M()->IsPlaying());
  // A dialogue whose point is no integer.
  Send(EEventKey::Storyline_Triggered, {Value(14)});
  // The text "abc" gives no story point. The error names the storyline, and its start and end
  // events are still sent, so a listener waiting for the end is not left hanging.
  EXPECT_TRUE(ErrorContains("Storyline 14"));
  EXPECT_FALSE(M()->IsPlaying());
  // Unknown ids play nothing.
  Send(EEventKey::Storyline_Triggered, {Value(77)});
  // Storyline 77 adds nothing to the journal: an unknown id is dropped before the start event.
  EXPECT_THAT(journal, ElementsAre("start 13", "end 13", "start 14", "end 14"));
  // And the next trigger plays.
  Send(EEventKey::Storyline_Triggered, {Value(16)});
  // None of the failed plays may leave the manager marked as playing, because that would block
  // every later trigger.
  EXPECT_THAT(points, ElementsAre(116));
}

TEST_F(StorylineTest, ShutdownRemovesTheHandlers) {
  M()->Shutdown();
  // One trigger by id and one by battle event, so both kinds of handler are shown to be gone.
  Send(EEventKey::Storyline_Triggered, {Value(16)});
  Send(EEventKey::Battle_Start, {Value(7)});
  EXPECT_THAT(points, IsEmpty());
}

TEST_F(StorylineTest, CgEndsOnAnyMovieEnd) {
  // A movie root and a three-second movie, so that only the test ends it.
  const auto movieRoot = engine::JsonValue::parse(R"({"name": "uimovieroot", "components": [{"type": "engine.RectTransform"}],
    "children": [{"name": "moviecamera", "components": [{"type": "Camera"}]},
      {"name": "Root", "children": [{"name": "BG", "active": false},
        {"name": "movieTexture", "active": false, "components": [{"type": "engine.RawImage"}]},
        {"name": "Btn_Skip", "components": [{"type": "engine.Button"}]}]}]})");
  Pack(WithUIRoots({Bundle("ui/uimovieroot", {}, {engine::PackedAsset::Template("uimovieroot", movieRoot)})}));
  std::string error;
  ASSERT_TRUE(engine::Paths::CreateDirectories(Streaming() + "/Movie", error)) << error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(Streaming() + "/Movie/intro.mp4", "movie", error)) << error;
  ASSERT_TRUE(engine::Paths::WriteAllBytesAtomic(Streaming() + "/Movie/intro.mp4.json", "{\"duration\": 3}", error));
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  // The UI comes up over several frames. The limit keeps a broken start from hanging the test, and
  // the check after the loop then reports it.
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  ASSERT_TRUE(ui->m_blackBG);
  // Hidden first, so that finding it active later proves that the storyline turned it on.
  ui->m_blackBG->SetActive(false);
  YarvGame::MovieManager::Create(BootTransform());
  Step(3);
  M();

  Send(EEventKey::Storyline_Triggered, {Value(11)});
  ASSERT_TRUE(M()->IsPlaying());
  EXPECT_TRUE(ui->m_blackBG->ActiveSelf()) << "the black background shows while the movie starts";
  Step(5);
  ASSERT_TRUE(M()->IsPlaying());
  // The event names "other" while "intro" plays. The name is not compared: whichever movie ends,
  // the storyline ends.
  Send(EEventKey::CSE_MovieEnd, {Value("other")});
  EXPECT_FALSE(M()->IsPlaying());
  EXPECT_THAT(journal, ElementsAre("start 11", "end 11"));
  // The handler removed itself: a later movie end ends nothing.
  Send(EEventKey::Storyline_Triggered, {Value(16)});
  // A dialogue is playing now. A handler left over from the movie would end it here, even though
  // this event names the right movie.
  Send(EEventKey::CSE_MovieEnd, {Value("intro")});
  EXPECT_TRUE(M()->IsPlaying());
}

// Follows a stage from its trigger to its end and checks that it gives back what it changed: the
// panels, the scene camera and the field of view.
TEST_F(StorylineTest, StageHidesPanelsAndTheSceneCameraAndRestoresThem) {
  // With autoDestroy off the stage does not remove itself, so the storyline has to remove the
  // instance, which the last check looks for.
  const auto stage = engine::JsonValue::parse(R"({"name": "story",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 0.5, "autoDestroy": false}}]})");
  Pack(WithUIRoots({PanelBundle("StoryPanel"),
                    Bundle("stages/story", {}, {engine::PackedAsset::Template("story", stage)})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  UIBase* panel = ui->Get("StoryPanel", true);
  // The panel may not be there at the first request, so the loop asks again after each frame, for
  // at most ten frames.
  for (int i = 0; i < 10 && !panel; ++i) {
    Step();
    panel = ui->GetExistsUI("StoryPanel");
  }
  ASSERT_TRUE(panel);
  engine::SceneObject* camObj = E().CreateObject("MainCamera");
  camObj->AddComponent<engine::Camera>();
  SceneCamera* cam = camObj->AddComponent<SceneCamera>();
  // 45 differs from the starting value of 60, so the saved value can be told apart from one that
  // was never updated.
  cam->mCamera->fieldOfView = 45;
  M();

  Send(EEventKey::Storyline_Triggered, {Value(12)});
  // The stage loads over some frames, and the camera going off is the sign that it has started.
  for (int i = 0; i < 10 && cam->Enabled(); ++i) Step();
  ASSERT_FALSE(cam->Enabled()) << "the scene camera is off during the stage";
  EXPECT_FALSE(camObj->GetComponent<SceneCameraRollARound>()->Enabled());
  // Panels are hidden by a scale of 0 and shown again by a scale of 1.
  EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 0) << "panels are hidden";
  EXPECT_FLOAT_EQ(M()->fieldOfViewBeforeStageStart(), 45);
  // The trigger brought no actors, so the camera object gets a creature and is registered under
  // the name "Camera" for the stage to move.
  auto* actor = camObj->GetComponent<Game::Creature>();
  ASSERT_TRUE(actor) << "without actors the camera plays";
  EXPECT_TRUE(actor->creatureDefine.count("Camera"));
  cam->mCamera->fieldOfView = 20;  // as a stage's camera work would

  // At 0.05 a step, the stage's 0.5 seconds need about ten rounds. Sixty is only a limit against
  // hanging. The controller is updated by hand after each step.
  for (int i = 0; i < 60 && M()->IsPlaying(); ++i) {
    Step(1, 0.05f);
    TimeLineController::Instance()->Update();
  }
  EXPECT_FALSE(M()->IsPlaying());
  EXPECT_TRUE(cam->Enabled());
  // The value from before the stage returns, not the 20 that was set while it played.
  EXPECT_FLOAT_EQ(cam->mCamera->fieldOfView, 45);
  EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1);
  EXPECT_THAT(journal, ElementsAre("start 12", "end 12"));
  // Removal takes effect at the end of a frame, so one more has to run before the search.
  Step();
  EXPECT_TRUE(E().FindObjectsOfType<ActorTimeLineStage>(true).empty()) << "the played instance is gone";
}

// Covers two ways for a stage to fail: its template is refused, or its object holds a creature but
// no stage component. Both must end the storyline with its normal pair of events and leave no
// objects behind.
TEST_F(StorylineTest, AStageTemplateIsCheckedAndNothingIsLeftOfAnUnplayableOne) {
  const auto refused = engine::JsonValue::parse(
      R"({"name": "story", "components": [{"type": "ActorTimeLineStage", "fields": {"actorEnterCacheInfos": [{"rotation": [0, 0, 1]}]}}]})");
  const auto plain = engine::JsonValue::parse(R"({"name": "plain", "components": [{"type": "Game.Creature"}]})");
  Pack(WithUIRoots({Bundle("stages/story", {}, {engine::PackedAsset::Template("story", refused)}),
                    Bundle("stages/plain", {}, {engine::PackedAsset::Template("plain", plain)})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  M();
  struct Case {
    int32_t storyline;
    const char* logged;
  };
  for (const Case& c : {Case{12, "Stage template 'story' refused"}, Case{18, "has no stage component"}}) {
    SCOPED_TRACE(c.storyline);
    // Journal and log are emptied for each case, so that the second cannot pass on what the first
    // one left.
    journal.clear();
    ClearLog();
    Send(EEventKey::Storyline_Triggered, {Value(c.storyline)});
    // The loop ends as soon as the storyline does, so the limit of ten frames is reached only on
    // failure.
    for (int i = 0; i < 10 && M()->IsPlaying(); ++i) Step();
    EXPECT_FALSE(M()->IsPlaying());
    const std::string id = std::to_string(c.storyline);
    EXPECT_THAT(journal, ElementsAre("start " + id, "end " + id));
    EXPECT_TRUE(ErrorContains(c.logged)) << (Errors().empty() ? "" : Errors().front());
    Step();
    EXPECT_TRUE(E().FindObjectsOfType<ActorTimeLineStage>(true).empty());
    EXPECT_TRUE(E().FindObjectsOfType<Game::Creature>(true).empty()) << "nothing built is left";
  }
}

TEST_F(StorylineTest, AStopDuringAStageEndsItWithoutNextOrCountAndGivesTheSceneAndTheManagerBack) {
  // The Buzz child plays for two seconds, as long as the stage, so the stop below falls in the
  // middle of the playback.
  const auto stage = engine::JsonValue::parse(R"({"name": "story",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 2,
      "actorParallelActions": [{"object": "Buzz", "component": "Vibrate"}]}}],
    "children": [{"name": "Buzz", "components": [{"type": "Vibrate", "fields": {"playTime": 2}}]}]})");
  Pack(WithUIRoots({PanelBundle("StoryPanel"), Bundle("stages/story", {}, {engine::PackedAsset::Template("story", stage)})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  UIBase* panel = ui->Get("StoryPanel", true);
  ASSERT_TRUE(panel);
  engine::SceneObject* camObj = E().CreateObject("MainCamera");
  camObj->AddComponent<engine::Camera>();
  SceneCamera* cam = camObj->AddComponent<SceneCamera>();
  cam->mCamera->fieldOfView = 45;
  M();
  Send(EEventKey::Storyline_Triggered, {Value(17)});  // a stage chained to the dialogue of storyline 1
  // Waits until the stage object exists, because a stop during loading takes another path.
  for (int i = 0; i < 10 && E().FindObjectsOfType<ActorTimeLineStage>(true).empty(); ++i) Step();
  // One step and one update turn the waiting task into a running one, which the next check
  // confirms.
  Step(1, 0.05f);
  TimeLineController::Instance()->Update();
  ASSERT_EQ(TimeLineController::Instance()->RunningTaskCount(), 1);
  ASSERT_THAT(journal, ElementsAre("start 17")) << "the stage still plays";
  ASSERT_FALSE(cam->Enabled());
  ASSERT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 0);
  cam->mCamera->fieldOfView = 20;  // as a stage's camera work would

  // Stops the tasks from outside, without going through the storyline manager, which has to notice
  // it through the stage's own task.
  TimeLineController::Instance()->StopAllTasks();
  // No frame has run since the stop, so the end and the restoring below must have happened inside
  // that call.
  EXPECT_FALSE(M()->IsPlaying());
  EXPECT_FALSE(FightPerformanceSlots::IsStorylinePlaying()()) << "a fight's result window no longer waits";
  EXPECT_TRUE(cam->Enabled());
  EXPECT_FLOAT_EQ(cam->mCamera->fieldOfView, 45);
  EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1) << "panels are shown again";
  Step();
  EXPECT_TRUE(E().FindObjectsOfType<ActorTimeLineStage>(true).empty()) << "the played instance is gone";
  // Twenty steps of 0.05 give one more second, in which a second end event or the chained
  // storyline 1 could still appear.
  for (int i = 0; i < 20; ++i) {
    Step(1, 0.05f);
    TimeLineController::Instance()->Update();
  }
  EXPECT_THAT(journal, ElementsAre("start 17", "end 17")) << "the end event, and no chained storyline";
  EXPECT_TRUE(points.empty());
  // Storyline 17 is of type TriggerEnter, so a complete playback would have raised this counter to
  // 1.
  EXPECT_EQ(Counter("TriggerEnter"), 0) << "a stopped playback is not counted";

  // The next storyline plays.
  Send(EEventKey::Storyline_Triggered, {Value(16)});
  // The stop must also free the manager, or this trigger would be dropped as if a storyline were
  // still playing.
  EXPECT_TRUE(M()->IsPlaying());
  EXPECT_THAT(journal, ElementsAre("start 17", "end 17", "start 16"));
  EXPECT_THAT(points, ElementsAre(116));
}

TEST_F(StorylineTest, AStopWhileTheStageLoadsEndsThePlayAndLeavesTheNextStateAsItIs) {
  const auto stage = engine::JsonValue::parse(R"({"name": "story",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 2}}]})");
  Pack(WithUIRoots({PanelBundle("StoryPanel"), Bundle("stages/story", {}, {engine::PackedAsset::Template("story", stage)})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  UIBase* panel = ui->Get("StoryPanel", true);
  ASSERT_TRUE(panel);
  engine::SceneObject* camObj = E().CreateObject("MainCamera");
  camObj->AddComponent<engine::Camera>();
  SceneCamera* cam = camObj->AddComponent<SceneCamera>();
  M();
  Send(EEventKey::Storyline_Triggered, {Value(17)});  // a stage chained to the dialogue of storyline 1
  // No frame has run since the trigger, so the stage is still on its way and the controller has no
  // task for it yet.
  ASSERT_TRUE(M()->IsPlaying()) << "the stage loads";
  TimeLineController::Instance()->StopAllTasks();  // the state is left meanwhile

  // The storyline stays in play until the load returns. Only then does the manager find that it
  // was stopped, and it ends without building anything.
  for (int i = 0; i < 10 && M()->IsPlaying(); ++i) Step();
  EXPECT_FALSE(M()->IsPlaying()) << "the stage has arrived";
  // The panel and the camera belong to the state that follows by now, so a late stage must not
  // touch either.
  EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1) << "no panel is hidden";
  EXPECT_TRUE(cam->Enabled());
  // Waiting and running tasks are added up, so a stage that was queued but not yet started would
  // show as well.
  EXPECT_EQ(TimeLineController::Instance()->TaskCount() + TimeLineController::Instance()->RunningTaskCount(), 0);
  Step();
  EXPECT_TRUE(E().FindObjectsOfType<ActorTimeLineStage>(true).empty()) << "nothing is built";
  EXPECT_THAT(journal, ElementsAre("start 17", "end 17")) << "the end event, and no chained storyline";
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(Counter("TriggerEnter"), 0);

  Send(EEventKey::Storyline_Triggered, {Value(16)});
  EXPECT_THAT(points, ElementsAre(116)) << "the next storyline plays";
}

// A fight result held by a storyline whose stage still loads, and the fight's timelines stopped
// meanwhile (as a team battle's snapshot stops them through the fight presentation): the stopped
// storyline's end opens the result window.
TEST_F(StorylineTest, AFightStopWhileTheStageLoadsEndsTheStorylineAndTheHeldResultOpens) {
  const auto stage = engine::JsonValue::parse(R"({"name": "story",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 2}}]})");
  Pack(WithUIRoots({PanelBundle("StoryPanel"), Bundle("stages/story", {}, {engine::PackedAsset::Template("story", stage)})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  std::vector<std::string> opened;
  // Stands in for the method that opens the window and notes the window name from index 1. The
  // binding refers to a local vector, and TearDown clears it.
  hotfix::Bind("FightPerformance.OpenResultWindow", [&opened](Values args) {
    opened.push_back(args[1].Get<std::string>().value_or("?"));
    return Value();
  });
  M();
  ASSERT_TRUE(TimeLineController::Instance()) << "the fight's timelines";
  auto* perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
  perf->OnFightPrepare();
  Send(EEventKey::Storyline_Triggered, {Value(17)});
  // No frame runs between this and the stop, so the stage keeps loading while the fight finishes.
  ASSERT_TRUE(M()->IsPlaying()) << "the stage loads";
  // The fight ends and its data comes: the result waits for the storyline.
  std::vector<Value> data{Value(FightPerformance::FightPerformanceType::FPT_Arena)};
  EventCenter::Instance()->SendNotify(EEventKey::BattleOverData, Values(data.data(), data.size()));
  // The result is set by hand and the finish called directly, so no real fight has to be played.
  perf->_FightResult = FightResult::Win;
  perf->ImplementFinishFight();
  // The finish asks whether a storyline plays. It does, so the result is held and no window opens
  // yet.
  ASSERT_TRUE(opened.empty()) << "held by the storyline";

  // Goes through the fight presentation and not the controller, as a fight would stop its own
  // timelines.
  perf->StopAllTasks();
  for (int i = 0; i < 10 && M()->IsPlaying(); ++i) Step();
  EXPECT_FALSE(M()->IsPlaying());
  EXPECT_THAT(journal, ElementsAre("start 17", "end 17"));
  // Exactly one entry: the storyline's end opens the held window, and opens it once.
  EXPECT_THAT(opened, ElementsAre("Parkour2DFightResult"));
  EXPECT_TRUE(perf->_ShowFinishUI);
}

TEST_F(StorylineTest, StageThatCannotLoadEndsAtOnce) {
  // The template has a name and no components, so there is nothing on it that could play.
  Pack(WithUIRoots({Bundle("stages/story", {}, {engine::PackedAsset::Template("story", engine::JsonValue{{"name", "story"}})})}));
  ASSERT_TRUE(StartManager()->IsInitialized());
  M();
  Send(EEventKey::Storyline_Triggered, {Value(12)});
  for (int i = 0; i < 10 && M()->IsPlaying(); ++i) Step();
  EXPECT_FALSE(M()->IsPlaying()) << "no stage component";
  EXPECT_THAT(journal, ElementsAre("start 12", "end 12"));
}

TEST_F(StorylineTest, MapTriggerFiresOnceForACreature) {
  M();
  std::vector<std::string> triggered;
  EventCenter::Instance()->Register(EEventKey::Storyline_Triggered, EventCenter::EventHandler::Lambda([&](Values v) {
    // The actors come as a shared list at index 1. Only a list with exactly one actor gives a
    // name, and anything else is noted as "?".
    auto actors = v.size() > 1 ? v[1].Get<StorylineManager::Actors>() : std::nullopt;
    triggered.push_back(std::to_string(v[0].Get<int32_t>().value_or(-1)) + ":" +
                        (actors && *actors && (*actors)->size() == 1 ? (*actors)->front()->Object()->Name() : "?"));
  }));
  engine::SceneObject* zone = E().CreateObject("zone");
  auto* trigger = zone->AddComponent<StorylineMapTrigger>();
  trigger->storylineID = 16;
  // The test adds only the trigger component. Its collider and body are there afterwards, so the
  // component provides them.
  ASSERT_TRUE(trigger->m_collider);
  EXPECT_EQ(trigger->m_collider->shape, engine::Collider::Shape::Sphere);
  EXPECT_TRUE(trigger->m_collider->isTrigger);
  // A kinematic body without gravity stays where the map puts it and still takes part in trigger
  // contacts.
  EXPECT_TRUE(trigger->m_body->isKinematic);
  EXPECT_FALSE(trigger->m_body->useGravity);

  // A collider without a creature passes unseen.
  engine::SceneObject* rock = E().CreateObject("rock");
  // The rock is kept away from the zone at the origin while the objects are set up, and moves in
  // only when the hero stands 10 units off. The step below then tests the rock alone.
  rock->GetTransform()->SetPosition({20, 0, 0});
  rock->AddComponent<engine::Collider>();
  engine::SceneObject* hero = E().CreateObject("hero");
  hero->GetTransform()->SetPosition({10, 0, 0});
  hero->AddComponent<engine::Collider>();
  hero->AddComponent<Game::Creature>();
  rock->GetTransform()->SetPosition({0, 0, 0});
  Step();
  EXPECT_THAT(triggered, IsEmpty());

  hero->GetTransform()->SetPosition({0, 0, 0});
  Step();
  // One event with the trigger's storyline id, and the creature that walked in as the only actor.
  EXPECT_THAT(triggered, ElementsAre("16:hero"));
  EXPECT_THAT(points, ElementsAre(116));
  // After firing, the collider is switched off and is no longer a trigger, so it cannot report
  // another contact.
  EXPECT_FALSE(trigger->m_collider->Enabled());
  EXPECT_FALSE(trigger->m_collider->isTrigger);
  EndDialog();

  // Walking out and in again does nothing.
  hero->GetTransform()->SetPosition({10, 0, 0});
  Step();
  hero->GetTransform()->SetPosition({0, 0, 0});
  Step();
  // The list counts events sent, not storylines played, so a second firing would show here whether
  // or not the manager accepted it.
  EXPECT_EQ(triggered.size(), 1u);
}

class ScenarioNodesTest : public ClientTest {};

TEST_F(ScenarioNodesTest, ApplyFromDesignCopiesIdsAndPairsRewardsByIndex) {
  // Makes a separate record each time, so the comparisons below can tell the records apart by
  // their pointers.
  auto reward = [](AttributeType type, float count) {
    auto r = std::make_shared<RewardInfo>();
    r->reward = type;
    r->rewardCount = count;
    return r;
  };
  ACGSelector design;
  design.selectorID = 4;
  design.rewards = {reward(AttributeType::AT_Gold, 10), reward(AttributeType::AT_Gems, 2)};
  // The record every selection starts with. Finding it afterwards means that the design had no
  // reward for that index.
  const auto own = reward(AttributeType::AT_Unknown, 0);

  struct Case {
    size_t selections;
    std::vector<std::shared_ptr<RewardInfo>> expected;
  };
  // Rewards pair with selections up to the shorter list, and the number of selections never
  // changes: three selections take two rewards, one selection takes the first.
  const std::vector<Case> cases = {
      {3, {design.rewards[0], design.rewards[1], own}},  // the third keeps its own
      {1, {design.rewards[0]}},                          // the second reward is ignored
      {0, {}},                                           // only the id changes
  };
  for (const Case& c : cases) {
    auto* node = E().CreateObject("selector")->AddComponent<SelectorNode>();
    node->selection.resize(c.selections, SelectorNode::Selection{own, nullptr});
    for (int pass = 0; pass < 2; ++pass) {  // applying twice gives the same
      // The node returns itself, which allows the chained calls at the end of the test.
      EXPECT_EQ(node->ApplyFromDesign(design), node);
      EXPECT_EQ(node->selectorID, 4);
      ASSERT_EQ(node->selection.size(), c.selections);
      // Shared pointers compare by address, so equal contents in a copied record would not pass.
      for (size_t i = 0; i < c.selections; ++i) EXPECT_EQ(node->selection[i].rewardInfo, c.expected[i]) << i;
    }
  }
  // The records are shared with the design, not copied.
  design.rewards[0]->rewardCount = 99;
  auto* node = E().CreateObject("selector")->AddComponent<SelectorNode>();
  node->selection.resize(1);
  node->ApplyFromDesign(design);
  EXPECT_FLOAT_EQ(node->selection[0].rewardInfo->rewardCount, 99);

  ACGChapter chapter;
  chapter.chapterID = 7;
  ACGScenario scenario;
  EXPECT_EQ(E().CreateObject("c")->AddComponent<ChapterNode>()->ApplyFromDesign(chapter)->chapterID, 7);
  // A scenario that was given no id passes on its default of -1.
  EXPECT_EQ(E().CreateObject("s")->AddComponent<ScenarioNode>()->ApplyFromDesign(scenario)->storyID, -1);
}

TEST_F(ScenarioNodesTest, StartChapterLogsAndEndsOnce) {
  int ends = 0;
  // The callback runs before StartChapter returns, so the count is right without a frame.
  ACGManager::Instance()->StartChapter(3, [&] { ++ends; });
  EXPECT_EQ(ends, 1);
  // Taken before the second call, so exactly one error line is expected for one start.
  auto errors = Errors();
  EXPECT_THAT(errors, ElementsAre("临时处理!!!!"));
  ACGManager::Instance()->StartChapter(3, nullptr);  // no callback: nothing to call
}

}  // namespace
}  // namespace yarv::testing
