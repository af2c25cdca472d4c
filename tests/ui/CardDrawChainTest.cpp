// The card-draw reveal's stops and stray end events, the flip's phase ends on curves that land
// on or pass the angles, and the timing chain: the start delay, the grades of both challenge
// kinds on game time, the pause, the chain's end notice, and a control disabled mid-challenge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ParticleEffectController.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/modes/CardDrawWidgets.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewCardDrawDelayShowItem;
using YarvGame::UI::NewCardDrawRotation;
using YarvGame::UI::NewGorunCardDraw_Once_Click;
using YarvGame::UI::NewGorunCardDraw_TimeLimit;
using YarvGame::UI::NewGorunCardDrawBaseQTE;
using YarvGame::UI::NewGorunCardDrawQTEControl;
using YarvGame::UI::NewGorunCardDrawQTEData;
using Perf = NewGorunCardDrawQTEData::PerformanceType;
using Record = NewGorunCardDrawQTEData::Record;

// 1/8 s frames: the sums of game time stay exact.
constexpr float kFrame = 0.125f;

// Runs the card-draw components on hand-built objects, with frames of 1/8 s unless a test passes
// its own length, and checks what they report through callbacks, the event bus and their public
// fields. Screen builds a control with two template challenges; Tap builds a lone challenge that
// gets its record by hand. Records come from one shared queue that InitData refills, so
// DefaultRecord discards whatever was queued. Listen must run before the chain starts, or early
// finish notices go uncounted.
class CardDrawChainTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  void Step(int frames = 1) { E().StepFrames(frames, kFrame); }
  // A tap seen in the next frame, then that frame.
  void TapStep() {
    // Press and release both come before the frame, so that one frame sees a complete tap and the
    // next one sees no button held down.
    E().Inputs().SetButton(0, true);
    E().Inputs().SetButton(0, false);
    Step();
  }
  // Records every finish notice (index and grade) and counts the all-done notices.
  void Listen() {
    auto* bus = EventCenter::Instance();
    // A notice becomes one number: index 1 with grade Bad (0) gives 10, index 0 with Perfect (3)
    // gives 3. A notice without a record gives -1, so a stray one cannot pass for a real finish.
    bus->Register(EEventKey::OnFinishQTEEvent, EventCenter::EventHandler::Lambda([this](Values v) {
                    auto record = v.empty() ? std::nullopt : v[0].Get<Record>();
                    finished.push_back(record && *record ? (*record)->mIndex * 10 +
                                                               static_cast<int>((*record)->mPerformanceType)
                                                         : -1);
                  }));
    bus->Register(EEventKey::OnFinishAllQTEEvent, EventCenter::EventHandler::Lambda([this](Values) { ++allDone; }));
  }
  // The screen: the control with its two hidden templates (length 1 s; the burst needs 3 taps).
  NewGorunCardDrawQTEControl* Screen() {
    engine::Transform* screen = Node("Screen");
    engine::Transform* once = Node("Once", screen);
    auto* tap = once->Object()->AddComponent<NewGorunCardDraw_Once_Click>();
    tap->mTotalQteRunTime = 1;
    tap->mEffect = Node("Marker", once);
    engine::Transform* limit = Node("Limit", screen);
    auto* burst = limit->Object()->AddComponent<NewGorunCardDraw_TimeLimit>();
    burst->mTotalQteRunTime = 1;
    burst->mNeedClickTotalNum = 3;
    // The control comes after its templates and does nothing with them until a test calls Init,
    // which hides them and creates the first challenge as a copy.
    auto* control = screen->Object()->AddComponent<NewGorunCardDrawQTEControl>();
    control->mOnceClickQTETrnas = once;
    control->mTimeLimitQTETrnas = limit;
    return control;
  }
  // A single tap set up as a template would be: fields in place before it is enabled.
  NewGorunCardDraw_Once_Click* Tap(float length, engine::Transform*& marker) {
    engine::Transform* obj = Node("Tap");
    marker = Node("Marker", obj);
    obj->Object()->SetActive(false);
    auto* tap = obj->Object()->AddComponent<NewGorunCardDraw_Once_Click>();
    tap->mTotalQteRunTime = length;
    tap->mEffect = marker;
    obj->Object()->SetActive(true);
    return tap;
  }
  static Record DefaultRecord(int index) {
    auto* data = NewGorunCardDrawQTEData::Instance();
    // The refill makes the result independent of earlier calls. Records leave the queue from the
    // front, so index 2 takes three and returns the last; index 0 leaves two behind. The pointer
    // is shared with the component that receives it, which lets a test read the grade after the
    // challenge has dropped its own.
    data->InitData();
    Record r;
    for (int i = 0; i <= index; ++i) r = data->GetQteData();
    return r;
  }
  std::vector<int> finished;  // index x 10 + grade
  int allDone = 0;
};

