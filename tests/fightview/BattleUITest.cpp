// The fight's QTE layer: taps, multi-taps and swipes graded by their windows, the grade events
// and feedback, team-battle authority and record grades, the tutorial's forced grade, auto fight,
// a whole stage branching on a grade, and the count-down object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleUtility.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "containers/InterHelper.h"
#include "core/HotFix.h"
#include "engine/Gesture.h"
#include "engine/TemplateRef.h"
#include "engine/lua/Lua.h"
#include "fight/BattleManager.h"
#include "fight/FightRandom.h"
#include "ui/FightUI.h"
#include "fight/LSAction.h"
#include "fightview/BattleUI.h"
#include "fightview/QTEEffect.h"
#include "fightview/QTETasks.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tables/HeroTables.h"
#include "tests/containers/AllocCounter.h"
#include "tests/fightview/StageFixture.h"
#include "ui/framework/ClickListener.h"

namespace yarv::testing {
namespace {

using P = PerformanceType;
using Q = QuickTimeEventDefine;
using Kind = Q::QuickTimeEventType;
using Moment = Q::QTEHappenTimeType;
using CommonEffect::CommonEffectManager;
namespace IH = InternalModule::InterHelper;

// Every grade event in order: (key, grade, second value).
struct GradeLog {
  // One event as received. `second` holds the QTE's ID for the timeline event, the moment as a
  // number for the logic event, and -1 if there was no readable second value.
  struct Entry {
    EEventKey key;
    P grade;
    int64_t second;
  };
  std::vector<Entry> entries;
  // The second argument is an ID or a moment depending on the event, so both types are tried.
  // Either way it ends up in the same integer field, and an argument of another type leaves -1.
  void Note(EEventKey key, Values v) {
    P grade = P::Performance_None;
    IH::GetParamValue(v, 0, grade);
    int64_t second = -1;
    if (v.size() > 1) {
      int32_t id = -1;
      Moment moment{};
      if (IH::GetParamValue(v, 1, id))
        second = id;
      else if (IH::GetParamValue(v, 1, moment))
        second = static_cast<int64_t>(moment);
    }
    entries.push_back({key, grade, second});
  }
  // A handler is not told which event called it, so each event has its own small method that
  // supplies the key.
  void OnUI(Values v) { Note(EEventKey::BattleUIEvent_PlayPerformance, v); }
  void OnTimeline(Values v) { Note(EEventKey::BattleTimeLineEvent_PlayPerformance, v); }
  void OnLogic(Values v) { Note(EEventKey::BattleLogic_PlayPerformance, v); }
  // One grading can raise several events, so the number of log entries is not the number of
  // gradings. Counting the UI event alone gives one entry for each grade shown.
  std::vector<P> UIGrades() const {
    std::vector<P> out;
    for (const auto& e : entries)
      if (e.key == EEventKey::BattleUIEvent_PlayPerformance) out.push_back(e.grade);
    return out;
  }
};

// Sets up one open layer for the local player "me" and listens to the three grade events. Tests
// start a QTE through the event centre with Start, move time with Frame, answer with Tap or a
// swipe, and read the result from `log`.
class BattleUITest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // Auto fight is a global flag. It is reset here and in TearDown so that a test that turns it
    // on does not affect the next.
    Global::_CurFightAutoFightState = false;
    auto* bus = EventCenter::Instance();
    bus->Register(EEventKey::BattleUIEvent_PlayPerformance, EventCenter::EventHandler::Bind<&GradeLog::OnUI>(&log));
    bus->Register(EEventKey::BattleTimeLineEvent_PlayPerformance,
                  EventCenter::EventHandler::Bind<&GradeLog::OnTimeline>(&log));
    bus->Register(EEventKey::BattleLogic_PlayPerformance, EventCenter::EventHandler::Bind<&GradeLog::OnLogic>(&log));
    // Takes the place of the audio call and notes the path, which is argument 1. The lambda holds
    // `this`, so the binding has to go before the fixture does; ClearAll in TearDown sees to that.
    hotfix::Bind("AudioManager.PlayAudio_Path", [this](Values a) -> Value {
      std::string path;
      IH::GetParamValue(a, 1, path);
      sounds.push_back(path);
      return Value(int32_t{1});
    });
    RegisterEffect(BattleUI::PerfectClickEffectLoadPath);
    RegisterEffect(BattleUI::PerfectSliderEffectLoadPath);
    auto player = std::make_shared<Player>();
    // This ID is what the authority lists are compared with. A QTE is ours to answer when its list
    // contains "me".
    player->UUID = "me";
    ClientPlayerData::Instance()->SetPlayerData(player);
    layer = MakeLayer();
    layer->OpenWindow();
    // Sent after OpenWindow, since opening is what registers the layer's handlers; a notice sent
    // earlier would not reach it.
    Authority(7, {"me"});
  }
  void TearDown() override {
    Global::_CurFightAutoFightState = false;
    // Inited() is asked first so that tearing down does not create a battle manager just to reset
    // its flag.
    if (BattleManager::Inited()) BattleManager::Instance()->BattleStartState = false;
    // The waiting grades and the tutorial status are static members, so they outlive the layer and
    // are not reset by destroying it.
    BattleUI::ClearFightQTEState();
    hotfix::ClearAll();
    // The handlers bound in SetUp point at `log`, a member of this fixture, and must not stay
    // registered after it is gone.
    EventCenter::Instance()->UnRegisterAll();
    StageTest::TearDown();
  }
  // The effect manager finds a template by the unique name made from bundle and asset, so the path
  // goes through the same conversion here. Without this a perfect grade would have no effect
  // object to spawn.
  void RegisterEffect(const std::string& path) {
    std::string bundle, asset, error;
    ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset));
    const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
    auto t = engine::ObjectTemplate::FromJson(unique, R"({"name": "fx"})", error);
    ASSERT_TRUE(t) << error;
    YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(t, unique);
  }
  // The panel's layer with its three templates and the tap effect.
  BattleUI* MakeLayer() {
    // The node names matter: the layer gets its templates from its children by name, as nothing
    // here assigns them. The feedback image and its mask, by contrast, are fields and are set by
    // hand.
    engine::SceneObject* root = E().CreateObject("qtePanel");
    auto child = [&](engine::SceneObject* parent, const char* name) {
      engine::SceneObject* c = E().CreateObject(name);
      c->GetTransform()->SetParent(parent->GetTransform(), false);
      return c;
    };
    child(child(root, "ClickTemplate"), "Effect");
    child(root, "SliderTemplate");
    engine::SceneObject* multi = child(root, "MultiClickTemplate");
    // These references point at images inside the template. Each started QTE works on a copy, so
    // its references have to lead to the copy's own images; the multi-tap test checks this.
    auto* effect = child(multi, "clickEffect")->AddComponent<QTEEffect>();
    effect->imgBackGround = engine::Ref<engine::Image>(child(multi, "bg")->AddComponent<engine::Image>());
    effect->imgMask = engine::Ref<engine::Image>(child(multi, "mask")->AddComponent<engine::Image>());
    child(root, "QTEClickEffect");
    engine::SceneObject* feedback = child(root, "performance");
    feedback->AddComponent<engine::RectTransform>();
    auto* image = feedback->AddComponent<engine::Image>();
    auto* mask = child(root, "performanceMask")->AddComponent<engine::Image>();
    // Added last, when the child nodes that the layer looks for are already in place.
    auto* ui = root->AddComponent<BattleUI>();
    ui->performance = engine::Ref<engine::Image>(image);
    ui->performanceMask = engine::Ref<engine::Image>(mask);
    // Four slots, one for each grade from bad to perfect. They stay empty here, so the tests have
    // no feedback pictures.
    ui->Performances.resize(4);
    return ui;
  }
  // Sends the operating card and the players allowed to answer, as a notice through the event
  // centre. It replaces the earlier list, so a test can change who owns the QTEs that follow.
  static void Authority(int32_t card, std::vector<std::string> players) {
    EventCenter::Instance()->SendNotify(EEventKey::Fight_QTEOperationPlayerUUID,
                                        {Value(card), Value::Boxed(std::move(players))});
  }
  // Sends a start notice with its arguments by position, so their order and types have to match
  // what the layer reads. A swipe gets the second set of time windows, the other kinds the first.
  // By default it is one tap on an attack QTE that lasts 1 s.
  static void Start(int32_t id, Kind kind = Kind::PlayerAttack, float playTime = 1, int32_t clicks = 1,
                    Moment moment = Moment::PlayerAttack, float angle = 0) {
    const Value payload[] = {Value(kind),  Value(moment), Value(playTime),
                             Value::Boxed(engine::Vec3{}), Value(angle),
                             Value::Boxed(std::shared_ptr<Q::TimeGapSetting>(
                                 kind == Kind::QTE_Finger_Slide ? Q::DefaultTimeGapSetting2() : Q::DefaultTimeGapSetting1())),
                             Value(false), Value(id), Value(clicks)};
    EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StartQTE, Values(payload));
  }
  // One frame of `dt` and the layer's tick.
  void Frame(float dt = 0.05f) {
    // The engine steps first, so the layer's tick works with this frame's time. No panel drives
    // the layer in most tests, which is why Execute is called by hand.
    E().Step(dt);
    layer->Execute();
  }
  // Returns null for an ID the layer does not hold, so a test can use it as a yes-or-no check. The
  // shared pointer also keeps a trigger readable after the layer has dropped it.
  std::shared_ptr<BattleUI::QTETrigger> Live(int32_t id) {
    std::shared_ptr<BattleUI::QTETrigger> t;
    (void)layer->m_qteTriggers.TryGetValue(id, t);
    return t;
  }
  // Calls the widget's first click callback directly, without pointer input. It needs a trigger
  // with an instance on screen, which a QTE owned by another player does not have.
  static void Tap(BattleUI::QTETrigger& trigger) {
    ASSERT_TRUE(trigger.instance());
    auto* listener = trigger.instance()->GetComponent<ClickListener>();
    ASSERT_TRUE(listener && !listener->callBackList.empty());
    listener->callBackList.front().listener();
  }
  // Delivers a grade the way the round record does: an action carrying the QTE's ID, the grade and
  // the player's ID, which the layer checks against its authority list.
  static void RecordGrade(int32_t id, P grade, const std::string& player) {
    auto action = std::make_shared<QTEOperationResultLSAction>(id, grade);
    action->SetPlayerUUID(player);
    action->ProcessAction();
  }

  BattleUI* layer = nullptr;
  GradeLog log;
  std::vector<std::string> sounds;
};

