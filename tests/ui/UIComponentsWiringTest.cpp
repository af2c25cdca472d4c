// The widget wiring helpers: clicks, presses and copies; children, layout sizes and the tree;
// texts, list texts, open levels and values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/CoroutineTool.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/YarvButtonSound.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::PushListener;
using Strings = std::vector<std::string>;

// Each test gets a fresh fixture, so `notes` starts empty. The callbacks built by Note and
// PressNote append to it while a test clicks or holds, and comparing the whole list checks which
// callbacks ran, how often, in what order and with which arguments.
class UIComponentsWiringTest : public ClientTest {
 protected:
  // Without a parent the node stays a root of the scene. Names need not be unique, and several
  // tests create siblings or successive objects with the same name.
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A click callback that notes its name, the clicked object's name and the value.
  UIComponents::ClickCall Note(const std::string& name) {
    // The lambda captures the fixture by pointer, so it must run only while the test is alive. The
    // object's name is read at click time, so renaming an object after wiring shows up in the
    // note. An empty Value adds nothing after the last colon, as in "on:on:", and a null object is
    // written as "-".
    return UIComponents::ClickCall::Lambda([this, name](engine::SceneObject* o, Value v) {
      notes.push_back(name + ":" + (o ? o->Name() : "-") + ":" + ToText(v));
    });
  }
  // Same note format as for clicks, but press callbacks receive the transform instead of the scene
  // object.
  UIComponents::PressCall PressNote(const std::string& name) {
    return UIComponents::PressCall::Lambda([this, name](engine::Transform* t, Value v) {
      notes.push_back(name + ":" + (t ? t->Object()->Name() : "-") + ":" + ToText(v));
    });
  }
  // Holds a press on the listener for `seconds` of 0.01 s frames, then releases it.
  void Hold(PushListener* press, float seconds) {
    engine::PointerEventData data;
    press->OnPointerDown(data);
    // Adding 0.5 before the cast rounds to the nearest frame count. The float quotient for 0.2 s
    // may land just below 20, and plain truncation would then drop a frame.
    E().StepFrames(static_cast<int>(seconds / 0.01f + 0.5f), 0.01f);
    press->OnPointerUp(data);
  }
  // Matches a fragment of any logged error, so a test does not depend on the full wording.
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  // Lists direct children in sibling order, inactive ones included, so hidden children still show
  // up in the expected names.
  static Strings ChildNames(engine::Transform* t) {
    Strings out;
    for (size_t i = 0; i < t->ChildCount(); ++i) out.push_back(t->Child(i)->Object()->Name());
    return out;
  }

  Strings notes;
};

// ---- clicks ----

TEST_F(UIComponentsWiringTest, SetClickAppendsInOrderAndTheClearingFormLeavesOne) {
  struct Case {
    bool clearSecond;
    Strings expected;
  };
  // Each pass builds a new button and empties `notes`, so callbacks and records of the first case
  // cannot leak into the second. Every click callback keeps its own value: plain SetClick gives 1
  // for "a" and 2 for "b".
  for (const Case& c : {Case{false, {"a:Btn:1", "b:Btn:2"}}, Case{true, {"b:Btn:2"}}}) {
    notes.clear();
    engine::Transform* btn = Node("Btn");
    UIComponents::SetClick(btn, Note("a"), Value(1));
    if (c.clearSecond) UIComponents::SetClickAfterClearClick(btn, Note("b"), Value(2));
    else UIComponents::SetClick(btn, Note("b"), Value(2));
    UIComponents::SimulationClick(btn);
    EXPECT_EQ(notes, c.expected) << "clearing " << c.clearSecond;
  }
  UIComponents::SimulationClick(nullptr);  // ignored
}

TEST_F(UIComponentsWiringTest, SetClickGivesTheDefaultSoundOnlyToObjectsWithoutOne) {
  engine::Transform* plain = Node("plain");
  engine::Transform* configured = Node("configured");
  // The sound is set before any SetClick, so the later calls meet an existing component and must
  // leave its 42 alone.
  configured->Object()->AddComponent<YarvButtonSound>()->SetInfo(42, GameSoundHelper::ListenType::Press);
  // Both wiring forms run on both objects. If either one added a sound without checking for an
  // existing one, the component count below would be 2 instead of 1.
  for (engine::Transform* t : {plain, configured}) {
    UIComponents::SetClick(t, Note("x"), Value());
    UIComponents::SetClickAfterClearClick(t, Note("y"), Value());
  }
  ASSERT_EQ(plain->Object()->GetComponents<YarvButtonSound>().size(), 1u);
  EXPECT_EQ(plain->Object()->GetComponent<YarvButtonSound>()->soundID, 10001);
  EXPECT_EQ(plain->Object()->GetComponent<YarvButtonSound>()->listenType, GameSoundHelper::ListenType::Click);
  ASSERT_EQ(configured->Object()->GetComponents<YarvButtonSound>().size(), 1u);
  EXPECT_EQ(configured->Object()->GetComponent<YarvButtonSound>()->soundID, 42);
}

