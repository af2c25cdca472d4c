// Items carried by a finger: the follow-and-target item, the group drop items and the swapping
// slots.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/GuideCachePram.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/paging/DragDropItems.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::DragListener;

// Drives the drag components by calling their pointer handlers directly with hand-made event data,
// then reads back parents, positions, scales and recorded callbacks. The fixture builds rects on
// the test engine and swaps the global cache slot for a recorder, so a drop's cache write lands in
// `cached`. A carry follows one order: begin, drag, end. The derived fixture adds a group of three
// slots, where registration order decides which item a drop swaps with.
class DragDropItemsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The accessor hands out the slot itself, so assigning to its result replaces the function for
    // the whole program. The old function is kept in m_savedSlot to be put back later.
    m_savedSlot = GuideCacheSlot::SetCachePram();
    // The recorder holds `this`, so it must not stay in the slot after the fixture is gone.
    GuideCacheSlot::SetCachePram() = [this](const std::string& key, bool value) { cached.emplace_back(key, value); };
  }
  void TearDown() override {
    // Restored before the base teardown and before the fixture dies; a later cache write would
    // otherwise go through a dangling `this`.
    GuideCacheSlot::SetCachePram() = m_savedSlot;
    ClientTest::TearDown();
  }
  engine::RectTransform* Rect(const std::string& name, engine::Vec2 size, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  // With no arguments this is a still finger over nothing. `over` is what the item is told lies
  // under the finger, so a test reaches a target by naming it rather than by moving there.
  static engine::PointerEventData Pointer(engine::Vec2 delta = {}, engine::SceneObject* over = nullptr) {
    engine::PointerEventData data;
    data.delta = delta;
    data.pointerEnter = over;
    return data;
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<std::string, bool>> cached;

 private:
  std::function<void(const std::string&, bool)> m_savedSlot;
};

// Runs one full carry three ways: never over the target, over it with a move action, and over it
// without one. In all three the item must end in its old parent, at its old place and size; the
// action fires in the second way alone.
TEST_F(DragDropItemsTest, DragItemReturnsUnlessItsMoveActionFires) {
  enum class Way { Away, TargetWithAction, TargetWithoutAction };
  for (const Way way : {Way::Away, Way::TargetWithAction, Way::TargetWithoutAction}) {
    SCOPED_TRACE(static_cast<int>(way));
    engine::RectTransform* home = Rect("Home", {400, 400});
    engine::RectTransform* lift = Rect("Lift", {800, 800});
    engine::RectTransform* item = Rect("Item", {50, 50}, home->GetTransform());
    item->SetAnchoredPosition({20, 30});
    engine::RectTransform* target = Rect("Target", {50, 50});
    // Starts hidden, so the later check proves that beginning the drag is what shows it.
    target->Object()->SetActive(false);
    std::vector<Value> fired;
    // The parameter is stored rather than checked here, because the number of calls matters:
    // `fired` must hold one entry at most after the whole carry.
    auto action = engine::Delegate<engine::Transform*, engine::Transform*, Value>::Lambda(
        [&](engine::Transform* self, engine::Transform* to, Value param) {
          EXPECT_EQ(self, item->GetTransform());
          EXPECT_EQ(to, target->GetTransform());
          fired.push_back(param);
        });
    // The event name "SetMoveAction" selects the action that fires on reaching the target. In the
    // third way the delegate is default-built and therefore empty, while the target is still set.
    UIComponents::AddNewDragItem(lift->GetTransform(), item->GetTransform(), "SetMoveAction", target->GetTransform(),
                                 way == Way::TargetWithAction ? action : decltype(action){}, Value(7));
    auto* listener = item->Object()->GetComponent<DragListener>();
    auto* drag = item->Object()->GetComponent<NewDragItem>();

    // The handlers are bound on the DragListener, so the events go through it and not straight to
    // the NewDragItem.
    listener->OnBeginDrag(Pointer());
    EXPECT_EQ(item->GetTransform()->Parent(), lift->GetTransform()) << "lifted while carried";
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 1.2f);
    EXPECT_TRUE(target->Object()->ActiveSelf());
    // The delta is 15 in all three ways; what differs is the object under the finger. Naming the
    // target ends the following even when there is no action to run.
    listener->OnDrag(Pointer({15, 0}, way == Way::Away ? nullptr : target->Object()));
    EXPECT_EQ(drag->isDraging, way == Way::Away) << "reaching the target stops the following";
    // With an action the return home happens inside OnDrag, before the finger is lifted, so these
    // checks come before OnEndDrag.
    if (way == Way::TargetWithAction) {
      EXPECT_EQ(fired.size(), 1u);
      EXPECT_EQ(item->GetTransform()->Parent(), home->GetTransform()) << "put back before the action";
      EXPECT_FALSE(target->Object()->ActiveSelf());
    }
    // In the action case the item is already home. This end must neither move it again nor fire a
    // second time, which the closing count of 1 proves.
    listener->OnEndDrag(Pointer());
    EXPECT_EQ(item->GetTransform()->Parent(), home->GetTransform());
    EXPECT_FLOAT_EQ(item->AnchoredPosition().x, 20);
    EXPECT_FLOAT_EQ(item->AnchoredPosition().y, 30);
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 1) << "its old size";
    EXPECT_FALSE(target->Object()->ActiveSelf());
    EXPECT_EQ(fired.size(), way == Way::TargetWithAction ? 1u : 0u);
  }
}

