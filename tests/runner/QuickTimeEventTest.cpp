// The quick-time widgets on the sample "QuickTimeEventUI" panel, opened by real checkpoints and
// answered by injected taps and swipes on stepped unscaled clocks; the panel's tutorial
// instructions, pop-ups, notices and record; and the giant catch on the sample action template.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/Animation.h"
#include "engine/AssetPacker.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/lua/Lua.h"
#include "engine/SceneObject.h"
#include "fight/DungeonFightRecord.h"
#include "fightview/ActorPerformance.h"
#include "fightview/MonsterPerfomance.h"
#include "frame/EventCenter.h"
#include "frame/GuideCachePram.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "runner/ParkourActions.h"
#include "net/messages/replies_b.pb.h"
#include "runner/ClientParkour2DData.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/ParkourRewardUI.h"
#include "runner/ParkourUI.h"
#include "runner/ParkourScene.h"
#include "runner/QTE.h"
#include "runner/QuickTimeEventUI.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::Vec2;
using engine::Vec3;
using Grade = QuickTimeEventDefine::EQuickTimeEventResult;
using Kind = QuickTimeEventDefine::QuickTimeEventType;
using Direction = QuickTimeEventDefine::EDirection;

// Reads in binary mode so the bytes reach the JSON parser unchanged. A path that can't be opened
// gives an empty string rather than an error, so a wrong path shows up only when the text is
// parsed.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The window manager over the sample quick-time panel, the sample action bundle and the
// tutorial's two slots recorded.
class QuickTimeFixture : public AssetsTest {
 protected:
  // Saves the two tutorial slots before replacing them, so TearDown can put back exactly what was
  // there. The recorders capture this fixture, so the slots and event registrations must not
  // outlive it. The fight record is a singleton and is reset here, which lets each test count its
  // grades from zero.
  void SetUp() override {
    AssetsTest::SetUp();
    m_cache = GuideCacheSlot::SetCachePram();
    m_trigger = GuideTriggerSlot::Trigger();
    GuideCacheSlot::SetCachePram() = [this](const std::string& key, bool value) { cache.emplace_back(key, value); };
    // Records the key with the event kind from the first argument. A missing argument, or one of
    // another type, is recorded as QTE_None, so a wrong payload shows up as a mismatch in the
    // test.
    GuideTriggerSlot::Trigger() = [this](GuideTriggerKey key, Values args) {
      fired.emplace_back(key, args.empty() ? Kind::QTE_None : args[0].Get<Kind>().value_or(Kind::QTE_None));
    };
    // Notices hold the grade the panel announces. It can differ from the grade the checkpoint
    // hands to its action, because a tutorial instruction may replace only the announced one;
    // tests therefore check both.
    m_onNotice = EventCenter::EventHandler::Lambda([this](Values v) {
      if (!v.empty()) notices.push_back(v[0].Get<Grade>().value_or(Grade::QTE_None));
    });
    m_onGuide = EventCenter::EventHandler::Lambda([this](Values v) {
      if (!v.empty()) guide.push_back(v[0].Get<std::string>().value_or(""));
    });
    m_onStep = EventCenter::EventHandler::Lambda([this](Values v) {
      if (!v.empty())
        if (auto step = v[0].Get<FightStep>()) steps.push_back(*step);
    });
    EventCenter::Instance()->Register(EEventKey::NotifyParkourQTE, m_onNotice);
    EventCenter::Instance()->Register(EEventKey::GuideWaitForNotification, m_onGuide);
    EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
    DungeonFightRecord::Instance()->InitData();
    QuickTimeEventUI::FillWidgetSlot();
  }
  // Undoes SetUp before the base class tears the engine down: the handlers and both slots point
  // into this object and must be gone first. The time scale is reset because a test may end while
  // an open event still slows the game.
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::NotifyParkourQTE, m_onNotice);
    EventCenter::Instance()->UnRegister(EEventKey::GuideWaitForNotification, m_onGuide);
    EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
    GuideCacheSlot::SetCachePram() = m_cache;
    GuideTriggerSlot::Trigger() = m_trigger;
    E().Time().timeScale = 1;
    AssetsTest::TearDown();
  }

  // Builds the world of a test: packs the bundles, starts the resource and window managers, opens
  // the panel if asked, then creates the runner, its action and the checkpoint. It returns void
  // because the ASSERT macros return from the function they stand in. With withPanel false, panel_
  // stays null and Open can't be used.
  void Start(bool withPanel = true, std::vector<engine::PackedBundle> use = {},
             const std::vector<std::pair<std::string, std::string>>& scripts = {}) {
    std::vector<engine::PackedBundle> all;
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::ReadSourceFolder(SampleBundleSource(), all, error)) << error;
    // Only the sample's action and runner bundles are taken over. The panels are packed one by
    // one, so a test has just the windows it names.
    for (auto& b : all)
      if (b.name == "parkouraction" || b.name == "actors/parkourbase") use.push_back(b);
    engine::PackedBundle panel;
    panel.name = "ui/quicktimeeventui";
    panel.assets = {engine::PackedAsset::Template(
        "QuickTimeEventUI",
        JsonValue::parse(ReadFile(SampleBundleSource() + "/ui/quicktimeeventui/QuickTimeEventUI.template.json")))};
    use.push_back(panel);
    Pack(WithUIRoots(use));
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    (void)YarvGame::ResourceLoadManager::Instance();
    UsePanelScripts(scripts);
    ui = YarvGame::UIManager::Instance();
    // The window manager becomes ready over some frames, so it is stepped until it reports so, for
    // ten frames at most. The limit turns a manager that never starts into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    if (withPanel) {
      panel_ = dynamic_cast<QuickTimeEventUI*>(ui->Get("QuickTimeEventUI", true));
      ASSERT_TRUE(panel_);
      ASSERT_TRUE(ui->IsWinOpen("QuickTimeEventUI"));
    }
    runner = E().CreateObject("ParkourBase")->AddComponent<ActorPerformance>();
    action = E().CreateObject("action")->AddComponent<RunToHere>();
    trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
  }

  // Arms the checkpoint of `kind` 10 units from the runner and lets it open its widget in a
  // frame of no real time, so the widget's clock starts at 0.
  QTE* Open(Kind kind, Direction direction = Direction::Right, float distance = 10) {
    trigger->eventType = kind;
    trigger->needDirection = direction;
    trigger->GetTransform()->SetPosition({distance, 0, 0});
    runner->SetCenter({0, 0, 0});
    // Clears the grade left by the previous event; without this a test that opens several events
    // could read the old grade as the new one.
    action->qteResult = Grade::QTE_None;
    trigger->Action(action, runner);
    Step(1, 0);
    // The runner stands at the origin, so `distance` is the whole gap to the checkpoint. This
    // check finds the runner in range and makes the panel create or reuse the widget, which is
    // then read from _CurQTE. It comes after the step, so no frame time has reached the new widget
    // yet.
    trigger->CollisionDetection();
    return panel_->_CurQTE.get();
  }
  // A tap in the next frame, which lasts dt of real time.
  void Tap(float dt) {
    // Press and release are both queued before the step, so one frame sees the complete tap. The
    // clock moves by dt in that same frame: a tap of 0.4 on a fresh widget with a life of 1 s is
    // graded at 0.4, not at 0.
    E().Inputs().SetButton(0, true);
    E().Inputs().SetButton(0, false);
    Step(1, dt);
  }
  // Presses in one frame and releases in the next, so a swipe costs 2 x 0.05 = 0.1 s of the
  // widget's life. Tests that expect a grade from the moment of release must count this time.
  void Swipe(Vec2 from, Vec2 to) {
    E().Inputs().SetPointer(from);
    E().Inputs().SetButton(0, true);
    Step(1, 0.05f);
    E().Inputs().SetPointer(to);
    E().Inputs().SetButton(0, false);
    Step(1, 0.05f);
  }
  // Sends a tutorial instruction the way the game does, with the grade as text. The panel does the
  // parsing, which is why a test can also pass something that is not a number.
  void Instruct(const std::string& key, const std::string& grade) {
    EventCenter::Instance()->SendNotify(EEventKey::GuideQTEStatus, {Value(key), Value(grade)});
  }
  int32_t Recorded(Grade g) {
    return DungeonFightRecord::Instance()->GetTargetQTEPerformanceNumInParkour(static_cast<int32_t>(g));
  }

  YarvGame::UIManager* ui = nullptr;
  QuickTimeEventUI* panel_ = nullptr;
  ActorPerformance* runner = nullptr;
  // The action that the checkpoint reports to. Its qteResult is the grade the checkpoint passed
  // on, before any change the panel makes for display.
  RunToHere* action = nullptr;
  QTETrigger* trigger = nullptr;
  std::vector<std::pair<std::string, bool>> cache;
  std::vector<std::pair<GuideTriggerKey, Kind>> fired;
  std::vector<Grade> notices;
  std::vector<std::string> guide;
  std::vector<FightStep> steps;

 private:
  // The slot contents from before SetUp, kept only to be restored.
  std::function<void(const std::string&, bool)> m_cache;
  std::function<void(GuideTriggerKey, Values)> m_trigger;
  EventCenter::EventHandler m_onNotice, m_onGuide, m_onStep;
};

