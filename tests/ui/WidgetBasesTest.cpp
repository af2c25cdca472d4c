// The widget bases: the self-hiding timer on the fixed-step clock, the message-box record's
// defaults, the UI 3D camera's request count, copies of widgets and the cells' click relay.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/Message.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/visuals/UI3DCamera.h"

namespace yarv::testing {
namespace {

class WidgetBasesTest : public ClientTest {};

TEST_F(WidgetBasesTest, AutoHideHidesAtTheFirstFixedStepAtOrAfterItsEnd) {
  // Half a second is exact in binary, so repeated steps land exactly on 10, 11.5 and 12 and the
  // clock can be compared without a tolerance.
  E().Time().fixedDeltaTime = 0.5f;
  E().Time().maximumDeltaTime = 10;
  auto* hide = E().CreateObject("Tip")->AddComponent<AutoHide>();
  EXPECT_FLOAT_EQ(hide->DelayTime, 2);
  while (E().Time().fixedTime < 10) E().Step(0.5f);
  ASSERT_DOUBLE_EQ(E().Time().fixedTime, 10);
  // Started at fixed time 10 with a delay of 2, the timer must end at 12.
  hide->StartContting();
  EXPECT_FLOAT_EQ(hide->EndTime, 12);
  while (E().Time().fixedTime < 11.5) E().Step(0.5f);
  // At 11.5 the tip is still shown. The next step reaches 12 exactly, so this also pins that a
  // time equal to the end counts as reached.
  EXPECT_TRUE(hide->Object()->ActiveSelf()) << "fixed time " << E().Time().fixedTime;
  E().Step(0.5f);
  EXPECT_DOUBLE_EQ(E().Time().fixedTime, 12);
  EXPECT_FALSE(hide->Object()->ActiveSelf());
  // Firing also resets the timer: the started flag is cleared and the end time goes back to 0.
  EXPECT_FALSE(hide->isStarted);
  EXPECT_EQ(hide->EndTime, 0);
}

TEST_F(WidgetBasesTest, ANewMessageBoxRecordHasItsDefaults) {
  const sMessageBoxInfo box = sMessageBoxInfo::create();
  EXPECT_EQ(box.type, eMessageBoxType::MB_BothWithoutSel);
  EXPECT_EQ(box.title, "Notice");
  EXPECT_EQ(box.szOkBtnText, "OK");
  EXPECT_EQ(box.szCancelBtnText, "CANCEL");
  EXPECT_TRUE(box.szContent.empty());
}

TEST_F(WidgetBasesTest, UI3DCanvasesCountTheirRequestsAndNeverBelowZero) {
  engine::SceneObject* a = E().CreateObject("A");
  auto* canvas = a->AddComponent<engine::Canvas>();
  a->AddComponent<UI3DCameraBaseComponent>();
  // B has no canvas, yet its request counts like A's.
  E().CreateObject("B")->AddComponent<UI3DCameraBaseComponent>();
  EXPECT_EQ(UI3DCamera::RequestCount(), 2);
  EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
  EXPECT_FLOAT_EQ(canvas->planeDistance, 10);
  a->SetActive(false);
  EXPECT_EQ(UI3DCamera::RequestCount(), 1);
  // Zeroes the count while B still holds its request, so B's deactivation would take it to -1. The
  // count must stay at 0 and one error must be logged.
  UI3DCamera::SetRequestCount(0);
  E().Find("B")->SetActive(false);
  EXPECT_EQ(UI3DCamera::RequestCount(), 0);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "UI3DCamera.m_requestCount Error!!!");
}

TEST_F(WidgetBasesTest, ACopiedWidgetStartsUninitialised) {
  engine::SceneObject* tpl = E().CreateObject("Widget");
  // Set on the template, so a plain member-by-member copy would carry true into the new widget.
  tpl->AddComponent<BaseNewComponent>()->isInited = true;
  engine::SceneObject* copy = E().Instantiate(*tpl);
  ASSERT_TRUE(copy->GetComponent<BaseNewComponent>());
  EXPECT_FALSE(copy->GetComponent<BaseNewComponent>()->isInited);
}

TEST_F(WidgetBasesTest, TheCellClickRelayPassesItsObjectAndSurvivesAThrowingCallback) {
  engine::SceneObject* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::SceneObject* cell = E().CreateObject("Cell");
  cell->GetTransform()->SetParent(canvas->GetTransform(), false);
  cell->GetTransform()->SetLocalPosition({100, 100, 0});
  cell->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
  cell->AddComponent<engine::Image>();
  UGUIClickHandler* h = UGUIClickHandler::Get(cell);
  // A second Get must return the handler already on the cell, not add another one.
  ASSERT_EQ(UGUIClickHandler::Get(cell), h);
  std::vector<engine::SceneObject*> got;
  h->onPointerClick.Add(UGUIClickHandler::PointerEvetCallBackFunc::Lambda([&](const std::vector<Value>& args) {
    ASSERT_EQ(args.size(), 1u);
    // Recorded before the throw, so the failing callback still leaves its trace. An argument of
    // another type would show up as a null entry.
    got.push_back(args[0].Get<engine::Ref<engine::SceneObject>>().value_or(engine::Ref<engine::SceneObject>()).get());
    throw std::runtime_error("cell failed");
  }));
  engine::UIDriver driver(E());
  ASSERT_TRUE(driver.Tap("Canvas/Cell"));
  EXPECT_EQ(got, (std::vector<engine::SceneObject*>{cell}));
  // The exception ends as one logged error and does not reach the exception list.
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_TRUE(Exceptions().empty());
  UGUIClickHandler::ClearClickHandler(cell);
  // An object that never had a handler must be accepted too.
  UGUIClickHandler::ClearClickHandler(E().CreateObject("Bare"));
  // The tap still lands on the cell after clearing, but the callback no longer runs, so the count
  // stays at 1.
  ASSERT_TRUE(driver.Tap("Canvas/Cell"));
  EXPECT_EQ(got.size(), 1u);
}

}  // namespace
}  // namespace yarv::testing