TEST_F(BattleUITest, AStageBranchesOnAPerfectTapWithTheEventsFeedbackAndSound) {
  ActorTimeLineStage* stage = Stage(3);
  auto* qte = Child<QTETask>(stage, false, 0, 1, "qte");
  auto cond = [&](const char* name, P grade) {
    // Lets a node in only when the QTE ended with the given grade.
    auto* c = E().CreateObject(name)->AddComponent<QTEResaultCondition>();
    c->enterQteResault = grade;
    return engine::TemplateRef<TimeLineCondition>(c);
  };
  // Both branches start at 1.2 s, after the 1 s QTE is over, and last equally long, so only the
  // grade decides which of them runs.
  StepTask* onPerfect = Child(stage, false, 1.2f, 0.5f, "onPerfect");
  onPerfect->enterableConditions = {cond("perfect", P::Performance_Perfect)};
  StepTask* onGood = Child(stage, false, 1.2f, 0.5f, "onGood");
  onGood->enterableConditions = {cond("good", P::Performance_Good)};
  Play(stage);

  // One frame in a fixed order: engine time, then the stage, then the layer. A QTE that the stage
  // starts is therefore ticked by the layer in the same frame.
  auto frame = [&] {
    E().Step(0.033f);
    Frames(1);
    layer->Execute();
  };
  std::shared_ptr<BattleUI::QTETrigger> trigger;
  // The trigger appears only once the stage has entered the node, so a few frames are allowed for
  // it. The limit of ten makes a node that never starts fail the check below.
  for (int i = 0; i < 10 && !trigger; ++i) {
    frame();
    trigger = Live(qte->ID());
  }
  ASSERT_TRUE(trigger) << "the node started a QTE";
  EXPECT_TRUE(trigger->canoperation);
  ASSERT_TRUE(trigger->currentTimeGapSetting);
  while (trigger->qteElapsedTime < 0.85f) frame();
  // The loop stops at the first time not below 0.85 s. With frames of 0.033 s that is less than
  // 0.883 s, so the tap is sure to land between 0.85 and 0.9 s, where it counts as perfect.
  ASSERT_LT(trigger->qteElapsedTime, 0.9f);
  Tap(*trigger);

  // One tap raises three events in this order: UI, timeline, logic. The timeline event carries the
  // node's ID, which ties the grade to this QTE, and the logic event carries the moment.
  ASSERT_EQ(log.entries.size(), 3u);
  EXPECT_EQ(log.entries[0].key, EEventKey::BattleUIEvent_PlayPerformance);
  EXPECT_EQ(log.entries[1].key, EEventKey::BattleTimeLineEvent_PlayPerformance);
  EXPECT_EQ(log.entries[1].second, qte->ID());
  EXPECT_EQ(log.entries[2].key, EEventKey::BattleLogic_PlayPerformance);
  EXPECT_EQ(log.entries[2].second, static_cast<int64_t>(Moment::PlayerAttack));
  for (const auto& e : log.entries) EXPECT_EQ(e.grade, P::Performance_Perfect);
  EXPECT_EQ(sounds, std::vector<std::string>{"audio/sound/action/QTSound1"});
  engine::SceneObject* fx = E().Find("UI_QTE03_2_N");
  ASSERT_TRUE(fx) << "the perfect effect is shown";

  EXPECT_TRUE(Live(qte->ID())) << "still there in the grading frame";
  frame();
  EXPECT_FALSE(Live(qte->ID())) << "gone on the next frame";

  // Twenty frames add 0.66 s to the roughly 0.88 s already gone, which takes the stage to about
  // 1.5 s and so past the branches' start at 1.2 s.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_GT(onPerfect->executes, 0);
  EXPECT_EQ(onGood->executes, 0);
  // With the 21 frames since the tap this makes 61 frames, or 2.013 s, just over the effect's 2 s.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FALSE(E().Find("UI_QTE03_2_N")) << "despawned after 2 s";
  EXPECT_EQ(log.UIGrades().size(), 1u) << "graded once, the stop included";
}