// A name other than "SetMoveAction" files the target under CornerDoneTarget and leaves
// CornerMoveTarget empty. Clearing then resets the item's state but keeps both components on the
// object, so the listener can still be called and must have no effect.
TEST_F(DragDropItemsTest, OtherEventNamesStoreTheDoneActionAndClearUnbinds) {
  engine::RectTransform* item = Rect("Item", {50, 50}, Rect("Home", {400, 400})->GetTransform());
  engine::RectTransform* target = Rect("Target", {50, 50});
  UIComponents::AddNewDragItem(nullptr, item->GetTransform(), "Whatever", target->GetTransform(), {}, Value(1));
  auto* drag = item->Object()->GetComponent<NewDragItem>();
  EXPECT_EQ(drag->CornerDoneTarget.get(), target->GetTransform());
  EXPECT_FALSE(drag->CornerMoveTarget);

  UIComponents::ClearNewDragItem(item->GetTransform());
  EXPECT_FALSE(drag->isInited);
  EXPECT_FALSE(drag->CornerDoneTarget);
  auto* listener = item->Object()->GetComponent<DragListener>();
  listener->OnBeginDrag(Pointer());
  EXPECT_FALSE(drag->isDraging);
  EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 1);
  // No carry began, so there is no enlargement to undo. Shrinking regardless would take the scale
  // below 1.
  listener->OnEndDrag(Pointer());
  EXPECT_FLOAT_EQ(item->GetTransform()->LocalScale().x, 1) << "an end without a carry keeps the size";
}

