// The formation head drag under the event system, on stepped frames: the drop target found on
// the object under the finger or up to its grandparent, giant exchanges, hero moves, heads that
// cannot be carried and drops beside every slot.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/UIDriver.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/TeamLocalData.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/HeadDrag.h"

namespace yarv::testing {
namespace {

using engine::Vec2;

// Plays drags through real pointer input: the driver steps frames, the event system routes the
// press, and two recorders collect what the heads send out. A test sets up the head, calls
// DragHeadTo and then reads `moves` and `exchanges`.
class HeadDragTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    canvas = E().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    // Each driver step is a frame of 0.02 s.
    driver = std::make_unique<engine::UIDriver>(E(), 0.02f);
    // The chapter team is the recent one: the team data turns a move into its slot request.
    (void)TeamLocalData::Instance()->GetTeam(TeamType::DungeonTeam);
    onMove = EventCenter::EventHandler::Lambda([this](Values v) { moves.emplace_back(v.begin(), v.end()); });
    // Both handlers are kept as members so that TearDown can unregister the very same ones.
    EventCenter::Instance()->Register(EEventKey::RequireChangeTeamSlotIndex, onMove);
    onExchange = EventCenter::EventHandler::Lambda([this](Values v) { exchanges.emplace_back(v.begin(), v.end()); });
    EventCenter::Instance()->Register(EEventKey::ExchangeTeamList, onExchange);
    // Slot 3 holds a frame holding a portrait; slot 4 a bare portrait. The carried head is apart.
    engine::Transform* slot3 = Box("Slot3", canvas->GetTransform(), {100, 100});
    Box("portrait", Box("frame", slot3, {0, 0}), {0, 0});
    Box("portrait", Box("Slot4", canvas->GetTransform(), {300, 100}), {0, 0});
    Box("Head", canvas->GetTransform(), {500, 100});
    // The arguments after the transform are the head's own slot, the hero's index and the giant
    // flag. A hero move sends the index and a giant exchange sends the own slot, as the payload
    // checks below show.
    UIComponents::SetHeadDrag(driver->Find("Canvas/Slot3")->GetTransform(), 3, 1, false);
    UIComponents::SetHeadDrag(driver->Find("Canvas/Slot4")->GetTransform(), 4, 2, false);
    driver->Step(1);
  }
  // The handlers capture this fixture, so they leave the shared event centre before the fixture
  // goes away.
  void TearDown() override {
    EventCenter::Instance()->UnRegister(EEventKey::ExchangeTeamList, onExchange);
    EventCenter::Instance()->UnRegister(EEventKey::RequireChangeTeamSlotIndex, onMove);
    ClientTest::TearDown();
  }
  // The position is local to the parent, so boxes nested at {0, 0} lie exactly over each other.
  // Slot 3, its frame and its portrait share one centre, and the portrait, as the deepest child,
  // is the one hit. The Image makes the box a target for raycasts.
  engine::Transform* Box(const std::string& name, engine::Transform* parent, Vec2 at) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->GetTransform()->SetParent(parent, false);
    obj->GetTransform()->SetLocalPosition({at.x, at.y, 0});
    obj->AddComponent<engine::RectTransform>()->sizeDelta = {80, 80};
    obj->AddComponent<engine::Image>();
    return obj->GetTransform();
  }
  engine::Transform* Head() { return driver->Find("Canvas/Head")->GetTransform(); }
  // Press on the head, move to `to` over a few frames, then release there.
  void DragHeadTo(Vec2 to, const std::function<void()>& whileHeld = {}) {
    // The start point is read anew for each drag, so the head must be back in its place before the
    // next one begins.
    const Vec2 from = *driver->ScreenPointOf("Canvas/Head");
    E().Inputs().SetPointer(from);
    E().Inputs().SetButton(0, true);
    driver->Step();
    for (int i = 1; i <= 5; ++i) {
      // Five even steps, the last of them exactly on `to`: a way of 400 goes in steps of 80.
      E().Inputs().SetPointer({from.x + (to.x - from.x) * static_cast<float>(i) / 5, from.y + (to.y - from.y) * static_cast<float>(i) / 5});
      driver->Step();
    }
    // Runs with the button still down, the one moment at which the carried state can be checked.
    if (whileHeld) whileHeld();
    E().Inputs().SetButton(0, false);
    driver->Step();
  }
  // Dereferences the result, so the path must name an object that has a screen point.
  Vec2 At(const std::string& path) { return *driver->ScreenPointOf(path); }

  engine::SceneObject* canvas = nullptr;
  std::unique_ptr<engine::UIDriver> driver;
  EventCenter::EventHandler onMove, onExchange;
  // Each entry is the argument list of one event, in the order of arrival.
  std::vector<std::vector<Value>> moves;
  std::vector<std::vector<Value>> exchanges;
};