TEST_F(BattleUITest, TapsMultiTapsAndSwipesGradeAtTheirAnswer) {
  // Unanswered: bad once, on the first frame past the play time.
  Start(1);
  // Nineteen frames of 0.05 s reach 0.95 s. The next one, of 0.1 s, goes to 1.05 s and so clearly
  // past the play time, with no rounding near 1 s to upset the check.
  for (int i = 0; i < 19; ++i) Frame(0.05f);
  EXPECT_TRUE(Live(1)) << "0.95 s is still inside";
  EXPECT_TRUE(log.entries.empty());
  Frame(0.1f);
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Bad});
  EXPECT_FALSE(Live(1));
  // More frames after the end show that the bad grade is not sent a second time.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(log.UIGrades().size(), 1u);

  // Five taps: graded at the fifth, the widget showing the fractions after each tap.
  log.entries.clear();
  // Needs five taps within 2 s, and no grade may come before the fifth.
  Start(2, Kind::QTE_Time_Limit_Click, 2, 5);
  auto multi = Live(2);
  ASSERT_TRUE(multi && multi->instance());
  auto* effect = multi->instance()->GetTransform()->Find("clickEffect")->Object()->GetComponent<QTEEffect>();
  ASSERT_TRUE(effect && effect->imgMask && effect->imgBackGround);
  // The copy's mask must not be the template's own. Otherwise the taps would change the template,
  // and the checks below would read the wrong image.
  ASSERT_NE(effect->imgMask.get(), layer->m_multiClickTemplate->GetTransform()->Find("mask")->Object()->GetComponent<engine::Image>());
  for (int tap = 1; tap <= 5; ++tap) {
    Frame(0.1f);
    Tap(*multi);
    // Each tap takes a fifth off the mask: after the second it stands at 1 - 2/5 = 0.6, after the
    // fifth at 0.
    EXPECT_NEAR(effect->imgMask->FillAmount(), 1 - tap / 5.0f, 1e-5f);
    EXPECT_EQ(log.UIGrades().size(), tap == 5 ? 1u : 0u) << tap;
  }
  // The background follows time and not taps: five frames of 0.1 s are 0.5 s of 2 s, which leaves
  // 0.75.
  EXPECT_NEAR(effect->imgBackGround->FillAmount(), 1 - 0.5f / 2, 1e-4f);

  // A swipe 20 degrees off the arrow is ignored; one 10 degrees off grades it.
  log.entries.clear();
  // The arrow points to 90 degrees, and a swipe may be up to 15 degrees off it
  // (SwipeTolerateAngle).
  Start(3, Kind::QTE_Finger_Slide, 1, 1, Moment::PlayerAttack, 90);
  Frame(0.1f);
  // Turns an angle into a swipe 100 units long. Its direction is what these checks vary; the
  // length stays the same.
  auto swipeAt = [](float degrees) {
    const float rad = degrees * 3.14159265f / 180;
    engine::Gestures::InjectSwipeEnd({std::cos(rad) * 100, std::sin(rad) * 100});
  };
  // 110 is 20 degrees away from 90 and so outside the 15. The QTE stays open and can still be
  // answered.
  swipeAt(110);
  EXPECT_TRUE(log.entries.empty());
  Frame(0.1f);
  swipeAt(80);
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Perfect});  // 0.2 s: the swipe's perfect window
  Frame();
  EXPECT_FALSE(Live(3));
  // The swipe event is shared by the whole program, so a handler left behind by a finished trigger
  // would still be called on later swipes.
  EXPECT_EQ(engine::Gestures::SwipeEnd().Count(), 0u) << "the swipe handler goes with the trigger";
}

