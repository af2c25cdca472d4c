// The endless choosers, the drum scroll, the arc settings and the circle layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/choosers/CircleChoosing.h"
#include "ui/widgets/choosers/CircleScroll.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::CircleChoosing;
using YarvGame::UI::CircleChoosingItem;
using YarvGame::UI::CircleChoosingVertical;
using YarvGame::UI::DragListener;
using YarvGame::UI::NewCircleLayoutController;
using YarvGame::UI::NewCircleRadianScroll;
using YarvGame::UI::NewCircleScroll;
using Call = CircleChoosing::SetData;

// Fills choosers and drums with items made from one template, then checks order, position, scale,
// colour and callbacks after resets, drags and stepped frames. Each item carries its push number
// as its parameter, so Order can tell which item sits at which place once the row has been
// rotated. The callbacks write to one shared list of notes, which a test empties between the
// phases it wants to tell apart.
class CircleChoosersTest : public ClientTest {
 protected:
  engine::RectTransform* Rect(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  // An item template with a click listener and an image child "Icon".
  engine::Transform* Template() {
    engine::RectTransform* item = Rect("Item");
    item->Object()->AddComponent<ClickListener>();
    // Icon has to be the first child: Grey and the drum's alpha check read the image through
    // Child(0).
    Rect("Icon", item->GetTransform())->Object()->AddComponent<engine::Image>();
    return item->GetTransform();
  }
  Call Note(const std::string& what) {
    // Writes the label and the item's number as one word, such as "set3" or "off2", so one list
    // shows both which callback ran and in what order. A parameter that is no integer shows as -1.
    return Call::Lambda([this, what](engine::Transform*, Value param) {
      notes.push_back(what + std::to_string(param.Get<int32_t>().value_or(-1)));
    });
  }
  static std::vector<int32_t> Order(const std::vector<CircleChoosing::Grid>& grids) {
    std::vector<int32_t> out;
    for (const auto& g : grids) out.push_back(g.param.Get<int32_t>().value_or(-1));
    return out;
  }
  static engine::Vec2 At(const CircleChoosing::Grid& g) { return g.trans->AnchoredPosition(); }
  // Reads the red channel alone, as a measure of how far the icon is darkened: 1 is the full
  // colour.
  static float Grey(const CircleChoosing::Grid& g) {
    return g.trans->GetTransform()->Child(0)->Object()->GetComponent<engine::Image>()->color.r;
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  CircleChoosing* Row(int items, int32_t firstIndex, bool highlight = false) {
    // The order matters: FirstIndex is set before Init, the items are pushed next, and StarEffect
    // comes last because it arranges the items pushed so far around the first one. With highlight
    // off, empty delegates are passed for the on and off calls.
    auto* row = Rect("Row")->Object()->AddComponent<CircleChoosing>();
    row->FirstIndex = firstIndex;
    row->Init();
    engine::Transform* item = Template();
    for (int i = 0; i < items; ++i)
      row->PushChild(item, Note("set"), Value(int32_t{i}), highlight ? Note("on") : Call(),
                     highlight ? Note("off") : Call());
    row->StarEffect();
    return row;
  }

  std::vector<std::string> notes;
};

TEST_F(CircleChoosersTest, ResetPutsTheFirstIndexInTheMiddle) {
  CircleChoosing* row = Row(5, 0);
  EXPECT_EQ(row->FixedYPoints, (std::vector<float>{20, 0, 20, 0, -20, 0, -20}));
  // The middle of five places is index 2, so the items rotate by two until item 0 stands there: 3
  // and 4 come round to the left of it.
  EXPECT_EQ(Order(row->Grids), (std::vector<int32_t>{3, 4, 0, 1, 2}));
  EXPECT_EQ(row->currentIndex, 2);
  const std::vector<float> xs = {-300, -150, 0, 150, 300};
  for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(At(row->Grids[i]).x, xs[i]) << i;
  // Item 3 takes place 4 of the seven points, which is -20; item 1 takes place 2, which is 20.
  EXPECT_FLOAT_EQ(At(row->Grids[3]).y, -20) << "cross offsets: place k of the points at item k - 1";
  EXPECT_FLOAT_EQ(At(row->Grids[1]).y, 20);
  // Item 3 is 150 from the middle, so it shrinks by 150 / 2100 to about 0.93.
  EXPECT_FLOAT_EQ(row->Grids[3].trans->GetTransform()->LocalScale().x, 1 - 150.0f / 2100);
  // The distance counts double for the darkening: 2 x 150 over a range of 900 leaves two thirds of
  // the colour.
  EXPECT_FLOAT_EQ(Grey(row->Grids[3]), 1 - 300.0f / 900);
  EXPECT_FLOAT_EQ(Grey(row->Grids[2]), 1);
  engine::Transform* self = row->GetTransform();
  EXPECT_EQ(self->Child(4), row->Grids[2].trans->GetTransform()) << "the current item is drawn last";
  // Only the item in the middle takes clicks.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(row->Grids[i].trans->Object()->GetComponent<ClickListener>()->Enabled(), i == 2) << i;
  // The data calls come in push order, once for each item; the rotation does not repeat them.
  EXPECT_EQ(notes, (std::vector<std::string>{"set0", "set1", "set2", "set3", "set4"}));

  // Two places is the furthest that shows.
  CircleChoosing* seven = Row(7, 0);
  // The middle of seven is index 3, so item 0 is three places away and item 1 is two.
  EXPECT_EQ(seven->Grids[0].trans->GetTransform()->LocalScale().x, 0);
  EXPECT_GT(seven->Grids[1].trans->GetTransform()->LocalScale().x, 0);

  // A non-empty points list stays; the middle index needs no rotation.
  auto* kept = Rect("Kept")->Object()->AddComponent<CircleChoosing>();
  kept->FixedYPoints = {5, 5};
  kept->Init();
  EXPECT_EQ(kept->FixedYPoints, (std::vector<float>{5, 5}));
}

// The template sets the item distance, the darkening range, the first index and the points; a
// copy lays its items out by the same settings.
TEST_F(CircleChoosersTest, TheTemplateSetsTheRowsSettingsAndACopyKeepsThem) {
  const std::string source = R"({"name": "Row", "components": [{"type": "engine.RectTransform"},
      {"type": "YarvGame.UI.CircleChoosing", "fields": {"GridSize": [200, 100], "ColorSensitive": 3, "ScaleSensitive": 14,
        "FirstIndex": 1, "FixedYPoints": [7, 6, 5, 4, 3, 2, 1], "MaxView": 3}}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Row", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(Errors().empty());
  // Copied before Init and before any item is pushed, so what the copy shows later comes from the
  // template's fields and not from a finished layout.
  engine::SceneObject* copy = E().Instantiate(*made);
  engine::Transform* item = Template();
  for (engine::SceneObject* root : {made, copy}) {
    auto* row = root->GetComponent<CircleChoosing>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->MaxView, 3);
    row->Init();
    for (int i = 0; i < 5; ++i) row->PushChild(item, Call(), Value(int32_t{i}), Call(), Call());
    row->StarEffect();
    EXPECT_EQ(row->FixedYPoints, (std::vector<float>{7, 6, 5, 4, 3, 2, 1})) << "points from the template stay";
    // FirstIndex 1 needs a rotation by one to reach the middle place 2, so item 4 comes round to
    // the front.
    EXPECT_EQ(Order(row->Grids), (std::vector<int32_t>{4, 0, 1, 2, 3})) << "item 1 is current";
    const std::vector<float> xs = {-400, -200, 0, 200, 400};
    for (size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(At(row->Grids[i]).x, xs[i]) << i;
    // Item 3 takes place 4 of the list 7, 6, 5, 4, 3, 2, 1, counted from 0, which is 3.
    EXPECT_FLOAT_EQ(At(row->Grids[3]).y, 3) << "place k of the points at item k - 1";
    // One item distance is 200 here. Counted double it is 400, over a range of 3 x 200, which
    // leaves one third of the colour.
    EXPECT_FLOAT_EQ(Grey(row->Grids[3]), 1 - 400.0f / 600) << "darkened over 3 item distances";
  }
}

TEST_F(CircleChoosersTest, FirstIndexInTheMiddleOrOutOfRange) {
  // Item 2 already stands in the middle of five, so the reset has nothing to rotate. The items
  // keep x 0, yet the click listeners are still switched.
  CircleChoosing* middle = Row(5, 2);
  EXPECT_EQ(Order(middle->Grids), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  for (const auto& g : middle->Grids) EXPECT_EQ(At(g).x, 0) << "no rotation: nothing moves along the row";
  EXPECT_TRUE(middle->Grids[2].trans->Object()->GetComponent<ClickListener>()->Enabled());
  EXPECT_FALSE(middle->Grids[0].trans->Object()->GetComponent<ClickListener>()->Enabled());

  // One value past the end and one below zero: both fall back to 0, and the field itself is
  // rewritten.
  for (int32_t first : {7, -1}) {
    CircleChoosing* row = Row(5, first);
    EXPECT_EQ(row->FirstIndex, 0);
    EXPECT_EQ(row->Grids[2].param.Get<int32_t>(), 0) << first;
  }
}

TEST_F(CircleChoosersTest, HighlightNeedsMoreThanThreeItems) {
  Row(3, 0, true);
  EXPECT_EQ(notes.size(), 3u) << "only the data calls";
  // Both rows write to the same list, so the first row's data calls are dropped before the second
  // is built.
  notes.clear();
  Row(4, 0, true);
  // Four items have their middle at index 2, so the order becomes 2, 3, 0, 1. The highlight calls
  // follow that order, with "on" for the item in the middle and "off" for the others.
  EXPECT_EQ(notes, (std::vector<std::string>{"set0", "set1", "set2", "set3", "off2", "off3", "on0", "off1"}));
}

TEST_F(CircleChoosersTest, DragsMoveByTheLastSpeedAndSnappingSteps) {
  CircleChoosing* row = Row(5, 0);
  engine::PointerEventData data;
  row->OnBeginDrag(data);
  data.position = {25, 0};
  row->OnDrag(data);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, 25);
  data.position = {25.1f, 0};
  row->OnDrag(data);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, 50) << "0.1 pixel: the previous speed again";
  // The pointer goes back by 25, so the speed is -25 and the item returns from 50 to 25.
  data.position = {0.1f, 0};
  row->OnDrag(data);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, 25);
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, 25) << "no snapping while dragging";
  row->OnEndDrag(data);
  // Snapping moves 10 a frame towards the middle: 25, 15, 5. The last step is cut to 5 so that the
  // item lands on 0, where it stays.
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    E().Step(0.02f);
    seen.push_back(At(row->Grids[2]).x);
  }
  EXPECT_EQ(seen, (std::vector<float>{15, 5, 0, 0}));
  row->Grids[2].trans->SetAnchoredPosition({0.02f, 0});
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, 0.02f) << "close enough to the middle";
  // Put back to exactly 0, so that the drag distances below add up without the leftover 0.02.
  row->Grids[2].trans->SetAnchoredPosition({0, 0});

  // A move from the middle keeps the current item; the next one makes the item now nearer
  // the middle current and re-sorts around it.
  row->OnBeginDrag(data);
  // The event still holds the position from the last drag, so the new one is given relative to it:
  // each move is 100 to the left.
  data.position = {data.position.x - 100, 0};
  row->OnDrag(data);
  EXPECT_EQ(row->Grids[2].param.Get<int32_t>(), 0);
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, -100);
  data.position = {data.position.x - 100, 0};
  row->OnDrag(data);
  // After the first move item 1 stood at 150 - 100 = 50, nearer the middle than item 0 at -100. It
  // becomes current and then moves on to -50; the leftmost item is two distances of 150 away, at
  // -350.
  EXPECT_EQ(Order(row->Grids), (std::vector<int32_t>{4, 0, 1, 2, 3}));
  EXPECT_FLOAT_EQ(At(row->Grids[2]).x, -50);
  EXPECT_FLOAT_EQ(At(row->Grids[0]).x, -350);
  EXPECT_TRUE(row->Grids[2].trans->Object()->GetComponent<ClickListener>()->Enabled());

  // No items: drags and snapping do nothing.
  row->ClearChild();
  row->OnDrag(data);
  E().Step(0.02f);
  EXPECT_TRUE(row->Grids.empty());
  EXPECT_EQ(row->childCache.size(), 5u);
}