TEST_F(UIComponentsWiringTest, ClearClickDisablesAndSetClickEnablesAgain) {
  engine::Transform* btn = Node("Btn");
  UIComponents::SetClick(btn, Note("a"), Value());
  UIComponents::ClearClick(btn);
  // ClearClick keeps the component and only empties and disables it. The same pointer is therefore
  // still valid after the second SetClick, and it shows that the listener is reused.
  auto* listener = btn->Object()->GetComponent<ClickListener>();
  EXPECT_FALSE(listener->Enabled());
  EXPECT_TRUE(listener->callBackList.empty());
  EXPECT_FALSE(UIComponents::HasClick(btn));
  UIComponents::SetClick(btn, Note("b"), Value());
  EXPECT_TRUE(listener->Enabled());
  EXPECT_TRUE(UIComponents::HasClick(btn));
}

// HasClick and ClearAllClick both search the subtree, but with different reach: the first skips
// inactive objects, the second does not. The callback sits two levels down, under a node that is
// switched on and off to show the difference.
TEST_F(UIComponentsWiringTest, ClearAllClickReachesInactiveSubtreesAndHasClickOnlyActiveOnes) {
  engine::Transform* panel = Node("Panel");
  engine::Transform* hidden = Node("hidden", panel);
  engine::Transform* deep = Node("deep", hidden);
  engine::Transform* shown = Node("shown", panel);
  UIComponents::SetClick(deep, Note("deep"), Value());
  UIComponents::ClearClick(shown);  // an empty, disabled listener
  hidden->Object()->SetActive(false);
  EXPECT_FALSE(UIComponents::HasClick(panel)) << "only an inactive object holds a callback";
  // Reactivating the node turns the answer to true without any new wiring, so the earlier false
  // came from the inactive parent and not from a lost callback.
  hidden->Object()->SetActive(true);
  EXPECT_TRUE(UIComponents::HasClick(panel));
  // Hidden again on purpose, so that ClearAllClick has to reach the callback through an inactive
  // parent.
  hidden->Object()->SetActive(false);

  UIComponents::ClearAllClick(panel);
  EXPECT_TRUE(deep->Object()->GetComponent<ClickListener>()->callBackList.empty());
  // ClearAllClick empties callback lists without touching the enabled flag, unlike ClearClick: the
  // listener on "deep" stays enabled and the one on "shown" stays disabled.
  EXPECT_TRUE(deep->Object()->GetComponent<ClickListener>()->Enabled()) << "enabled flags stay";
  EXPECT_FALSE(shown->Object()->GetComponent<ClickListener>()->Enabled());
}

TEST_F(UIComponentsWiringTest, CopyClickEventClicksTheTargetsEnabledListeners) {
  engine::Transform* relay = Node("relay");
  engine::Transform* target = Node("target");
  engine::Transform* on = Node("on", target);
  engine::Transform* off = Node("off", target);
  UIComponents::SetClick(on, Note("on"), Value());
  UIComponents::SetClick(off, Note("off"), Value());
  // The callback stays in this listener's list. Only the disabled flag keeps the forwarded click
  // from reaching it.
  off->Object()->GetComponent<ClickListener>()->SetEnabled(false);
  // Forwarding leaves the relay without a sound component, whereas SetClick adds one to an object
  // that has none.
  UIComponents::CopyClickEvent(relay, target);
  EXPECT_FALSE(relay->Object()->GetComponent<YarvButtonSound>()) << "no sound binder";
  relay->Object()->GetComponent<ClickListener>()->ForceToRespondPointerDown();
  // The callback receives the object it was wired on, "on", and not the relay that was clicked.
  EXPECT_EQ(notes, Strings{"on:on:"});

  // Destroyed at once rather than at the end of the frame, so the next click already meets a
  // missing target. The count staying at 1 shows that nothing more was called.
  target->Object()->GetEngine().DestroyImmediate(target->Object());
  relay->Object()->GetComponent<ClickListener>()->ForceToRespondPointerDown();  // a gone target: nothing
  EXPECT_EQ(notes.size(), 1u);
}