TEST_F(BattleUITest, TeamBattleAuthorityAndGradesFromTheRoundRecord) {
  // Puts the layer in a running team battle, where our own grades go into the round record.
  // TearDown switches the flag off again.
  BattleManager::Instance()->BattleStartState = true;
  std::vector<int32_t> recorded;
  // Takes the place of the recorder and keeps just the QTE's ID. A grade that arrives from the
  // record must not come back through here, or it would be recorded twice.
  hotfix::Bind("FightPerformanceActionRecordManager.AddQTEOperationResult", [&](Values a) -> Value {
    std::shared_ptr<QTEOperationResultLSAction> action;
    if (IH::GetParamValue(a, 1, action) && action) recorded.push_back(action->mQTETagID);
    return Value();
  });

  // Our own QTE: graded by us and put into the record.
  Start(1);
  Tap(*Live(1));
  EXPECT_EQ(recorded, std::vector<int32_t>{1});

  // Another player's QTE: no trigger on screen, no input, no record.
  Authority(8, {"other"});
  Start(2);
  // The trigger exists without an instance, so its time still runs and a grade from the record has
  // something to settle.
  ASSERT_TRUE(Live(2));
  EXPECT_FALSE(Live(2)->instance());
  // A record grade arriving while it lives is shown at once.
  log.entries.clear();
  RecordGrade(2, P::Performance_Great, "other");
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Great});
  EXPECT_FALSE(Live(2));
  // A grade taken from the record is shown, but it does not raise the logic event that our own
  // answer raises.
  for (const auto& e : log.entries) EXPECT_NE(e.key, EEventKey::BattleLogic_PlayPerformance);

  // One arriving early waits and shows when the time runs out.
  log.entries.clear();
  // No QTE has the ID 3 yet, so the grade is stored under that ID and nothing is shown.
  RecordGrade(3, P::Performance_Good, "other");
  EXPECT_TRUE(log.entries.empty());
  Start(3);
  // 25 frames of 0.05 s make 1.25 s, past the 1 s play time. The stored grade takes the place of
  // the bad one that an unanswered QTE would get.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Good});

  // A grade from a player the authority list does not name is dropped.
  log.entries.clear();
  Start(4);
  RecordGrade(4, P::Performance_Perfect, "intruder");
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(ErrorContains("without its authority"));
  // The dropped grade leaves no trace: the QTE runs out and ends as bad, not as the perfect that
  // was sent.
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Bad});
  // Still only ID 1, our own answer. None of the grades that came from the record, nor the ones
  // that ran out, were recorded.
  EXPECT_EQ(recorded, std::vector<int32_t>{1});

  // A new fight's layer drops a grade that waited from the last one.
  RecordGrade(5, P::Performance_Perfect, "other");
  // The waiting grades are static and would survive into the next fight. Opening the layer again
  // is what has to clear them.
  EXPECT_TRUE(BattleUI::mWaitForProcessQTEResultDict().ContainsKey(5));
  layer->CloseWindow();
  layer->OpenWindow();
  EXPECT_EQ(BattleUI::mWaitForProcessQTEResultDict().Count(), 0);
}