// ---- reveal ----

TEST_F(CardDrawChainTest, ARevealStopsAtAFlaggedFirstEntryAndIgnoresStrayEndEvents) {
  std::vector<std::string> calls;
  auto set = NewCardDrawDelayShowItem::IndexCallBack::Lambda([&](int32_t i) { calls.push_back("set" + std::to_string(i)); });
  auto show = NewCardDrawDelayShowItem::IndexCallBack::Lambda([&](int32_t i) { calls.push_back("show" + std::to_string(i)); });
  auto* bus = EventCenter::Instance();
  auto* reveal = Node("Grid")->Object()->AddComponent<NewCardDrawDelayShowItem>();

  reveal->Init();
  // Entry 0 is flagged, so the walk shows it and then waits for the end event before setting it.
  // Entry 1 is not flagged and follows after the 0.5 s pause, which is four frames.
  reveal->InitData(2, 0.5f, {true, false}, set, show);
  EXPECT_EQ(calls, std::vector<std::string>{"show0"}) << "the full show comes before any placing";
  Step(10);
  EXPECT_EQ(calls.size(), 1u) << "nothing until the end of the show";
  bus->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"show0", "set0"}));

  // An end event while walking does not start a second walk beside the first.
  bus->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  EXPECT_EQ(calls.size(), 2u);
  Step(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"show0", "set0"})) << "0.375 s of the 0.5 s pause";
  Step(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"show0", "set0", "set1"}));
  bus->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  Step(10);
  EXPECT_EQ(calls.size(), 3u) << "nor once the walk has ended";

  calls.clear();
  reveal->Init();
  // The flag list is longer than the count here; the count decides, so the flagged entry is not
  // shown.
  reveal->InitData(0, 0.5f, {true}, set, show);
  bus->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  Step(10);
  EXPECT_TRUE(calls.empty()) << "a count of 0 ends at once";
}

// The show of a flagged entry is the routine scripts can bind: bound, it is called with the
// entry's index in place of the show callback, and the walk still waits for the end of the show.
TEST_F(CardDrawChainTest, AFlaggedEntrysShowGoesThroughItsBindableShowRoutine) {
  std::vector<std::string> calls;
  auto set = NewCardDrawDelayShowItem::IndexCallBack::Lambda([&](int32_t i) { calls.push_back("set" + std::to_string(i)); });
  auto show = NewCardDrawDelayShowItem::IndexCallBack::Lambda([&](int32_t i) { calls.push_back("show" + std::to_string(i)); });
  auto* reveal = Node("Grid")->Object()->AddComponent<NewCardDrawDelayShowItem>();
  hotfix::Bind("NewCardDrawDelayShowItem.IEShowCard", [&calls](Values args) {
    // The entry's index is the second argument; -1 would show up in the list if it were missing or
    // not an integer.
    calls.push_back("bound" + std::to_string(args[1].Get<int32_t>().value_or(-1)));
    return Value();
  });
  reveal->Init();
  reveal->InitData(2, 0.5f, {false, true}, set, show);
  // Entry 0 is set at once, and the 0.5 s pause ends within these five frames, so the walk now
  // stands at the flagged entry 1.
  Step(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"set0", "bound1"}));
  // Removing the binding during the wait does not disturb the walk, which resumes on the event
  // alone. It also has to be gone before the direct call below can reach the show callback.
  hotfix::Clear("NewCardDrawDelayShowItem.IEShowCard");
  EventCenter::Instance()->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"set0", "bound1", "set1"}));
  reveal->IEShowCard(1);
  EXPECT_EQ(calls.back(), "show1") << "unbound, the show routine calls the show callback";
}