// Two relays that point at each other, or one that points at itself, would recurse without end if
// forwarding had no stop.
TEST_F(UIComponentsWiringTest, ForwardedClicksThatComeBackStopThere) {
  engine::Transform* a = Node("a");
  engine::Transform* b = Node("b");
  engine::Transform* self = Node("self");
  UIComponents::SetClick(a, Note("a"), Value());
  UIComponents::SetClick(b, Note("b"), Value());
  UIComponents::CopyClickEvent(a, b);
  UIComponents::CopyClickEvent(b, a);
  UIComponents::CopyClickEvent(self, self);
  // Clicking a runs its own note and then its forward to b. That runs b's note and b's forward,
  // which runs a's note a second time. The forward on a is then already in progress, so the chain
  // ends after three notes.
  UIComponents::SimulationClick(a);
  EXPECT_EQ(notes, (Strings{"a:a:", "b:b:", "a:a:"})) << "a, then b forwarded, then a once more from b";
  // This object holds nothing but the forward to itself, so the click adds no note and the logged
  // error is the visible result.
  UIComponents::SimulationClick(self);
  EXPECT_TRUE(ErrorContains("a forwarded click came back to self"));
}

// ---- copies ----

TEST_F(UIComponentsWiringTest, CopyObjectCopiesEveryListenerOntoTheClonesObjects) {
  engine::Transform* cell = Node("Cell");
  cell->SetLocalPosition({3, 4, 0});
  cell->SetLocalScale({2, 2, 2});
  engine::Transform* row = Node("Row", cell);
  engine::Transform* btn = Node("Btn", row);
  UIComponents::SetClick(cell, Note("a"), Value(1));
  UIComponents::SetClick(cell, Note("b"), Value(2));
  UIComponents::SetClick(btn, Note("c"), Value(3));
  UIComponents::AddPressEvent(row, PressNote("down"), Value(4), PressNote("up"), Value(5), 0.1f);

  engine::Transform* copy = UIComponents::CopyObject(cell);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), nullptr);
  EXPECT_EQ(copy->LocalPosition().x, 3);
  EXPECT_EQ(copy->LocalScale().y, 2);
  // The clones are renamed only after copying. A callback still bound to an original would note
  // "Cell", "Row" or "Btn", so the new names prove that it receives the clone.
  copy->Object()->SetName("Copy");
  copy->Child(0)->Object()->SetName("Row2");
  copy->Child(0)->Child(0)->Object()->SetName("Btn2");
  UIComponents::SimulationClick(copy);
  UIComponents::SimulationClick(copy->Child(0)->Child(0));
  // The 0.2 s hold is longer than the 0.1 s given to AddPressEvent, so the press callback fires
  // during the hold and the second one on release.
  Hold(copy->Child(0)->Object()->GetComponent<PushListener>(), 0.2f);
  EXPECT_EQ(notes, (Strings{"a:Copy:1", "b:Copy:2", "c:Btn2:3", "down:Row2:4", "up:Row2:5"}));

  notes.clear();
  UIComponents::SimulationClick(cell);
  EXPECT_EQ(notes, (Strings{"a:Cell:1", "b:Cell:2"})) << "the original keeps its own";

  // A null source gives a null result and a logged error.
  EXPECT_EQ(UIComponents::CopyObject(nullptr), nullptr);
  EXPECT_TRUE(ErrorContains("this object you want copy is null"));
}

TEST_F(UIComponentsWiringTest, CopiedRepeatingPressFiresOncePerHold) {
  engine::Transform* from = Node("from");
  engine::Transform* to = Node("to");
  // The release callback is an empty PressCall, so letting go adds no note and the list counts
  // press callbacks alone.
  UIComponents::AddLoopPressEvent(from, PressNote("down"), Value(), UIComponents::PressCall(), Value(), 0.1f);
  UIComponents::CopyPressEvent(from, to);
  auto* press = to->Object()->GetComponent<PushListener>();
  // CopyPressEvent carries the callback and its delay over but not the repetition. A hold of 1 s,
  // ten times the 0.1 s delay, therefore still gives a single note.
  EXPECT_FALSE(press->isLoop);
  Hold(press, 1.0f);
  EXPECT_EQ(notes, Strings{"down:to:"});
}