TEST_F(BattleUITest, TheTutorialForcesTheNextAttackGradeAndBadTextIsDropped) {
  auto status = [](const char* key, const char* grade) {
    EventCenter::Instance()->SendNotify(EEventKey::GuideQTEStatus, {Value(key), Value(grade)});
  };
  // Text that is not wholly a number must leave the status unset, not turn into 0 or 3.
  status("BattleQTEStart", "x3");
  EXPECT_FALSE(BattleUI::_QTEGuideStatusInfo());
  EXPECT_TRUE(ErrorContains("not a decimal integer"));

  status("BattleQTEStart", "3");
  // The text "3" is the number of the perfect grade, as the last part of this test shows.
  ASSERT_TRUE(BattleUI::_QTEGuideStatusInfo());
  // The status waits for an attack QTE. This one belongs to a retaliation, so it runs out and ends
  // as bad in the usual way.
  Start(1, Kind::PlayerAttack, 1, 1, Moment::PlayerRetaliation);
  for (int i = 0; i < 25; ++i) Frame();
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Bad});
  EXPECT_TRUE(BattleUI::_QTEGuideStatusInfo()) << "a retaliation QTE leaves it pending";

  log.entries.clear();
  Start(2);
  for (int i = 0; i < 25; ++i) Frame();  // never tapped
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Perfect});
  // The status is used up by the attack QTE, so it forces one grade and not those that follow.
  EXPECT_FALSE(BattleUI::_QTEGuideStatusInfo());
}

TEST_F(BattleUITest, AutoFightAnswersWithOneDrawAndThePerfectStateReportsPerfect) {
  // Set before any QTE starts, because the automatic answer time is already on the trigger right
  // after Start.
  Global::_CurFightAutoFightState = true;
  // Card 7 has quality 2, card 9 quality 7; no other card has a row.
  hotfix::Bind("cards.GetData", [](Values a) -> Value {
    int32_t id = 0;
    IH::GetParamValue(a, 1, id);
    if (id != 7 && id != 9) return Value();
    auto r = std::make_shared<DataBase::cards_LocalDataTable>();
    r->ID = id;
    r->Qualifications = id == 7 ? 2 : 7;
    return Value(r);
  });
  // The twin has the same seed and so yields the same numbers. Comparing the next draw of both
  // shows how many draws the code under test has made, which matters wherever a fight must replay
  // identically.
  FightGlobals::mFightRandom() = std::make_shared<FightRandom>();
  FightGlobals::mFightRandom()->SetSeed(11);
  FightRandom twin;
  twin.SetSeed(11);

  const float t = layer->CalculateAutoFightTriggerQTETime(2, 7);
  // The draw is a share of the play time in ten-thousandths: a draw of 5000 would give 5000 /
  // 10000 * 2 = 1 s.
  EXPECT_FLOAT_EQ(t, static_cast<float>(twin.RandomInt10000()) / 10000 * 2);
  // This check itself takes one draw from each generator, so the two stay in step for the later
  // comparison.
  EXPECT_EQ(FightGlobals::mFightRandom()->RandomInt10000(), twin.RandomInt10000()) << "exactly one draw";
  // A card that cannot be used gives -1 before anything is drawn. A draw here would shift every
  // later random result of the fight.
  EXPECT_EQ(layer->CalculateAutoFightTriggerQTETime(2, 9), -1) << "a quality outside 1 to 4";
  EXPECT_TRUE(ErrorContains("outside 1 to 4"));
  EXPECT_EQ(layer->CalculateAutoFightTriggerQTETime(2, 404), -1) << "no row";
  EXPECT_EQ(FightGlobals::mFightRandom()->RandomInt10000(), twin.RandomInt10000()) << "neither drew";

  // Unanswered in auto fight: graded at the drawn time when the time runs out.
  Start(1);
  // The card is 7, from the authority notice in SetUp, so the time is a real draw and not the -1
  // of a card without a usable row.
  ASSERT_GT(Live(1)->autofightqtetriggertime, 0);
  const float answer = Live(1)->autofightqtetriggertime;
  for (int i = 0; i < 25; ++i) Frame();
  // Starts as bad, because a drawn time that falls in none of the windows gives no grade of its
  // own.
  P expected = P::Performance_Bad;
  Q::EvaluatePerformance(Q::DefaultTimeGapSetting1().get(), answer, expected);
  EXPECT_EQ(log.UIGrades(), std::vector<P>{expected});

  // While the perfect state lasts every grade is perfect.
  log.entries.clear();
  // The state holds while its end time lies ahead of the local clock, so this keeps it on for the
  // rest of the test.
  ClientPlayerData::Instance()->PlayerData()->AutoFightPerfectState_EndTime = Player::LocalNow() + 100;
  Start(2);
  Tap(*Live(2));
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Perfect});
}