TEST_F(QuickTimeFixture, AOnceClickTapIsGradedByItsMomentAndTheRunOutComesFirst) {
  Start();
  struct Case {
    float at;
    Grade grade;
  };
  // Each event reuses the kind's one widget with fresh time and grade.
  const QTE* first = nullptr;
  // The cases sit on the lower edges of the grades: 0.1 is already Good, 0.4 already Great and 0.7
  // already Perfect. At 1.0 the tap falls in the frame in which the life ends, and the run-out is
  // handled first, so it fails and gives one notice, not two.
  for (const Case& c : std::vector<Case>{{0.05f, Grade::QTE_Faild}, {0.1f, Grade::QTE_Good}, {0.4f, Grade::QTE_Great},
                                         {0.7f, Grade::QTE_Perfect}, {1.0f, Grade::QTE_Faild}}) {
    SCOPED_TRACE(c.at);
    notices.clear();
    QTE* w = Open(Kind::QTE_Once_Click_Time);
    ASSERT_TRUE(dynamic_cast<QTE_OnceClick*>(w));
    if (!first) first = w;
    EXPECT_EQ(w, first);
    EXPECT_TRUE(w->Object()->ActiveSelf());
    EXPECT_EQ(static_cast<QTE_OnceClick*>(w)->_AccumilatedTime, 0) << "fresh time";
    Tap(c.at);
    EXPECT_EQ(action->GetQTEResult(), c.grade);
    EXPECT_EQ(notices, std::vector<Grade>{c.grade});
    // A run-out hides the widget; a tap leaves it shown.
    EXPECT_EQ(w->Object()->ActiveSelf(), c.at < 1.0f);
  }
  // The two failures are the tap at 0.05, which is too early, and the run-out at 1.0. The single
  // Perfect is the tap at 0.7.
  EXPECT_EQ(Recorded(Grade::QTE_Faild), 2);
  EXPECT_EQ(Recorded(Grade::QTE_Perfect), 1);
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.back(), std::make_pair(GuideTriggerKey::ParkourQTE, Kind::QTE_Once_Click_Time));
  // The tutorial flag is first written as false and stands at true after the last grade, so a
  // guide that waits on it can tell a finished event from an open one.
  EXPECT_EQ(cache.front(), std::make_pair(std::string("IsQTEResult"), false));
  EXPECT_EQ(cache.back(), std::make_pair(std::string("IsQTEResult"), true));
  EXPECT_EQ(E().Time().timeScale, 1);

  // A kind without a widget.
  trigger->eventType = Kind::PlayerAttack;
  trigger->Restart();
  EXPECT_EQ(panel_->CreateQTEClick(trigger, 1, 1), nullptr);

  // A checkpoint that goes with its action while its event is open gives the game its speed back;
  // the widget's later run-out finds no checkpoint to grade.
  trigger->timeScale = 0.5f;
  Open(Kind::QTE_Once_Click_Time);
  EXPECT_EQ(E().Time().timeScale, 0.5f);
  notices.clear();
  E().DestroyImmediate(trigger->Object());
  // The object is destroyed at once, so the pointer is cleared to keep the rest of the test from
  // using it.
  trigger = nullptr;
  EXPECT_EQ(E().Time().timeScale, 1);
  // 1.1 s of real time is past the widget's life of 1 s, so its run-out happens here, with no
  // checkpoint left to take the grade.
  Step(1, 1.1f);
  EXPECT_TRUE(notices.empty());
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(QuickTimeFixture, APauseKeepsTheClockButHoldsTheRunOutUntilTheGameGoesOn) {
  Start();
  auto* bus = EventCenter::Instance();
  // A tap in a pause after the life has passed fails.
  Open(Kind::QTE_Once_Click_Time);
  bus->SendNotify(EEventKey::PauseGame);
  // Two frames of 0.6 s put the clock at 1.2 s, past the life of 1 s. In a pause this alone gives
  // no grade; the tap that follows is graded at 1.22 s and so fails.
  Step(1, 0.6f);
  Step(1, 0.6f);
  EXPECT_TRUE(notices.empty()) << "no run-out while paused";
  Tap(0.02f);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Faild);
  bus->SendNotify(EEventKey::ContinueGame);

  // Untouched, it runs out in the first frame after the pause.
  notices.clear();
  Open(Kind::QTE_Once_Click_Time);
  bus->SendNotify(EEventKey::PauseGame);
  // Three frames bring the clock to 1.5 s during the pause. The run-out is due but held, and
  // continuing the game does not deliver it by itself: it needs the next widget update, so a frame
  // of 0.02 s is enough.
  Step(3, 0.5f);
  bus->SendNotify(EEventKey::ContinueGame);
  EXPECT_TRUE(notices.empty());
  Step(1, 0.02f);
  EXPECT_EQ(notices, std::vector<Grade>{Grade::QTE_Faild});

  // A forced grade survives the late tap.
  notices.clear();
  // The instruction must arrive before the event opens, because the widget takes it over when it
  // is opened. The tap then comes at 1.22 s, which without the instruction would fail as in the
  // first part.
  Instruct("ParkourQTEOnceClick_Time", "3");
  Open(Kind::QTE_Once_Click_Time);
  bus->SendNotify(EEventKey::PauseGame);
  Step(2, 0.6f);
  Tap(0.02f);
  bus->SendNotify(EEventKey::ContinueGame);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Perfect);
}

