// The toggle widgets and their wiring helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewSelectToggle;
using YarvGame::UI::NewSingleToggle;
using YarvGame::UI::NewToggle;
using YarvGame::UI::NewToggleGroup;
using YarvGame::UI::NewToggleItem;
using YarvGame::UI::NewToggleSelectGraphic;
using Strings = std::vector<std::string>;

// Builds small toggle trees, drives them through the widgets or the UIComponents helpers, and
// compares the callbacks with an expected list. The delegates from Note, IndexNote and BoolNote
// append text to the shared `notes`, so one comparison covers which callbacks ran, with what
// values and in what order. Tests clear `notes` between steps when they want just the next step's
// entries. Group sets its children up before it initialises the group, because the group lists the
// children it finds at that moment.
class ToggleWidgetsTest : public ClientTest {
 protected:
  // The bound hotfix handlers live outside the fixture and capture `this`, so they are cleared
  // while the fixture still exists. One left bound would write into a destroyed `notes` during a
  // later test.
  void TearDown() override {
    hotfix::ClearAll();
    ClientTest::TearDown();
  }
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // A group object with one child per name, each with a toggle; `inactive` children are hidden.
  NewToggleGroup* Group(const Strings& names, const Strings& inactive = {}) {
    engine::Transform* root = Node("group");
    // A child gets its toggle and its hidden state before the group is added below, since Init
    // decides from them which items go into m_childsTogglesList.
    for (const auto& name : names) {
      engine::Transform* child = Node(name, root);
      child->Object()->AddComponent<engine::Toggle>();
      for (const auto& off : inactive)
        if (off == name) child->Object()->SetActive(false);
    }
    auto* group = root->Object()->AddComponent<NewToggleGroup>();
    group->Init();
    return group;
  }
  // Writes "what:object:value", so Note("off") registered with Value(20) on child A yields
  // "off:A:20". The label is captured by value because the delegate outlives the call.
  NewToggleItem::VoidDelegate Note(const std::string& what) {
    return NewToggleItem::VoidDelegate::Lambda([this, what](engine::Transform* t, Value v) {
      notes.push_back(what + ":" + t->Object()->Name() + ":" + ToText(v));
    });
  }
  NewToggleItem::IndexCall IndexNote() {
    return NewToggleItem::IndexCall::Lambda([this](int32_t i) { notes.push_back("index:" + std::to_string(i)); });
  }
  engine::Delegate<bool> BoolNote(const std::string& what) {
    return engine::Delegate<bool>::Lambda([this, what](bool b) { notes.push_back(what + ":" + (b ? "on" : "off")); });
  }
  // Covers the listed items in list order. A child hidden when the list was built has no entry, so
  // A, B, C with B hidden gives two states.
  static Strings OnStates(NewToggleGroup* group) {
    Strings out;
    for (auto& item : group->m_childsTogglesList) out.push_back(item->Active() ? "on" : "off");
    return out;
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  Strings notes;
};

// Two numberings are in play. SetToggleIndex takes the zero-based place in the list of active
// children, while the callback reports the one-based place among all the children. With B hidden,
// C has list index 1 and reports 3.
TEST_F(ToggleWidgetsTest, GroupListsActiveChildrenAndCountsInactiveOnesInTheIndex) {
  NewToggleGroup* group = Group({"A", "B", "C"}, {"B"});
  group->m_toggleGroup->allowSwitchOff = true;
  ASSERT_EQ(group->m_childsTogglesList.size(), 2u);
  EXPECT_EQ(group->m_childsTogglesList[1]->Object()->Name(), "C");
  group->SetToggleSelectIndex(IndexNote());

  group->SetToggleIndex(1);
  EXPECT_EQ(notes, Strings({"index:3"}));
  EXPECT_EQ(OnStates(group), Strings({"off", "on"}));
  EXPECT_EQ(group->GetActiveToggleTrans()->Object()->Name(), "C");

  // -1 and 2 lie just outside the two-item list. They change no state and, unlike the callback
  // setters, log no error.
  for (int32_t bad : {-1, 2}) group->SetToggleIndex(bad);
  EXPECT_EQ(OnStates(group), Strings({"off", "on"}));
  EXPECT_TRUE(Errors().empty());

  // A refresh renumbers the items but keeps their callbacks.
  group->GetTransform()->Child(1)->Object()->SetActive(true);
  // B now takes list index 1 and C moves to 2. A stays at 0 and still reports 1 through the
  // callback that was set before the refresh.
  group->RefreshChilds();
  ASSERT_EQ(group->m_childsTogglesList.size(), 3u);
  group->SetToggleIndex(0);
  EXPECT_EQ(notes, Strings({"index:3", "index:1"}));
}

// With two items the valid indices are 0 and 1. The logged text ends in the rejected index and the
// item count, so index 2 gives "2---2" and index -1 gives "-1---2".
TEST_F(ToggleWidgetsTest, OutOfRangeCallbackIndexIsLoggedAndStoresNothing) {
  NewToggleGroup* group = Group({"A", "B"});
  group->SetToggleActiveCallBack(2, Note("on"), Value(1));
  group->SetToggleInactiveCallBack(-1, Note("off"), Value(1));
  EXPECT_TRUE(ErrorContains("this index is out of range when you set toggle active call: 2---2"));
  EXPECT_TRUE(ErrorContains("this index is out of range when you set toggle positive call: -1---2"));
  for (auto& item : group->m_childsTogglesList) EXPECT_FALSE(item->ActiveMethod || item->InactiveMethod);
}

TEST_F(ToggleWidgetsTest, TabChangeRunsTheOldItemsOffStepsThenTheNewItemsOnSteps) {
  NewToggleGroup* group = Group({"A", "B"});
  // A is switched on before any handler is bound, so the notes start with the change from A to B.
  group->SetToggleIndex(0);
  // Replaces the greying step by a note. args[1] holds the transform and args[2] the flag; "-"
  // stands in when there is no transform, so a missing one shows up in the comparison instead of
  // crashing.
  hotfix::Bind("NewToggleItem.setChildGray", [this](Values args) {
    auto t = args[1].Get<engine::Transform*>();
    notes.push_back(std::string("grey:") + (t && *t ? (*t)->Object()->Name() : "-") + ":" + ToText(args[2]));
    return Value();
  });
  // The values encode side and item: 10 and 11 for switching A and B on, 20 and 21 for switching
  // them off. "on:B:11" can therefore come from just one registration.
  for (int32_t i = 0; i < 2; ++i) {
    group->SetToggleActiveCallBack(i, Note("on"), Value(10 + i));
    group->SetToggleInactiveCallBack(i, Note("off"), Value(20 + i));
  }
  group->SetToggleSelectIndex(IndexNote());
  group->m_childsTogglesList[1]->GuideActiveCallBack = BoolNote("guide");

  // The old item is greyed and its off callback runs before the new item is touched. B is then
  // ungreyed, its on callback runs, and the index and guide callbacks come last.
  group->SetToggleIndex(1);
  EXPECT_EQ(notes, Strings({"grey:A:True", "off:A:20", "grey:B:False", "on:B:11", "index:2", "guide:on"}));

  notes.clear();
  // Selecting the item that is already on is no change, so no callback runs. refreshActiveTiggle
  // is the way to repeat the active item's on callback, and it does so without greying, index or
  // guide.
  group->SetToggleIndex(1);
  EXPECT_TRUE(notes.empty());
  group->refreshActiveTiggle();
  EXPECT_EQ(notes, Strings({"on:B:11"}));

  notes.clear();
  // Despite its name, ClearAllCallBack leaves the on and off callbacks in place: the next change
  // still notes both, but no index. SetChildGray(false) is what removes the grey steps from that
  // change.
  group->ClearAllCallBack();
  group->SetChildGray(false);
  group->SetToggleIndex(0);
  EXPECT_EQ(notes, Strings({"off:B:21", "on:A:10"}));
}

TEST_F(ToggleWidgetsTest, GroupThatAllowsAllOffHasNoActiveTransform) {
  NewToggleGroup* group = Group({"A", "B"});
  group->m_toggleGroup->allowSwitchOff = true;
  // A null result is reachable here because allowSwitchOff lets the group stay with no toggle on.
  // The helper gives the same null for an object that has no group at all.
  EXPECT_EQ(group->GetActiveToggleTrans(), nullptr);
  EXPECT_EQ(UIComponents::GetActiveToggleTrans(group->GetTransform()), nullptr);
  EXPECT_EQ(UIComponents::GetActiveToggleTrans(Node("plain")), nullptr);
}

TEST_F(ToggleWidgetsTest, DisabledToggleIsNeitherSwitchedOnNorOff) {
  NewToggleGroup* group = Group({"A", "B"});
  group->m_toggleGroup->allowSwitchOff = true;
  group->m_childsTogglesList[0]->toggle->SetEnabled(false);
  group->SetToggleIndex(0);
  EXPECT_EQ(OnStates(group), Strings({"off", "off"}));
  // A click binding flips it all the same.
  group->m_childsTogglesList[0]->onClick(nullptr, Value());
  EXPECT_EQ(OnStates(group), Strings({"on", "off"}));
}

TEST_F(ToggleWidgetsTest, SelectGraphicShowsChildrenByStateAndMarks) {
  engine::Transform* obj = Node("toggle");
  engine::Transform* check = Node("check", obj);
  for (const char* name : {"c0", "c1", "c2"}) Node(name, check);
  auto* toggle = obj->Object()->AddComponent<engine::Toggle>();
  toggle->graphic = check->Object()->AddComponent<engine::Image>();
  auto* graphic = obj->Object()->AddComponent<NewToggleSelectGraphic>();
  // A child is shown when the toggle's state differs from its mark, and a child without a mark
  // counts as false. On gives c0 shown, c1 hidden, c2 shown, or "101"; off gives the reverse,
  // "010".
  graphic->mSelectState = {false, true};
  // Reads each child's own active flag in child order, so the first character belongs to c0.
  auto shown = [check] {
    std::string out;
    for (size_t i = 0; i < check->ChildCount(); ++i) out += check->Child(i)->Object()->ActiveSelf() ? '1' : '0';
    return out;
  };
  toggle->SetIsOn(true);
  EXPECT_EQ(shown(), "101");
  toggle->SetIsOn(false);
  EXPECT_EQ(shown(), "010");

  // Without a toggle, nothing happens.
  engine::Transform* bare = Node("bare");
  EXPECT_EQ(bare->Object()->AddComponent<NewToggleSelectGraphic>()->mToggle.get(), nullptr);
}

TEST_F(ToggleWidgetsTest, SelectToggleReportsOneBasedNumberOnlyWhenSwitchedOn) {
  engine::Transform* row = Node("row");
  // The toggles sit one level down, on a child of t0, t1 and t2. The reported number is the place
  // of that t-object in the row, not of the toggle under its parent.
  std::vector<engine::Toggle*> toggles;
  for (const char* name : {"t0", "t1", "t2"})
    toggles.push_back(Node("toggle", Node(name, row))->Object()->AddComponent<engine::Toggle>());
  std::vector<int32_t> got;
  UIComponents::GetSelectToggleIndex(row, engine::Delegate<int32_t>::Lambda([&](int32_t i) { got.push_back(i); }));
  UIComponents::GetSelectToggleIndex(row, {});  // keeps the callback
  // t1 reports 2 when it goes on and nothing when it goes off.
  toggles[1]->SetIsOn(true);
  toggles[1]->SetIsOn(false);
  // If this second Init added another listener, switching t2 on would report 3 twice and the
  // result would be 2, 3, 3.
  row->Object()->GetComponent<NewSelectToggle>()->Init();  // no second listener
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(got, std::vector<int32_t>({2, 3}));
}

TEST_F(ToggleWidgetsTest, SingleToggleAndNewToggleCallbacks) {
  engine::Transform* single = Node("single");
  // The bare node gets what it needs from the helper. An empty delegate removes the callback here,
  // whereas GetSelectToggleIndex keeps the old one when given an empty delegate.
  UIComponents::SetSingleToggle(single, BoolNote("single"));
  UIComponents::SetSingleToggleIsOn(single, true);
  UIComponents::SetSingleToggle(single, {});  // removes it
  UIComponents::SetSingleToggleIsOn(single, false);
  EXPECT_EQ(notes, Strings({"single:on"}));

  notes.clear();
  engine::Transform* once = Node("once");
  UIComponents::SetNewToggle(once, false, BoolNote("f"));
  // The second call changes neither state nor callback: the toggle stays off although true is
  // passed, and switching it on reports through "f", not "g".
  UIComponents::SetNewToggle(once, true, BoolNote("g"));
  auto* toggle = once->Object()->GetComponent<engine::Toggle>();
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(true);
  EXPECT_EQ(notes, Strings({"f:on"}));
}

TEST_F(ToggleWidgetsTest, ToggleListenerShowsItsNodeFromCreation) {
  engine::Transform* source = Node("source");
  engine::Transform* node = Node("node", source);
  source->Object()->AddComponent<engine::Toggle>()->SetIsOn(true);
  auto* listener = source->Object()->AddComponent<UIUtilities::ToggleListener>();
  // The reference is set after the listener was added, and the node is then hidden by hand. The
  // source therefore holds an on toggle with a hidden node, and a shown node in the copy can only
  // come from the copy's own set-up.
  listener->toggleControlActiveNode = node->Object();
  node->Object()->SetActive(false);

  // A copy sets itself up once its references point into the copy.
  engine::SceneObject* copy = E().Instantiate(*source->Object(), nullptr);
  engine::SceneObject* copiedNode = copy->GetTransform()->Child(0)->Object();
  EXPECT_EQ(copy->GetComponent<UIUtilities::ToggleListener>()->toggleControlActiveNode.get(), copiedNode);
  EXPECT_TRUE(copiedNode->ActiveSelf());
  EXPECT_FALSE(node->Object()->ActiveSelf());
  // Checks that the copied listener also follows later changes of the copied toggle, not just the
  // state at creation.
  copy->GetComponent<engine::Toggle>()->SetIsOn(false);
  EXPECT_FALSE(copiedNode->ActiveSelf());
}

TEST_F(ToggleWidgetsTest, WiringHelpersReachTheItems) {
  NewToggleGroup* group = Group({"A", "B"});
  engine::Transform* root = group->GetTransform();
  // Only B gets callbacks, with 1 for on and 2 for off, so changes of A leave no note of their
  // own.
  UIComponents::SetToggleCallBack(root, 1, Note("on"), Value(1), Note("off"), Value(2));
  UIComponents::SetToggleSelectCallBack(root, IndexNote());
  UIComponents::SetToggleIndex(root, 1);
  EXPECT_EQ(notes, Strings({"on:B:1", "index:2"}));

  notes.clear();
  // Removes the index callbacks alone. Moving to A and back to B still notes B's off and on
  // values, without an index entry.
  UIComponents::ClearAllToggleSelectCallBack(root);
  UIComponents::SetToggleIndex(root, 0);
  UIComponents::SetToggleIndex(root, 1);
  EXPECT_EQ(notes, Strings({"off:B:2", "on:B:1"}));

  // A toggle item counts as a click; a forwarded click flips it.
  engine::Transform* item = root->Child(0);
  EXPECT_TRUE(UIComponents::HasClick(item));
  EXPECT_FALSE(UIComponents::HasClick(Node("plain")));
  engine::Transform* button = Node("button");
  // The first argument is the object that is clicked, the second the one that receives the click.
  // B is on at this point, so the forwarded click turns A on and the group turns B off.
  UIComponents::CopyClickEvent(button, item);
  ClickListener::Get(button)->ForceToRespondPointerDown();
  EXPECT_EQ(OnStates(group), Strings({"on", "off"}));

  // A forwarded click on a single toggle flips its toggle.
  engine::Transform* single = Node("single");
  UIComponents::SetSingleToggle(single, BoolNote("single"));
  UIComponents::CopyClickEvent(button, single);
  notes.clear();
  ClickListener::Get(button)->ForceToRespondPointerDown();
  EXPECT_EQ(notes, Strings({"single:on"}));
}

}  // namespace
}  // namespace yarv::testing