// ---- flip ----

TEST_F(CardDrawChainTest, TheFlipEndsOnceWhetherTheCurveLandsOnOrPassesTheAngles) {
  struct Case {
    const char* name;
    float hold;  // curve value held from 0.1 s on: x 180 degrees
    int ended;
  };
  // The angle is the curve value times 180, and the face runs 90 degrees further on than the back.
  // With -0.6 the back passes -90 on its way to -108 and the face passes 0 on its way to -18. With
  // -0.3 the back stops at -54, so its phase never ends.
  const Case cases[] = {
      {"landing on -90 and 0", -0.5f, 1},
      {"passing them: -108 and -18", -0.6f, 1},
      {"stepping far over them: -144 and -54", -0.8f, 1},
      {"never reaching -90", -0.3f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform* back = Node("Back");
    engine::Transform* face = Node("Face");
    face->Object()->SetActive(false);
    auto* flip = Node("Flip")->Object()->AddComponent<NewCardDrawRotation>();
    flip->mBgEulerAngle = {0, 1, 0};
    flip->mCardEulerAngle = {0, 1, 0};
    // The curve falls to the held value within 0.1 s and stays there up to 10 s, so the 0.6 s run
    // below sees only the held value after its start.
    flip->mCurve.AddKey(0, 0);
    flip->mCurve.AddKey(0.1f, c.hold);
    flip->mCurve.AddKey(10, c.hold);
    int ended = 0;
    flip->Init();
    flip->InitData(back, face, NewCardDrawRotation::EndCallBack::Lambda([&] { ++ended; }));
    E().StepFrames(30, 0.02f);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(face->Object()->ActiveSelf(), c.ended == 1) << "the face is swapped in where the back phase ends";
    EXPECT_EQ(back->Object()->ActiveSelf(), c.ended == 0);
    if (c.ended) {
      // Holds even for the curves that run past 0, so the last angle is set to 0 and not left at
      // -18 or -54.
      EXPECT_NEAR(face->LocalRotation().EulerAngles().y, 0, 1e-3) << "the face is left square";
      EXPECT_FALSE(flip->mIsStartBg || flip->mIsStartNewCard);
    } else {
      EXPECT_TRUE(flip->mIsStartBg) << "still turning";
    }
    E().StepFrames(10, 0.02f);
    EXPECT_EQ(ended, c.ended) << "once";
  }
}

// ---- the records ----

TEST_F(CardDrawChainTest, TheDefaultChainAndTheBands) {
  auto* data = NewGorunCardDrawQTEData::Instance();
  // One record is queued first, so the size of 3 after InitData proves that the queue was emptied
  // and not just added to. The null record must leave one logged error.
  data->SetQTEData(std::make_shared<NewGorunCardDrawQTEData::QTEData>());
  data->SetQTEData(nullptr);
  EXPECT_EQ(Errors().size(), 1u) << "a null record is refused";
  data->InitData();
  ASSERT_EQ(data->mQTEDataQueue.size(), 3u) << "emptied first";
  // Columns in order: start delay, end time, then the upper limits of Perfect, Great and Good.
  const float expected[3][5] = {{0.3f, 0, 0.4f, 0.6f, 0.8f}, {0.8f, 0, 0.3f, 0.6f, 0.8f}, {0.8f, 1, 1.2f, 1.5f, 2.5f}};
  for (int i = 0; i < 3; ++i) {
    Record r = data->GetQteData();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mIndex, i);
    EXPECT_EQ(r->mQuickTimeEventType, i < 2 ? NewGorunCardDrawQTEData::QuickTimeEventType::QTE_Once_Click_Distance
                                            : NewGorunCardDrawQTEData::QuickTimeEventType::QTE_Time_Limit_Click);
    EXPECT_EQ(r->mPerformanceType, Perf::Performance_Bad);
    EXPECT_EQ(r->mStartTime, expected[i][0]);
    EXPECT_EQ(r->mEndTime, expected[i][1]);
    EXPECT_EQ(r->mPerfectTime, expected[i][2]);
    EXPECT_EQ(r->mGreatTime, expected[i][3]);
    EXPECT_EQ(r->mGoodTime, expected[i][4]);
  }
  EXPECT_FALSE(data->GetQteData()) << "empty";

  Record first = DefaultRecord(0);  // bands 0.4 / 0.6 / 0.8
  // Each limit belongs to the worse grade: 0.39 is Perfect but 0.4 is Great, and 0.8 is already
  // Bad. A value below 0, or one that reaches the total, is not graded at all and returns the
  // grade passed in, here Great; 0 itself is still graded.
  const struct {
    float v, total;
    Perf grade;
  } bands[] = {{0.9f, 1, Perf::Performance_Bad},     {0.8f, 1, Perf::Performance_Bad},
               {0.79f, 1, Perf::Performance_Good},   {0.6f, 1, Perf::Performance_Good},
               {0.5f, 1, Perf::Performance_Great},   {0.4f, 1, Perf::Performance_Great},
               {0.39f, 1, Perf::Performance_Perfect}, {0, 1, Perf::Performance_Perfect},
               {-0.1f, 1, Perf::Performance_Great},  {1.0f, 1, Perf::Performance_Great}};
  for (const auto& b : bands)
    EXPECT_EQ(NewGorunCardDrawQTEData::Grade(*first, b.v, b.total, Perf::Performance_Great), b.grade) << b.v;
}

