// The building and wasteland views on the real buildings and grid: the model and touch box,
// the snap under the finger, the drag tint and recorded cell, the state tints, the taps and
// long presses, the model failures and the wasteland's choice highlight.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ImageEffect.h"
#include "engine/JavaBridge.h"
#include "tests/social/HomelandViewFixture.h"

namespace yarv::testing {
namespace {

using GridPosition = Homeland::GridPosition;
using State = Homeland::BuildingState;

TEST_F(HomelandViewTest, ANewBuildingIsCentredUnderTheFingerAndSnaps) {
  // The object is put together by hand because NewBuilding starts from a cell, while this test
  // starts from a point on the ground.
  engine::SceneObject* obj = E().CreateObject("New");
  obj->GetTransform()->SetParent(ground->GetTransform(), false);
  BuildingView* view = obj->AddComponent<BuildingView>();
  Building* b = obj->AddComponent<Building>();
  b->Init(Homeland::BuildingData::TypeRow(HomelandBuildingRow(301, 1)), engine::Vec3{10.3f, 0, 7.9f});

  ASSERT_EQ(loads, std::vector<std::string>{"building/"}) << "the row names no ModelResource";
  const auto* box = obj->GetComponent<engine::Collider>();
  ASSERT_NE(box, nullptr);
  // The 2 x 2 footprint gives a box of size 2 centred at 1, so the object's origin is the corner
  // of its lowest cell. The same half size is what gets subtracted from the finger's point below.
  EXPECT_FLOAT_EQ(box->size.x, 2);
  EXPECT_FLOAT_EQ(box->size.z, 2);
  EXPECT_FLOAT_EQ(box->center.x, 1);
  EXPECT_FLOAT_EQ(box->center.z, 1);
  // (10.3, 0, 7.9) - (1, 0, 1) = (9.3, 0, 6.9): cell (9, 6).
  EXPECT_EQ(b->Position(), GridPosition(9, 6));
  const engine::Vec3 at = obj->GetTransform()->LocalPosition();
  EXPECT_FLOAT_EQ(at.x, 9);
  EXPECT_FLOAT_EQ(at.z, 6);
  EXPECT_FLOAT_EQ(view->MyPosition().x, 9);

  ASSERT_EQ(view->Components().size(), 2u);
  EXPECT_EQ(view->Components()[0]->Name(), "a_base") << "ordered by object name";
  EXPECT_EQ(view->Components()[1]->Name(), "b_roof");
  ExpectColor(Tint(view), BuildingView::kValidColor);
  ASSERT_EQ(view->ParticleSystems().size(), 1u);
  // MakeModel left the effect playing, so the view must have stopped it for a building that is
  // still being placed.
  EXPECT_TRUE(view->ParticleSystems()[0]->isStopped());
  EXPECT_TRUE(view->CanDrag());

  // A second "UI_Init" replaces the model.
  engine::Transform* first = view->BuildingViewObjTrans();
  // The std::any has to hold exactly a Building*, since any_cast does not convert between pointer
  // types.
  engine::SendMessage(*obj, "UI_Init", std::any(b));
  EXPECT_NE(view->BuildingViewObjTrans(), first);
  // The old model must have left the object within the message itself, as no engine step runs
  // before this count.
  EXPECT_EQ(obj->GetTransform()->ChildCount(), 1u);
}

TEST_F(HomelandViewTest, DraggingAMovingBuildingOntoAnotherTintsRedAndChangesOnlyItsMovePosition) {
  Building* a = NewBuilding(301, {2, 2}, "a");
  Building* other = NewBuilding(301, {5, 5}, "o");
  auto* grid = BuildingModeGrid::Instance();
  // NewBuilding places the object but the test enters it in the grid itself; without these two
  // calls there would be nothing for the drag to collide with.
  grid->AddObjectAtPosition(a, {2, 2});
  grid->AddObjectAtPosition(other, {5, 5});
  // A copy of the cell list, so the later comparison is against the state before the drag and not
  // against the live list.
  const std::vector<GridPosition> cells = *grid->CellsOf(a);
  a->SetState(State::BS_BUILT);
  a->StartMoving();
  ExpectColor(Tint(ViewOf(a)), BuildingView::kValidColor);

  // The point falls in cell (5, 4); unlike the first placement, a drag takes off no half size. The
  // footprint (5..6, 4..5) then shares row 5 with the other building's (5..6, 5..6), hence the
  // invalid tint.
  engine::SendMessage(*a->Object(), "OnDrag", std::any(engine::Vec3{5.6f, 0, 4.2f}));
  EXPECT_EQ(a->MovePosition(), GridPosition(5, 4));
  // During a move the building keeps its old position and its grid cells; just the move position
  // follows the finger.
  EXPECT_EQ(a->Position(), GridPosition(2, 2));
  EXPECT_EQ(*grid->CellsOf(a), cells);
  ExpectColor(Tint(ViewOf(a)), BuildingView::kInvalidColor);

  // Cell (9, 9) covers (9..10, 9..10), which is free, so the tint has to turn back to valid.
  engine::SendMessage(*a->Object(), "OnDrag", std::any(engine::Vec3{9.5f, 0, 9.5f}));
  EXPECT_EQ(a->MovePosition(), GridPosition(9, 9));
  ExpectColor(Tint(ViewOf(a)), BuildingView::kValidColor);

  // A disabled view ignores drags and long presses.
  ViewOf(a)->SetEnabled(false);
  engine::SendMessage(*a->Object(), "OnDrag", std::any(engine::Vec3{1, 0, 1}));
  EXPECT_EQ(a->MovePosition(), GridPosition(9, 9));
  // Ending the move matters: a built building with little stored would answer a long press with
  // the start-move key, so its absence here comes from the disabled view alone.
  a->FinishMoving();
  engine::SendMessage(*a->Object(), "OnEntryExtendedPressState");
  EXPECT_THAT(Keys(), ::testing::Not(::testing::Contains(EEventKey::CS2CSE_HomelandStartMoveBuilding)));
  // A built building is not draggable.
  ViewOf(a)->SetEnabled(true);
  engine::SendMessage(*a->Object(), "OnDrag", std::any(engine::Vec3{1, 0, 1}));
  EXPECT_EQ(a->MovePosition(), GridPosition(9, 9));
}

TEST_F(HomelandViewTest, StateTintsAndNotifications) {
  Building* b = NewBuilding(301, {1, 1}, "b1");
  BuildingView* view = ViewOf(b);
  engine::ParticleSystem* fx = view->ParticleSystems().front();
  struct Case {
    State state;
    engine::Color tint;
    bool playing;
    std::vector<EEventKey> keys;
  };
  // The order counts. The effect is stopped at first, the built case starts it, and the moving
  // case after it must stop it again. The ready case comes last because the checks after the loop
  // read what it raised.
  const Case cases[] = {
      {State::BS_IN_PROGRESS, {1, 1, 1, 0.5f}, false, {EEventKey::CS2LE_StartOrFinishBuildState}},
      {State::BS_BUILT, {1, 1, 1, 1}, true, {}},
      {State::BS_MOVING, BuildingView::kValidColor, false, {}},
      {State::BS_READY, {1, 1, 1, 1}, false, {EEventKey::CS2LE_StartOrFinishBuildState}},
  };
  for (const Case& c : cases) {
    raised.clear();
    // One part is hidden beforehand, so the check below proves that the update shows the parts
    // again and does not merely leave them as they were.
    view->Components()[1]->SetActive(false);
    b->SetState(c.state);
    engine::SendMessage(*b->Object(), "UI_UpdateState");
    SCOPED_TRACE(static_cast<int>(c.state));
    ExpectColor(Tint(view), c.tint);
    EXPECT_TRUE(view->Components()[1]->ActiveSelf()) << "every part shown";
    EXPECT_EQ(fx->isPlaying(), c.playing);
    EXPECT_EQ(Keys(), c.keys);
  }
  // These are the ready case's notifications, as raised is cleared at the start of every round.
  // The payload is the uuid followed by a flag that is false once building has ended.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(ToText(raised[0].second[0]), "b1");
  EXPECT_EQ(raised[0].second[1].Get<bool>(), false) << "ready: the build is finished";
}

TEST_F(HomelandViewTest, TapsAndLongPressesRaiseTheirKeysByState) {
  Building* b = NewBuilding(301, {1, 1}, "b1");
  struct Case {
    State state;
    int32_t stored;
    const char* message;
    std::vector<EEventKey> keys;
  };
  // A tap is answered when the building is built or in progress, with a different key for each. A
  // long press starts a move for a built building with 49 stored but not with 50, so the limit
  // lies between the two.
  const Case cases[] = {
      {State::BS_BUILT, 0, "OnClick", {EEventKey::CS2CSE_HomelandBuildingClick}},
      {State::BS_IN_PROGRESS, 0, "OnClick", {EEventKey::CS2CSE_BuildingInProgressClick}},
      {State::BS_READY, 0, "OnClick", {}},
      {State::BS_PLACING, 0, "OnClick", {}},
      {State::BS_BUILT, 49, "OnEntryExtendedPressState", {EEventKey::CS2CSE_HomelandStartMoveBuilding}},
      {State::BS_BUILT, 50, "OnEntryExtendedPressState", {}},
      {State::BS_IN_PROGRESS, 0, "OnEntryExtendedPressState", {}},
  };
  for (const Case& c : cases) {
    raised.clear();
    // State and store are set afresh in every round, so no case depends on the one before it.
    b->SetState(c.state);
    b->SetStoredResourcesTimesNum(c.stored);
    engine::SendMessage(*b->Object(), c.message);
    EXPECT_EQ(Keys(), c.keys) << c.message << " in state " << static_cast<int>(c.state) << ", stored " << c.stored;
    if (!raised.empty()) EXPECT_EQ(ToText(raised[0].second[0]), "b1");
  }

  // Warehouse and full store carry [uuid, flag, stored].
  raised.clear();
  b->SetStoredResourcesTimesNum(100);
  engine::SendMessage(*b->Object(), "UI_UpdateWarehouse");
  engine::SendMessage(*b->Object(), "UI_StoreFull");
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].first, EEventKey::CS2CSE_UpdateWarehouseInfo);
  EXPECT_EQ(raised[1].first, EEventKey::CS2CSE_WarehouseIsFullState);
  EXPECT_EQ(raised[1].second[1].Get<bool>(), true);
  EXPECT_EQ(raised[1].second[2].Get<int32_t>(), 100);