TEST_F(QuickTimeFixture, AForcedGradeStopsTheWidgetForTheTutorialThenGradesAnyTap) {
  Start();
  Instruct("ParkourQTEOnceClick_Time", "2");
  Instruct("ParkourQTE", "3");  // a second instruction while one is pending: ignored
  Open(Kind::QTE_Once_Click_Time);
  ASSERT_FALSE(panel_->_QTEGuideStatusInfo) << "used by the matching widget";
  // At 0.3 s the tutorial stop has not been reached, so this tap is swallowed: it gives neither a
  // grade nor a guide notice. Otherwise the player could finish the event before the tutorial has
  // explained it.
  Tap(0.3f);
  EXPECT_TRUE(guide.empty());
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_None) << "no tap while the stop is pending";
  Step(1, 0.2f);
  EXPECT_EQ(guide, std::vector<std::string>{"ParkourQTEOnceClick_Time"}) << "at 0.5 s";
  // The clock stands at 0.3 + 0.2 + 0.35 = 0.85 s. Great is the forced grade 2; the clock is
  // already past 0.7 s, where a tap earns Perfect by its moment.
  Tap(0.35f);  // r 0.85
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Great);

  // The earlier instruction was used up by its widget, so the panel has room for a new one and
  // really tries to read this text. With one still pending, this would be ignored before its grade
  // mattered.
  Instruct("ParkourQTEOnceClick_Time", "x");
  EXPECT_FALSE(panel_->_QTEGuideStatusInfo) << "a grade that is not an integer is not kept";
  EXPECT_TRUE(ErrorContains("is not an integer"));
}

TEST_F(QuickTimeFixture, SwipesCountFromAHundredPixelsAndDiagonalsGoBackward) {
  struct Case {
    Vec2 to;
    int32_t bit;
  };
  // The result is a bit per direction: 1 for left, 2 for right, 4 for up and 8 for down, with 0
  // when the move is too short. 99 pixels give 0 and 100 count. When both axes reach 100 the
  // answer is 8 whatever the signs, so a diagonal up and to the right is not read as up or right.
  for (const Case& c : std::vector<Case>{{{99, 0}, 0},
                                         {{100, 0}, 2},
                                         {{-100, 0}, 1},
                                         {{0, 100}, 4},
                                         {{0, -100}, 8},
                                         {{100, 100}, 8},
                                         {{-100, 100}, 8},
                                         {{100, -100}, 8},
                                         {{-100, -100}, 8}})
    EXPECT_EQ(QTE_FingerSlide::Classify({500, 300}, {500 + c.to.x, 300 + c.to.y}), c.bit) << c.to.x << "," << c.to.y;

  Start();
  QTE* w = Open(Kind::QTE_Finger_Slide, Direction::Right);
  ASSERT_TRUE(dynamic_cast<QTE_FingerSlide*>(w));
  // Neither of these two swipes closes the event: 99 pixels are too few, and 100 to the left is
  // not the direction asked for. The widget keeps waiting, so a player may try again while time
  // remains.
  Swipe({500, 300}, {599, 300});
  Swipe({500, 300}, {400, 300});
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_None) << "too short, then the other way";
  // This is the third swipe of 0.1 s, so the finger is lifted at 0.3 of the life, between the Good
  // edge at 0.1 and the Great edge at 0.4.
  Swipe({500, 300}, {700, 300});
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Good) << "released at r 0.3";
  EXPECT_TRUE(guide.empty()) << "not in the frame of the swipe";
  // Queued by the widget's update, after the scheduler's pass of that frame: the next-frame queue
  // runs it in the pass two frames on.
  Step();
  EXPECT_TRUE(guide.empty());
  Step();
  EXPECT_EQ(guide, std::vector<std::string>{"ParkourQTESlide_Over"});
}

TEST_F(QuickTimeFixture, ASlideInstructionForAnotherDirectionIsLostToTheNextGrade) {
  Start();
  // The slide key carries a direction, and a widget takes the instruction only when that direction
  // is its own. Otherwise the instruction stays pending on the panel until some grade clears it,
  // even though that grade was not changed by it.
  Instruct("ParkourQTESlide_Left", "3");
  Open(Kind::QTE_Finger_Slide, Direction::Right);
  EXPECT_TRUE(panel_->_QTEGuideStatusInfo) << "not for a slide asking for Right";
  Step(1, 0.1f);
  EXPECT_TRUE(guide.empty()) << "no tutorial stop";
  // The release comes at 0.1 + 0.1 = 0.2 of the life, which earns Good by its moment. The forced
  // grade would have been Perfect, so the two can't be confused.
  Swipe({0, 0}, {200, 0});
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Good);
  EXPECT_EQ(notices, std::vector<Grade>{Grade::QTE_Good}) << "the instruction did not change the grade";
  EXPECT_FALSE(panel_->_QTEGuideStatusInfo) << "cleared by the grade";

  // The matching one forces the grade and stops at 0.8 of the life.
  Instruct("ParkourQTESlide_Right", "3");
  Open(Kind::QTE_Finger_Slide, Direction::Right);
  Step(1, 0.8f);
  // Only the last entry is checked, because the first slide's delayed "ParkourQTESlide_Over"
  // arrives in this same frame, ahead of the stop: the scheduler runs before the widget's update.
  EXPECT_EQ(guide.back(), "ParkourQTESlide_Right");
  Swipe({0, 0}, {200, 0});
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Perfect);
}

TEST_F(QuickTimeFixture, TheTimeLimitCountsTapsAndTheNinthEndsAtOnce) {
  Start();
  trigger->timeLimit = 3;
  struct Case {
    int taps;
    Grade grade;
  };
  // The grade of these events depends on the number of taps, not on their moments, and is given
  // only when the limit runs out. Eight taps are one short of the count that ends the event early.
  for (const Case& c : std::vector<Case>{{8, Grade::QTE_Great}, {5, Grade::QTE_Good}, {2, Grade::QTE_Faild}}) {
    SCOPED_TRACE(c.taps);
    QTE* w = Open(Kind::QTE_Time_Limit_Click);
    ASSERT_TRUE(dynamic_cast<QTE_TimeLimitClick*>(w));
    for (int i = 0; i < c.taps; ++i) Tap(0.25f);
    EXPECT_EQ(action->GetQTEResult(), Grade::QTE_None);
    // Steps exactly the time that remains: 8 taps use 2 s and leave 1 s, 2 taps use 0.5 s and
    // leave 2.5 s. Multiples of 0.25 are exact in binary, so the clock lands on the limit of 3 s
    // without rounding.
    Step(1, 3 - 0.25f * c.taps);
    EXPECT_EQ(action->GetQTEResult(), c.grade);
    EXPECT_FALSE(w->Object()->ActiveSelf());
  }
  QTE* w = Open(Kind::QTE_Time_Limit_Click);
  // Nine taps take 0.9 s of the 3 s limit, so the Perfect can't come from the limit running out.
  // The widget must grade itself on the ninth tap.
  for (int i = 0; i < 9; ++i) Tap(0.1f);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Perfect) << "the 9th tap, before the limit";
  EXPECT_EQ(static_cast<QTE_TimeLimitClick*>(w)->clickCount, 9);
}