TEST_F(BattleUITest, TheLayerRegistersOnceReplacesTriggersCleanlyAndTicksWithoutAllocating) {
  // There is no CloseWindow in between. If the second opening registered the handlers again, each
  // notice would be handled twice.
  layer->OpenWindow();  // a second opening
  Start(1);
  EXPECT_EQ(layer->m_qteTriggers.Count(), 1);
  Tap(*Live(1));
  EXPECT_EQ(log.UIGrades().size(), 1u) << "one handler, one trigger, one grade";

  // A trigger replaced under its ID leaves the screen.
  Start(5);
  // The Ref turns empty when the instance is destroyed, which a raw pointer could not show. One
  // frame is stepped before it is read, so that the destruction can take effect.
  engine::Ref<engine::SceneObject> first(Live(5)->instance());
  ASSERT_TRUE(first);
  Start(5);
  Step();
  EXPECT_FALSE(first) << "the replaced trigger's instance is destroyed";
  EXPECT_TRUE(Live(5)->instance());

  for (int live : {0, 3}) {
    // Each round starts from a known number of triggers, once with none and once with three. The
    // play time of 100 s keeps them from ending during the measured tick, where clean-up work
    // would be counted too.
    layer->m_qteTriggers.Clear();
    for (int i = 0; i < live; ++i) Start(10 + i, Kind::PlayerAttack, 100);
    // A first tick before counting starts, so that allocations made only once are not charged to
    // the regular tick.
    Frame();
    AllocationCounter counter;
    layer->Execute();
    EXPECT_EQ(counter.Count(), 0) << live << " live triggers";
  }

  // Closing takes the handlers off: nothing starts.
  layer->CloseWindow();
  // Emptied first, so that the count below tells only whether Start(20) got through.
  layer->m_qteTriggers.Clear();
  Start(20);
  EXPECT_EQ(layer->m_qteTriggers.Count(), 0);
}

TEST_F(BattleUITest, TheFightPanelDrivesItsLayer) {
  // The layer is already open from SetUp. It is closed so that the panel's own OpenWindow has to
  // open it again.
  layer->CloseWindow();
  auto* panel = E().CreateObject("FightUI")->AddComponent<FightUI>();
  panel->qtePanel = engine::Ref<FightQTEPanel>(layer);
  panel->OpenWindow({});
  Start(1);
  ASSERT_TRUE(Live(1));
  // The panel is ticked here and the layer is not. The trigger can therefore run out, after 1.25
  // s, only if the panel passes the tick on.
  for (int i = 0; i < 25; ++i) {
    E().Step(0.05f);
    panel->Execute();
  }
  EXPECT_FALSE(Live(1));
  panel->CloseWindow();
  EXPECT_FALSE(layer->isRegEvent);
}

TEST_F(BattleUITest, TheSampleWindowTemplateGivesTheLayerItsTemplates) {
  // The sample bundles come from outside the test, so without them the test is skipped and not
  // failed.
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  // A fatal check inside a helper ends only the helper. This wrapper ends the test as well, so
  // nothing runs on half-packed bundles.
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  std::string error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  // The layer is the node "QTEPanel" of the sample fight panel.
  auto tpl = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::ObjectTemplate>("ui/FightUI", false);
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << error;
  // The same asset is loaded again, this time as a live object. The first load gave the template,
  // which is only checked.
  auto panel = YarvGame::ResourceLoadManager::Instance()->LoadResource("ui/FightUI", true, std::string());
  auto obj = panel.As<engine::SceneObject>();
  ASSERT_TRUE(obj);
  engine::Transform* node = obj->GetTransform()->Find("QTEPanel");
  ASSERT_TRUE(node);
  auto* sample = node->Object()->GetComponent<BattleUI>();
  ASSERT_TRUE(sample);
  EXPECT_TRUE(sample->m_clickTemplate && sample->m_sliderTemplate && sample->m_multiClickTemplate);
  EXPECT_TRUE(sample->_FightQTEClickParticle);
  // The feedback, its mask and the combo counter are fields of the window's template.
  ASSERT_TRUE(sample->performance && sample->performanceMask);
  EXPECT_EQ(sample->performanceMask->Object()->Name(), "performanceMask");
  ASSERT_EQ(sample->Performances.size(), 4u) << "one feedback per grade, bad to perfect";
  for (const auto& entry : sample->Performances) EXPECT_TRUE(entry.isSprite && entry.sprite);
  ASSERT_TRUE(sample->comboPanle && sample->comboImage && sample->comboEffectText);
  EXPECT_EQ(sample->comboImage->Object()->GetTransform()->Parent()->Object(), sample->comboPanle->Object());
  EXPECT_EQ(sample->comboNumImage.size(), 4u);
  // The fixture's own layer is closed first, since otherwise both layers would answer the notices
  // below.
  layer->CloseWindow();
  sample->OpenWindow();
  // Sent again because the notice from SetUp went out before this layer had registered its
  // handlers.
  Authority(7, {"me"});
  Start(1, Kind::QTE_Time_Limit_Click, 1, 2);
  std::shared_ptr<BattleUI::QTETrigger> t;
  ASSERT_TRUE(sample->m_qteTriggers.TryGetValue(1, t) && t && t->instance());
  EXPECT_TRUE(t->instance()->ActiveSelf());
  EXPECT_TRUE(t->m_qteTriggerEffect);
  sample->CloseWindow();
}

