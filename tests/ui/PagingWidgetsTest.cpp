// The three-item pager, the page flip by drag distance and the arrow-stepped scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/paging/PagingWidgets.h"

namespace yarv::testing {
namespace {

// m_listening records whether Pager() registered its handler, so a test that built no pager has
// nothing to take back.
class PagingWidgetsTest : public ClientTest {
 protected:
  void TearDown() override {
    // The handler's lambda writes into this fixture's announced list, so it has to go while the
    // fixture and the client still exist; left registered, it would point at a dead fixture.
    if (m_listening) EventCenter::Instance()->UnRegister(EEventKey::UpdateFeatsUI, m_announce);
    ClientTest::TearDown();
  }
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  // A view 300 wide over a content of `count` items, each carrying one child image, with the
  // announced pages collected in `announced`.
  NewCenterOnChild* Pager(int count) {
    // The view is 300 wide and an item 100, so three items fit at a time. Six items make 600, of
    // which 300 scrolls, so one item's width is a third of the normalized range.
    engine::RectTransform* view = Rect("View", {300, 100});
    m_scroll = view->Object()->AddComponent<engine::ScrollRect>();
    m_scroll->vertical = false;
    m_scroll->inertia = false;
    engine::RectTransform* content = Rect("Content", {100.0f * static_cast<float>(count), 100}, view->GetTransform());
    m_scroll->content = content;
    for (int i = 0; i < count; ++i) {
      engine::RectTransform* item = Rect("item" + std::to_string(i), {100, 100}, content->GetTransform());
      Rect("icon", {50, 50}, item->GetTransform())->Object()->AddComponent<engine::Image>();
    }
    m_scroll->SetHorizontalNormalizedPosition(0);
    auto* pager = view->Object()->AddComponent<NewCenterOnChild>();
    pager->Grid = content->GetTransform();
    // An announcement without arguments is stored as -99, which no page index equals, so it fails
    // the list comparisons instead of passing as page 0.
    m_announce = EventCenter::EventHandler::Lambda(
        [this](Values v) { announced.push_back(v.empty() ? -99 : static_cast<int>(*v[0].AsNumber())); });
    EventCenter::Instance()->Register(EEventKey::UpdateFeatsUI, m_announce);
    m_listening = true;
    return pager;
  }
  static float Alpha(NewCenterOnChild* pager, size_t item) {
    return pager->items[item]->Child(0)->Object()->GetComponent<engine::Image>()->color.a;
  }
  static float Scale(NewCenterOnChild* pager, size_t item) { return pager->items[item]->LocalScale().x; }

  std::vector<int> announced;
  engine::ScrollRect* m_scroll = nullptr;