// A drop is reported when the carried object is a simple drag item, may be dragged, and has the
// same non-empty tag as the item below. Each row after the first breaks one of these conditions.
TEST_F(DragDropItemsTest, SimpleItemsDropOnTheirOwnGroupOnly) {
  struct Case {
    std::string carriedTag;
    bool canDrag;
    bool isItem;
    bool reported;
  };
  // In order: a match, another group, an item that may not be dragged, an empty tag, and an object
  // without the drag component.
  const std::vector<Case> cases = {
      {"cards", true, true, true},
      {"gems", true, true, false},
      {"cards", false, true, false},
      {"", true, true, false},
      {"cards", true, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    cached.clear();
    engine::RectTransform* onto = Rect("Onto", {50, 50});
    engine::RectTransform* carried = Rect("Carried", {50, 50});
    std::vector<std::pair<std::string, std::string>> drops;
    // The receiving item is registered with dragging off, and the first case still reports: the
    // flag matters for the carried item, not for the one dropped on.
    UIComponents::AddNewSimpleDragItem(onto->GetTransform(), "cards", "A",
                                       engine::Delegate<std::string, std::string>::Lambda(
                                           [&](std::string a, std::string b) { drops.emplace_back(a, b); }),
                                       false);
    if (c.isItem) UIComponents::AddNewSimpleDragItem(carried->GetTransform(), c.carriedTag, "B", {}, c.canDrag);
    engine::PointerEventData data;
    // OnDrop learns what was carried from pointerDrag, so no begin or drag event is needed first.
    data.pointerDrag = carried->Object();
    onto->Object()->GetComponent<NewSimpleDragItem>()->OnDrop(data);
    EXPECT_EQ(drops.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      // The receiver's own value comes first and the carried item's second.
      EXPECT_EQ(drops[0], (std::pair<std::string, std::string>{"A", "B"}));
      // A reported drop also writes "IsSlide" as true through the cache slot; a refused drop
      // writes nothing.
      EXPECT_EQ(cached, (std::vector<std::pair<std::string, bool>>{{"IsSlide", true}}));
    } else {
      EXPECT_TRUE(cached.empty());
    }
  }
}

TEST_F(DragDropItemsTest, SimpleItemIsCarriedAboveTheOthersAndReturns) {
  engine::RectTransform* item = Rect("Item", {50, 50});
  item->GetTransform()->SetPosition({10, 20, 0});
  auto* order = item->Object()->AddComponent<RendererSortingOrder>();
  // A starting order other than 0 shows that the lift is added to it: 5 + 100 = 105 while carried,
  // and 5 again afterwards.
  order->orderPlus = 5;
  UIComponents::AddNewSimpleDragItem(item->GetTransform(), "cards", "A", {}, true);
  auto* drag = item->Object()->GetComponent<NewSimpleDragItem>();
  // The test fills in the home position itself, with the values given to SetPosition above. The
  // end of the drag brings x back to this 10.
  drag->_OriginalPos = {10, 20, 0};
  drag->OnBeginDrag(Pointer());
  EXPECT_EQ(order->orderPlus, 105);
  EXPECT_FALSE(drag->_CanvasGroup->blocksRaycasts) << "the item below can take the drop";
  // The event has a zero delta and a position of 300, so reaching x 300 proves that this item
  // follows the finger's position and does not add up movements.
  engine::PointerEventData at = Pointer();
  at.position = {300, 200};
  drag->OnDrag(at);
  EXPECT_FLOAT_EQ(item->GetTransform()->Position().x, 300);
  drag->OnEndDrag(Pointer());
  EXPECT_EQ(order->orderPlus, 5);
  EXPECT_TRUE(drag->_CanvasGroup->blocksRaycasts);
  EXPECT_FLOAT_EQ(item->GetTransform()->Position().x, 10);

  UIComponents::ClearNewSimpleDragItem(item->GetTransform());
  drag->OnBeginDrag(Pointer());
  EXPECT_EQ(order->orderPlus, 5) << "inert once cleared";
}

// Adds a swap group to the drag fixture. Build lays out slots and items and registers them in a
// chosen order, Carry plays one whole drag through an item's listener, and `changes` collects the
// text of the swap callback.
class DragChangeGroupTest : public DragDropItemsTest {
 protected:
  // Three slots 100 apart along x, each holding one item at its centre, registered in `order`.
  void Build(float distance, bool withCall, const std::vector<int>& order) {
    group = Rect("Group", {600, 200});
    for (int i = 0; i < 3; ++i) {
      engine::RectTransform* slot = Rect("slot" + std::to_string(i), {100, 100}, group->GetTransform());
      // The slots sit at x 0, 100 and 200, so the distance from a carried item to its neighbours
      // can be read off its movement.
      slot->SetAnchoredPosition({100.0f * static_cast<float>(i), 0});
      items.push_back(Rect("item" + std::to_string(i), {80, 80}, slot->GetTransform()));
    }
    UIComponents::SetDragChangeGroup(
        group->GetTransform(), distance,
        withCall ? NewDragChangeGroup::ChangedCall::Lambda(
                       [this](engine::Transform* a, Value pa, engine::Transform* b, Value pb) {
                         changes.push_back(a->Object()->Name() + ":" + ToText(pa) + "," + b->Object()->Name() + ":" +
                                           ToText(pb));
                       })
                 : NewDragChangeGroup::ChangedCall{});
    // Items are registered in the given order, not by slot number, but item i keeps the parameter
    // "p" + i. This lets a test separate registration order from layout.
    for (int i : order) UIComponents::AddDragChangeGroupItem(group->GetTransform(), items[static_cast<size_t>(i)]->GetTransform(), Value("p" + std::to_string(i)));
  }
  void Carry(size_t i, engine::Vec2 by) {
    auto* listener = items[i]->Object()->GetComponent<DragListener>();
    listener->OnBeginDrag(Pointer());
    listener->OnDrag(Pointer(by));
    listener->OnEndDrag(Pointer());
  }
  engine::RectTransform* group = nullptr;
  std::vector<engine::RectTransform*> items;
  std::vector<std::string> changes;
};

// Checks two rules at once: the distance limit is inclusive, and a tie goes to the item registered
// earlier, not to the one in the nearer-numbered slot.
TEST_F(DragChangeGroupTest, DropAtExactlyTheDistanceSwapsWithTheFirstRegistered) {
  // item0 carried to x 150: exactly 50 from item1 (100) and item2 (200); item2 registered first.
  Build(50, true, {0, 2, 1});
  Carry(0, {150, 0});
  ASSERT_EQ(changes.size(), 1u);
  // item0 now stands in slot2 and is reported with p2, while item2 is reported with p0. The items
  // trade parents and the parameters do not travel with them.
  EXPECT_EQ(changes[0], "item0:p2,item2:p0") << "the parameters stay with the places";
  EXPECT_EQ(items[0]->GetTransform()->Parent()->Object()->Name(), "slot2");
  EXPECT_EQ(items[2]->GetTransform()->Parent()->Object()->Name(), "slot0");
  EXPECT_FLOAT_EQ(items[2]->AnchoredPosition().x, 0);
  auto* g = group->Object()->GetComponent<NewDragChangeGroup>();
  // The group must forget the finished carry, or the next one would start with a stale item.
  EXPECT_FALSE(g->IsDraging);
  EXPECT_FALSE(g->mOldChild);
}

TEST_F(DragChangeGroupTest, DropOutOfReachGoesHomeAndNoCallbackIgnoresDrags) {
  Build(50, true, {0, 1, 2});
  // Moving 51 up from slot1 leaves item1 about 112 from the other two, since the square root of
  // 100² + 51² is 112.3. That is beyond the limit of 50, so it goes back to its own centre.
  Carry(1, {0, 51});
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(items[1]->GetTransform()->Parent()->Object()->Name(), "slot1");
  EXPECT_FLOAT_EQ(items[1]->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(items[1]->AnchoredPosition().y, 0);

  // Runs the fixture's own teardown and setup to start the second half afresh within one test.
  DragChangeGroupTest::TearDown();
  DragChangeGroupTest::SetUp();
  // Build appends to `items`, so without this clear Carry(0) would still use item0 of the first
  // half.
  items.clear();
  Build(50, false, {0, 1, 2});
  // A move of 100 would put item0 right on item1, a certain swap if the group accepted drags.
  // Staying in slot0 therefore comes from the absent callback and not from the distance.
  Carry(0, {100, 0});
  EXPECT_TRUE(ErrorContains("no change callback"));
  EXPECT_EQ(items[0]->GetTransform()->Parent()->Object()->Name(), "slot0") << "never picked up";
  EXPECT_FLOAT_EQ(items[0]->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace yarv::testing