  // The choice outline: constant, in the colour, and removed.
  engine::SendMessage(*b->Object(), "DisplayChoiceState", std::any(engine::Color{1, 0.9216f, 0.0157f, 1}));
  auto* outline = b->Object()->GetComponent<engine::Highlighter>();
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->IsOn());
  EXPECT_TRUE(outline->IsConstant());
  EXPECT_FLOAT_EQ(outline->OutlineColor().g, 0.9216f);
  engine::SendMessage(*b->Object(), "HideChoiceState");
  // Hiding switches the outline off but leaves the component on the object, so the pointer taken
  // above is still valid.
  EXPECT_FALSE(outline->IsOn());
}

TEST_F(HomelandViewTest, AModelThatDoesNotLoadOrHasNoPartsIsLoggedAndNotTinted) {
  model = Model::Missing;
  Building* b = NewBuilding(301, {1, 1}, "b1");
  EXPECT_EQ(ViewOf(b)->BuildingViewObjTrans(), nullptr);
  // The count is exactly one: the failure is logged when the model is loaded, and the state update
  // that follows has to cope with a view that has no model.
  EXPECT_EQ(ErrorsWith("No model template found for building 301"), 1);
  b->SetState(State::BS_BUILT);
  engine::SendMessage(*b->Object(), "UI_UpdateState");

  // The first building keeps its missing model; the new setting is read when the second one loads.
  model = Model::NoParts;
  Building* bare = NewBuilding(301, {4, 4}, "b2");
  EXPECT_NE(ViewOf(bare)->BuildingViewObjTrans(), nullptr);
  // The bare root is kept as the view's model even though it has no parts, so the two failures
  // differ: no transform in the first, a transform with an empty part list here.
  EXPECT_TRUE(ViewOf(bare)->Components().empty());
  EXPECT_EQ(ErrorsWith("Expected building to have at least two parts."), 1);
  // The building must be in the moving state, as a built one ignores drags.
  bare->SetState(State::BS_MOVING);
  engine::SendMessage(*bare->Object(), "UI_UpdateState");
  engine::SendMessage(*bare->Object(), "OnDrag", std::any(engine::Vec3{7, 0, 7}));
  EXPECT_EQ(bare->MovePosition(), GridPosition(7, 7)) << "still follows the drag";
}