TEST_F(UIComponentsWiringTest, AddPressEventKeepsEveryCallbackAndTheLastValue) {
  engine::Transform* t = Node("T");
  UIComponents::AddPressEvent(t, PressNote("a"), Value(1), UIComponents::PressCall(), Value(), 0.1f);
  // Press values belong to the listener and not to the callback, unlike click values. The second
  // call replaces 1 with 2, so both callbacks report 2.
  UIComponents::AddPressEvent(t, PressNote("b"), Value(2), UIComponents::PressCall(), Value(), 0.1f);
  Hold(t->Object()->GetComponent<PushListener>(), 0.3f);
  EXPECT_EQ(notes, (Strings{"a:T:2", "b:T:2"}));

  UIComponents::RemovePressComponent(t);
  // The component is checked after a frame step, so the test does not demand that removal takes
  // effect within the call.
  E().Step(0.01f);
  EXPECT_FALSE(t->Object()->GetComponent<PushListener>());
}

TEST_F(UIComponentsWiringTest, CopyObjectWithOutListenerCentresTheAnchors) {
  engine::Transform* cell = Node("Cell");
  auto* rect = cell->Object()->AddComponent<engine::RectTransform>();
  // The original is anchored to the full span from 0 to 1, so the 0.5 read from the clone can only
  // come from the copy step.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  UIComponents::SetClick(cell, Note("a"), Value());
  engine::Transform* copy = UIComponents::CopyObjectWithOutListener(cell);
  ASSERT_TRUE(copy);
  EXPECT_EQ(engine::RectTransform::Of(copy->Object())->anchorMin.x, 0.5f);
  EXPECT_EQ(engine::RectTransform::Of(copy->Object())->anchorMax.y, 0.5f);
  EXPECT_FALSE(UIComponents::HasClick(copy)) << "the clone starts without callbacks";
}

TEST_F(UIComponentsWiringTest, RaycastTargetsOfTheTreeAreDisabledAndDecorationsStay) {
  engine::Transform* root = Node("Root");
  auto* target = root->Object()->AddComponent<engine::Image>();
  engine::Transform* hidden = Node("hidden", root);
  auto* hiddenTarget = hidden->Object()->AddComponent<engine::Image>();
  hidden->Object()->SetActive(false);
  auto* decoration = Node("deco", root)->Object()->AddComponent<engine::Image>();
  // Clearing the raycast flag first marks this image as decoration. The tree-wide call acts on
  // images whose flag is set and so passes it by.
  UIComponents::SetRaycast(decoration->GetTransform(), false);

  UIComponents::SetRaycastActiveIncludeChilds(root, false);
  EXPECT_FALSE(target->Enabled());
  EXPECT_FALSE(hiddenTarget->Enabled());
  EXPECT_TRUE(decoration->Enabled());
  EXPECT_TRUE(target->raycastTarget) << "flags stay";
  // Because the first call disabled the components and left their raycast flags set, the second
  // call finds the same images again and can restore them, including the one on the inactive
  // object.
  UIComponents::SetRaycastActiveIncludeChilds(root, true);
  EXPECT_TRUE(target->Enabled());
  EXPECT_TRUE(hiddenTarget->Enabled());
}

// ---- children ----

TEST_F(UIComponentsWiringTest, CreateSpecifyItemToChildReusesRenamesAndTrims) {
  struct Case {
    int existing;
    int count;
    Strings names;
    size_t returned;
    bool allHidden;
  };
  // With 2 children and 4 wanted, the first child keeps its name, the second is reused as "Item_1"
  // and two copies are added. With 5 and 2, the surplus is removed and nothing is renamed. A count
  // of 0 removes nothing: all 5 children stay but are hidden, and the returned list is empty.
  const Case cases[] = {
      {2, 4, {"c0", "Item_1", "Item_2", "Item_3"}, 4, false},
      {5, 2, {"c0", "c1"}, 2, false},
      {5, 0, {"c0", "c1", "c2", "c3", "c4"}, 0, true},
  };
  for (const Case& c : cases) {
    engine::Transform* item = Node("Item");
    item->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::Transform* parent = Node("Parent");
    for (int i = 0; i < c.existing; ++i) Node("c" + std::to_string(i), parent);
    const auto made = UIComponents::CreateSpecifyItemToChild(parent, item, c.count, true);
    EXPECT_EQ(made.size(), c.returned) << c.existing << "/" << c.count;
    EXPECT_EQ(ChildNames(parent), c.names) << c.existing << "/" << c.count;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      EXPECT_EQ(parent->Child(i)->Object()->ActiveSelf(), !c.allHidden);
  }

  engine::Transform* item = Node("Item");
  engine::Transform* parent = Node("Parent");
  // Starting from an empty parent, the first copy keeps the engine's "(Clone)" name, while later
  // ones are named after the item and their index.
  UIComponents::CreateSpecifyItemToChild(parent, item, 3, true);
  parent->Child(2)->Object()->SetName("renamed");
  // The number of children already matches, so they are only reused. The custom name survives, and
  // the last argument switches them inactive.
  const auto again = UIComponents::CreateSpecifyItemToChild(parent, item, 3, false);
  EXPECT_EQ(ChildNames(parent), (Strings{"Item(Clone)", "Item_1", "renamed"})) << "no renaming";
  EXPECT_FALSE(again[0]->Object()->ActiveSelf());
}

