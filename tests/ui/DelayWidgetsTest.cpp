// Delayed creation, the fixed-step show schedule, the list delay curve and child groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/lists/NewDelayWidgets.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewChildsGroup;
using YarvGame::UI::NewDelayActiveList;
using YarvGame::UI::NewDelayCreateItem;
using YarvGame::UI::NewListDelayCurve;
using Strings = std::vector<std::string>;

// The creation tests turn each callback into a line of text in notes, so one comparison covers
// order, object, index and state.
class DelayWidgetsTest : public ClientTest {
 protected:
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A note reads name:object:index:state, for example "item:c0:0:off". The state is "-" for a null
  // transform, and ",scale" is added if the object is not at the template's scale of 2.
  NewDelayCreateItem::CallBackCreateItem Note(const std::string& name) {
    return NewDelayCreateItem::CallBackCreateItem::Lambda([this, name](engine::Transform* t, int32_t i) {
      std::string state = t ? (t->Object()->ActiveSelf() ? "on" : "off") : "-";
      if (t && t->LocalScale() != engine::Vec3{2, 2, 2}) state += ",scale";
      notes.push_back(name + ":" + (t ? t->Object()->Name() : "null") + ":" + std::to_string(i) + ":" + state);
    });
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  // A grid holding `count` shown children "c0".."c{n-1}", a template "Item" at scale 2.
  void Grid(int count) {
    grid = Node("Grid");
    for (int i = 0; i < count; ++i) Node("c" + std::to_string(i), grid);
    item = Node("Item");
    // The grid's children keep their own scale, so a reused child passes the check in Note only if
    // the template's scale was copied to it.
    item->SetLocalScale({2, 2, 2});
    creator = E().CreateObject("Creator")->AddComponent<NewDelayCreateItem>();
    creator->Init();
  }

  engine::Transform* grid = nullptr;
  engine::Transform* item = nullptr;
  NewDelayCreateItem* creator = nullptr;
  Strings notes;
};

TEST_F(DelayWidgetsTest, CreationReusesOnePerFrameThenEnds) {
  Grid(5);
  // Three items from five children: c0 comes inside the call, c1 and c2 on the next two frames,
  // and the end on a frame of its own, with a null transform and index 0.
  creator->StartCreateItem(3, item, grid, Note("item"), Note("end"));
  EXPECT_EQ(notes, (Strings{"item:c0:0:off"})) << "the first inside the call, hidden, at the template's scale";
  E().Step(0.01f);
  E().Step(0.01f);
  EXPECT_EQ(notes, (Strings{"item:c0:0:off", "item:c1:1:off", "item:c2:2:off"}));
  E().Step(0.01f);
  EXPECT_EQ(notes.back(), "end:null:0:-");
  EXPECT_EQ(notes.size(), 4u);
  // Children beyond the requested count are left as they were, still shown.
  EXPECT_TRUE(grid->Child(3)->Object()->ActiveSelf());
  EXPECT_EQ(grid->ChildCount(), 5u);

  // A second run without Init: indices go on, and only indices below the count noted at its
  // start (5) reuse children.
  notes.clear();
  // The indices continue at 3, while reuse begins again at c0. The empty end callback is accepted.
  creator->StartCreateItem(3, item, grid, Note("item"), {});
  E().StepFrames(3, 0.01f);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0], "item:c0:3:off");
  EXPECT_EQ(notes[1], "item:c1:4:off");
  // The first ten characters are "item:Item(", which is enough to tell a copy of the template from
  // a reused child.
  EXPECT_EQ(notes[2].substr(0, 10), "item:Item(") << "index 5 is past the five children: a copy";
  EXPECT_EQ(grid->ChildCount(), 6u);
}

TEST_F(DelayWidgetsTest, CountBelowOneHidesAllAndEndsTwice) {
  Grid(2);
  creator->StartCreateItem(0, item, grid, Note("item"), Note("end"));
  // The first end comes inside the call and carries the template itself, active and with index -1.
  // The second follows a frame later with a null transform.
  EXPECT_EQ(notes, (Strings{"end:Item:-1:on"}));
  EXPECT_FALSE(grid->Child(0)->Object()->ActiveSelf());
  EXPECT_FALSE(grid->Child(1)->Object()->ActiveSelf());
  E().Step(0.01f);
  EXPECT_EQ(notes, (Strings{"end:Item:-1:on", "end:null:0:-"}));
}

TEST_F(DelayWidgetsTest, AdditionAlwaysCopiesAndInitStopsOnlyTheCreation) {
  Grid(5);
  // Five children are there to be reused, yet both additions are copies: 5 + 2 = 7.
  creator->StartAddItemToChild(2, item, grid, Note("add"), {});
  E().Step(0.01f);
  EXPECT_EQ(grid->ChildCount(), 7u);
  EXPECT_EQ(notes.size(), 2u);

  notes.clear();
  creator->StartCreateItem(4, item, grid, Note("item"), {});
  // The first item was already made inside StartCreateItem, so that one note remains and the other
  // three items never come.
  creator->Init();
  E().StepFrames(4, 0.01f);
  EXPECT_EQ(notes.size(), 1u) << "stopped after its first step";

  // A null template is logged as an error, and the call returns normally.
  creator->StartCreateItem(1, nullptr, nullptr, {}, {});
  EXPECT_TRUE(ErrorContains("this object you want copy is null"));
}