TEST_F(QuickTimeFixture, TheMultiTapCopyIsGradedByItsThirdTapAndByTheFailDistance) {
  Start();
  struct Case {
    float gap;
    Grade grade;
  };
  // The first two taps bring no grade; the time of the third decides. It comes at 1.2 s for
  // Perfect, 1.5 s for Good and 3 s for Faild.
  for (const Case& c : std::vector<Case>{{0.4f, Grade::QTE_Perfect}, {0.5f, Grade::QTE_Good}, {1.0f, Grade::QTE_Faild}}) {
    SCOPED_TRACE(c.gap);
    QTE* w = Open(Kind::QTE_Once_Click_Distance);
    ASSERT_TRUE(dynamic_cast<QTE_MultipleClick*>(w));
    EXPECT_NE(w, panel_->clickDistanceEventTemplte.get()) << "a copy per event";
    // A Ref tests false once its object is destroyed, so it can watch the copy's end where a plain
    // pointer would dangle. The copy is checked one frame after the grade.
    const engine::Ref<engine::SceneObject> copy(w->Object());
    for (int i = 0; i < 3; ++i) Tap(c.gap);
    EXPECT_EQ(action->GetQTEResult(), c.grade) << "third tap at " << 3 * c.gap << " s";
    Step();
    EXPECT_FALSE(copy) << "the copy is gone";
  }
  // The runner inside the fail distance.
  Open(Kind::QTE_Once_Click_Distance, Direction::Right, 2);
  Step();
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Faild);

  // The clock stops during a pause.
  QTE* w = Open(Kind::QTE_Once_Click_Distance);
  EventCenter::Instance()->SendNotify(EEventKey::PauseGame);
  // Five seconds pass in the pause, far beyond a failing third tap, yet the record stays at 0.
  // This differs from the once-click widget, whose clock runs on through a pause. The three taps
  // afterwards are therefore graded at 0.3 s.
  Step(5, 1.0f);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_None);
  EXPECT_EQ(static_cast<QTE_MultipleClick*>(w)->realTimeRecord, 0);
  EventCenter::Instance()->SendNotify(EEventKey::ContinueGame);
  for (int i = 0; i < 3; ++i) Tap(0.1f);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Perfect);
}

TEST_F(QuickTimeFixture, ThePanelShowsAndRecordsGradesAndTheTutorialCanReplaceThem) {
  Start();
  // "ParkourQTE": the failed tap is shown and recorded as Perfect; the checkpoint keeps Faild.
  Instruct("ParkourQTE", "3");
  Open(Kind::QTE_Once_Click_Time);
  Tap(0.05f);
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Faild);
  EXPECT_EQ(notices, std::vector<Grade>{Grade::QTE_Perfect});
  EXPECT_EQ(Recorded(Grade::QTE_Perfect), 1);
  EXPECT_EQ(Recorded(Grade::QTE_Faild), 0);
  EXPECT_FALSE(panel_->_QTEGuideStatusInfo);

  // The pop-up rises to (0, 25, 0) and goes after 0.4 s.
  engine::Transform* root = panel_->GetTransform();
  // Counts the active children of the panel whose name starts with "perfect"; rfind with position
  // 0 compares only the start. Hidden children are skipped, so a template kept inactive under the
  // same root does not count.
  const auto popups = [&] {
    int n = 0;
    for (size_t i = 0; i < root->ChildCount(); ++i)
      if (root->Child(i)->Object()->ActiveSelf() && root->Child(i)->Object()->Name().rfind("perfect", 0) == 0) ++n;
    return n;
  };
  EXPECT_EQ(popups(), 1);
  Step(1, 0.2f);
  // The two frames add up to 0.41 s, just past the pop-up's 0.4 s.
  Step(1, 0.21f);
  EXPECT_EQ(popups(), 0);

  // A grade outside 0 to 3: recorded only.
  notices.clear();
  panel_->PlayEventResultEffect(-1);
  panel_->PlayEventResultEffect(7);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(popups(), 0);
  EXPECT_EQ(Recorded(Grade::QTE_None), 1);

  // A grade handed over after the checkpoint closed is dropped.
  QTE* w = Open(Kind::QTE_Once_Click_Time);
  // The checkpoint closes while its widget is still the current one. The tap at 0.5 s is graded by
  // the widget, but there is no open checkpoint to accept it, so the panel neither shows nor
  // announces anything.
  trigger->Close();
  notices.clear();
  Tap(0.5f);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(w, panel_->_CurQTE.get());

  // Closed: no instructions taken.
  const engine::Ref<QuickTimeEventUI> held(panel_);
  ui->Close("QuickTimeEventUI");
  Instruct("ParkourQTE", "1");
  if (QuickTimeEventUI* closed = held.get()) EXPECT_FALSE(closed->_QTEGuideStatusInfo);
  EXPECT_TRUE(Exceptions().empty());
}

// ---- the giant catch ----

JsonValue Tran(Vec3 p) { return {{"pos", {p.x, p.y, p.z}}, {"ro", {0, 0, 0, 1}}}; }

// One level entry for a giant catch along the z axis: the runner's first target is at z 40, the
// way out of the hand at z 70 and the action's own position, where it ends, at z 100. The escape
// checkpoint is in "exQte", while the base checkpoint is switched off. Positions and speeds that
// come in threes are equal, so a test's numbers don't depend on which of them is picked.
JsonValue CatchEntry(int attackParam, float attackDelay) {
  JsonValue qte = {{"eventType", 1}, {"tran", Tran({0, 0, 0})}, {"startDistance", 20}, {"perfectDistance", 10},
                   {"faildDistance", 1}, {"timeScale", 1}, {"timeLimit", 2}, {"goodCount", 5}, {"clickCount", 10},
                   {"needDirection", 1}};
  return {{"type", "YarvGame.ParkourGorunCatch"},
          {"base", {{"name", "catch"}, {"tran", Tran({0, 0, 100})}, {"baseQte", {{"haveQte", "0"}}}, {"items", JsonValue::array()}}},
          {"exQte", {{"haveQte", "1"}, {"qte", qte}}},
          {"isDown", false},
          {"attackParam", attackParam},
          {"attackDelay", attackDelay},
          {"distance", 50},
          {"moveType", 0},
          {"caughtType", 0},
          {"monster", Tran({20, 0, 40})},
          {"firstMoveTarget", Tran({0, 0, 40})},
          {"escapeTargets", {Tran({-10, 0, 60}), Tran({-10, 0, 60}), Tran({-10, 0, 60})}},
          {"escapeFromHand", Tran({0, 10, 70})},
          {"caughtPoints", {Tran({10, 12, 40}), Tran({10, 12, 40}), Tran({10, 12, 40})}},
          {"caughtAnimaSpeeds", {1.5, 1.5, 1.5}},
          {"caughtAnimaName", {"catch_high", "catch_middle", "catch_low"}}};
}