TEST_F(CircleChoosersTest, AZeroItemDistanceLeavesEveryNumberFinite) {
  auto* row = Rect("Row")->Object()->AddComponent<CircleChoosing>();
  // With no distance between items, the ranges for scale and colour that depend on it are zero
  // too. A division by them would give infinite or undefined numbers, which would spread to the
  // positions and stay there.
  row->GridSize = {0, 0};
  row->Init();
  engine::Transform* item = Template();
  for (int i = 0; i < 5; ++i) row->PushChild(item, Note("set"), Value(int32_t{i}), Call(), Call());
  row->StarEffect();
  engine::PointerEventData data;
  row->OnBeginDrag(data);
  data.position = {25, 0};
  row->OnDrag(data);
  row->OnEndDrag(data);
  E().StepFrames(3, 0.02f);
  for (const auto& g : row->Grids) {
    EXPECT_TRUE(std::isfinite(At(g).x) && std::isfinite(At(g).y));
    EXPECT_FLOAT_EQ(Grey(g), 1) << "no darkening range";
    EXPECT_TRUE(std::isfinite(g.trans->GetTransform()->LocalScale().x));
  }
  int reports = 0;
  // The layout, a drag and three frames all work with the zero distance, so the count shows that
  // the error is not repeated.
  for (const auto& e : Errors()) reports += e.find("GridSize") != std::string::npos;
  EXPECT_EQ(reports, 1) << "logged once";
}