TEST_F(UIComponentsWiringTest, CopiesUnderAParentAndTheirFailures) {
  engine::Transform* item = Node("Item");
  item->SetLocalPosition({9, 9, 9});
  // The template is inactive and off the origin, so the checks below show that CopyObjectToChild
  // activates the copy and resets its position.
  item->Object()->SetActive(false);
  engine::Transform* parent = Node("Parent");
  engine::Transform* copy = UIComponents::CopyObjectToChild(parent, item);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_TRUE(copy->Object()->ActiveSelf());
  EXPECT_EQ(copy->LocalPosition().x, 0);
  // Two copies join the one made above, giving 3 children, and `false` leaves the new ones
  // inactive.
  EXPECT_EQ(UIComponents::CreateSpecifyObjectToChild(parent, item, 2, false).size(), 2u);
  EXPECT_EQ(parent->ChildCount(), 3u);
  EXPECT_FALSE(parent->Child(2)->Object()->ActiveSelf());

  EXPECT_EQ(UIComponents::CopyObjectToChild(parent, nullptr), nullptr);
  EXPECT_TRUE(UIComponents::CreateSpecifyObjectToChild(parent, nullptr, 2, true).empty());
  EXPECT_TRUE(ErrorContains("this object you want copy is null"));
  // A missing parent is not an error for this helper: the copy is made and stays a root.
  // AddTargetInstanceToParentAndName, by contrast, refuses a null parent, returns null and logs.
  engine::Transform* orphan = UIComponents::CopyObjectToChild(nullptr, item);
  ASSERT_TRUE(orphan);
  EXPECT_EQ(orphan->Parent(), nullptr);

  EXPECT_EQ(UIComponents::AddTargetInstanceToParentAndName(nullptr, item, "x"), nullptr);
  EXPECT_TRUE(ErrorContains("AddTargetInstanceToParentAndName fail!"));
  engine::Transform* named = UIComponents::AddTargetInstanceToParentAndName(parent, item, "Named");
  EXPECT_EQ(named->Object()->Name(), "Named");
  EXPECT_EQ(named->LocalPosition().x, 9) << "local values kept";
}

TEST_F(UIComponentsWiringTest, ClearActiveChildrenLeavesThemVisibleUntilTheFrameEnds) {
  engine::Transform* parent = Node("Parent");
  Node("a", parent);
  Node("b", parent)->Object()->SetActive(false);
  UIComponents::ClearActiveChildElmentByTransform(parent);
  // Removal is deferred, so code running in the same frame still sees the child as active and in
  // place. After the step only "b" is left, because inactive children are not cleared.
  EXPECT_TRUE(parent->Child(0)->Object()->ActiveSelf());
  E().Step(0.01f);
  EXPECT_EQ(ChildNames(parent), Strings{"b"});
}

TEST_F(UIComponentsWiringTest, ListFitsCountOneSpacingPerChildWithALayoutElement) {
  engine::Transform* list = Node("List");
  list->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {200, 10};
  auto* group = list->Object()->AddComponent<engine::VerticalLayoutGroup>();
  group->spacing = 8;
  for (float h : {40.0f, 60.0f}) {
    auto* e = Node("cell", list)->Object()->AddComponent<engine::LayoutElement>();
    // Only the two active cells with a layout element count, each with one spacing: 40 + 8 + 60 +
    // 8 = 116. The bare node adds neither height nor spacing, and the inactive 500 is ignored. The
    // width stays 200.
    e->preferredHeight = h;
    e->preferredWidth = h / 2;
  }
  Node("bare", list);                                                               // no layout element
  Node("off", list)->Object()->AddComponent<engine::LayoutElement>()->preferredHeight = 500;
  list->Child(3)->Object()->SetActive(false);
  UIComponents::ReCalculateVerticalListRect(list);
  EXPECT_EQ(engine::RectTransform::Of(list->Object())->sizeDelta, (engine::Vec2{200, 116}));

  engine::Transform* row = Node("Row");
  row->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {10, 30};
  auto* horizontal = row->Object()->AddComponent<engine::HorizontalLayoutGroup>();
  horizontal->spacing = 5;
  Node("cell", row)->Object()->AddComponent<engine::LayoutElement>()->preferredWidth = 20;
  // For a horizontal group the width is computed, 20 + 5 = 25, and the height of 30 is kept.
  UIComponents::ReCalculateGridRect(horizontal);
  EXPECT_EQ(engine::RectTransform::Of(row->Object())->sizeDelta, (engine::Vec2{25, 30}));

  // The amount is added to the preferred width, 20 + 10 = 30, and the parent row is recalculated
  // in the same call to 30 + 5 = 35.
  UIComponents::ResizeLayoutItem(row->Child(0), 10, 0);
  EXPECT_EQ(UIComponents::GetPreferredWidth(row->Child(0)), 30);
  EXPECT_EQ(engine::RectTransform::Of(row->Object())->sizeDelta.x, 35) << "the parent row grows";
  EXPECT_EQ(UIComponents::GetPreferredHight(Node("none")), 0);
}