TEST_F(BattleUITest, TheCountDownFallsFromTwentyOnRealTime) {
  // Makes sure the scheduler exists before the count-down starts, as nothing else in this test
  // creates it.
  Scheduler::Instance();
  engine::SceneObject* mover = E().CreateObject("mover");
  // The same count-down is run twice: once to its end and once cut short.
  for (bool stop : {false, true}) {
    BattleQTE qte;
    std::vector<float> reports;
    int completions = 0;
    struct Sink {
      std::vector<float>* out;
      void On(float d) { out->push_back(d); }
    } sink{&reports};
    qte.Start(mover->GetTransform(), {0, 0, 10}, 2, [&] { ++completions; });
    // Added after Start because Start drops the callbacks that were there before.
    qte.AddUpdateEvent(BattleQTE::UpdateCallback::Bind<&Sink::On>(&sink));
    EXPECT_FLOAT_EQ(qte.QTEDistance(), 20);
    EXPECT_FLOAT_EQ(qte.GetQTEScale(), 2);
    if (stop) {
      // Stopped after 0.5 s of 2 s. Long after the time would have run out, the completion has not
      // been called and IsStop is still false: it tells that a run reached its end, not that Stop
      // was called.
      Step(5, 0.1f);
      qte.Stop();
      Step(40, 0.1f);
      EXPECT_EQ(completions, 0);
      EXPECT_FALSE(qte.IsStop);
      continue;
    }
    Step(10, 0.1f);
    // The distance falls from 20 to 0 in 2 s, or 10 a second, so after 1 s it is near 10. The
    // tolerance of 1.1 allows for one frame more or less, as each frame is worth 1.
    EXPECT_NEAR(qte.QTEDistance(), 10, 1.1f);
    // Brings the total to 2.5 s, past the end of the run.
    Step(15, 0.1f);
    EXPECT_TRUE(qte.IsStop);
    EXPECT_EQ(completions, 1);
    ASSERT_FALSE(reports.empty());
    // The callback hears the count-down almost to 0, so a listener does not stop at a value far
    // from the end.
    EXPECT_LE(reports.back(), 0.5f);
  }
}

TEST_F(BattleUITest, ScriptsStartReadAndGradeATriggerOnTheLayer) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  auto got = env.Load(R"(
      local ui = ...
      local D, U = yarv.QuickTimeEventDefine, yarv.BattleUI
      local K, M = D.QuickTimeEventType, D.QTEHappenTimeType
      ui:StartQTE(K.PlayerAttack, M.PlayerAttack, 1.0, {x = 0, y = 0, z = 0}, 0, D.DefaultTimeGapSetting1, false, 41, 1)
      local t = ui.m_qteTriggers[41]
      local shown = t.m_qteTriggerEffectRoot ~= nil
      local grade = t:CheckResult(0.85)
      local again = t:CheckResult(0.85)
      return t.ID, t.totalPlayTime, t.canoperation, shown, grade, again, t.triggered, #t.currentTimeGapSetting,
             D.EvaluatePerformance(D.DefaultTimeGapSetting2, 0.1), D.EvaluatePerformance(D.DefaultTimeGapSetting2, 0.9),
             U.SwipeTolerateAngle, U._BaseNum[4], U.PerfectClickEffectLoadPath
  )", "qte").CallMulti<Value>(layer);
  // The values come back in the order of the script's return line, so a change there has to be
  // followed in the indexes below.
  ASSERT_EQ(got.size(), 13u);
  EXPECT_EQ(ValueCast<int32_t>(got[0]), 41);
  EXPECT_NEAR(ValueCast<double>(got[1]).value_or(0), 1.0, 1e-6);
  EXPECT_EQ(got[2].Get<bool>(), true);
  EXPECT_EQ(got[3].Get<bool>(), true);
  EXPECT_EQ(ValueCast<int32_t>(got[4]), 3);  // perfect
  EXPECT_EQ(ValueCast<int32_t>(got[5]), 0);  // already graded: bad, nothing sent
  EXPECT_EQ(got[6].Get<bool>(), true);
  EXPECT_EQ(ValueCast<int32_t>(got[7]), 4);
  // The swipe windows at 0.1 s give 3, perfect. At 0.9 s no window fits, and the script gets nil,
  // not a bad grade.
  EXPECT_EQ(ValueCast<int32_t>(got[8]), 3);
  EXPECT_TRUE(got[9].IsNone());
  EXPECT_NEAR(ValueCast<double>(got[10]).value_or(0), 15.0, 1e-6);
  EXPECT_NEAR(ValueCast<double>(got[11]).value_or(0), 0.81, 1e-6);
  EXPECT_EQ(ValueCast<std::string>(got[12]), "effects/UI_QTE03_2_N");
  // CheckResult ran twice but only one grade went out: the first call marks the trigger as
  // triggered.
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Perfect});
  // A graded trigger stays until the layer's next tick, so a frame is needed before it is gone.
  Frame();
  EXPECT_FALSE(Live(41));
}