TEST_F(CircleChoosersTest, VerticalChooserKeepsItsDataAndAnnouncesMoves) {
  // No Init call is made here: the seven points are already there once the component has been
  // added.
  auto* column = Rect("Column")->Object()->AddComponent<CircleChoosingVertical>();
  EXPECT_EQ(column->FixedXPoints.size(), 7u) << "initialised when created";
  int moves = 0;
  column->OnMove.Add(engine::Delegate<>::Lambda([&moves] { ++moves; }));
  engine::Transform* item = Template();
  for (int32_t i = 0; i < 3; ++i) column->PushChild(item, Call(), Value(i), Note("on"), Note("off"));
  column->StarEffect();
  // The middle of three is index 1, so item 0 is moved there. Its parameter can be read from the
  // component on its object.
  EXPECT_EQ(column->Grids[1].trans->Object()->GetComponent<CircleChoosingItem>()->Param.Get<int32_t>(), 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"on0"})) << "three items are enough";
  EXPECT_FLOAT_EQ(column->Grids[0].trans->AnchoredPosition().y, -100);

  engine::PointerEventData data;
  column->OnBeginDrag(data);
  // The column reads the event's delta, where the row works from the change in position.
  data.delta = {0, 60};
  column->OnDrag(data);
  EXPECT_EQ(moves, 1);
  EXPECT_FLOAT_EQ(column->Grids[1].trans->AnchoredPosition().y, 60);
  EXPECT_EQ(column->Grids[1].trans->GetTransform()->LocalScale().x, 1) << "no shrinking";
  notes.clear();
  column->ClearChild();
  EXPECT_EQ(column->childCache.size(), 3u);
  // One of the three kept objects is taken for the new item, which leaves two.
  column->PushChild(item, Call(), Value(int32_t{9}), {}, {});
  EXPECT_EQ(column->childCache.size(), 2u) << "a cached object reused";
}