 private:
  EventCenter::EventHandler m_announce;
  bool m_listening = false;
};

TEST_F(PagingWidgetsTest, PagesLieEvenlyAndTheViewGlidesToThem) {
  NewCenterOnChild* pager = Pager(6);
  E().Step(0.02f);
  EXPECT_TRUE(announced.empty()) << "nothing before the pages are laid out";
  UIComponents::InitPageArray(pager->GetTransform());
  E().Step(0.02f);
  EXPECT_EQ(announced, (std::vector<int>{0})) << "the first page is announced too";
  // Six items with three in view give 6 - 3 + 1 = 4 pages, and the three gaps between them put the
  // pages at 0, 1/3, 2/3 and 1.
  ASSERT_EQ(pager->GetTotalPages(), 4);
  ASSERT_EQ(pager->pageArray.size(), 4u);
  EXPECT_FLOAT_EQ(pager->pageArray[1], 1.0f / 3);
  EXPECT_FLOAT_EQ(pager->pageArray[2], 2.0f / 3);
  EXPECT_FLOAT_EQ(pager->pageArray[3], 1);

  UIComponents::ShowNextItem(pager->GetTransform(), false);
  EXPECT_EQ(UIComponents::GetCurrentPageIndex(pager->GetTransform()), 0) << "nothing left of page 0";
  UIComponents::ShowSpecialItem(pager->GetTransform(), 3);
  UIComponents::ShowNextItem(pager->GetTransform(), true);
  EXPECT_EQ(pager->currentPage, 3) << "nothing right of the last page";
  UIComponents::ShowSpecialItem(pager->GetTransform(), 4);
  EXPECT_TRUE(ErrorContains("no page 4"));
  EXPECT_EQ(pager->currentPage, 3);
  UIComponents::ShowNextItem(pager->GetTransform(), false);
  EXPECT_EQ(pager->currentPage, 2);
  EXPECT_FLOAT_EQ(pager->targetPagePosition, 2.0f / 3);

  E().StepFrames(100, 0.02f);
  // The scroll view ignores moves under 0.01 units: the glide ends within a few of them.
  EXPECT_NEAR(m_scroll->horizontalNormalizedPosition(), 2.0f / 3, 1e-3);
  // The announcements follow the view, not the target: gliding from 0 to 2/3 passes page 1, which
  // is announced, while page 3, set and replaced before a frame ran, is not.
  EXPECT_EQ(announced, (std::vector<int>{0, 1, 2})) << "each change once";

  // A drag suspends the glide; its end snaps to the nearest page.
  pager->OnBeginDrag({});
  // 0.45 is about 0.12 from page 1 at 1/3 and 0.22 from page 2 at 2/3, so the end of the drag
  // picks page 1 although page 2 was current.
  m_scroll->SetHorizontalNormalizedPosition(0.45f);
  E().StepFrames(5, 0.02f);
  EXPECT_NEAR(m_scroll->horizontalNormalizedPosition(), 0.45f, 1e-4);
  pager->OnEndDrag({});
  EXPECT_EQ(pager->currentPage, 1);
  EXPECT_FLOAT_EQ(pager->targetPagePosition, 1.0f / 3);

  const float p1 = pager->pageArray[1];
  // The midpoint between pages 0 and 1 is 1/6. A position beyond the range, such as 5, gives the
  // last page.
  EXPECT_EQ(pager->GetCurPage(p1 / 2), 0) << "a tie goes to the lower page";
  EXPECT_EQ(pager->GetCurPage(p1 / 2 + 1e-4f), 1);
  EXPECT_EQ(pager->GetCurPage(5), 3);
}

// Page 3 shows items 3, 4 and 5. The middle one ends at full alpha and scale, its neighbours at
// 0.5 and 0.7; with SetCanShop the last item keeps full alpha but is still scaled down.
TEST_F(PagingWidgetsTest, LastPageHighlightWithAndWithoutShop) {
  for (const bool shop : {false, true}) {
    SCOPED_TRACE(shop);
    NewCenterOnChild* pager = Pager(6);
    pager->InitPageArray();
    if (shop) UIComponents::SetCanShop(pager->GetTransform());
    pager->SetCurrentPageIndex(3);
    E().StepFrames(150, 0.02f);
    EXPECT_NEAR(Alpha(pager, 3), 0.5f, 1e-3);
    EXPECT_NEAR(Scale(pager, 3), 0.7f, 1e-3);
    EXPECT_NEAR(Alpha(pager, 4), 1, 1e-3);
    EXPECT_NEAR(Scale(pager, 4), 1, 1e-3);
    EXPECT_NEAR(Alpha(pager, 5), shop ? 1.0f : 0.5f, 1e-3);
    EXPECT_NEAR(Scale(pager, 5), 0.7f, 1e-3);
    EXPECT_EQ(announced.back(), 3);
    // Runs the fixture's cycle by hand so the second pass starts with a new client. announced is
    // not cleared by it, hence the check on the last entry alone. The closing SetUp leaves a live
    // client for the TearDown that gtest calls itself.
    TearDown();
    SetUp();
  }
}

TEST_F(PagingWidgetsTest, PagerWithoutEnoughItemsStaysOnOnePage) {
  // Three items fill the view exactly, so the page list is just 0 and ToRight has nowhere to go.
  NewCenterOnChild* pager = Pager(3);
  pager->InitPageArray();
  EXPECT_TRUE(ErrorContains("no more children than showNum"));
  EXPECT_EQ(pager->pageArray, (std::vector<float>{0}));
  pager->ToRight();
  E().StepFrames(3, 0.02f);
  EXPECT_EQ(pager->currentPage, 0);
  EXPECT_EQ(announced, (std::vector<int>{0}));

  // With showNum 2 the three items give 3 - 2 + 1 = 2 pages. The value is reported as an error,
  // yet the pages are built and the frames run.
  pager->showNum = 2;
  pager->InitPageArray();
  EXPECT_TRUE(ErrorContains("showNum under 3"));
  E().StepFrames(3, 0.02f);
  EXPECT_EQ(pager->pageCount, 2) << "the highlight skips items that are not there";

  engine::RectTransform* bare = Rect("Bare", {10, 10});
  ClearLog();
  EXPECT_EQ(UIComponents::GetCurrentPageIndex(bare->GetTransform()), 0);
  UIComponents::ShowNextItem(bare->GetTransform(), true);
  EXPECT_TRUE(ErrorContains("carries no NewCenterOnChild"));
}

// The drag is fed to the DragListener directly, without an event system. Deltas add up along the
// chosen axis, and the total must exceed a fifth of the area's size: 60 + 40 = 100 does nothing,
// 60 + 41 = 101 flips.
TEST_F(PagingWidgetsTest, ChangePageFiresOncePerDragPastAFifth) {
  struct Case {
    bool vertical;
    std::vector<engine::Vec2> moves;
    int next, pre;
  };
  // 500 x 200: a fifth is 100 across, 40 up.
  const std::vector<Case> cases = {
      {false, {{60, 0}, {40, 0}}, 0, 0},               // exactly a fifth
      {false, {{60, 0}, {41, 0}, {-400, 0}}, 1, 0},    // the first excess wins, going back does nothing
      {false, {{-101, 0}}, 0, 1},
      {true, {{0, 41}}, 1, 0},
      {true, {{300, -41}}, 0, 1},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    engine::RectTransform* area = Rect("Area", {500, 200});
    int next = 0, pre = 0;
    UIComponents::SetChangePage(area->GetTransform(), engine::Delegate<>::Lambda([&] { ++pre; }),
                                engine::Delegate<>::Lambda([&] { ++next; }));
    // Set after SetChangePage, so the axis has to be read while dragging. With {300, -41} the 300
    // across is ignored and -41 passes the limit of 40.
    area->Object()->GetComponent<NewChangePage>()->IsVertival = c.vertical;
    auto* listener = area->Object()->GetComponent<YarvGame::UI::DragListener>();
    ASSERT_NE(listener, nullptr);
    engine::PointerEventData data;
    listener->OnBeginDrag(data);
    for (const engine::Vec2 move : c.moves) {
      data.delta = move;
      listener->OnDrag(data);
    }
    listener->OnEndDrag(data);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(pre, c.pre);
  }
}

TEST_F(PagingWidgetsTest, ArrowPageStepsAndRunsDown) {
  engine::RectTransform* obj = Rect("Bar", {20, 300});
  auto* bar = obj->Object()->AddComponent<engine::Scrollbar>();
  bar->SetValue(0);
  UIComponents::SetArrowPage(obj->GetTransform(), 0.3f, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0) << "Right at 0";
  EXPECT_FALSE(obj->Object()->ActiveSelf()) << "Init deactivates its own object";
  bar->SetValue(1);
  UIComponents::SetArrowPage(obj->GetTransform(), 0.3f, 0);
  EXPECT_FLOAT_EQ(bar->value(), 1) << "Left at 1";
  UIComponents::SetArrowPage(obj->GetTransform(), 0.3f, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0.7f);
  UIComponents::SetArrowPage(obj->GetTransform(), 0.5f, 0);
  EXPECT_FLOAT_EQ(bar->value(), 1) << "clamped";

  std::vector<bool> ends;
  bar->SetValue(0.5f);
  UIComponents::SetScrollBarAutoMove(obj->GetTransform(), 1, 2, engine::Delegate<bool>::Lambda([&](bool e) {
                                       ends.push_back(e);
                                     }));
  E().StepFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "no run-down while the object is inactive";
  obj->Object()->SetActive(true);
  // Nine frames take 9 x 0.05 = 0.45 off 0.5. The bar reaches 0 within the next three frames, and
  // the callback comes once although frames go on after it.
  E().StepFrames(9, 0.1f);
  EXPECT_NEAR(bar->value(), 0.05f, 1e-4) << "0.05 a frame";
  EXPECT_TRUE(ends.empty());
  E().StepFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0);
  EXPECT_EQ(ends, (std::vector<bool>{true})) << "once";

  bar->SetValue(0.9f);
  UIComponents::SetScrollBarAutoMove(obj->GetTransform(), 1, 0, engine::Delegate<bool>::Lambda([&](bool e) {
                                       ends.push_back(e);
                                     }));
  E().Step(0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0) << "count 0: at 0 in the first frame";
  EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace yarv::testing