class GorunCatchTest : public QuickTimeFixture {
 protected:
  using S = ParkourGorunCatch::StateStep;
  // Starts without the quick-time panel: these tests hand grades directly to the action, so no
  // widget or clock takes part.
  void SetUp() override {
    QuickTimeFixture::SetUp();
    Start(false);
    engine::SceneObject* start = E().CreateObject("StartPoint");
    scene = start->AddComponent<ParkourScene>();
    scene->actor = runner;
    // The sample runner's controller: its attack clip ends with "endattack".
    auto controller = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::AnimatorController>(
        "actors/parkourbase", "ParkourBaseController", false);
    ASSERT_TRUE(controller);
    runner->Object()->AddComponent<engine::Animator>()->SetController(controller);
  }
  // Loads the action's prefab and reads the entry before the first step, so that the giant starts
  // with its data in place. It uses EXPECT because ASSERT can't be used in a function that returns
  // a value.
  ParkourGorunCatch* Make(int attackParam = 0, float attackDelay = 0) {
    engine::SceneObject* made = ParkourScene::LoadActionPrefab("YarvGame.ParkourGorunCatch");
    EXPECT_TRUE(made);
    auto* a = made ? made->GetComponent<ParkourGorunCatch>() : nullptr;
    EXPECT_TRUE(a && a->Deserialize(CatchEntry(attackParam, attackDelay)));
    Step();  // started: the giant stands
    runner->SetCenter({0, 0, 0});
    a->Action(scene, runner);
    return a;
  }
  // The frame's move from the runner to `to`.
  void MoveTo(ParkourGorunCatch* a, Vec3 to) {
    const Vec3 from = runner->Center();
    const Vec3 d = to - from;
    runner->SetCenter(to);
    // The action is given the path of the move, not just its end, so a target passed between two
    // frames still counts. The ray needs a direction of length 1, so d is divided by its length;
    // `to` must therefore differ from the runner's present center.
    a->CollisionDetection(engine::Ray{from, d * (1 / d.Magnitude())}, d.Magnitude());
  }
  // Sends the giant an event as its animation clips would, so a test can choose the moment and
  // order of "caught", "catchEnd" and "eatEnd".
  void Giant(ParkourGorunCatch* a, const std::string& event) { a->monster->HandlerEvent(event); }
  ParkourScene* scene = nullptr;
};

TEST_F(GorunCatchTest, TheFirstGradeDecidesBetweenAMissAndAHit) {
  struct Case {
    std::optional<Grade> first;
    S state;
  };
  // Any grade above Faild makes the grab miss. Giving no answer counts as Faild, so both the
  // failed and the missing grade lead to a hit.
  for (const Case& c : std::vector<Case>{{Grade::QTE_Good, S::SS_Gorun_Miss},
                                         {Grade::QTE_Perfect, S::SS_Gorun_Miss},
                                         {Grade::QTE_Faild, S::SS_Gorun_Hit},
                                         {std::nullopt, S::SS_Gorun_Hit}}) {
    ParkourGorunCatch* a = Make();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->currentState, S::SS_Gorun_Wait);
    ASSERT_TRUE(a->caughtqteData) << "read from \"exQte\"";
    EXPECT_EQ(a->caughtqteData->GetTransform()->Parent(), a->GetTransform());
    EXPECT_FALSE(a->caughtqteData->isRun) << "silent until the giant holds the runner";
    if (c.first) a->SetQuickTimeEventResult(*c.first);
    EXPECT_EQ(a->currentState, S::SS_Gorun_Wait) << "the grade waits for the target";
    // The target is at z 40, so the move from 0 to 45 crosses it, and only then is the stored
    // grade used.
    MoveTo(a, {0, 0, 45});
    EXPECT_EQ(a->currentState, c.state);
    EXPECT_EQ(a->GetQTEResult(), c.first.value_or(Grade::QTE_Faild));
  }
}

TEST_F(GorunCatchTest, AMissIgnoresCaughtAndCatchEndSendsTheRunnerOnWithOneStrike) {
  ParkourGorunCatch* a = Make(1, 0.5f);
  a->SetQuickTimeEventResult(Grade::QTE_Great);
  const double missedAt = E().Time().time;
  MoveTo(a, {0, 0, 45});
  ASSERT_EQ(a->currentState, S::SS_Gorun_Miss);
  Giant(a, "caught");
  EXPECT_EQ(a->currentState, S::SS_Gorun_Miss) << "ignored after a miss";
  auto* anim = runner->Object()->GetComponent<engine::Animator>();
  int strikes = 0;
  for (int i = 0; i < 40; ++i) {
    Step(1, 0.05f);
    // The value is read after the step and before UpdateCall, so only a change made by the action
    // itself counts as a strike. An attack still in progress is not counted again, and 40 frames
    // of 0.05 s leave 2 s in which a second strike would show up.
    const bool before = anim->GetInteger("attack") != 0;
    a->UpdateCall();
    if (!before && anim->GetInteger("attack") != 0) {
      ++strikes;
      EXPECT_GE(E().Time().time - missedAt, 0.5) << "attackDelay seconds of game time after the miss";
    }
  }
  EXPECT_EQ(strikes, 1);
  EXPECT_EQ(anim->GetInteger("attack"), 0) << "the attack clip ran to its end";
  Giant(a, "catchEnd");
  EXPECT_EQ(a->currentState, S::SS_Move_To_Final);
  MoveTo(a, {0, 0, 100});
  EXPECT_FALSE(a->IsRun()) << "arrived at its own position";

  ParkourGorunCatch* none = Make(0, 0);
  none->SetQuickTimeEventResult(Grade::QTE_Good);
  MoveTo(none, {0, 0, 45});
  for (int i = 0; i < 20; ++i) {
    Step(1, 0.05f);
    none->UpdateCall();
  }
  EXPECT_EQ(anim->GetInteger("attack"), 0) << "attackParam 0: no strike";
}

TEST_F(GorunCatchTest, AHeldRunnerEscapesOrIsEatenAndOnlyEatEndMovesTheGameOn) {
  for (Grade escape : {Grade::QTE_Good, Grade::QTE_Faild}) {
    SCOPED_TRACE(static_cast<int>(escape));
    steps.clear();
    // Set to Win so that the losing branch must change it and the winning branch must leave it
    // alone. It also removes the failure that an earlier pass of the loop would leave behind.
    scene->FightResult = FightResult::Win;
    ParkourGorunCatch* a = Make();
    MoveTo(a, {0, 0, 45});
    ASSERT_EQ(a->currentState, S::SS_Gorun_Hit);
    Giant(a, "caught");
    ASSERT_EQ(a->currentState, S::SS_BeCaught);
    engine::Transform* hand = a->monster->reachPostion.get();
    // The runner hangs 3 units below the giant's hand, not at the hand itself.
    const Vec3 held = hand->Position() + Vec3{0, -3, 0};
    EXPECT_EQ(runner->Center(), held);
    // Touching its own volume while held does not end the action; the next frame holds it again.
    MoveTo(a, {0, 0, 100});
    EXPECT_TRUE(a->IsRun());
    // The move above took the runner out of the hand. The update writes the held position again,
    // so the hold does not depend on nothing else having moved the runner.
    a->UpdateCall();
    EXPECT_EQ(runner->Center(), held);
    Giant(a, "catchEnd");
    QTETrigger* ex = a->caughtqteData.get();
    EXPECT_TRUE(ex->isRun) << "re-armed";
    const Vec3 above = runner->Center() + Vec3{0, 20, 0};
    EXPECT_EQ(ex->GetTransform()->Position(), above) << "starts its descent above";
    EXPECT_TRUE(a->monster->animator->GetBool("caught"));
    // The same call that gave the first grade now decides the escape, because the action reads a
    // grade according to its state. Here, in SS_BeCaught, Good frees the runner and Faild kills
    // him.
    a->SetQuickTimeEventResult(escape);
    if (escape == Grade::QTE_Good) {
      EXPECT_EQ(a->currentState, S::SS_Escape_From_Hand);
      MoveTo(a, {0, 10, 75});
      EXPECT_EQ(a->currentState, S::SS_Move_To_Final);
      EXPECT_EQ(scene->FightResult, FightResult::Win);
    } else {
      EXPECT_EQ(a->currentState, S::SS_Dead);
      EXPECT_EQ(scene->FightResult, FightResult::Faild);
      // A dead runner is moved through the action's end volume several times. The action must stay
      // running, because the giant's eating clip still has to deliver "eatEnd", the one event here
      // that ends the fight.
      for (int i = 0; i < 5; ++i) {
        a->UpdateCall();
        MoveTo(a, {0, 0, 100});
      }
      Giant(a, "catchEnd");
      Giant(a, "caught");
      EXPECT_TRUE(a->IsRun()) << "the action never ends";
      EXPECT_TRUE(steps.empty());
      Giant(a, "eatEnd");
      EXPECT_EQ(steps, std::vector<FightStep>{FightStep::AllEnd});
    }
  }
}