TEST_F(HeadDragTest, AHeroHeadLandsInTheSlotOfTheObjectUnderTheFingerUpToItsGrandparent) {
  struct Case {
    const char* dropOn;
    int32_t slot;  // -1: no move
  };
  // The portrait in slot 3 reaches its slot as grandparent, the one in slot 4 as parent, and the
  // last case drops at a point clear of both slots.
  const Case cases[] = {{"Canvas/Slot3/frame/portrait", 3}, {"Canvas/Slot4/portrait", 4}, {nullptr, -1}};
  UIComponents::SetHeadDrag(Head(), 0, 5, false);
  // Position and sibling index are noted before the first drag, because carrying the head changes
  // both.
  const engine::Vec3 home = Head()->Position();
  const size_t place = Head()->GetSiblingIndex();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dropOn ? c.dropOn : "beside every slot");
    moves.clear();
    const Vec2 to = c.dropOn ? At(c.dropOn) : Vec2{900, 700};
    DragHeadTo(to, [&] {
      EXPECT_FLOAT_EQ(Head()->Position().x, to.x) << "the head follows the finger";
      // The last sibling is drawn last and so lies on top.
      EXPECT_EQ(Head()->GetSiblingIndex(), canvas->GetTransform()->ChildCount() - 1) << "drawn over the slots";
    });
    if (c.slot < 0) {
      EXPECT_TRUE(moves.empty());
    } else {
      ASSERT_EQ(moves.size(), 1u);
      // Hero index first, then slot: a drop of this head on slot 3 sends {5, 3}.
      EXPECT_EQ(moves[0], (std::vector<Value>{Value(5), Value(c.slot)})) << "the hero's index and the slot";
    }
    EXPECT_FLOAT_EQ(Head()->Position().x, home.x) << "back in its place";
    EXPECT_EQ(Head()->GetSiblingIndex(), place);
    // With blocksRaycasts left off, the raycast would pass through the head and the next case
    // could not pick it up.
    EXPECT_TRUE(Head()->Object()->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
  }
  EXPECT_TRUE(exchanges.empty()) << "a hero head never exchanges";
}

TEST_F(HeadDragTest, AnEmptyHeadStaysButAGiantHeadStillExchangesWithTheSlotUnderThePointer) {
  // Index -1 with the giant flag off is an empty head: it neither moves nor sends anything.
  UIComponents::SetHeadDrag(Head(), 0, -1, false);
  const engine::Vec3 home = Head()->Position();
  DragHeadTo(At("Canvas/Slot3/frame/portrait"), [&] { EXPECT_FLOAT_EQ(Head()->Position().x, home.x) << "not carried"; });
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(exchanges.empty());

  // Setting the same head up again replaces its role. Still without a hero index, it now exchanges
  // as slot 6.
  UIComponents::SetHeadDrag(Head(), 6, -1, true);
  DragHeadTo(At("Canvas/Slot4/portrait"));
  ASSERT_EQ(exchanges.size(), 1u);
  // Own slot first, then the slot dropped on.
  EXPECT_EQ(exchanges[0], (std::vector<Value>{Value(6), Value(4)}));
  EXPECT_TRUE(moves.empty());

  // A carried giant head exchanges too, and a drop beside every slot does nothing.
  UIComponents::SetHeadDrag(Head(), 1, 0, true);
  DragHeadTo(At("Canvas/Slot3/frame/portrait"));
  DragHeadTo({900, 700});
  // Counts the whole test: one exchange from slot 6 and one from slot 1. The drop at {900, 700}
  // adds none.
  ASSERT_EQ(exchanges.size(), 2u);
  EXPECT_EQ(exchanges[1], (std::vector<Value>{Value(1), Value(3)}));
  EXPECT_FLOAT_EQ(Head()->Position().x, home.x);
}

}  // namespace
}  // namespace yarv::testing