// ---- the single tap ----

TEST_F(CardDrawChainTest, ASingleTapIsGradedOnTheTimeLeftOnlyOnceLive) {
  // The first default record: live in the third frame (0.3 s of delay), 1 s long.
  struct Case {
    const char* name;
    int tapFrame;  // 0: none
    Perf grade;
    int finishFrame;
  };
  // The 0.3 s delay is at 0.05 s after two frames and runs out in the third, which already uses
  // 0.125 s of the challenge. Frame n therefore leaves 1 - (n - 2) x 0.125 s: frame 5 leaves
  // 0.625, below the Good limit of 0.8 but not below the Great limit of 0.6. At frame 10 nothing
  // is left.
  const Case cases[] = {
      {"no tap: Bad when the time runs out", 0, Perf::Performance_Bad, 10},
      {"a tap during the delay counts for nothing", 2, Perf::Performance_Bad, 10},
      {"the first live frame leaves 0.875 s: Bad", 3, Perf::Performance_Bad, 3},
      {"0.625 s left: Good", 5, Perf::Performance_Good, 5},
      {"0.5 s left: Great", 6, Perf::Performance_Great, 6},
      {"0.375 s left: Perfect", 7, Perf::Performance_Perfect, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform* marker = nullptr;
    auto* tap = Tap(1, marker);
    // The reference does not keep the object alive; it reports the destruction, which a plain
    // pointer could not do.
    const engine::Ref<engine::Transform> obj(tap->GetTransform());  // outlives the challenge
    Record record = DefaultRecord(0);
    tap->mQteData = record;
    int finishes = 0, finishFrame = 0;
    // Kept in a variable because UnRegister needs the same handler again. It captures this case's
    // locals by reference, so it has to leave the bus before they go out of scope.
    const auto counter = EventCenter::EventHandler::Lambda([&](Values) { ++finishes; });
    EventCenter::Instance()->Register(EEventKey::OnFinishQTEEvent, counter);
    // Twelve frames are two more than the slowest case needs, so a challenge that never finishes
    // fails the checks below instead of looping on.
    for (int frame = 1; frame <= 12 && !finishes; ++frame) {
      if (frame == c.tapFrame) TapStep();
      else Step();
      if (frame == 1) EXPECT_FALSE(marker->Object()->ActiveSelf()) << "hidden until live";
      if (finishes) finishFrame = frame;
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishFrame, c.finishFrame);
    EXPECT_EQ(record->mPerformanceType, c.grade);
    EXPECT_TRUE(marker->Object()->ActiveSelf()) << "shown once live";
    EXPECT_FALSE(obj->Object()->ActiveSelf()) << "hidden at its end";
    // The challenge lets go of its record when it ends; the grade above stays readable through the
    // test's own pointer.
    EXPECT_FALSE(tap->mQteData);
    EXPECT_FALSE(obj->IsDestroyed()) << "destroyed 0.1 s later, not at once";
    // One frame of 0.125 s is longer than the 0.1 s wait, so a single step is enough.
    Step();
    EXPECT_TRUE(obj.IsDestroyed());
    EventCenter::Instance()->UnRegister(EEventKey::OnFinishQTEEvent, counter);
  }
}

TEST_F(CardDrawChainTest, APausedGameAdvancesNeitherTheDelayNorTheChallenge) {
  engine::Transform* obj = Node("Tap");
  auto* tap = obj->Object()->AddComponent<NewGorunCardDraw_Once_Click>();
  tap->mTotalQteRunTime = 1;
  Record record = DefaultRecord(0);
  tap->mQteData = record;
  Step(1);
  // 0.3 - 0.125: the delay is counted down in the record itself, so a record that has been played
  // no longer holds its original start time.
  EXPECT_FLOAT_EQ(record->mStartTime, 0.175f);
  E().Time().timeScale = 0;
  Step(50);
  EXPECT_FLOAT_EQ(record->mStartTime, 0.175f) << "the delay waits";
  E().Time().timeScale = 1;
  // The first of these frames leaves 0.05 s of delay, the second goes live with 0.875 s left and
  // the third leaves 0.75 s.
  Step(3);
  EXPECT_FLOAT_EQ(tap->mCurQteRunTime, 0.75f);
  E().Time().timeScale = 0;
  Step(50);
  EXPECT_FLOAT_EQ(tap->mCurQteRunTime, 0.75f) << "the challenge waits";
  EXPECT_TRUE(tap->mQteData) << "not finished";
}

TEST_F(CardDrawChainTest, AChallengeWithoutARecordNeverGoesLive) {
  engine::Transform* marker = nullptr;
  auto* tap = Tap(0.5f, marker);
  // 2.5 s, five times the challenge's length, and still the full 0.5 s is left: without a record
  // the clock does not start.
  Step(20);
  EXPECT_FALSE(marker->Object()->ActiveSelf());
  EXPECT_FALSE(tap->mIsComplete);
  EXPECT_FLOAT_EQ(tap->mCurQteRunTime, 0.5f);
}

// ---- the tap burst ----

TEST_F(CardDrawChainTest, ABurstIsGradedOnTheTimeUsedEvenWhenItsLastTapMeetsTheTimeLimit) {
  // The third default record: live after 0.8 s (the seventh frame), bands 1.2 / 1.5 / 2.5.
  struct Case {
    const char* name;
    float length;
    std::vector<int> taps;  // live frames (1 = the first)
    Perf grade;
    int finishLiveFrame;
  };
  // Live frame n has used n x 0.125 s, and that sum is graded, not the time left: frame 10 is 1.25
  // s, between the limits 1.2 and 1.5, so Great. In the third case the last tap falls in the frame
  // where the 2 s end; the tap counts, and 2 s lies below the Good limit of 2.5.
  const Case cases[] = {
      {"three taps in 0.375 s: Perfect", 2, {1, 2, 3}, Perf::Performance_Perfect, 3},
      {"the last tap at 1.25 s: Great", 2, {1, 2, 10}, Perf::Performance_Great, 10},
      {"the last tap as 2 s run out: graded by the time used, Good", 2, {1, 2, 16}, Perf::Performance_Good, 16},
      {"too few taps: Bad when the time runs out", 2, {1, 2}, Perf::Performance_Bad, 16},
      {"the last tap as 3 s run out: 3 s used is no band, it stays Bad", 3, {1, 2, 24}, Perf::Performance_Bad, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform* obj = Node("Burst");
    auto* burst = obj->Object()->AddComponent<NewGorunCardDraw_TimeLimit>();
    burst->mTotalQteRunTime = c.length;
    burst->mNeedClickTotalNum = 3;
    burst->mRedIma = Node("Red", obj)->Object()->AddComponent<engine::Image>();
    burst->mGreenIma = Node("Green", obj)->Object()->AddComponent<engine::Image>();
    burst->mEffect = Node("Marker", obj);
    engine::Transform* fx = Node("Effect", obj);
    burst->mLimitClickEffect = fx->Object()->AddComponent<CommonEffect::ParticleEffectController>();
    Record record = DefaultRecord(2);
    burst->mQteData = record;
    int finishes = 0, finishLive = 0;
    const auto counter = EventCenter::EventHandler::Lambda([&](Values) { ++finishes; });
    EventCenter::Instance()->Register(EEventKey::OnFinishQTEEvent, counter);
    // Six frames use 0.75 s of the 0.8 s delay, so the loop's first frame is the first live one.
    Step(6);
    EXPECT_FALSE(fx->Object()->ActiveSelf()) << "the limit effect waits for the live phase";
    EXPECT_FLOAT_EQ(burst->mRedIma->FillAmount(), 1);
    for (int live = 1; live <= 30 && !finishes; ++live) {
      bool tapped = false;
      for (int t : c.taps) tapped = tapped || t == live;
      if (tapped) TapStep();
      else Step();
      if (live == 1) {
        EXPECT_TRUE(fx->Object()->ActiveSelf());
        EXPECT_FALSE(burst->mLimitClickEffect->EffectByTimeScale);
        // mGoodTime is 2.5 here, and 1 / 2.5 is 0.4.
        EXPECT_FLOAT_EQ(burst->mLimitClickEffect->PlaybackSpeed(), 0.4f) << "1 / mGoodTime";
      }
      if (live == 2) {
        // Each case taps in the first two live frames, so two of the three needed taps are in by
        // now. The red image, full before the start, now shows the share of time used: 0.25 s of 2
        // s is 0.125.
        EXPECT_FLOAT_EQ(burst->mGreenIma->FillAmount(), 2.0f / 3);
        EXPECT_FLOAT_EQ(burst->mRedIma->FillAmount(), 0.25f / c.length);
      }
      if (finishes) finishLive = live;
    }
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishLive, c.finishLiveFrame);
    EXPECT_EQ(record->mPerformanceType, c.grade);
    EventCenter::Instance()->UnRegister(EEventKey::OnFinishQTEEvent, counter);
  }
}

// ---- the chain ----

TEST_F(CardDrawChainTest, TheChainPlaysThreeChallengesOneAtATimeAndEndsOnce) {
  Listen();
  NewGorunCardDrawQTEControl* control = Screen();
  // Init creates the first challenge at once, so it can be inspected before any frame runs.
  control->Init();
  EXPECT_FALSE(control->mOnceClickQTETrnas->Object()->ActiveSelf());
  EXPECT_FALSE(control->mTimeLimitQTETrnas->Object()->ActiveSelf());
  NewGorunCardDrawBaseQTE* first = control->CurrentQTE();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->Object()->ActiveSelf());
  EXPECT_NE(first->GetTransform(), control->mOnceClickQTETrnas.get()) << "a copy";
  EXPECT_EQ(first->GetTransform()->Parent(), control->GetTransform());
  // The record goes to the copy only. A template that held one could be played itself or pass it
  // on to later copies.
  EXPECT_EQ(control->mOnceClickQTETrnas->Object()->GetComponent<NewGorunCardDraw_Once_Click>()->mQteData, nullptr);

  Step(6);
  // Seventh frame: two of delay, then five live ones that use 0.625 s of the 1 s.
  TapStep();  // 0.375 s left of the first: Perfect
  ASSERT_EQ(finished, std::vector<int>{0 * 10 + 3});
  NewGorunCardDrawBaseQTE* second = control->CurrentQTE();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->mQteData->mIndex, 1);
  // Reading the finished challenge is possible only before the next step, since it is destroyed
  // 0.1 s after its end.
  EXPECT_FALSE(first->Object()->ActiveSelf()) << "the finished one hides once the next exists";
  // Both remaining records have a delay of 0.8 s and both templates last 1 s: six waiting frames
  // and eight live ones each, 28 in all.
  Step(30);  // the second times out; the burst goes live and times out too
  EXPECT_EQ(finished, (std::vector<int>{3, 10 + 0, 20 + 0}));
  EXPECT_EQ(allDone, 1);
  EXPECT_FALSE(control->CurrentQTE());
  Step(30);
  EXPECT_EQ(allDone, 1) << "exactly once";
  // Copies are created under the control, so one left behind would raise this count.
  EXPECT_EQ(control->GetTransform()->ChildCount(), 2u) << "the copies are gone, the templates stay";

  // A stray finish after the end creates nothing and ends nothing again.
  EventCenter::Instance()->SendNotify(EEventKey::OnFinishQTEEvent, {});
  // Listen records that empty notice as -1 in finished; the count here shows that the chain itself
  // did not react.
  EXPECT_EQ(allDone, 1);

  // Init restarts from the defaults.
  finished.clear();
  control->Init();
  ASSERT_TRUE(control->CurrentQTE());
  EXPECT_EQ(control->CurrentQTE()->mQteData->mIndex, 0);
  // Of the three default records the new first challenge has taken one.
  EXPECT_EQ(NewGorunCardDrawQTEData::Instance()->mQTEDataQueue.size(), 2u);
}

