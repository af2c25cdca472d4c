// The collection facades: their reach (ensure, find), Init before forwarding, the null logs and
// the errors that end a call with the neutral result; the carousel view and the head drag.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/animation/CollapsingGroup.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/animation/ProgressBars.h"
#include "ui/widgets/choosers/CircleChoosing.h"
#include "ui/widgets/choosers/CircleScroll.h"
#include "ui/widgets/choosers/ScrollSelect.h"
#include "ui/widgets/controls/ClickWidgets.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/lists/EnhancelScrollView.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/lists/NewDelayWidgets.h"
#include "ui/widgets/lists/NewGridViews.h"
#include "ui/widgets/lists/NewHorizontalList.h"
#include "ui/widgets/lists/NewLightChoosingList.h"
#include "ui/widgets/lists/NewLightList.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"
#include "ui/widgets/lists/NewLoopLists.h"
#include "ui/widgets/lists/NewVerticalList.h"
#include "ui/widgets/paging/DragDropItems.h"
#include "ui/widgets/paging/HeadDrag.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv::testing {
namespace {

using namespace YarvGame::UI;
using U = UIComponents;
using Strings = std::vector<std::string>;
using T = engine::Transform*;

// Calls the UIComponents facades and checks what they do to the object they are given. Tables of
// rows cover the two kinds of reach: facades that add a missing widget, and facades that leave an
// object without one untouched. In those tests Note replaces widget methods by recorders, so
// `calls` shows which methods a facade reached and in what order. The later tests run the real
// widgets, mainly the carousel, the drags and a Lua script, and compare logs, return values and
// layout.
class UIComponentsCollectionsTest : public ClientTest {
 protected:
  // The handlers bound by Note capture `this`, so they are removed before the fixture goes away.
  void TearDown() override {
    hotfix::ClearAll();
    ClientTest::TearDown();
  }
  // Every node gets a RectTransform, because the list and carousel widgets lay out UI rects. A
  // null parent leaves the node unattached.
  T Node(const std::string& name, T parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    obj->AddComponent<engine::RectTransform>();
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // Binds the slots so that each call is noted instead of run.
  void Note(const Strings& slots) {
    // The handler takes the slot name by value, since it runs long after the loop. It returns an
    // empty Value in place of the method's result, so a facade that returns something gets nothing
    // useful while its slot is noted.
    for (const std::string& slot : slots)
      hotfix::Bind(slot, [this, slot](Values) {
        calls.push_back(slot);
        return Value();
      });
  }
  // Searches the whole log since the last ClearLog. Tests that check for a missing message clear
  // the log first.
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
  // Compared before and after a call to show that a facade added no component.
  static size_t ComponentCount(T t) { return t->Object()->Components().size(); }

  // Slot names in call order, shared by the handlers Note binds. It is cleared before each step
  // whose calls are compared.
  Strings calls;
};

// A function template, so that Has<SomeWidget> can stand in a table row as the check for that
// widget.
template <class W>
bool Has(T t) {
  return t->Object()->GetComponent<W>() != nullptr;
}

// ---- reach ----

struct EnsureRow {
  // Used in the trace message, so that a failure names its row.
  const char* facade;
  // Gets a fresh target and a fresh template; rows that need no template ignore the second one.
  std::function<void(T obj, T temp)> call;
  std::function<bool(T)> has;
  // A slot may be noted just to show that it is not used. The first SetScrollSelect row notes
  // SetIndex but expects Init to be followed directly by InitData.
  Strings noted;    // the widget's slots to note
  // Compared with the tail of the calls, not the whole list, because Init may also run earlier,
  // for example while the widget is being added.
  Strings ending;   // what the facade's call must end with
};

TEST_F(UIComponentsCollectionsTest, EnsureFacadesAddTheWidgetInitItAndForward) {
  // An empty fill callback, shared by the rows. The widget methods are replaced by recorders, so
  // it is not called.
  const U::ChildCall none;
  const U::SelectCall pick;
  // Most rows expect Init right before the forwarded call. RemoveVerticalLayoutGroupChild and
  // AddNewCircleLayoutController are checked for the last call alone, and
  // SetLoopListNormalToggleIndex notes no Init. AddChildGroupItems passes two values and still
  // expects Init directly before the last AddChildItem.
  const std::vector<EnsureRow> rows = {
      {"AddVerticalLayoutGroupChild", [&](T o, T t) { U::AddVerticalLayoutGroupChild(o, t, none, 1); },
       Has<NewVerticalList>, {"NewVerticalList.Init", "NewVerticalList.AddChild"},
       {"NewVerticalList.Init", "NewVerticalList.AddChild"}},
      {"AddVerticalListChild1", [&](T o, T t) { U::AddVerticalListChild1(o, t, none, 1); }, Has<NewVerticalList>,
       {"NewVerticalList.Init", "NewVerticalList.AddChild1"}, {"NewVerticalList.Init", "NewVerticalList.AddChild1"}},
      {"RemoveVerticalLayoutGroupChild", [&](T o, T t) { U::RemoveVerticalLayoutGroupChild(o, t); },
       Has<NewVerticalList>, {"NewVerticalList.Init", "NewVerticalList.RemoveItem"}, {"NewVerticalList.RemoveItem"}},
      {"SetVerticalListIndex", [&](T o, T) { U::SetVerticalListIndex(o, 2); }, Has<NewVerticalList>,
       {"NewVerticalList.Init", "NewVerticalList.SetIndex"}, {"NewVerticalList.Init", "NewVerticalList.SetIndex"}},
      {"AddVerticalLoopListChild", [&](T o, T t) { U::AddVerticalLoopListChild(o, t, none, 1); },
       Has<NewVertivalLoopList>, {"NewVertivalLoopList.Init", "NewVertivalLoopList.AddChild"},
       {"NewVertivalLoopList.Init", "NewVertivalLoopList.AddChild"}},
      {"AddHorizontalLayoutGroupChild", [&](T o, T t) { U::AddHorizontalLayoutGroupChild(o, t, none, 1); },
       Has<NewHorizontalList>, {"NewHorizontalList.Init", "NewHorizontalList.AddChild"},
       {"NewHorizontalList.Init", "NewHorizontalList.AddChild"}},
      {"AddHorizontalLoopListChild", [&](T o, T t) { U::AddHorizontalLoopListChild(o, t, none, 1); },
       Has<NewHorizontalLoopList>, {"NewHorizontalLoopList.Init", "NewHorizontalLoopList.AddChild"},
       {"NewHorizontalLoopList.Init", "NewHorizontalLoopList.AddChild"}},
      {"ClearHorizontalGridView", [&](T o, T) { U::ClearHorizontalGridView(o); }, Has<NewHorizontalGridView>,
       {"NewHorizontalGridView.Init", "NewHorizontalGridView.Clear"},
       {"NewHorizontalGridView.Init", "NewHorizontalGridView.Clear"}},
      {"AddHorizontalLayoutGridViewChild", [&](T o, T t) { U::AddHorizontalLayoutGridViewChild(o, t, none, 1); },
       Has<NewHorizontalGridView>, {"NewHorizontalGridView.Init", "NewHorizontalGridView.AddChild"},
       {"NewHorizontalGridView.Init", "NewHorizontalGridView.AddChild"}},
      {"ClearVerticalGridView", [&](T o, T) { U::ClearVerticalGridView(o); }, Has<NewVerticalGridView>,
       {"NewVerticalGridView.Init", "NewVerticalGridView.Clear"},
       {"NewVerticalGridView.Init", "NewVerticalGridView.Clear"}},
      {"AddVerticalLayoutGridView", [&](T o, T t) { U::AddVerticalLayoutGridView(o, t, none, 1); },
       Has<NewVerticalGridView>, {"NewVerticalGridView.Init", "NewVerticalGridView.AddChild"},
       {"NewVerticalGridView.Init", "NewVerticalGridView.AddChild"}},
      {"ClearEnhanceScrollView", [&](T o, T) { U::ClearEnhanceScrollView(o); }, Has<EnhancelScrollView>,
       {"EnhancelScrollView.Init", "EnhancelScrollView.Clear"},
       {"EnhancelScrollView.Init", "EnhancelScrollView.Clear"}},
      {"AddEnhanceScrollViewChild", [&](T o, T t) { U::AddEnhanceScrollViewChild(o, t, none, 1); },
       Has<EnhancelScrollView>, {"EnhancelScrollView.Init", "EnhancelScrollView.AddChild"},
       {"EnhancelScrollView.Init", "EnhancelScrollView.AddChild"}},
      {"AddDropDownItem", [&](T o, T t) { U::AddDropDownItem(o, t, none, 1, none, 2); }, Has<NewDropDown>,
       {"NewDropDown.Init", "NewDropDown.AddDropItem"}, {"NewDropDown.Init", "NewDropDown.AddDropItem"}},
      {"SetDropDownText", [&](T o, T) { U::SetDropDownText(o, "x"); }, Has<NewDropDown>,
       {"NewDropDown.Init", "NewDropDown.SetText"}, {"NewDropDown.Init", "NewDropDown.SetText"}},
      {"AddCircleChoosingChild", [&](T o, T t) { U::AddCircleChoosingChild(o, t, none, 1, none, none); },
       Has<CircleChoosing>, {"CircleChoosing.Init", "CircleChoosing.PushChild"},
       {"CircleChoosing.Init", "CircleChoosing.PushChild"}},
      {"AddCircleChoosingVerticalChild",
       [&](T o, T t) { U::AddCircleChoosingVerticalChild(o, t, none, 1, none, none); }, Has<CircleChoosingVertical>,
       {"CircleChoosingVertical.Init", "CircleChoosingVertical.PushChild"},
       {"CircleChoosingVertical.Init", "CircleChoosingVertical.PushChild"}},
      {"AddLightListChild", [&](T o, T t) { U::AddLightListChild(o, t, none, 1, none); }, Has<NewLightList>,
       {"NewLightList.Init", "NewLightList.AddChild"}, {"NewLightList.Init", "NewLightList.AddChild"}},
      {"AddLightChoosingChild", [&](T o, T t) { U::AddLightChoosingChild(o, t, none, 1, none, none); },
       Has<NewLightChoosingList>, {"NewLightChoosingList.Init", "NewLightChoosingList.AddChild"},
       {"NewLightChoosingList.Init", "NewLightChoosingList.AddChild"}},
      {"ClearCircleScrollChilds", [&](T o, T) { U::ClearCircleScrollChilds(o); }, Has<NewCircleScroll>,
       {"NewCircleScroll.Init", "NewCircleScroll.ClearChilds"}, {"NewCircleScroll.Init", "NewCircleScroll.ClearChilds"}},
      {"AddCircleScrollChild", [&](T o, T t) { U::AddCircleScrollChild(o, t, none, 1, none); }, Has<NewCircleScroll>,
       {"NewCircleScroll.Init", "NewCircleScroll.AddChild"}, {"NewCircleScroll.Init", "NewCircleScroll.AddChild"}},
      {"StartCurveGroupEffect", [&](T o, T) { U::StartCurveGroupEffect(o); }, Has<NewCurveGroup>,
       {"NewCurveGroup.Init", "NewCurveGroup.StartEffect"}, {"NewCurveGroup.Init", "NewCurveGroup.StartEffect"}},
      {"AddChildGroupItem", [&](T o, T t) { U::AddChildGroupItem(o, t, none, 1); }, Has<NewChildsGroup>,
       {"NewChildsGroup.Init", "NewChildsGroup.AddChildItem"}, {"NewChildsGroup.Init", "NewChildsGroup.AddChildItem"}},
      {"AddChildGroupItems", [&](T o, T t) { U::AddChildGroupItems(o, t, none, {Value(1), Value(2)}); },
       Has<NewChildsGroup>, {"NewChildsGroup.Init", "NewChildsGroup.AddChildItem"},
       {"NewChildsGroup.Init", "NewChildsGroup.AddChildItem"}},
      {"SetScrollSelect", [&](T o, T t) { U::SetScrollSelect(o, t, nullptr, nullptr, 3, 1, 10, pick, pick); },
       Has<NewScrollSelect>, {"NewScrollSelect.Init", "NewScrollSelect.SetIndex", "NewScrollSelect.InitData"},
       {"NewScrollSelect.Init", "NewScrollSelect.InitData"}},
      {"SetScrollSelect with a start index",
       [&](T o, T t) { U::SetScrollSelect(o, t, nullptr, nullptr, 2, 3, 1, 10, pick, pick); }, Has<NewScrollSelect>,
       {"NewScrollSelect.Init", "NewScrollSelect.SetIndex", "NewScrollSelect.InitData"},
       {"NewScrollSelect.Init", "NewScrollSelect.SetIndex", "NewScrollSelect.InitData"}},
      {"AddNewCircleLayoutController", [&](T o, T t) { U::AddNewCircleLayoutController(o, t, 5, 4); },
       Has<NewCircleLayoutController>, {"NewCircleLayoutController.Init", "NewCircleLayoutController.InitLayout"},
       {"NewCircleLayoutController.InitLayout"}},
      {"SetLoopListNormalToggleIndex", [&](T o, T) { U::SetLoopListNormalToggleIndex(o, 3); },
       Has<NewNeedNormalSelectItem>, {"NewNeedNormalSelectItem.SetNormalToggleIndex"},
       {"NewNeedNormalSelectItem.SetNormalToggleIndex"}},
      {"SetAutoHideOrSHowItem", [&](T o, T) { U::SetAutoHideOrSHowItem(o, true); }, Has<NewAutoHideOrSHowItem>,
       {"NewAutoHideOrSHowItem.Init", "NewAutoHideOrSHowItem.SetTweenPlay"},
       {"NewAutoHideOrSHowItem.Init", "NewAutoHideOrSHowItem.SetTweenPlay"}},
      {"SetLoopItemShowOrHide", [&](T o, T) { U::SetLoopItemShowOrHide(o, false); }, Has<NewLoopItemShowOrHide>,
       {"NewLoopItemShowOrHide.Init", "NewLoopItemShowOrHide.SetItemShowOrHide"},
       {"NewLoopItemShowOrHide.Init", "NewLoopItemShowOrHide.SetItemShowOrHide"}},
      {"ActiveRawImage", [&](T o, T) { U::ActiveRawImage(o, true); }, Has<NewRawImage>, {"NewRawImage.Init"},
       {"NewRawImage.Init"}},
      {"CopyRawImage", [&](T o, T) { (void)U::CopyRawImage(o); }, Has<NewRawImage>,
       {"NewRawImage.Init", "NewRawImage.CopyAnotherOne"}, {"NewRawImage.Init", "NewRawImage.CopyAnotherOne"}},
      {"InitCircleChoosing", [&](T o, T) { U::InitCircleChoosing(o); }, Has<CircleChoosing>, {"CircleChoosing.Init"},
       {"CircleChoosing.Init"}},
      {"InitDropDown", [&](T o, T) { U::InitDropDown(o); }, Has<NewDropDown>, {"NewDropDown.Init"},
       {"NewDropDown.Init"}},
      {"InitHorizontalGridView", [&](T o, T) { U::InitHorizontalGridView(o); }, Has<NewHorizontalGridView>,
       {"NewHorizontalGridView.Init"}, {"NewHorizontalGridView.Init"}},
      {"InitHorizontalList", [&](T o, T) { U::InitHorizontalList(o); }, Has<NewHorizontalList>,
       {"NewHorizontalList.Init"}, {"NewHorizontalList.Init"}},
      {"InitHorizontalLoopList", [&](T o, T) { U::InitHorizontalLoopList(o); }, Has<NewHorizontalLoopList>,
       {"NewHorizontalLoopList.Init"}, {"NewHorizontalLoopList.Init"}},
      {"InitProccesBar", [&](T o, T) { U::InitProccesBar(o); }, Has<NewProccesBar>, {"NewProccesBar.Init"},
       {"NewProccesBar.Init"}},
      {"InitRawImage", [&](T o, T) { U::InitRawImage(o); }, Has<NewRawImage>, {"NewRawImage.Init"},
       {"NewRawImage.Init"}},
      {"InitSlider", [&](T o, T) { U::InitSlider(o); }, Has<NewSlider>, {"NewSlider.Init"}, {"NewSlider.Init"}},
      {"InitToggleGroup", [&](T o, T) { U::InitToggleGroup(o); }, Has<NewToggleGroup>, {"NewToggleGroup.Init"},
       {"NewToggleGroup.Init"}},
      {"InitVerticalGridView", [&](T o, T) { U::InitVerticalGridView(o); }, Has<NewVerticalGridView>,
       {"NewVerticalGridView.Init"}, {"NewVerticalGridView.Init"}},
      {"InitVerticalList", [&](T o, T) { U::InitVerticalList(o); }, Has<NewVerticalList>, {"NewVerticalList.Init"},
       {"NewVerticalList.Init"}},
      {"InitVerticalLoopList", [&](T o, T) { U::InitVerticalLoopList(o); }, Has<NewVertivalLoopList>,
       {"NewVertivalLoopList.Init"}, {"NewVertivalLoopList.Init"}},
      {"InitStars", [&](T o, T) { U::InitStars(o); }, Has<NewStars>, {"NewStars.Init"}, {"NewStars.Init"}},
      {"InitButtonScale", [&](T o, T) { U::InitButtonScale(o); }, Has<NewButtonScale>, {"NewButtonScale.Init"},
       {"NewButtonScale.Init"}},
  };
  for (const EnsureRow& row : rows) {
    SCOPED_TRACE(row.facade);
    // Drops the previous row's handlers, so that a row notes just its own slots and other methods
    // run for real.
    hotfix::ClearAll();
    calls.clear();
    // A new object for each row, so the widget found afterwards was added by this facade and not
    // by an earlier row.
    T obj = Node("Widget");
    T temp = Node("Template");
    Note(row.noted);
    row.call(obj, temp);
    EXPECT_TRUE(row.has(obj));
    // Guards the iterator arithmetic below: with fewer calls than expected, end() minus the size
    // would point before the beginning.
    ASSERT_GE(calls.size(), row.ending.size());
    // With three calls Init, Init, AddChild and an ending of two, the comparison takes Init,
    // AddChild and passes.
    EXPECT_EQ(Strings(calls.end() - static_cast<std::ptrdiff_t>(row.ending.size()), calls.end()), row.ending);
  }
}

// Describes a facade that looks for a widget but does not add one. It is called twice: on an
// object without the widget and on one that `add` has prepared.
struct FindRow {
  const char* facade;
  std::function<void(T obj)> call;
  std::function<void(T obj)> add;
  Strings noted;  // also what the call makes of a widget that is there
};

TEST_F(UIComponentsCollectionsTest, FindFacadesLeaveAnObjectWithoutTheWidgetAloneAndForwardToOneThatIsThere) {
  // Turns a type into a function that adds that component. The std::type_identity argument carries
  // the type without needing an instance of the widget.
  auto add = [](auto tag) {
    return [](T o) { o->Object()->AddComponent<typename decltype(tag)::type>(); };
  };
  // Facades that fit the signature are listed by name, the others are wrapped to supply their
  // extra arguments. Some rows expect Init before the forwarded call and some do not.
  // ClearLightChoosingChild is noted under NewVerticalList.Clear, because the light choosing list
  // is cleared through that slot.
  const std::vector<FindRow> rows = {
      {"ImpactVerticalList", U::ImpactVerticalList, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.impactList"}},
      {"RemoveVerticalListFirstChildWhenOverMax", [](T o) { U::RemoveVerticalListFirstChildWhenOverMax(o, 3); },
       add(std::type_identity<NewVerticalList>{}), {"NewVerticalList.RemoveFirstWhenOverMax"}},
      {"ClearVerticalList", U::ClearVerticalList, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.Clear"}},
      {"DoVerticalListEffect", U::DoVerticalListEffect, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.DoEffect"}},
      {"DoVerticalListEffect1", U::DoVerticalListEffect1, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.DoEffect1"}},
      {"DoVerticalListEffect2", U::DoVerticalListEffect2, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.DoEffect2"}},
      {"SetVerticalAsLast", U::SetVerticalAsLast, add(std::type_identity<NewVerticalList>{}),
       {"NewVerticalList.setAsLast"}},
      {"DoHorizontalListEffect", U::DoHorizontalListEffect, add(std::type_identity<NewHorizontalList>{}),
       {"NewHorizontalList.DoEffect"}},
      {"StartHorizontalGridLayoutViewEffect", U::StartHorizontalGridLayoutViewEffect,
       add(std::type_identity<NewHorizontalGridView>{}),
       {"NewHorizontalGridView.Init", "NewHorizontalGridView.StartEffect"}},
      {"GetVerticalGridViewHight", [](T o) { (void)U::GetVerticalGridViewHight(o); },
       add(std::type_identity<NewVerticalGridView>{}), {"NewVerticalGridView.getHight"}},
      {"StartEnhanceScrollviewViewEffect", U::StartEnhanceScrollviewViewEffect,
       add(std::type_identity<EnhancelScrollView>{}), {"EnhancelScrollView.Init", "EnhancelScrollView.StartEffect"}},
      {"ClearCircleChoosingChild", U::ClearCircleChoosingChild, add(std::type_identity<CircleChoosing>{}),
       {"CircleChoosing.ClearChild"}},
      {"StarCircleChoosingEffect", U::StarCircleChoosingEffect, add(std::type_identity<CircleChoosing>{}),
       {"CircleChoosing.StarEffect"}},
      {"DoCircleChoosingSelf", U::DoCircleChoosingSelf, add(std::type_identity<CircleChoosing>{}),
       {"CircleChoosing.DoSelf"}},
      {"ClearCircleChoosingVerticalChild", U::ClearCircleChoosingVerticalChild,
       add(std::type_identity<CircleChoosingVertical>{}), {"CircleChoosingVertical.ClearChild"}},
      {"StarCircleChoosingVerticalEffect", U::StarCircleChoosingVerticalEffect,
       add(std::type_identity<CircleChoosingVertical>{}), {"CircleChoosingVertical.StarEffect"}},
      {"ClearLightChoosingChild", U::ClearLightChoosingChild, add(std::type_identity<NewLightChoosingList>{}),
       {"NewVerticalList.Clear"}},
      {"StartCircleScrollEffect", U::StartCircleScrollEffect, add(std::type_identity<NewCircleScroll>{}),
       {"NewCircleScroll.Init", "NewCircleScroll.PresetChilds"}},
      {"SetCircleScrollIndex", [](T o) { U::SetCircleScrollIndex(o, 1); }, add(std::type_identity<NewCircleScroll>{}),
       {"NewCircleScroll.Init", "NewCircleScroll.SetIndex"}},
      {"ClearChildGroupItems", U::ClearChildGroupItems, add(std::type_identity<NewChildsGroup>{}),
       {"NewChildsGroup.ClearChilds"}},
      {"ResetGroupY", U::ResetGroupY, add(std::type_identity<NewChildsGroup>{}), {"NewChildsGroup.resetRectY"}},
      {"UpdateCircleLayout", U::UpdateCircleLayout, add(std::type_identity<NewCircleLayoutController>{}),
       {"NewCircleLayoutController.UpdateCircleLayout"}},
  };
  for (const FindRow& row : rows) {
    SCOPED_TRACE(row.facade);
    hotfix::ClearAll();
    T bare = Node("Bare");
    // Taken after Node has added its RectTransform, so any difference afterwards is the facade's
    // doing.
    const size_t before = ComponentCount(bare);
    calls.clear();
    // Bound before the call on the bare object, so that the empty list below means the facade
    // reached none of these slots.
    Note(row.noted);
    row.call(bare);
    EXPECT_EQ(ComponentCount(bare), before);
    EXPECT_TRUE(calls.empty());
    T carrier = Node("Carrier");
    row.add(carrier);
    // Adding the widget may itself run a noted slot such as Init. Those calls are dropped, so that
    // the rest comes from the facade.
    calls.clear();
    row.call(carrier);
    // The whole list must match here, not just its end: a facade that ran an extra Init would fail
    // its row.
    EXPECT_EQ(calls, row.noted);
  }
}

// ---- logs and errors to the caller ----

TEST_F(UIComponentsCollectionsTest, AddChildFacadesLogAMissingTargetOrTemplateAndBuildNothing) {
  const U::ChildCall none;
  using Add = std::function<void(T, T)>;
  // Both arguments are left open, so the loop can pass null for either. The first row also checks
  // that the facade returns null in both cases.
  const std::vector<std::pair<const char*, Add>> adds = {
      {"AddVerticalLayoutGroupChild", [&](T o, T t) { EXPECT_EQ(U::AddVerticalLayoutGroupChild(o, t, none, 1), nullptr); }},
      {"AddVerticalListChild1", [&](T o, T t) { U::AddVerticalListChild1(o, t, none, 1); }},
      {"AddVerticalLoopListChild", [&](T o, T t) { U::AddVerticalLoopListChild(o, t, none, 1); }},
      {"AddHorizontalLayoutGroupChild", [&](T o, T t) { U::AddHorizontalLayoutGroupChild(o, t, none, 1); }},
      {"AddHorizontalLoopListChild", [&](T o, T t) { U::AddHorizontalLoopListChild(o, t, none, 1); }},
  };
  for (const auto& [facade, call] : adds) {
    SCOPED_TRACE(facade);
    ClearLog();
    // A null target is reported by itself, without the message about the child, although a
    // template is given.
    call(nullptr, Node("Template"));
    EXPECT_TRUE(ErrorContains("the father is not exist, how can he get a child"));
    EXPECT_FALSE(ErrorContains("the child is null"));
    ClearLog();
    T obj = Node("List");
    const size_t before = ComponentCount(obj);
    // The target is valid this time, but the null template is noticed before the list widget is
    // added, so the component count stays the same.
    call(obj, nullptr);
    EXPECT_TRUE(ErrorContains("the child is null"));
    EXPECT_FALSE(ErrorContains("the father is not exist"));
    EXPECT_EQ(ComponentCount(obj), before) << "nothing built";
  }
  ClearLog();
  U::RemoveVerticalLayoutGroupChild(nullptr, Node("Item"));
  EXPECT_TRUE(ErrorContains("the father is not exist, how can he get a child"));
  // The log need not be cleared first: removing has its own wording, "the child item is null",
  // which the call before it does not produce.
  U::RemoveVerticalLayoutGroupChild(Node("List"), nullptr);
  EXPECT_TRUE(ErrorContains("the child item is null"));
  ClearLog();
  U::AddCircleChoosingChild(nullptr, Node("Template"), none, 1, none, none);
  EXPECT_TRUE(ErrorContains("the father is not exist, how can he get a child"));
}

TEST_F(UIComponentsCollectionsTest, CircleLayoutLogsItsFailures) {
  U::AddNewCircleLayoutController(nullptr, Node("Target"), 5, 4);
  EXPECT_TRUE(ErrorContains("Add component fail!"));
  ClearLog();
  // A null object and an object without the controller share the start of the message. The longer
  // text must be absent here and appear in the next call, which tells the two cases apart.
  U::UpdateCircleLayout(nullptr);
  EXPECT_TRUE(ErrorContains("The option is failure!"));
  EXPECT_FALSE(ErrorContains("don't find the taget component"));
  U::UpdateCircleLayout(Node("Bare"));
  EXPECT_TRUE(ErrorContains("The option is failure! don't find the taget component!"));
}

TEST_F(UIComponentsCollectionsTest, SetWrapContentScrollBarCases) {
  struct Case {
    int32_t count, curIndex, showNum;
    float expected;
  };
  // The values fit (curIndex - showNum + 1) / (count - showNum), held between 0 and 0.9999. For
  // 20, 12, 5 that is 8 / 15. Index 4 gives 0, index 19 would give 15 / 15 and is capped, and 5,
  // 5, 5 has a divisor of 0 and gives the cap as well.
  for (const Case& c : {Case{20, 4, 5, 0}, Case{20, 5, 5, 1.0f / 15}, Case{20, 12, 5, 8.0f / 15},
                        Case{20, 19, 5, 0.9999f}, Case{20, 30, 5, 0.9999f}, Case{5, 5, 5, 0.9999f}}) {
    SCOPED_TRACE(std::to_string(c.count) + "," + std::to_string(c.curIndex) + "," + std::to_string(c.showNum));
    EXPECT_FLOAT_EQ(U::SetWrapContentScrollBar(c.count, c.curIndex, c.showNum), c.expected);
  }
}

TEST_F(UIComponentsCollectionsTest, ScriptLoopListNeedsItsObjectsAndAKindName) {
  T view = Node("View");
  T content = Node("Content", view);
  T item = Node("Item");
  // The missing content is logged and ends the call before the list component is added to the
  // view.
  U::SetVerticalOrHorizontalLoopList(view, nullptr, item, 5, "GuildRanking");
  EXPECT_TRUE(ErrorContains("uicomponents SetVerticalOrHorizontalLoopList null"));
  EXPECT_FALSE(Has<LoopListInit>(view));
  ClearLog();
  // The kind is looked up by its text. A name that matches none is logged with that name and also
  // leaves the view without the component.
  U::SetVerticalOrHorizontalLoopList(view, content, item, 5, "NoSuchRanking");
  EXPECT_TRUE(ErrorContains("NoSuchRanking"));
  EXPECT_FALSE(Has<LoopListInit>(view));

  std::vector<Value> built;
  // Stands in for the five-argument Init and copies the arguments out, so that they can be
  // examined after the call has ended.
  hotfix::Bind("LoopListInit.Init_5", [&](Values a) {
    built.assign(a.begin(), a.end());
    return Value();
  });
  U::SetVerticalOrHorizontalLoopList(view, content, item, 5, "GuildRanking");
  ASSERT_TRUE(Has<LoopListInit>(view));
  // Six values for a five-argument method, so the arguments proper begin at index 1. The count is
  // then at 4 and the kind, turned from text into its enum value, at 5. The assertion also
  // protects the two index accesses.
  ASSERT_EQ(built.size(), 6u);
  EXPECT_EQ(built[4], Value(5));
  EXPECT_EQ(built[5], Value(EnumCenter::LoopListType::GuildRanking));
}

TEST_F(UIComponentsCollectionsTest, SetDelayListEnablesOneOfTwoAndLogsWithoutThem) {
  T obj = Node("Result");
  auto* first = obj->Object()->AddComponent<NewDelayActiveList>();
  // One list is not enough to choose between winning and losing, so the call logs and leaves the
  // list as it is.
  U::SetDelayList(obj, true);
  EXPECT_TRUE(ErrorContains("SetDelayList"));
  EXPECT_TRUE(first->Enabled()) << "unchanged with one list";
  auto* second = obj->Object()->AddComponent<NewDelayActiveList>();
  // The order in which the components were added decides their role: the first is enabled for
  // true, the second for false. Running both values shows that the other list is switched off
  // again.
  for (const bool win : {true, false}) {
    U::SetDelayList(obj, win);
    EXPECT_EQ(first->Enabled(), win);
    EXPECT_EQ(second->Enabled(), !win);
  }
}

// ---- drags ----

TEST_F(UIComponentsCollectionsTest, AddNewDragItemPicksTheActionByEventName) {
  // Names the slot that must receive the target; the checks below also require the other two not
  // to hold it.
  struct Case {
    const char* eventName;
    int slot;  // 0 in, 1 move, 2 done
  };
  // Only the exact names SetInAction and SetMoveAction choose their own slot. Other text falls
  // through to the done slot, including the empty name and "setmoveaction", which differs from the
  // move name just in case.
  for (const Case& c : {Case{"SetInAction", 0}, Case{"SetMoveAction", 1}, Case{"", 2}, Case{"SetDoneAction", 2},
                        Case{"setmoveaction", 2}}) {
    SCOPED_TRACE(c.eventName);
    // A new item for each case, so a target stored by the previous case cannot satisfy the checks.
    T item = Node("Item", Node("Home"));
    T target = Node("Target");
    U::AddNewDragItem(nullptr, item, c.eventName, target, {}, Value(1));
    auto* drag = item->Object()->GetComponent<NewDragItem>();
    ASSERT_NE(drag, nullptr);
    // Comparing two booleans checks both directions at once: the chosen slot must hold the target,
    // and an unchosen one must not.
    EXPECT_EQ(drag->CornerInTarget.get() == target, c.slot == 0);
    EXPECT_EQ(drag->CornerMoveTarget.get() == target, c.slot == 1);
    EXPECT_EQ(drag->CornerDoneTarget.get() == target, c.slot == 2);
  }
  U::AddNewDragItem(nullptr, nullptr, "SetInAction", nullptr, {}, Value());  // nothing for no object
}

TEST_F(UIComponentsCollectionsTest, RemoveHeadDragLeavesNoHandlerWhetherThereWasOneOrNot) {
  T with = Node("With");
  // The arguments go straight into the component's fields: 3 becomes pos, 7 becomes index and true
  // becomes isGoRun.
  U::SetHeadDrag(with, 3, 7, true);
  auto* head = with->Object()->GetComponent<HeadDrag>();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->pos, 3);
  EXPECT_EQ(head->index, 7);
  EXPECT_TRUE(head->isGoRun);
  T without = Node("Without");
  U::RemoveHeadDrag(with);
  U::RemoveHeadDrag(without);
  U::RemoveHeadDrag(nullptr);
  // The check waits one frame, which allows for a removal that takes effect at the end of the
  // frame. Calls for an object without a handler and for null must also leave nothing behind.
  E().StepFrames(1, 0.02f);
  EXPECT_FALSE(Has<HeadDrag>(with));
  EXPECT_FALSE(Has<HeadDrag>(without));
}

// The drag itself, through the event system: tests/ui/HeadDragTest.cpp.

// ---- widgets through the facades ----

TEST_F(UIComponentsCollectionsTest, ClearLightListChangesNothing) {
  T list = Node("Light");
  T temp = Node("Cell");
  // Two cells are added, so that there is something a clearing call could remove or hide.
  U::AddLightListChild(list, temp, {}, 1, {});
  U::AddLightListChild(list, temp, {}, 2, {});
  auto* light = list->Object()->GetComponent<NewLightList>();
  ASSERT_NE(light, nullptr);
  // Counted after the cells were added; the call below must leave children, components and active
  // flags as they are.
  const size_t children = list->ChildCount();
  const size_t components = ComponentCount(list);
  U::ClearLightList(list);
  EXPECT_EQ(list->ChildCount(), children);
  EXPECT_EQ(ComponentCount(list), components);
  for (size_t i = 0; i < list->ChildCount(); ++i) EXPECT_TRUE(list->Child(i)->Object()->ActiveSelf());
}

TEST_F(UIComponentsCollectionsTest, CarouselNamesChildrenByPlaceAndReusesClearedOnes) {
  T view = Node("Carousel");
  T content = Node("Content", view);
  T temp = Node("Cell");
  Strings filled;
  // Records the child's name and the value, which shows that the child already has its name when
  // the fill callback runs.
  const auto fill = U::ChildCall::Lambda([&](T child, Value v) { filled.push_back(child->Object()->Name() + ":" + ToText(v)); });
  // Cells are named by their one-based place, so the values 10 and 11 arrive as "1:10" and "2:11".
  // They are placed under Content, not directly under the view.
  T a = U::AddEnhanceScrollViewChild(view, temp, fill, 10);
  T b = U::AddEnhanceScrollViewChild(view, temp, fill, 11);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Parent(), content);
  EXPECT_EQ(filled, (Strings{"1:10", "2:11"}));
  U::StartEnhanceScrollviewViewEffect(view);
  auto* carousel = view->Object()->GetComponent<EnhancelScrollView>();
  EXPECT_TRUE(carousel->isStart);
  EXPECT_EQ(carousel->childsList.size(), 2u);
  // Clearing stops the carousel and hides the cells but does not destroy them, so the pointers a
  // and b stay valid and the cells can be used again.
  U::ClearEnhanceScrollView(view);
  EXPECT_FALSE(carousel->isStart);
  EXPECT_FALSE(a->Object()->ActiveSelf());
  // Reuse goes in child order: a comes back first and is shown again, which leaves b for the next
  // call.
  EXPECT_EQ(U::AddEnhanceScrollViewChild(view, temp, fill, 12), a) << "the first cleared child comes back";
  EXPECT_TRUE(a->Object()->ActiveSelf());
  ClearLog();
  // The missing template is logged even though the call succeeds with the cleared cell b. In the
  // next call no cleared cell is left, so there is nothing to return but null.
  EXPECT_EQ(U::AddEnhanceScrollViewChild(view, nullptr, fill, 13), b) << "a cleared child needs no template";
  EXPECT_TRUE(ErrorContains("this transform you want to append is null"));
  EXPECT_EQ(U::AddEnhanceScrollViewChild(view, nullptr, fill, 14), nullptr);
}

TEST_F(UIComponentsCollectionsTest, CarouselCellsTakeTheCurvesAtTheirDistanceFromTheCentre) {
  // A view of 1000 with cells of 200: five per view, the centre cell's x is 500.
  T view = Node("Carousel");
  // The width matters for the numbers below: 1000 divided by cells of 200 gives five cells, and
  // half of 1000 is the centre at 500.
  engine::RectTransform::Of(view->Object())->SetSizeDelta({1000, 100});
  T content = Node("Content", Node("Viewport", view));
  // The view and its content anchored at the top left, so that the view's scrolling keeps the
  // content where it is; one row of cells, as the carousel's template sets its grid.
  for (T t : {view, content->Parent(), content}) {
    auto* rect = engine::RectTransform::Of(t->Object());
    rect->anchorMin = {0, 1};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->SetSizeDelta({1000, 100});
  }
  // The grid must be in place before cells are added, because it sets the cell size and the
  // positions the carousel records for them.
  auto* grid = content->Object()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  T temp = Node("Cell");
  auto* carousel = view->Object()->AddComponent<EnhancelScrollView>();
  // Before any key is added, an empty scale curve counts as 1 and the empty offset curves as 0, so
  // cells keep their size and place.
  EXPECT_FLOAT_EQ(carousel->CalculateScaleValue(0, 0), 1) << "no keys: scale 1";
  EXPECT_FLOAT_EQ(carousel->CalculateOffsetXValue(0, 0), 0);
  EXPECT_FLOAT_EQ(carousel->CalculateOffsetYValue(0, 0), 0);
  // The curve is read by the distance from the centre in cells: full size at 0, and 0.6 one cell
  // to either side.
  carousel->scaleCurve.AddKey(-1, 0.6f);
  carousel->scaleCurve.AddKey(0, 1);
  carousel->scaleCurve.AddKey(1, 0.6f);
  // A single key makes the curve constant, so it gives 15 at any distance. The two equal keys of
  // the y curve do the same with 30 between -10 and 10.
  carousel->PosXCurve.AddKey(1, 15);
  carousel->PosYCurve.AddKey(-10, 30);
  carousel->PosYCurve.AddKey(10, 30);
  T a = U::AddEnhanceScrollViewChild(view, temp, {}, 1);
  T b = U::AddEnhanceScrollViewChild(view, temp, {}, 2);
  ASSERT_TRUE(a && b);
  // The second cell covers x from 200 to 400 and y from 0 to -100, so its centre is at 300, -50.
  EXPECT_EQ(b->Object()->GetComponent<EnhanceItem>()->m_OrgPos, (engine::Vec3{300, -50, 0})) << "the second cell's centre";
  // The cell size and the centre offset checked below are read after this start.
  U::StartEnhanceScrollviewViewEffect(view);
  EXPECT_FLOAT_EQ(carousel->itemSize, 200);
  EXPECT_FLOAT_EQ(carousel->centerOfsset, 500);
  EXPECT_FLOAT_EQ(carousel->CalculateScaleValue(0, 500), 1) << "at the centre";
  // (0 + 300 - 500) / 200 = -1, and the key at -1 holds 0.6. Below, moving the content by -200
  // takes the centre cell to the same distance.
  EXPECT_FLOAT_EQ(carousel->CalculateScaleValue(0, 300), 0.6f) << "one cell left of the centre";
  EXPECT_FLOAT_EQ(carousel->CalculateScaleValue(-200, 500), 0.6f) << "the content moved one cell left";
  EXPECT_FLOAT_EQ(carousel->CalculateOffsetXValue(0, 300), 15);

  // Every frame the cells glide by frame time x 8: 0.4 of the way at 0.05 s, all of it at 0.2 s.
  carousel->scaleCurve = {};
  // Both keys hold 0.5, so the target scale no longer depends on where a cell is, and the glide
  // can be checked by itself.
  carousel->scaleCurve.AddKey(-10, 0.5f);
  carousel->scaleCurve.AddKey(10, 0.5f);
  // 0.05 x 8 = 0.4 of the way from 1 to 0.5 gives 1 - 0.4 x 0.5 = 0.8. The z scale is not part of
  // the glide and stays at 1.
  E().StepFrames(1, 0.05f);
  EXPECT_NEAR(a->LocalScale().x, 0.8f, 1e-4);
  EXPECT_NEAR(a->LocalScale().y, 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(a->LocalScale().z, 1);
  // The frames right after the content's resize are the grid's: it lays the row out again.
  E().StepFrames(2, 0.2f);
  EXPECT_NEAR(b->LocalScale().x, 0.5f, 1e-4);
  // The y curve's 30 is added to the cell's recorded y of -50, which gives -20.
  EXPECT_NEAR(engine::RectTransform::Of(b->Object())->AnchoredPosition().y, -50 + 30, 1e-3);
  U::ClearEnhanceScrollView(view);
  // Clearing hid the cell. It is shown again so that an unchanged scale is due to the stopped
  // carousel and not to the cell being inactive.
  b->Object()->SetActive(true);
  // An empty curve means scale 1, so a carousel that was still running would bring the cell from
  // 0.5 to 1 within these frames.
  carousel->scaleCurve = {};
  E().StepFrames(2, 0.2f);
  EXPECT_NEAR(b->LocalScale().x, 0.5f, 1e-4) << "a stopped carousel leaves its cells";
}

TEST_F(UIComponentsCollectionsTest, AScriptDrivesAListAndAChooser) {
  T list = Node("List");
  // The list gets its Viewport and Content children in advance, so the script's cells have a known
  // place to be counted in afterwards.
  T viewport = Node("Viewport", list);
  T content = Node("Content", viewport);
  T chooser = Node("Chooser");
  T cell = Node("Cell");
  // Local to the test, so the Lua state and the script functions it holds are gone before TearDown
  // runs.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("list"), list);
  env.Global().Set(std::string("chooser"), chooser);
  env.Global().Set(std::string("cell"), cell);
  // The fill function keeps only the value, so `filled` shows the order in which the cells were
  // filled across both widgets. The script returns its results as six separate values. The nil
  // arguments stand for the chooser's two unused callbacks.
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      filled = {}
      local function fill(child, value) filled[#filled + 1] = value end
      local first = U.AddVerticalLayoutGroupChild(list, cell, fill, "a")
      U.AddVerticalLayoutGroupChild(list, cell, fill, "b")
      U.AddCircleChoosingChild(chooser, cell, fill, "c", nil, nil)
      U.StarCircleChoosingEffect(chooser)
      return #filled, filled[1], filled[2], filled[3], first ~= nil, U.SetWrapContentScrollBar(20, 5, 5)
  )", "collections");
  // Asserted before the indexing below, because a shorter result would make those accesses
  // invalid.
  ASSERT_EQ(got.size(), 6u);
  // Numbers are read with a fallback of -1, so a result of another type fails the comparison
  // instead of passing as 0.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 3);
  EXPECT_EQ(got[1].Get<std::string>(), "a");
  EXPECT_EQ(got[2].Get<std::string>(), "b");
  EXPECT_EQ(got[3].Get<std::string>(), "c");
  EXPECT_EQ(got[4].Get<bool>(), true);
  // (5 - 5 + 1) / (20 - 5) = 1 / 15. The facade returns a float that the script passes on as a
  // number, hence the tolerance.
  EXPECT_NEAR(got[5].AsNumber().value_or(-1), 1.0 / 15, 1e-6);
  // Just the two list cells are counted: the template stays outside Content, and the chooser's
  // cell belongs to the other object.
  EXPECT_EQ(content->ChildCount(), 2u);
  EXPECT_NE(chooser->Object()->GetComponent<CircleChoosing>(), nullptr);
}

}  // namespace
}  // namespace yarv::testing
