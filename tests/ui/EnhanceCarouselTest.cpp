// The carousel's layout (content width, centre cell, centring) and its snapper's drag ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "tables/HeroTables.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/CFixGridRectScripe.h"
#include "ui/widgets/lists/EnhancelScrollView.h"

namespace yarv::testing {
namespace {

using U = UIComponents;
using T = engine::Transform*;

class EnhanceCarouselTest : public ClientTest {
 protected:
  T Node(const std::string& name, T parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A view 1000 wide (five cells of 200 per view, no spacing, one row) over "Viewport/Content"
  // with a content anchored at the left, and a cell template.
  void SetUp() override {
    ClientTest::SetUp();
    view = Node("Carousel");
    TopLeft(view, {1000, 300});
    T viewport = Node("Viewport", view);
    TopLeft(viewport, {1000, 300});
    content = Node("Content", viewport);
    TopLeft(content, {1000, 300});
    auto* grid = content->Object()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {200, 300};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    temp = Node("Cell");
  }
  // Anchored and pivoted at the parent's top left, so that local x is anchored x.
  static void TopLeft(T t, engine::Vec2 size) {
    auto* rect = engine::RectTransform::Of(t->Object());
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->SetSizeDelta(size);
  }
  EnhancelScrollView* Carousel() { return view->Object()->GetComponent<EnhancelScrollView>(); }
  CFixGridRectScripe* Snapper() { return view->Object()->GetComponent<CFixGridRectScripe>(); }
  engine::RectTransform* ContentRect() { return engine::RectTransform::Of(content->Object()); }
  // Fills the carousel with `n` leader cells (card ids 101, 102, ...) and starts it.
  void Fill(int n) {
    U::ClearEnhanceScrollView(view);
    for (int i = 0; i < n; ++i) {
      auto row = std::make_shared<DataBase::leader_LocalDataTable>();
      row->CardID = 101 + i;
      (void)U::AddEnhanceScrollViewChild(view, temp, {}, Value(row));
    }
    U::StartEnhanceScrollviewViewEffect(view);
  }
  void SetContentX(float x) {
    engine::Vec3 p = content->LocalPosition();
    p.x = x;
    content->SetLocalPosition(p);
  }
  void EndDrag(float pressX, float nowX) {
    engine::PointerEventData data;
    data.pressPosition = {pressX, 0};
    data.position = {nowX, 0};
    Snapper()->OnEndDrag(data);
  }

  T view = nullptr;
  T content = nullptr;
  T temp = nullptr;
};

TEST_F(EnhanceCarouselTest, ARefreshResizesTheContentOnlyWhenTheCellCountChanges) {
  Fill(10);
  auto* c = Carousel();
  EXPECT_FLOAT_EQ(c->getWidth(), 2000);
  EXPECT_FLOAT_EQ(ContentRect()->sizeDelta.x, 2000);
  EXPECT_FLOAT_EQ(c->centerOfsset, 500) << "five cells of 200 per view";
  EXPECT_FALSE(c->scrollRect->vertical);
  EXPECT_TRUE(c->scrollRect->horizontal);
  E().StepFrames(1, 0.02f);
  ContentRect()->SetAnchoredPosition({-400, 0});
  Fill(10);
  E().StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().x, -400) << "same count: the content stays";
  Fill(7);
  EXPECT_FLOAT_EQ(ContentRect()->sizeDelta.x, 1400);
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().x, -400) << "put back only at the end of the frame";
  E().StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().y, 0);
  // Cells are numbered from 1 and sit at w x place - w / 2.
  EXPECT_EQ(c->childItemList[2]->Object()->Name(), "3");
  EXPECT_EQ(c->childsList[2]->m_OrgPos, (engine::Vec3{500, -150, 0}));
}

TEST_F(EnhanceCarouselTest, TheCentreCellRoundsHalvesToEvenAndAClickCentresACell) {
  Fill(10);
  auto* c = Carousel();
  E().StepFrames(1, 0.02f);  // the grid lays the row out: cell i at x 200 i + 100
  SetContentX(0);
  EXPECT_EQ(c->GetCenterItemLeaderID(), 103) << "the third cell stands at 500";
  // Half a cell between the third and the fourth: t = 0.5 rounds to 0 for the third, -0.5 to
  // -0 for the fourth; the first in order wins.
  SetContentX(-100);
  EXPECT_EQ(c->GetCenterItemLeaderID(), 103);
  // 1.5 cells further: 2.5 -> 2 (even) for the third, 0.5 -> 0 for the fifth... the fourth at
  // t = 1.5 rounds to 2, so the fifth (t = 0.5) is the centre.
  SetContentX(-300);
  EXPECT_EQ(c->GetCenterItemLeaderID(), 104) << "t = 0.5 for the fourth rounds to 0";
  SetContentX(-5000);
  EXPECT_EQ(c->GetCenterItemLeaderID(), 0) << "no cell at the centre";

  SetContentX(0);
  c->CenterTheItem(c->childItemList[6]->Object());
  E().StepFrames(1, 0.1f);
  EXPECT_GT(content->LocalPosition().x, -800.0f);
  E().StepFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -800) << "500 - 1300 within 0.2 s";
  EXPECT_EQ(c->GetCenterItemLeaderID(), 107);
}