TEST_F(CardDrawChainTest, AChainDisabledAndReenabledMidChallengeStillCompletes) {
  Listen();
  NewGorunCardDrawQTEControl* control = Screen();
  control->Init();
  Step(3);  // the first is live
  // Only the control is disabled. The challenge is an object of its own and keeps running, so its
  // finish arrives while the control cannot go on.
  control->SetEnabled(false);
  Step(10);  // it times out meanwhile
  ASSERT_EQ(finished, std::vector<int>{0});
  EXPECT_FALSE(control->CurrentQTE()) << "nothing created while disabled";
  control->SetEnabled(true);
  // Checked before any step: the next challenge is created by the enable itself, not in a later
  // frame.
  ASSERT_TRUE(control->CurrentQTE()) << "the remembered finish goes on at the enable";
  EXPECT_EQ(control->CurrentQTE()->mQteData->mIndex, 1);
  Step(40);
  EXPECT_EQ(finished, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(allDone, 1);

  // A restart mid-challenge drops the old challenge: it never finishes into the new chain.
  finished.clear();
  control->Init();
  const engine::Ref<NewGorunCardDrawBaseQTE> old(control->CurrentQTE());
  // The second Init replaces a challenge that is still in its delay. Had the old one survived, its
  // finish would have moved the new chain on too early and added an extra entry to finished.
  control->Init();
  Step();
  EXPECT_TRUE(old.IsDestroyed());
  Step(60);
  EXPECT_EQ(finished, (std::vector<int>{0, 10, 20}));
  // One notice from the chain completed above and one from the restarted one; the abandoned chain
  // sends none.
  EXPECT_EQ(allDone, 2);
}

TEST_F(CardDrawChainTest, ARecordOfAnotherKindStopsTheChain) {
  Listen();
  NewGorunCardDrawQTEControl* control = Screen();
  control->Init();
  auto* data = NewGorunCardDrawQTEData::Instance();
  // This has to follow Init, which refills the queue with the defaults and takes the first record.
  // The first challenge then plays normally, and the odd record is what the control finds next.
  data->mQTEDataQueue.clear();
  auto odd = std::make_shared<NewGorunCardDrawQTEData::QTEData>();
  odd->mQuickTimeEventType = NewGorunCardDrawQTEData::QuickTimeEventType::QTE_Count;
  data->SetQTEData(odd);
  // The first challenge times out in its tenth frame, so the control has met the odd record by the
  // end of this step.
  Step(12);
  EXPECT_EQ(finished, std::vector<int>{0});
  EXPECT_FALSE(control->CurrentQTE());
  EXPECT_EQ(allDone, 0) << "no end notice";
  EXPECT_EQ(control->GetTransform()->ChildCount(), 2u) << "nothing created";
}

}  // namespace
}  // namespace yarv::testing