TEST_F(UIComponentsWiringTest, GroupSizeFollowsTheActiveChildrenAfterTheDelay) {
  YarvBaseSettings settings;
  settings.m_CreateGameEntry = false;
  auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
  // The group resize runs after a delay, so the timer manager has to exist before the helper is
  // called.
  YarvGame::TimeInvokeManager::Create(boot->CachedTransform());
  E().Step(0);
  engine::Transform* grid = Node("Grid");
  grid->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {50, 50};
  grid->Object()->AddComponent<engine::GridLayoutGroup>()->cellSize = {30, 40};
  for (int i = 0; i < 3; ++i) Node("c", grid);
  grid->Child(2)->Object()->SetActive(false);
  engine::Transform* gone = Node("Gone");
  gone->Object()->AddComponent<engine::RectTransform>();
  gone->Object()->AddComponent<engine::GridLayoutGroup>();

  // Two of the three cells are active, so the height becomes 2 × 40 = 80 while the width stays 50.
  UIComponents::SetGroupSizeWithChildSize(grid, false);
  UIComponents::SetGroupSizeWithChildSize(gone, true);
  // The object goes away while its resize is still pending, so the delayed call has to cope with a
  // missing group when the frames run.
  E().DestroyImmediate(gone->Object());
  EXPECT_EQ(engine::RectTransform::Of(grid->Object())->sizeDelta.y, 50) << "not at once";
  E().StepFrames(3, 0.01f);
  EXPECT_EQ(engine::RectTransform::Of(grid->Object())->sizeDelta, (engine::Vec2{50, 80}));
}

// ---- visibility and the tree ----

TEST_F(UIComponentsWiringTest, SetActiveMovesTheTreeBetweenLayersAndKeepsActiveFlags) {
  engine::Transform* root = Node("Root");
  engine::Transform* child = Node("child", root);
  // The child is inactive from the start, which lets the test tell a layer change from a change of
  // active flags: hiding moves the tree to layer 10 and showing moves it to 5, while both flags
  // keep their state.
  child->Object()->SetActive(false);
  UIComponents::SetActive(root, false);
  EXPECT_EQ(root->Object()->Layer(), 10);
  EXPECT_EQ(child->Object()->Layer(), 10);
  EXPECT_TRUE(root->Object()->ActiveSelf());
  EXPECT_FALSE(child->Object()->ActiveSelf());
  UIComponents::SetActive(root, true);
  EXPECT_EQ(child->Object()->Layer(), 5);

  // The new node is active itself. The answer is true because its parent is inactive.
  EXPECT_TRUE(UIComponents::IsSelfOrFatherInactive(Node("grandchild", child)));
  EXPECT_FALSE(UIComponents::IsSelfOrFatherInactive(root));
  EXPECT_TRUE(UIComponents::IsUiTopNode(root));
  EXPECT_FALSE(UIComponents::IsUiTopNode(child));
}

TEST_F(UIComponentsWiringTest, GetUIPathLeavesOutTheRoot) {
  // The innermost call runs first, so the chain is Root, a, b, c from top to bottom. The path
  // comes back with quotation marks around it, and a root on its own is given by its name instead
  // of an empty path.
  engine::Transform* c = Node("c", Node("b", Node("a", Node("Root"))));
  EXPECT_EQ(UIComponents::GetUIPath(c->Object()), "\"a/b/c\"");
  EXPECT_EQ(UIComponents::GetUIPath(c->Root()->Object()), "\"Root\"");
  EXPECT_EQ(UIComponents::GetUIPath(nullptr), " null object ");
}