// ---- the drum ----

class CircleScrollTest : public CircleChoosersTest {
 protected:
  // The drum reports through one callback, called for the item that reaches the front. The caller
  // still has to start the drum, with PresetChilds or SetIndex, before the angles mean anything.
  NewCircleScroll* Drum(int items) {
    auto* drum = Rect("Drum")->Object()->AddComponent<NewCircleScroll>();
    drum->Init();
    engine::Transform* item = Template();
    for (int32_t i = 0; i < items; ++i) drum->AddChild(item, Call(), Value(i), Note("front"));
    return drum;
  }
  static std::vector<float> Angles(const NewCircleScroll* drum) {
    std::vector<float> out;
    for (const auto& c : drum->mChilds) out.push_back(c->angle);
    return out;
  }
  // Both the drag and its end are given as a vertical delta; the position stays unset.
  static engine::PointerEventData Delta(float y) {
    engine::PointerEventData data;
    data.delta = {0, y};
    return data;
  }
};

TEST_F(CircleScrollTest, StartSpreadsTheItemsAroundTheDrum) {
  NewCircleScroll* drum = Drum(4);
  drum->PresetChilds();
  EXPECT_EQ(Angles(drum), (std::vector<float>{0, 90, 180, 270}));
  // Scale and alpha share these values: 1 at the front, 0.5 at the back (180 degrees) and 0.75
  // halfway on either side.
  const std::vector<float> sizes = {1, 0.75f, 0.5f, 0.75f};
  for (size_t i = 0; i < 4; ++i) {
    engine::Transform* item = drum->mChilds[i]->trans.get();
    EXPECT_NEAR(item->LocalScale().x, sizes[i], 1e-6) << i;
    EXPECT_NEAR(item->Child(0)->Object()->GetComponent<engine::Image>()->color.a, sizes[i], 1e-6) << i;
  }
  EXPECT_NEAR(drum->mChilds[1]->trans->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 10,
              1e-5);
  EXPECT_EQ(drum->GetTransform()->Child(3), drum->mChilds[0]->trans.get()) << "the front item on top";
  EXPECT_EQ(notes, (std::vector<std::string>{"front0"}));

  notes.clear();
  drum->SetIndex(0);
  // The same places as before, with the far half written as negative angles: 180 becomes -180 and
  // 270 becomes 270 - 360 = -90.
  EXPECT_EQ(Angles(drum), (std::vector<float>{0, 90, -180, -90}));
  EXPECT_EQ(notes, (std::vector<std::string>{"front0", "front0"})) << "the start reports, and the light step once";

  notes.clear();
  drum->SetIndex(1);
  // Index 1 turns the drum by one place of 90 degrees, so the item at 270 reaches 360, which is 0.
  // That is item 3, not item 1.
  EXPECT_EQ(drum->mChilds[3]->angle, 0);
  EXPECT_EQ(notes, (std::vector<std::string>{"front0", "front3"}));
  notes.clear();
  // With four items, index 4 is out of range. It is ignored and not wrapped to 0, so item 3 stays
  // in front.
  drum->SetIndex(4);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(drum->mChilds[3]->angle, 0);

  auto* spaced = Drum(6);
  spaced->SpacedWithRadian = true;
  spaced->Radian = 100;
  spaced->PresetChilds();
  // With spacing by Radian the radius follows from the number of items: 6 x 100 is the
  // circumference, so the radius is 600 / 2 pi, about 95.5.
  EXPECT_NEAR(spaced->Radius, 600 / (2 * 3.14159265), 1e-4);
}