TEST_F(GorunCatchTest, RunningTheGrabSpeedIsTheRunnersSpeedOverItsDistance) {
  ParkourGorunCatch* a = Make();
  a->moveType = ParkourGorunCatch::PlayerMoveType::PMT_Run;
  runner->speed = 40;
  runner->SetCenter({0, 0, 20});
  a->UpdateCall();
  ASSERT_TRUE(a->isGorunAction);
  // The way to the catch point is (10, 12, 20), about 25.38 units long. At a runner speed of 40
  // the clip plays at about 1.58, clearly different from the level's 1.5 that the flying case
  // expects.
  const float d = (Vec3{10, 12, 40} - Vec3{0, 0, 20}).Magnitude();
  EXPECT_NEAR(a->monster->animator->speed, 40 / d, 1e-4);

  ParkourGorunCatch* fly = Make();
  runner->SetCenter({0, 0, 20});
  fly->UpdateCall();
  EXPECT_NEAR(fly->monster->animator->speed, 1.5f, 1e-6) << "flying: the level's speed";
}

// A stretch of one giant catch played by the scene player: the first checkpoint's once-click
// widget and the escape checkpoint's time-limit widget on the sample panel, answered by taps;
// the giant's events come from the sample template's clips.
class GorunCatchStretchTest : public QuickTimeFixture {
 protected:
  using S = ParkourGorunCatch::StateStep;
  // Sets up a whole stretch: the level is read through the scene player, which creates the catch
  // and both checkpoints from the entry. isStart is set last, so the scene starts only when
  // everything is in place.
  void SetUp() override {
    QuickTimeFixture::SetUp();
    Start();
    engine::SceneObject* start = E().CreateObject("StartPoint");
    scene = start->AddComponent<ParkourScene>();
    runner->GetTransform()->SetParent(start->GetTransform(), false);
    scene->actor = runner;
    scene->levelName = "test";
    JsonValue entry = CatchEntry(0, 0);
    entry["base"]["baseQte"] = {{"haveQte", "1"},
                                {"qte", {{"eventType", 1}, {"tran", Tran({0, 0, 40})}, {"startDistance", 30}, {"perfectDistance", 15},
                                         {"faildDistance", 3}, {"timeScale", 1}, {"timeLimit", 3}, {"goodCount", 5},
                                         {"clickCount", 10}, {"needDirection", 1}}}};
    // The escape asks for another kind of widget than the first checkpoint, so the type of the
    // panel's current widget tells a test which of the two events is open.
    entry["exQte"]["qte"]["eventType"] = 3;
    entry["monster"] = Tran({20, 0, 60});
    entry["caughtPoints"] = {Tran({20, 9, 60}), Tran({20, 9, 60}), Tran({20, 9, 60})};
    entry["escapeFromHand"] = Tran({0, 9, 80});
    JsonValue level = {{"pos", {0, 0, 0}}, {"ro", {0, 0, 0, 1}}, {"Actions", JsonValue::array({entry})},
                       {"Monsters", JsonValue::array()}};
    ASSERT_TRUE(scene->Deserialize(level));
    ASSERT_EQ(scene->actionList.size(), 1u);
    catcher = dynamic_cast<ParkourGorunCatch*>(scene->actionList[0].get());
    ASSERT_TRUE(catcher);
    // The hand is set 3 units above the catch point: 12 - 3 = 9 is the height given in
    // "caughtPoints". The held runner is then where the test expects him.
    catcher->monster->reachPostion->SetPosition({20, 12, 60});
    scene->isStart = true;
  }
  // One frame of the stretch; `tap` presses once in it.
  void Frame(bool tap = false) {
    if (tap) {
      E().Inputs().SetButton(0, true);
      E().Inputs().SetButton(0, false);
    }
    Step(1, 0.02f);
    scene->OnFixedUpdate();
  }
  // Checks the condition before each frame, so no frame is spent when it already holds, and once
  // more at the end for the last frame. The default of 600 frames is 12 s of stepped time; beyond
  // that it returns false and the test fails instead of hanging.
  template <class Until>
  bool DriveUntil(Until until, int frames = 600) {
    for (int i = 0; i < frames && !until(); ++i) Frame();
    return until();
  }
  ParkourScene* scene = nullptr;
  ParkourGorunCatch* catcher = nullptr;
};

TEST_F(GorunCatchStretchTest, CaughtAfterAMissedTapTheRunnerEscapesWithNineTaps) {
  ASSERT_TRUE(DriveUntil([&] { return dynamic_cast<QTE_OnceClick*>(panel_->_CurQTE.get()) != nullptr; }));
  Frame(true);  // at once: r below 0.1
  EXPECT_EQ(notices, std::vector<Grade>{Grade::QTE_Faild});
  ASSERT_TRUE(DriveUntil([&] { return catcher->currentState == S::SS_Gorun_Hit; }));
  ASSERT_TRUE(DriveUntil([&] { return catcher->currentState == S::SS_BeCaught; })) << "the grab clip's \"caught\"";
  Frame();
  EXPECT_LT((runner->Center() - Vec3{20, 9, 60}).Magnitude(), 1e-3f) << "held under the hand";
  ASSERT_TRUE(DriveUntil([&] { return dynamic_cast<QTE_TimeLimitClick*>(panel_->_CurQTE.get()) != nullptr; }, 100))
      << "after \"catchEnd\" the descending checkpoint opens the time-limit widget";
  // Nine taps take 0.18 s, well within the limit of 2 s, so the event ends on the ninth tap as
  // Perfect.
  for (int i = 0; i < 9; ++i) Frame(true);
  EXPECT_EQ(notices, (std::vector<Grade>{Grade::QTE_Faild, Grade::QTE_Perfect}));
  EXPECT_EQ(catcher->currentState, S::SS_Escape_From_Hand);
  const engine::Ref<ParkourGorunCatch> held(catcher);
  ASSERT_TRUE(DriveUntil([&] { return scene->actionList.empty(); })) << "on to its own position, and ended";
  EXPECT_EQ(scene->FightResult, FightResult::Win);
  EXPECT_EQ(steps, std::vector<FightStep>{FightStep::ParkourEnd}) << "the stretch ran dry: its end, not AllEnd";
  EXPECT_EQ(Recorded(Grade::QTE_Perfect), 1);
  EXPECT_EQ(Recorded(Grade::QTE_Faild), 1);
  EXPECT_FALSE(DungeonFightRecord::Instance()->AllQTEResultsNotBelowTargetTypeParkour(1)) << "the star condition reads the record";
  EXPECT_EQ(E().Time().timeScale, 1);
}