TEST_F(EnhanceCarouselTest, ADragEndSnapsToAWholeCell) {
  struct Case {
    float endX;
    bool leftward;
    float snapped;
  };
  const Case cases[] = {{-150, true, -200}, {-50, true, 0}, {-250, true, -400}, {-250, false, -200}};
  for (const Case& k : cases) {
    Fill(10);
    E().StepFrames(1, 0.02f);
    SetContentX(k.endX);
    EndDrag(500, k.leftward ? 300 : 700);
    E().StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, k.snapped) << k.endX << (k.leftward ? " leftward" : " rightward");
  }
}

// Real pointer drags through the event system: the scroll view moves the content's anchored
// position, the snapper on the same object takes the end of the drag.
TEST_F(EnhanceCarouselTest, ASnapHoldsThroughLayoutPassesAndTheNextDragStartsFromIt) {
  engine::SceneObject* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* canvasRect = canvas->AddComponent<engine::RectTransform>();
  canvasRect->anchorMin = canvasRect->anchorMax = canvasRect->pivot = {0, 0};
  canvasRect->SetSizeDelta({2000, 1000});
  canvasRect->SetAnchoredPosition({0, 0});
  view->SetParent(canvas->GetTransform(), false);
  engine::RectTransform::Of(view->Object())->SetAnchoredPosition({0, 0});  // screen x 0..1000, y 700..1000
  view->Object()->AddComponent<engine::Image>();
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::UIDriver driver(E(), 0.02f);
  Fill(10);
  driver.Step(2);
  engine::Input& in = E().Inputs();
  auto dragBy = [&](float dx) {  // pressed at x 700, held after moving dx in five frames
    in.SetPointer({700, 850});
    in.SetButton(0, true);
    driver.Step();
    for (int i = 1; i <= 5; ++i) {
      in.SetPointer({700 + dx * static_cast<float>(i) / 5, 850});
      driver.Step();
    }
  };

  dragBy(-150);
  ASSERT_FLOAT_EQ(content->LocalPosition().x, -150) << "the view moves the content";
  in.SetButton(0, false);
  driver.Step(15);  // 0.3 s
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -200) << "between cells, leftward: on to the next cell";
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().x, -200);
  // A layout pass above the content places it again from its rectangle.
  engine::RectTransform::Of(view->Object())->SetSizeDelta({1000, 300});
  driver.Step(10);
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -200) << "the snap holds";
  EXPECT_EQ(Carousel()->GetCenterItemLeaderID(), 104);

  dragBy(-50);
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -250) << "the next drag starts from the snapped place";
  in.SetButton(0, false);
  driver.Step(15);
  EXPECT_FLOAT_EQ(content->LocalPosition().x, -400);
  EXPECT_FLOAT_EQ(ContentRect()->AnchoredPosition().x, -400);
}

TEST_F(EnhanceCarouselTest, TheCountLimitsHoldOnlyAtTheEnds) {
  Fill(10);
  E().StepFrames(1, 0.02f);
  auto* s = Snapper();
  EXPECT_EQ(s->minCount, -2);
  EXPECT_EQ(s->maxCount, 10 - 3);
  SetContentX(100);  // before the start: normalised position below 0
  EXPECT_LE(Carousel()->scrollRect->horizontalNormalizedPosition(), 0);
  EXPECT_EQ(s->CheckCountLimit(-5), -2);
  EXPECT_EQ(s->CheckCountLimit(9), 9);
  SetContentX(-1100);  // past the end
  EXPECT_GE(Carousel()->scrollRect->horizontalNormalizedPosition(), 1);
  EXPECT_EQ(s->CheckCountLimit(9), 7);
  EXPECT_EQ(s->CheckCountLimit(-5), -5);
  SetContentX(-500);
  EXPECT_EQ(s->CheckCountLimit(-5), -5);
  EXPECT_EQ(s->CheckCountLimit(9), 9);
}

TEST_F(EnhanceCarouselTest, ASnapperWithoutACellWidthKeepsItsLimits) {
  T other = Node("Other");
  auto* s = other->Object()->AddComponent<CFixGridRectScripe>();
  s->minCount = -4;
  CFixGridRectScripe::CUIContent ui;
  ui.ItemSize = 0;
  s->InitContent(ui);
  EXPECT_TRUE(Errors().empty()) << "applied only once the object has started";
  E().StepFrames(1, 0.02f);
  EXPECT_TRUE(s->m_bWidgetReady);
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("设置Item的宽度"), std::string::npos);
  EXPECT_EQ(s->minCount, -4);
}

}  // namespace
}  // namespace yarv::testing