TEST_F(HomelandViewTest, AWastelandLoadsOneChoiceModelAndRestoresTheNormalOne) {
  engine::SceneObject* obj = E().CreateObject("Waste");
  obj->SetLayer(CommonGlobal::UnitySetting::Layer_MainCityBuilding);
  obj->GetTransform()->SetParent(ground->GetTransform(), false);
  WastelandView* view = obj->AddComponent<WastelandView>();
  // The text arguments are the id and the resource name, then come the cell (12, 3) and the size 2
  // x 3. The checks below find them in the load path, the local position and the box.
  obj->AddComponent<Wasteland>()->Init("waste-1", "waste", 12, 3, 2, 3);
  EXPECT_EQ(loads, std::vector<std::string>{"building/waste"});
  EXPECT_FLOAT_EQ(obj->GetTransform()->LocalPosition().x, 12);
  EXPECT_FLOAT_EQ(obj->GetTransform()->LocalPosition().z, 3);
  const auto* box = obj->GetComponent<engine::Collider>();
  ASSERT_NE(box, nullptr);
  // Height 100 with its centre at 50 makes the box stand on the ground and reach up to y = 100.
  EXPECT_FLOAT_EQ(box->size.y, 100);
  EXPECT_FLOAT_EQ(box->size.z, 3);
  EXPECT_FLOAT_EQ(box->center.y, 50);
  engine::Transform* normal = view->WastelandViewTrans();
  ASSERT_NE(normal, nullptr);

  // The message is sent twice on purpose. The total of two loads is the normal model plus one
  // choice model, so the second message must reuse the one already shown.
  for (int i = 0; i < 2; ++i) engine::SendMessage(*obj, "DisplayChoiceState", std::any(engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(loads.size(), 2u) << "one choice model";
  ASSERT_NE(view->ChoiceStateObj(), nullptr);
  EXPECT_FALSE(normal->Object()->ActiveSelf());
  EXPECT_TRUE(obj->GetComponent<engine::Highlighter>()->IsOn());

  engine::SendMessage(*obj, "HideChoiceState");
  EXPECT_EQ(view->ChoiceStateObj(), nullptr);
  EXPECT_TRUE(normal->Object()->ActiveSelf());
  EXPECT_FALSE(obj->GetComponent<engine::Highlighter>()->IsOn());
  // A frame is run before the children are counted, so that a removal put off to the end of the
  // frame has taken effect.
  E().Step(0.02f);
  EXPECT_EQ(obj->GetTransform()->ChildCount(), 1u) << "the choice model is gone";

  // A choice model that does not load: only the outline.
  model = Model::Missing;
  engine::SendMessage(*obj, "DisplayChoiceState", std::any(engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(view->ChoiceStateObj(), nullptr);
  // The normal model is hidden when there is something to show in its place; here there is not, so
  // it must stay visible.
  EXPECT_TRUE(normal->Object()->ActiveSelf());
  EXPECT_TRUE(obj->GetComponent<engine::Highlighter>()->IsOn());

  engine::SendMessage(*obj, "OnClick");
  // The list is not cleared in this test, so a single key also shows that showing and hiding the
  // choice raised nothing.
  ASSERT_EQ(Keys(), std::vector<EEventKey>{EEventKey::CS2CSE_WastelandClick});
  EXPECT_EQ(ToText(raised[0].second[0]), "waste-1");
}

}  // namespace
}  // namespace yarv::testing