TEST_F(DelayWidgetsTest, ActiveListShowsTargetsOnTheFixedStepSchedule) {
  for (bool autoPlay : {true, false}) {
    engine::Transform* root = Node("Root");
    // The root is inactive while the component is added and filled in, so its first enable already
    // finds the delays and targets.
    root->Object()->SetActive(false);
    auto* list = root->Object()->AddComponent<NewDelayActiveList>();
    list->Init(autoPlay);
    list->delayTime = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i) list->targets.emplace_back(Node("t" + std::to_string(i), root));
    // The second run shows that switching the root off and on starts the schedule again from zero.
    for (int run = 0; run < 2; ++run) {
      root->Object()->SetActive(true);
      auto shown = [&] {
        int n = 0;
        for (const auto& t : list->targets) n += t->Object()->ActiveSelf() ? 1 : 0;
        return n;
      };
      // The targets were created active, so enabling the list must have hidden them, with or
      // without autoPlay. Even the one with delay 0 waits for the first step.
      EXPECT_EQ(shown(), 0);
      E().Step(0.02f);
      EXPECT_EQ(shown(), autoPlay ? 1 : 0);
      // The checks stand on either side of each delay: 24 steps are 0.48 s, 26 are 0.52 s and 52
      // are 1.04 s. None falls exactly on a delay, where rounding could decide the result.
      E().StepFrames(23, 0.02f);
      EXPECT_EQ(shown(), autoPlay ? 1 : 0) << "0.48 s";
      E().StepFrames(2, 0.02f);
      EXPECT_EQ(shown(), autoPlay ? 2 : 0) << "0.52 s";
      E().StepFrames(26, 0.02f);
      EXPECT_EQ(shown(), autoPlay ? 3 : 0) << "1.04 s";
      root->Object()->SetActive(false);
    }
  }
}

// The third child has sibling index 2, so its curve is read at twice the elapsed time: 13 steps
// give 0.26 s, read at 0.52. The start time is kept on the fixed clock, which is why the steps are
// 0.02 s.
TEST_F(DelayWidgetsTest, ListDelayGrowsWithTheSiblingIndex) {
  engine::Transform* parent = Node("Parent");
  Node("a", parent);
  Node("b", parent);
  engine::Transform* third = Node("c", parent);
  auto* delay = third->Object()->AddComponent<NewListDelayCurve>();
  delay->Curve = std::make_shared<engine::AnimationCurve>();
  delay->Curve->AddKey(0, 0);
  delay->Curve->AddKey(1, 10);
  E().StepFrames(13, 0.02f);
  const float elapsed = static_cast<float>(E().Time().fixedTime) - delay->mStartTime;
  EXPECT_FLOAT_EQ(delay->GetDelayTime(), delay->Curve->Evaluate(elapsed * 2));
  EXPECT_NEAR(elapsed, 0.26f, 0.001f);
  EXPECT_EQ(parent->Child(0)->Object()->AddComponent<NewListDelayCurve>()->GetDelayTime(), 0) << "no curve";
}

TEST_F(DelayWidgetsTest, ChildGroupReusesAndSizesAsAGrid) {
  engine::Transform* root = Node("Group");
  // Three cells with two gaps need 3 * 100 + 2 * 10 = 320, which fits in 330, so the grid has
  // three columns.
  engine::RectTransform::Of(root->Object())->SetSizeDelta({330, 10});
  auto* layout = root->Object()->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {100, 100};
  layout->spacing = {10, 10};
  auto* group = root->Object()->AddComponent<NewChildsGroup>();
  group->Init();
  engine::Transform* a = Node("A");
  Strings calls;
  for (int i = 0; i < 6; ++i)
    group->AddChildItem(a, NewChildsGroup::ChildSetting::Lambda([&](engine::Transform*, Value v) {
                          calls.push_back(ToText(v));
                        }),
                        i);
  Node("own", root);  // active, not added through the group: counted too
  EXPECT_EQ(calls.size(), 6u);
  // Seven active children in three columns make three rows, 3 * 100 + 2 * 10 = 320 high. Without
  // "own" it would be two rows and 210. The width is left alone.
  group->resetRectY();
  EXPECT_EQ(engine::RectTransform::Of(root->Object())->sizeDelta, (engine::Vec2{330, 320}));

  // The pointer is kept to check below that the same object comes back after clearing, which hides
  // children instead of destroying them.
  engine::Transform* first = group->childItems[0].get();
  group->ClearChilds();
  EXPECT_FALSE(first->Object()->ActiveSelf());
  // A hidden child made from A is handed out even though B is the template now, so reuse does not
  // depend on the template.
  EXPECT_EQ(group->AddChildItem(Node("B"), {}, 0), first);
  EXPECT_TRUE(first->Object()->ActiveSelf());
  // The reused child moves to the end, which keeps the sibling order equal to the order of adding.
  EXPECT_EQ(first->GetSiblingIndex(), root->ChildCount() - 1);

  // Narrower than one cell: one column, logged once.
  engine::RectTransform::Of(root->Object())->SetSizeDelta({50, 10});
  group->resetRectY();
  group->resetRectY();
  // Two children are active, the reused one and "own". One column puts them in two rows with one
  // gap, 210 high.
  EXPECT_EQ(engine::RectTransform::Of(root->Object())->sizeDelta.y, 2 * 100 + 10);
  int logged = 0;
  for (const auto& e : Errors()) logged += e.find("narrower than one cell") != std::string::npos ? 1 : 0;
  EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace yarv::testing