TEST_F(UIComponentsWiringTest, ResetCanvasMovesSortingOrdersOfTheActiveTreeToTheNewCanvas) {
  engine::Transform* panel = Node("Panel");
  auto* shown = Node("shown", panel)->Object()->AddComponent<RendererSortingOrder>();
  shown->orderPlus = 5;
  engine::Transform* hidden = Node("hidden", panel);
  auto* hiddenOrder = hidden->Object()->AddComponent<RendererSortingOrder>();
  hidden->Object()->SetActive(false);
  engine::Transform* base = Node("Base");
  base->Object()->AddComponent<engine::Canvas>()->sortingOrder = 100;

  // The base given here has no canvas, so the call must leave the sorting component without a
  // target.
  UIComponents::ResetCanvas(panel, Node("no canvas"));
  EXPECT_FALSE(shown->targetCanvas.get());
  UIComponents::ResetCanvas(panel, base);
  EXPECT_EQ(shown->targetCanvas.get(), base->Object()->GetComponent<engine::Canvas>());
  // The resulting order is the base canvas's order plus the component's own offset: 100 + 5 = 105.
  EXPECT_EQ(shown->Object()->GetComponent<engine::Canvas>()->sortingOrder, 105);
  EXPECT_FALSE(hiddenOrder->targetCanvas.get()) << "inactive objects are left";
}

// ---- texts and values ----

TEST_F(UIComponentsWiringTest, TextFormsAndLineBreaks) {
  engine::Transform* t = Node("T");
  // The component is looked up on each call because the node starts without a Text, and the first
  // SetUIText creates it.
  auto text = [&] { return t->Object()->GetComponent<engine::Text>()->text; };
  UIComponents::SetUIText(t, std::string("one\\ntwo"));
  EXPECT_EQ(text(), "one\ntwo");
  // In these literals "\\n" is a backslash followed by the letter n. SetUIText turns that pair
  // into a real line break, whereas the formatted form leaves it as it is.
  UIComponents::SetFormatUIText(t, "[{0}]", "one\\ntwo");
  EXPECT_EQ(text(), "[one\\ntwo]");
  UIComponents::SetUIText(t, -42);
  EXPECT_EQ(text(), "-42");
  UIComponents::SetUIText(t->Object()->GetComponent<engine::Text>(), "a\\nb");
  EXPECT_EQ(text(), "a\nb");
}