TEST_F(CircleScrollTest, DragTurnsAndTheFrontItemTurnsBack) {
  NewCircleScroll* drum = Drum(4);
  drum->SetIndex(0);
  auto* listener = drum->Object()->GetComponent<DragListener>();
  ASSERT_NE(listener, nullptr);
  listener->OnBeginDrag(Delta(0));
  listener->OnDrag(Delta(250));
  // A hundred units of drag turn the drum by one degree, so 250 gives 2.5 and the -500 after it
  // leads to -2.5.
  EXPECT_FLOAT_EQ(drum->mChilds[0]->angle, 2.5f);
  listener->OnDrag(Delta(-500));
  EXPECT_FLOAT_EQ(drum->mChilds[0]->angle, -2.5f);
  listener->OnEndDrag(Delta(0));
  EXPECT_TRUE(drum->mNeedCorrect);
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    E().Step(0.02f);
    seen.push_back(drum->mChilds[0]->angle);
  }
  ASSERT_EQ(seen.size(), 5u);
  // The turn back goes one degree a frame, passes the front by half a degree and is then set to
  // exactly 0, which also clears mNeedCorrect.
  EXPECT_FLOAT_EQ(seen[0], -1.5f);
  EXPECT_FLOAT_EQ(seen[1], -0.5f);
  EXPECT_FLOAT_EQ(seen[2], 0.5f);
  EXPECT_FLOAT_EQ(seen[3], 0);
  EXPECT_FLOAT_EQ(seen[4], 0);
  EXPECT_FALSE(drum->mNeedCorrect);

  // Cleared mid-way: the turn back ends, the objects wait hidden for reuse.
  listener->OnDrag(Delta(-300));
  listener->OnEndDrag(Delta(0));
  drum->ClearChilds();
  E().Step(0.02f);
  EXPECT_FALSE(drum->mNeedCorrect);
  EXPECT_EQ(drum->mChildsBuffer.size(), 4u);
  EXPECT_FALSE(drum->mChildsBuffer.front()->Object()->ActiveSelf());
  // Nothing is checked after these two calls: starting and dragging an empty drum just has to
  // return.
  drum->PresetChilds();
  listener->OnDrag(Delta(100));
}

