// Game pause and continue reaching the timeline, the fitted camera sizing the border bars, and
// the singleton shortcuts of Global.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "fightview/TimeLineController.h"
#include "frame/EventCenter.h"
#include "frame/FunctionModuleManager.h"
#include "frame/Global.h"
#include "frame/ScreenAdapter.h"
#include "frame/Singleton.h"
#include "frame/YarvFitCamera.h"
#include "frame/YarvTopCamera.h"
#include "startup/GlobalAccessors.h"
#include "startup/GorunTools.h"
#include "tests/support/ClientTest.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

// Journals each pause with the time scale and hold flag in force at that moment.
class ProbeTask : public TimeLineTask {
 public:
  // Returns the state the task already has, so running it never moves it on or ends it.
  TaskState InternalExecute(float) override { return taskState(); }
  // The throw comes before the entry, so a failing task leaves no trace in the journal.
  // std::to_string writes six decimals, which is why the expected texts read "0.000000" and
  // "0.500000".
  void DoPause(bool pause) override {
    if (failing) throw std::runtime_error("task failed");
    journal->push_back(std::string(pause ? "pause" : "continue") + " at " +
                       std::to_string(engine::Engine::Current().Time().timeScale) +
                       (GorunTools::LeftSetTimeScale ? " held" : ""));
  }
  bool failing = false;
  // Not owned. Probe points it at the fixture's journal, and that must happen before a pause
  // reaches a task that is not failing.
  std::vector<std::string>* journal = nullptr;
};

class PauseTimelineTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The callbacks write to the same journal as the tasks, so one list shows the order between
    // them.
    GorunTools::onPauseGame = [this] { journal.push_back("onPauseGame"); };
    GorunTools::onContinueGame = [this] { journal.push_back("onContinueGame"); };
  }
  ProbeTask* Probe() {
    auto* task = E().CreateObject("probe")->AddComponent<ProbeTask>();
    task->journal = &journal;
    return task;
  }
  std::vector<std::string> journal;
};

TEST_F(PauseTimelineTest, TasksPauseAfterTheClockStopsAndContinueAfterItRestarts) {
  // Instance creates the controller here; pausing alone would not, as the next test checks.
  TimeLineController::Instance()->AddTask(Probe());
  // The running scale becomes 2 x 0.25 = 0.5, a value that differs from the default 1 and so shows
  // up clearly after the continue.
  GorunTools::SetGameBaseTimeScale(2);
  GorunTools::SetTimelineTimeScale(0.25f);

  GorunTools::PauseGame();
  GorunTools::ContinueGame();
  // On pause the clock is already 0 and the flag set when the task hears of it. On continue the
  // clock is back at 0.5 while the flag is still set. The callback comes last both times.
  EXPECT_EQ(journal, (std::vector<std::string>{"pause at 0.000000 held", "onPauseGame", "continue at 0.500000 held",
                                               "onContinueGame"}));
}

TEST_F(PauseTimelineTest, WithoutAControllerNoneIsMade) {
  GorunTools::PauseGame();
  GorunTools::ContinueGame();
  // Pausing has to ask whether a controller exists, because calling Instance would create one.
  EXPECT_FALSE(TimeLineController::Inited());
  EXPECT_EQ(journal, (std::vector<std::string>{"onPauseGame", "onContinueGame"}));

  // A controller destroyed for good is passed over without the destroyed-singleton error.
  TimeLineController::Instance();
  TimeLineController::DestroySingleton(true);
  GorunTools::PauseGame();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PauseTimelineTest, ATaskErrorPropagatesBeforeTheCallback) {
  auto* task = Probe();
  task->failing = true;
  TimeLineController::Instance()->AddTask(task);
  // The exception leaves after the clock and the flag were changed but before onPauseGame, and
  // nothing is rolled back: the scale stays 0 and the flag stays set.
  EXPECT_THROW(GorunTools::PauseGame(), std::runtime_error);
  EXPECT_EQ(E().Time().timeScale, 0);
  EXPECT_TRUE(GorunTools::LeftSetTimeScale);
  EXPECT_TRUE(journal.empty());
}