TEST_F(GorunCatchStretchTest, NoAnswerThenTooFewTapsAndTheGiantEatsTheRunner) {
  // Unanswered at the target: the grab hits (the widget's later run-out finds its checkpoint closed).
  ASSERT_TRUE(DriveUntil([&] { return catcher->currentState == S::SS_Gorun_Hit; }));
  EXPECT_EQ(catcher->currentState, S::SS_Gorun_Hit);
  EXPECT_EQ(catcher->GetQTEResult(), Grade::QTE_Faild);
  ASSERT_TRUE(DriveUntil([&] { return dynamic_cast<QTE_TimeLimitClick*>(panel_->_CurQTE.get()) != nullptr; }, 300));
  EXPECT_EQ(catcher->currentState, S::SS_BeCaught);
  Frame(true);
  Frame(true);
  // The event runs out after its 2 s limit, which is 100 frames here, so the 200 allowed are
  // enough.
  ASSERT_TRUE(DriveUntil([&] { return catcher->currentState == S::SS_Dead; }, 200)) << "2 taps at the limit";
  EXPECT_EQ(scene->FightResult, FightResult::Faild);
  EXPECT_TRUE(steps.empty());
  ASSERT_TRUE(DriveUntil([&] { return !steps.empty(); }, 200)) << "the eat clip's \"eatEnd\"";
  EXPECT_EQ(steps, std::vector<FightStep>{FightStep::AllEnd});
  EXPECT_EQ(catcher->currentState, S::SS_Dead);
  EXPECT_EQ(scene->actionList.size(), 1u) << "the action never ends";
  // All the notices of this run are failures, so the record must match their number. Comparing the
  // two avoids fixing how many widgets announced a result, since the first one was left
  // unanswered.
  EXPECT_EQ(Recorded(Grade::QTE_Faild), static_cast<int32_t>(notices.size()));
  EXPECT_EQ(notices.back(), Grade::QTE_Faild) << "the escape's";
}

// ---- the runner panels ----

// A node with a rectangle and, when `text`, a text; children below it.
JsonValue Node(const std::string& name, bool text = false, std::vector<JsonValue> children = {}) {
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}});
  if (text) comps.push_back({{"type", "engine.Text"}});
  JsonValue n = {{"name", name}, {"layer", 5}, {"components", comps}};
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}

// The scroll list holds a single "item" row with the given texts. The panel makes its rows from
// it, one per reward bracket.
JsonValue Scroll(std::vector<JsonValue> rowTexts) {
  return Node("Scroll View", false, {Node("Viewport", false, {Node("Grid", false, {Node("item", false, std::move(rowTexts))})})});
}

// Builds the reward panel's node tree in code. The names and nesting are what the panel and the
// tests search by path, so renaming a node here breaks those lookups.
engine::PackedBundle RewardPanel() {
  JsonValue children = JsonValue::array();
  for (JsonValue n : std::vector<JsonValue>{
           Node("closeBtn"), Node("Button"),
           Node("toggleGroup", false, {Node("toggleSeason"), Node("toggleSingle")}),
           Node("Single", false,
                {Scroll({Node("ScoreText", true), Node("GoldText", true), Node("ArenaCoinText", true), Node("GoldText2", true),
                         Node("ArenaCoinText2", true)}),
                 Node("Center", false, {Node("HighestScore", false, {Node("Text", true)})})}),
           Node("Season", false,
                {Node("HighestRank", false, {Node("Text", true)}), Node("SeasonLeft", false, {Node("Text", true)}),
                 Scroll({Node("RankText", true), Node("GoldText", true), Node("ArenaCoinText", true)})})})
    children.push_back(std::move(n));
  engine::PackedBundle b;
  b.name = "ui/parkourrewardui";
  b.assets = {engine::PackedAsset::Template("ParkourRewardUI", PanelTemplate("ParkourRewardUI", JsonValue::object(), children,
                                                                             "ParkourRewardUI"))};
  return b;
}

// Adds one score bracket with its rewards for a win and a loss. An empty list adds no rewards,
// which is how the tests reach the case of hidden texts.
void AddBracket(google::protobuf::RepeatedPtrField<gorun::protobuf::GSC2ParkourRewardsInfo>* list, int start, int end,
                std::vector<int> win, std::vector<int> fail) {
  auto* b = list->Add();
  b->set_startscore(start);
  b->set_endscore(end);
  for (int v : win) b->add_winrewards()->set_value(v);
  for (int v : fail) b->add_failrewards()->set_value(v);
}

std::string TextAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  engine::Text* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<none>";
}

TEST_F(QuickTimeFixture, TheRewardTableShowsBracketsAndReopensOnThePerMatchTab) {
  // The league model reads the prop table for its skills.
  Start(false, {RewardPanel()}, {{"luasettings_parkour_ui", "return {}"}});
  gorun::protobuf::GSS2CGetParkourInfo info;
  info.set_parkour_score(0);
  info.set_parkour_rank(3);
  // 90061 s is 86400 + 3600 + 60 + 1, that is one day, one hour, one minute and one second. Each
  // part of the countdown is 1, so a part that is left out or miscounted shows.
  info.set_curseason_timeleft(90061);
  AddBracket(info.mutable_singlebattlerewards(), 100, 100, {10, 20}, {5, 6});
  AddBracket(info.mutable_singlebattlerewards(), 100, 199, {30}, {});
  AddBracket(info.mutable_seasonrewards(), 1, 1, {1000, 50}, {});
  // Must be set before the panel is opened, because the panel fills its rows while opening and the
  // test reads them without stepping a frame.
  ClientParkour2DData::Instance()->ParkourData = std::make_shared<ClientCore::Parkour2D::ParkourInfo>(info);

  auto* panel = dynamic_cast<ParkourRewardUI*>(ui->Get("ParkourRewardUI", true));
  ASSERT_TRUE(panel);
  engine::Transform* root = panel->GetTransform();
  EXPECT_TRUE(root->Find("Single")->Object()->ActiveSelf());
  EXPECT_FALSE(root->Find("Season")->Object()->ActiveSelf());
  EXPECT_EQ(TextAt(root, "Single/Center/HighestScore/Text"), "0");
  ASSERT_EQ(panel->mItemList.size(), 2u);
  // These rows belong to the per-match tab. Switching to the season replaces the contents of
  // mItemList, so both pointers are used only before that.
  engine::Transform* first = panel->mItemList[0].get();
  engine::Transform* second = panel->mItemList[1].get();
  // A bracket whose start and end are equal shows one number; otherwise it shows the range, as in
  // "100-199" for the second row.
  EXPECT_EQ(TextAt(first, "ScoreText"), "100");
  EXPECT_EQ(TextAt(first, "GoldText") + " " + TextAt(first, "ArenaCoinText") + " " + TextAt(first, "GoldText2") + " " +
                TextAt(first, "ArenaCoinText2"),
            "10 20 5 6");
  EXPECT_EQ(TextAt(second, "ScoreText"), "100-199");
  EXPECT_EQ(TextAt(second, "GoldText"), "30");
  // Fewer than two rewards: the ones it has, the rest hidden.
  EXPECT_FALSE(second->Find("ArenaCoinText")->Object()->ActiveSelf());
  EXPECT_FALSE(second->Find("GoldText2")->Object()->ActiveSelf());
  EXPECT_TRUE(second->Find("GoldText")->Object()->ActiveSelf());

  panel->ShowSeason(nullptr, Value());
  Step(1, 0);  // drawn with no real time gone: the whole season left
  EXPECT_TRUE(root->Find("Season")->Object()->ActiveSelf());
  EXPECT_FALSE(root->Find("Single")->Object()->ActiveSelf());
  EXPECT_EQ(TextAt(root, "Season/HighestRank/Text"), "3");
  ASSERT_EQ(panel->mItemList.size(), 1u);
  EXPECT_EQ(TextAt(panel->mItemList[0].get(), "RankText"), "1");
  EXPECT_EQ(TextAt(panel->mItemList[0].get(), "GoldText"), "1000");
  EXPECT_EQ(TextAt(root, "Season/SeasonLeft/Text"), "01D 01:01:01");

  panel->Close(nullptr, Value());
  EXPECT_FALSE(ui->IsWinOpen("ParkourRewardUI"));
  // The panel is fetched again instead of using the old pointer after the close. It was closed on
  // the season tab, so finding "Single" active shows that opening resets the tab.
  panel = dynamic_cast<ParkourRewardUI*>(ui->Get("ParkourRewardUI", true));
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->GetTransform()->Find("Single")->Object()->ActiveSelf()) << "the per-match tab again";
  // The data object is a singleton that outlives the test, so its contents are removed to keep
  // later tests from seeing this league.
  ClientParkour2DData::Instance()->ParkourData.reset();
  EXPECT_TRUE(Exceptions().empty());
}