TEST_F(CircleScrollTest, RadianScrollDerivesItsSizes) {
  auto* arc = Rect("Arc")->Object()->AddComponent<NewCircleRadianScroll>();
  // Both values are set before Init, which derives the sizes from them.
  arc->Radius = 10;
  arc->PlaneAngle = 60;
  arc->Init();
  EXPECT_NEAR(arc->mPlaneSize, 1, 1e-6);
  // The arc is the full circle less the plane angle: 360 - 60 = 300 degrees of radius 10, about
  // 52.36.
  EXPECT_NEAR(arc->mCircleLength, 10 * 300 * 3.14159265 / 180, 1e-4);
}

TEST_F(CircleScrollTest, CircleLayoutPlacesActiveChildrenSymmetrically) {
  engine::Transform* target = E().CreateObject("Target")->GetTransform();
  auto* layout = E().CreateObject("Layout")->AddComponent<NewCircleLayoutController>();
  // A null target is refused and not stored, so the update that follows has nothing to lay out and
  // logs its own error.
  layout->InitLayout(nullptr, 100, 6);
  EXPECT_TRUE(ErrorContains("Init is failure!"));
  EXPECT_EQ(layout->mTagetControllerTrans.get(), nullptr);
  layout->UpdateCircleLayout();
  EXPECT_TRUE(ErrorContains("The option is error about layout!"));

  layout->InitLayout(target, 100, 6);
  EXPECT_TRUE(layout->isInited);
  std::vector<engine::Transform*> kids;
  for (int i = 0; i < 7; ++i) {
    kids.push_back(E().CreateObject("c" + std::to_string(i))->GetTransform());
    kids.back()->SetParent(target, false);
    kids.back()->Object()->SetActive(i < 3 || i == 6);
  }
  // Child 6 is given a position no layout would produce and is then switched off, so any move of
  // it would show.
  kids[6]->SetLocalPosition({7, 7, 7});
  kids[6]->Object()->SetActive(false);
  const auto angle = [](engine::Transform* t) {
    return std::atan2(t->LocalPosition().y, t->LocalPosition().x) * 180 / 3.14159265;
  };
  layout->UpdateCircleLayout();
  // Six places make 60 degrees each. Three active children are spread evenly about angle 0: -60, 0
  // and 60.
  EXPECT_NEAR(angle(kids[0]), -60, 1e-3);
  EXPECT_NEAR(angle(kids[1]), 0, 1e-3);
  EXPECT_NEAR(angle(kids[2]), 60, 1e-3);
  EXPECT_NEAR(kids[1]->LocalPosition().x, 100, 1e-3);
  EXPECT_EQ(kids[6]->LocalPosition(), (engine::Vec3{7, 7, 7})) << "inactive children keep their place";

  kids[2]->Object()->SetActive(false);
  layout->UpdateCircleLayout();
  // Two children have no middle one, so they sit half a step to each side: -30 and 30.
  EXPECT_NEAR(angle(kids[0]), -30, 1e-3);
  EXPECT_NEAR(angle(kids[1]), 30, 1e-3);

  // Seven active children do not fit six places. The update logs an error and leaves the children
  // where they are, which child 0 shows.
  for (auto* k : kids) k->Object()->SetActive(true);
  kids[0]->SetLocalPosition({1, 2, 3});
  ClearLog();
  layout->UpdateCircleLayout();
  EXPECT_TRUE(ErrorContains("Generate position error!"));
  EXPECT_EQ(kids[0]->LocalPosition(), (engine::Vec3{1, 2, 3}));

  // The step is the full circle divided by this number, so zero is refused before anything is
  // moved.
  layout->mPointNumAtCircle = 0;
  ClearLog();
  layout->UpdateCircleLayout();
  EXPECT_TRUE(ErrorContains("at least one place"));
  EXPECT_EQ(kids[0]->LocalPosition(), (engine::Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace yarv::testing