class FitCameraBarsTest : public ClientTest {
 protected:
  YarvTopCamera* MakeTop() {
    auto* top = E().CreateObject("YarvTop")->AddComponent<YarvTopCamera>();
    // The loop runs over the addresses of the four fields, so each gets its own bar. Bars start at
    // zero size, so any other size later comes from the fitting.
    for (auto* bar : {&top->m_rawImageL, &top->m_rawImageR, &top->m_rawImageT, &top->m_rawImageD}) {
      *bar = E().CreateObject("bar")->AddComponent<engine::RectTransform>();
      (*bar)->sizeDelta = {0, 0};
    }
    return top;
  }
  engine::Camera* MakeCamera() { return E().CreateObject("cam")->AddComponent<engine::Camera>(); }
};

TEST_F(FitCameraBarsTest, FittingWithTheFlagSizesTheBars) {
  E().Dev().display.SetNative(2436, 1125);  // wider than the design: side bars
  engine::Camera* camera = MakeCamera();
  ScreenAdapter::FitCamera(camera, true);  // no top camera yet: only the view
  EXPECT_NEAR(camera->rect.width, 0.821f, 1e-3);

  YarvTopCamera* top = MakeTop();
  ScreenAdapter::FitCamera(camera, false);
  // With the flag off the bars stay untouched, even though a top camera now exists.
  EXPECT_EQ(top->m_rawImageL->sizeDelta, (engine::Vec2{0, 0}));
  ScreenAdapter::FitCamera(camera, true);
  // The view takes about 0.8214 of the width, and the rest is split between two bars: 2436 x
  // 0.1786 / 2 is about 217.5.
  EXPECT_NEAR(top->m_rawImageL->sizeDelta.x, 217.5f, 0.5f);
  EXPECT_EQ(top->m_rawImageR->sizeDelta, top->m_rawImageL->sizeDelta);
  EXPECT_EQ(top->m_rawImageT->sizeDelta, (engine::Vec2{0, 0}));
}

TEST_F(FitCameraBarsTest, AFitCameraWithoutTheFlagLeavesTheBars) {
  E().Dev().display.SetNative(1024, 768);  // taller than the design
  YarvTopCamera* top = MakeTop();
  engine::SceneObject* o = E().CreateObject("cam");
  auto* camera = o->AddComponent<engine::Camera>();
  // The camera is added first because the fit happens while this component is being added: the
  // rect is checked without a frame in between. The argument false keeps the bars out of it.
  o->AddComponent<YarvFitCamera>(false);
  EXPECT_NEAR(camera->rect.height, 0.750f, 1e-3);
  EXPECT_TRUE(camera->Enabled());
  EXPECT_EQ(top->m_rawImageT->sizeDelta, (engine::Vec2{0, 0}));

  engine::SceneObject* o2 = E().CreateObject("cam2");
  o2->AddComponent<engine::Camera>();
  // Without an argument the component sizes the bars as well.
  o2->AddComponent<YarvFitCamera>();
  // The height left over is shared by top and bottom: with a rate near 0.75, 768 x 0.25 / 2 is
  // about 96.
  EXPECT_NEAR(top->m_rawImageT->sizeDelta.y, 768 * (1 - ScreenAdapter::CameraRectHeightRate()) * 0.5f, 1e-3);
}

class GlobalShortcutsTest : public ClientTest {};

TEST_F(GlobalShortcutsTest, ShortcutsCreateAndAnswerTheSingletons) {
  // Must come before the first shortcut call, or it would not show that the shortcut itself
  // creates the manager.
  EXPECT_FALSE(Singleton<FunctionModuleManager>::Inited());
  FunctionModuleManager* modules = Global::functionModuleManager();
  ASSERT_NE(modules, nullptr);
  EXPECT_TRUE(Singleton<FunctionModuleManager>::Inited());
  EXPECT_EQ(modules, FunctionModuleManager::Instance());
  EXPECT_EQ(Global::eventCenter(), EventCenter::Instance());
  EXPECT_EQ(GlobalAccessors::uiManager(), UIManager::Instance());
  EXPECT_NE(GlobalAccessors::uiManager(), nullptr);
}

}  // namespace
}  // namespace yarv::testing