TEST_F(UIComponentsWiringTest, SplitStringCases) {
  struct Case {
    std::string text;
    std::string split;
    Strings pieces;
  };
  // Surrounding brackets and outer blanks are dropped, empty pieces are skipped, and blank input
  // gives an empty list. Blanks inside stay, as in " b", and a separator of several characters is
  // matched whole. The three-byte character in the second row acts as a comma; its literal is
  // split because the following 2 would otherwise be read as part of the hex escape.
  const Case cases[] = {
      {"[[1,2]]", ",", {"1", "2"}},
      {" 1\xEF\xBC\x8C" "2,,3 ", ",", {"1", "2", "3"}},
      {"a; b;", ";", {"a", " b"}},
      {"", ",", {}},
      {"  \t ", ",", {}},
      {"1::2", "::", {"1", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(UIComponents::SplitString(c.text, c.split), c.pieces) << c.text;
}

TEST_F(UIComponentsWiringTest, DescriptionAndOpenLevelDefaults) {
  EXPECT_EQ(UIComponents::GetDescription(987654), "Desid_987654");
  // Clearing here also lets the later check for an empty error list cover just the open-level
  // lookups.
  ClearLog();  // no table here: its load failure is logged
  auto* player = ClientPlayerData::Instance();
  EXPECT_EQ(UIComponents::DefaultSystemOpenLevel("SOFT_Task"), 0);
  gorun::protobuf::SOnOffInfo other;
  other.set_id(17);
  other.set_value(5);
  gorun::protobuf::SOnOffInfo task;
  task.set_id(18);
  task.set_value(12);
  // The wanted entry comes second, so the lookup has to match the id and cannot simply take the
  // first value, 5.
  player->mSystemOnOffInfos = {other, task};
  EXPECT_EQ(UIComponents::DefaultSystemOpenLevel("SOFT_Task"), 12);
  // A known name without an entry quietly gives 0. An unknown name also gives 0 but logs an error
  // that contains the name, which is why the empty-log check stands between the two.
  EXPECT_EQ(UIComponents::DefaultSystemOpenLevel("SOFT_FlowerShop"), 0);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(UIComponents::DefaultSystemOpenLevel("SOFT_Nothing"), 0);
  EXPECT_TRUE(ErrorContains("SOFT_Nothing"));
}

TEST_F(UIComponentsWiringTest, TweenTextShowsOneMoreCharacterEachFrame) {
  engine::Transform* t = Node("T");
  auto* text = t->Object()->AddComponent<engine::Text>();
  // The text has 4 bytes but 3 characters, since the last one takes two bytes. The tween must
  // advance by whole characters, or a frame would show half of it.
  UIComponents::TweenText(t, "ab\xC3\xA9", 5);
  UIComponents::TweenText(Node("no text"), "xyz", 1);  // nothing to type into
  // Runs one update of the coroutine host directly, so each call advances the tween by exactly one
  // pass without stepping the engine.
  auto pass = [] { CoroutineTool::Instance()->Host()->ModuleUpdate(0.1f, 0.1f); };
  Strings shown;
  // The fourth pass goes one beyond the three characters and shows that the finished text stays
  // put.
  for (int i = 0; i < 4; ++i) {
    pass();
    shown.push_back(text->text);
  }
  EXPECT_EQ(shown, (Strings{"a", "ab", "ab\xC3\xA9", "ab\xC3\xA9"}));
  // A tween that was still running would overwrite this text on the next pass.
  text->SetText("changed");
  pass();
  EXPECT_EQ(text->text, "changed") << "finished";
}

TEST_F(UIComponentsWiringTest, PerfectHeightIsAtLeastTheMinimum) {
  engine::Transform* t = Node("T");
  t->Object()->AddComponent<engine::RectTransform>()->sizeDelta = {120, 10};
  auto* text = t->Object()->AddComponent<engine::Text>();
  text->SetText("short");
  UIComponents::SetUITextPerfectHeight(t, 100);
  EXPECT_EQ(engine::RectTransform::Of(t->Object())->sizeDelta, (engine::Vec2{120, 100}));
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word ";
  text->SetText(longText);
  const float preferred = text->GetPreferredSize(engine::Axis::Vertical);
  // Guards the second half: if the long text needed no more than 100, the minimum would apply
  // again and the check below would prove nothing new. The expected height is measured from the
  // component, so no font-dependent number is fixed here.
  ASSERT_GT(preferred, 100);
  UIComponents::SetUITextPerfectHeight(t, 100);
  EXPECT_EQ(engine::RectTransform::Of(t->Object())->sizeDelta, (engine::Vec2{120, preferred}));
}

// Values outside the range from 0 to 1 are pulled to the nearer end, so 1.5 becomes 1 and -1
// becomes 0.
TEST_F(UIComponentsWiringTest, ScrollBarValueIsClamped) {
  engine::Transform* t = Node("Bar");
  auto* bar = t->Object()->AddComponent<engine::Scrollbar>();
  UIComponents::SetScrollBarValue(t, 1.5f);
  EXPECT_EQ(bar->value(), 1.0f);
  UIComponents::SetScrollBarValue(t, -1.0f);
  EXPECT_EQ(bar->value(), 0.0f);
  UIComponents::SetScrollBarValue(Node("none"), 0.5f);  // find: nothing
}

TEST_F(UIComponentsWiringTest, AScriptWiresCopiesAndSplits) {
  engine::Transform* cell = Node("Cell");
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("cell"), cell);
  // Lua functions take the same route as C++ callbacks. Only the copy is clicked, so one entry in
  // `clicks` shows that the function and its "first" parameter were carried over. Lua counts from
  // 1, so pieces[2] is the second piece, "2".
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      clicks = {}
      U.SetClick(cell, function(clicked, param) clicks[#clicks + 1] = param end, "first")
      local copy = U.CopyObject(cell)
      U.SimulationClick(copy)
      local pieces = U.SplitString("[[1,2]]", ",")
      return #clicks, clicks[1], #pieces, pieces[2], U.GetUIPath(nil), U.DefaultSystemOpenLevel("SOFT_Bad")
  )", "wire");
  // Stops the test here if the script returned fewer values, because the lines below index up to
  // 5.
  ASSERT_EQ(got.size(), 6u);
  // A result that is not a number turns into -1, which matches none of the expected numbers and
  // fails the check.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  EXPECT_EQ(got[1].Get<std::string>(), "first");
  EXPECT_EQ(got[2].AsNumber().value_or(-1), 2);
  EXPECT_EQ(got[3].Get<std::string>(), "2");
  EXPECT_EQ(got[4].Get<std::string>(), " null object ");
  EXPECT_EQ(got[5].AsNumber().value_or(-1), 0);
}

}  // namespace
}  // namespace yarv::testing