// A script on the real bridge switches the reward table to the season tab, reads its rows and
// closes it through the window manager.
TEST_F(QuickTimeFixture, AScriptShowsTheSeasonTabAndClosesTheRewardTable) {
  Start(false, {RewardPanel()}, {{"luasettings_parkour_ui", "return {}"}});
  gorun::protobuf::GSS2CGetParkourInfo info;
  info.set_curseason_timeleft(90061);
  AddBracket(info.mutable_singlebattlerewards(), 100, 100, {10, 20}, {5, 6});
  AddBracket(info.mutable_singlebattlerewards(), 100, 199, {30}, {});
  AddBracket(info.mutable_seasonrewards(), 1, 1, {1000, 50}, {});
  ClientParkour2DData::Instance()->ParkourData = std::make_shared<ClientCore::Parkour2D::ParkourInfo>(info);
  auto* panel = dynamic_cast<ParkourRewardUI*>(ui->Get("ParkourRewardUI", true));
  ASSERT_TRUE(panel);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The panel is passed as the chunk's argument, and the script counts the rows before and after
  // the switch. The result "2 1 90061 true" means two per-match brackets, one season bracket, a
  // season time untouched because no frame ran in between, and a helper that is set.
  const auto seen = env.Load(R"(
    local panel = ...
    local before = #panel.mItemList
    panel:ShowSeason(nil, nil)
    local out = string.format("%d %d %.0f %s", before, #panel.mItemList, panel.seasonleft, tostring(panel.m_uiHelper ~= nil))
    panel:Close(nil, nil)
    return out
  )", "reward").Invoke<std::string>(panel);
  EXPECT_EQ(seen, "2 1 90061 true");
  EXPECT_FALSE(ui->IsWinOpen("ParkourRewardUI"));
  ClientParkour2DData::Instance()->ParkourData.reset();
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(QuickTimeFixture, TwoQuickSwordsShowTheirSumWhenBothFlightsEnd) {
  engine::PackedBundle parkour;
  parkour.name = "ui/parkourui";
  parkour.assets = {engine::PackedAsset::Template(
      "ParkourUI", JsonValue::parse(ReadFile(SampleBundleSource() + "/ui/parkourui/ParkourUI.template.json")))};
  Start(true, {parkour});
  auto* hud = dynamic_cast<ParkourUI*>(ui->Get("ParkourUI", true));
  ASSERT_TRUE(hud);
  hud->ClearData();
  engine::Transform* item = E().CreateObject("Sword")->GetTransform();
  auto* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(1), Value(1500), ToValue(item)});
  Step(1, 0.3f);
  // The second sword is eaten 0.3 s after the first, while that one's icon is still flying. The
  // counter adds both at once, giving 3000, but the text waits for a flight to end.
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(1), Value(1500), ToValue(item)});
  EXPECT_EQ(hud->attack, 3000) << "counted at once";
  Step(4, 0.3f);
  // 3000 is shown as 30%, so one sword alone would be 15%. The first flight to land writes the
  // current total, not its own share, and the second landing writes the same total again instead
  // of adding to it.
  EXPECT_EQ(hud->attackText->text, "30%") << "the first flight shows the sum";
  Step(2, 0.3f);
  EXPECT_EQ(hud->attackText->text, "30%");

  // A grade the quick-time panel shows reaches the counters; none is not counted.
  panel_->PlayEventResultEffect(3);
  bus->SendNotify(EEventKey::NotifyParkourQTE, {ToValue(Grade::QTE_None)});
  EXPECT_EQ(hud->perfect, 1);
  EXPECT_EQ(hud->perfect + hud->great + hud->good + hud->bad, 1);
}

// A script on the real bridge reads the open widget, its checkpoint and the pending instruction on
// the panel, hands a grade over through the widget and counts one on the stretch's panel.
TEST_F(QuickTimeFixture, AScriptReadsTheOpenWidgetAndHandsItsGradeOver) {
  engine::PackedBundle parkour;
  parkour.name = "ui/parkourui";
  parkour.assets = {engine::PackedAsset::Template(
      "ParkourUI", JsonValue::parse(ReadFile(SampleBundleSource() + "/ui/parkourui/ParkourUI.template.json")))};
  Start(true, {parkour});
  auto* hud = dynamic_cast<ParkourUI*>(ui->Get("ParkourUI", true));
  ASSERT_TRUE(hud);
  hud->ClearData();
  // 2.5 is exact in binary and prints the same with one decimal, so the script's text can be
  // compared literally.
  trigger->timeLimit = 2.5f;
  Instruct("ParkourQTESlide_Left", "1");  // kept: a once-click widget does not use it
  ASSERT_TRUE(dynamic_cast<QTE_OnceClick*>(Open(Kind::QTE_Once_Click_Time)));
  Step(1, 0.2f);

  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The widget's state is formatted before the grade is given, because grading clears the pending
  // instruction; that is why the second half starts with nil. The widget's Great reaches the
  // stretch's panel through the event, and the direct call with 3 adds one Perfect, which gives "1
  // 1 0".
  const auto seen = env.Load(R"(
    local panel, hud = ...
    local w = panel._CurQTE
    local guide = panel._QTEGuideStatusInfo
    local before = string.format("%s %.1f %.1f %s %.1f %s %d %.1f", tostring(w._QTEActiveStatus), w._AccumilatedTime,
      w._CurQTELife, w._QTEListenKey, yarv.QTE_OnceClick.QTEDefaultLife, guide._QTEListenKey, guide._QTEResultType,
      w.dataAndTrigger.timeLimit)
    w:SetQuickTimeEventResult(yarv.QuickTimeEventDefine.EQuickTimeEventResult.QTE_Great)
    hud:OnNotifyParkour2DQTEResult({3})
    return string.format("%s | %s %d %d %d", before, tostring(panel._QTEGuideStatusInfo), hud.great, hud.perfect, hud.bad)
  )", "qte").Invoke<std::string>(panel_, hud);
  EXPECT_EQ(seen, "true 0.2 1.0 ParkourQTEOnceClick_Time 1.0 ParkourQTESlide_Left 1 2.5 | nil 1 1 0");
  EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Great) << "the checkpoint passed it to its action";
  // Only the Great appears here: the script's second grade went straight to the stretch's panel,
  // without the event centre and without being recorded.
  EXPECT_EQ(notices, std::vector<Grade>{Grade::QTE_Great});
  EXPECT_EQ(Recorded(Grade::QTE_Great), 1);
  EXPECT_EQ(E().Time().timeScale, 1);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
}  // namespace yarv::testing