TEST_F(BattleUITest, ScriptsFeedRecordGradesAndTheTutorialStatusToTheLayer) {
  // The same action is offered twice. The first time the list names only "other" and it is
  // dropped; after the list is replaced by one with both names it is kept, as no QTE 52 is running
  // yet.
  auto early = std::make_shared<QTEOperationResultLSAction>(52, P::Performance_Great);
  early->SetPlayerUUID("me");
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  auto got = env.Load(R"(
      local ui, action = ...
      local U = yarv.BattleUI
      ui:OnFightOperationAuthorityUUID(9, {"other"})
      ui:OnProcessQTEOperationResult(action)  -- "me" is no longer named: dropped
      local dropped = U.mWaitForProcessQTEResultDict[52] == nil
      ui:OnFightOperationAuthorityUUID(9, {"other", "me"})
      ui:OnProcessQTEOperationResult(action)
      U._QTEGuideStatusInfo = yarv.QuickTimeEventDefine.QTEGuideStatusInfo.New("BattleQTEStart", 3)
      return dropped, U.mWaitForProcessQTEResultDict[52], ui.mOperationHeroCardID, ui.HasOperationAuthority
  )", "record").CallMulti<Value>(layer, early);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  // 2 is the great grade given to the action above, now waiting under its ID.
  EXPECT_EQ(ValueCast<int32_t>(got[1]), 2);
  EXPECT_EQ(ValueCast<int32_t>(got[2]), 9);
  EXPECT_EQ(got[3].Get<bool>(), true);
  ASSERT_TRUE(BattleUI::_QTEGuideStatusInfo());
  EXPECT_EQ(BattleUI::_QTEGuideStatusInfo()->_QTEListenKey, "BattleQTEStart");
  // The tutorial's status grades the next attack QTE perfect though nobody taps.
  Start(60);
  // The loop ends as soon as the trigger is gone. Its limit of 30 frames is 1.5 s, enough for the
  // 1 s play time.
  for (int i = 0; i < 30 && Live(60); ++i) Frame();
  EXPECT_EQ(log.UIGrades(), std::vector<P>{P::Performance_Perfect});
  EXPECT_FALSE(BattleUI::_QTEGuideStatusInfo());
}

TEST_F(BattleUITest, ScriptsDriveTheCountDownAndHearItsReports) {
  Scheduler::Instance();
  engine::SceneObject* mover = E().CreateObject("mover");
  auto qte = std::make_shared<BattleQTE>();  // shared, as its controller holds it: the script keeps it
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script returns a function that reads its counters when called, so the results can be
  // fetched after the frames have run.
  auto report = env.Load(R"(
      local qte, mover = ...
      local heard, done = {}, 0
      qte:Start(mover, {x = 0, y = 0, z = 10}, 2, function() done = done + 1 end)  -- drops earlier callbacks
      qte.UpdateEvent:Add(function(d) heard[#heard + 1] = d end)
      local subscribed = qte.UpdateEvent:Count()
      return function() return #heard, heard[1], done, qte.IsStop, qte.qteScale, yarv.BattleQTE.qteCount, subscribed end
  )", "countdown").Invoke<engine::lua::Function>(qte, mover->GetTransform());
  // 3 s of frames for a 2 s run, so the count-down has ended and the completion has been called.
  Step(30, 0.1f);
  auto got = report.CallMulti<Value>();
  ASSERT_EQ(got.size(), 7u);
  // Only the script's own callback is subscribed, as it was added after Start.
  EXPECT_EQ(ValueCast<int32_t>(got[6]), 1);
  EXPECT_GT(ValueCast<int32_t>(got[0]).value_or(0), 5);
  // The distance loses 1 in each 0.1 s frame, so a first report of 17 or more means that reports
  // begin within the first few frames.
  EXPECT_GE(ValueCast<double>(got[1]).value_or(0), 17);
  EXPECT_EQ(ValueCast<int32_t>(got[2]), 1);
  EXPECT_EQ(got[3].Get<bool>(), true);
  EXPECT_NEAR(ValueCast<double>(got[4]).value_or(0), 2, 1e-6);
  EXPECT_NEAR(ValueCast<double>(got[5]).value_or(0), 20, 1e-6);
}

}  // namespace
}  // namespace yarv::testing
