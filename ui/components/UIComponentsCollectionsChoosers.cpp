// Collection facades of UIComponents: the drop-down, choosers, light lists, the drum scroll,
// groups, the scroll select, the circle layout, head drags and the show, delay and raw-image rows.
#include <cstddef>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/components/UIComponentsFacades.h"
#include "ui/widgets/animation/CollapsingGroup.h"
#include "ui/widgets/animation/CurvePlayers.h"
#include "ui/widgets/choosers/CircleChoosing.h"
#include "ui/widgets/choosers/CircleScroll.h"
#include "ui/widgets/choosers/ScrollSelect.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/lists/NewDelayWidgets.h"
#include "ui/widgets/lists/NewLightChoosingList.h"
#include "ui/widgets/lists/NewLightList.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"
#include "ui/widgets/paging/HeadDrag.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"

namespace yarv {

using facades::Ensure;
using facades::EnsureInit;
using facades::Find;
using namespace YarvGame::UI;

namespace {

// Forwards static calls to chooser, light list, drum, group and layout widgets found on the given
// object. Adders fetch their widget with EnsureInit, so the first add also prepares it, while most
// clears and effects use Find and pass over an object without the widget. The facades hold no
// state of their own: callbacks, parameters and indexes go straight to the widget. Head drags and
// delay lists differ, as they work on the components directly, writing fields, destroying them or
// switching them on and off.
constexpr const char* kChooserNoFather = "the father is not exist, how can he get a child";

}  // namespace

// ---- the drop-down ----

void UIComponents::AddDropDownItem(engine::Transform* trans, engine::Transform* childExampleItem, ChildCall setItem,
                                   Value itemParam, ChildCall onSelect, Value onSelectParam) {
  YARV_HOTFIX_VOID("UIComponents.AddDropDownItem", trans, childExampleItem, setItem, itemParam, onSelect,
                   onSelectParam);
  // The item carries two callback and value pairs: setItem with itemParam, and onSelect with
  // onSelectParam. They are adjacent and of the same types, so swapping the pairs would still
  // compile.
  if (auto* drop = EnsureInit<NewDropDown>(trans))
    (void)drop->AddDropItem(childExampleItem, setItem, itemParam, onSelect, onSelectParam);
}

void UIComponents::SetDropDownText(engine::Transform* trans, const std::string& text) {
  YARV_HOTFIX_VOID("UIComponents.SetDropDownText", trans, text);
  // EnsureInit allows the text to be set before the first item is added.
  if (auto* drop = EnsureInit<NewDropDown>(trans)) drop->SetText(text);
}

// ---- circle choosers ----

void UIComponents::AddCircleChoosingChild(engine::Transform* trans, engine::Transform* childExample, ChildCall call,
                                          Value param, ChildCall onLight, ChildCall unlight) {
  YARV_HOTFIX_VOID("UIComponents.AddCircleChoosingChild", trans, childExample, call, param, onLight, unlight);
  auto* chooser = EnsureInit<CircleChoosing>(trans);
  // This adder reports a missing chooser, where the drop-down and light list adders stay silent.
  // The same message is logged whatever made EnsureInit fail, and the template itself is not
  // tested here.
  if (!chooser) {
    LogUtils::LogError(kChooserNoFather);
    return;
  }
  chooser->PushChild(childExample, call, param, onLight, unlight);
}

void UIComponents::ClearCircleChoosingChild(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearCircleChoosingChild", trans);
  // Only a chooser that is already there is cleared; the facade does not create one and logs
  // nothing when there is none.
  if (auto* chooser = Find<CircleChoosing>(trans)) chooser->ClearChild();
}

void UIComponents::StarCircleChoosingEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StarCircleChoosingEffect", trans);
  if (auto* chooser = Find<CircleChoosing>(trans)) chooser->StarEffect();
}

void UIComponents::DoCircleChoosingSelf(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.DoCircleChoosingSelf", trans);
  // Find again: without a chooser on the object the call has no effect.
  if (auto* chooser = Find<CircleChoosing>(trans)) chooser->DoSelf();
}

// Mirrors AddCircleChoosingChild on the CircleChoosingVertical type. The vertical facades have to
// be used together, because the clear and effect calls look for the type that the adder set up.
void UIComponents::AddCircleChoosingVerticalChild(engine::Transform* trans, engine::Transform* childExample,
                                                  ChildCall call, Value param, ChildCall onLight, ChildCall unlight) {
  YARV_HOTFIX_VOID("UIComponents.AddCircleChoosingVerticalChild", trans, childExample, call, param, onLight, unlight);
  auto* chooser = EnsureInit<CircleChoosingVertical>(trans);
  if (!chooser) {
    LogUtils::LogError(kChooserNoFather);
    return;
  }
  chooser->PushChild(childExample, call, param, onLight, unlight);
}

void UIComponents::ClearCircleChoosingVerticalChild(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearCircleChoosingVerticalChild", trans);
  if (auto* chooser = Find<CircleChoosingVertical>(trans)) chooser->ClearChild();
}

void UIComponents::StarCircleChoosingVerticalEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StarCircleChoosingVerticalEffect", trans);
  if (auto* chooser = Find<CircleChoosingVertical>(trans)) chooser->StarEffect();
}

// ---- light lists ----

void UIComponents::AddLightListChild(engine::Transform* list, engine::Transform* childExample, ChildCall call,
                                     Value param, ChildCall onselect) {
  YARV_HOTFIX_VOID("UIComponents.AddLightListChild", list, childExample, call, param, onselect);
  // The list keeps a single select callback per child here, while AddLightChoosingChild below
  // passes separate ones for lighting and unlighting. The returned child is dropped.
  if (auto* light = EnsureInit<NewLightList>(list)) (void)light->AddChild(childExample, call, param, onselect);
}

void UIComponents::ClearLightList(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearLightList", trans);
}

void UIComponents::AddLightChoosingChild(engine::Transform* trans, engine::Transform* childExampleItem,
                                         ChildCall call, Value data, ChildCall onLightCall, ChildCall onUnlightCall) {
  YARV_HOTFIX_VOID("UIComponents.AddLightChoosingChild", trans, childExampleItem, call, data, onLightCall,
                   onUnlightCall);
  // Both callbacks have the same type, so their order matters: the light call comes first, the
  // unlight call second.
  if (auto* light = EnsureInit<NewLightChoosingList>(trans))
    (void)light->AddChild(childExampleItem, call, data, onLightCall, onUnlightCall);
}

void UIComponents::ClearLightChoosingChild(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearLightChoosingChild", trans);
  if (auto* light = Find<NewLightChoosingList>(trans)) light->Clear();
}

// ---- the drum scroll and the curve group ----

void UIComponents::ClearCircleScrollChilds(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearCircleScrollChilds", trans);
  // Clearing the drum uses EnsureInit, so it also prepares a drum on an object without one. A
  // caller can clear first and add children afterwards.
  if (auto* drum = EnsureInit<NewCircleScroll>(trans)) drum->ClearChilds();
}

void UIComponents::AddCircleScrollChild(engine::Transform* list, engine::Transform* childExample, ChildCall call,
                                        Value param, ChildCall onselect) {
  YARV_HOTFIX_VOID("UIComponents.AddCircleScrollChild", list, childExample, call, param, onselect);
  if (auto* drum = EnsureInit<NewCircleScroll>(list)) drum->AddChild(childExample, call, param, onselect);
}

void UIComponents::StartCircleScrollEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StartCircleScrollEffect", trans);
  if (auto* drum = Find<NewCircleScroll>(trans)) {
    // Init comes before PresetChilds because Find returns the drum without initialising it. It
    // runs on every start, so the drum's Init has to bear repeated calls.
    drum->Init();
    drum->PresetChilds();
  }
}

// Acts only on an existing drum, so an index given before the object has one is lost, not
// remembered. The index is passed on without a range check.
void UIComponents::SetCircleScrollIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetCircleScrollIndex", trans, index);
  if (auto* drum = Find<NewCircleScroll>(trans)) {
    // As in StartCircleScrollEffect, the drum is initialised before it is used, here so that the
    // index is not set on an unprepared one.
    drum->Init();
    drum->SetIndex(index);
  }
}

void UIComponents::StartCurveGroupEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.StartCurveGroupEffect", trans);
  // Uses EnsureInit where the other start facades use Find, so the group can be started without
  // any earlier call for this object.
  if (auto* group = EnsureInit<NewCurveGroup>(trans)) group->StartEffect();
}

// ---- child groups ----

void UIComponents::ClearChildGroupItems(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearChildGroupItems", trans);
  if (auto* group = Find<NewChildsGroup>(trans)) group->ClearChilds();
}

void UIComponents::AddChildGroupItem(engine::Transform* trans, engine::Transform* childItemExample, ChildCall call,
                                     Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddChildGroupItem", trans, childItemExample, call, param);
  // The result of AddChildItem is dropped, so the caller cannot tell from this facade whether an
  // item was added.
  if (auto* group = EnsureInit<NewChildsGroup>(trans)) (void)group->AddChildItem(childItemExample, call, param);
}

// Adds one item, not one per element: the whole vector is boxed into a single Value and
// AddChildItem is called once. A vector of three values thus gives one call whose parameter holds
// all three, and an empty vector still gives one call.
void UIComponents::AddChildGroupItems(engine::Transform* trans, engine::Transform* childItemExample, ChildCall call,
                                      const std::vector<Value>& param) {
  YARV_HOTFIX_VOID("UIComponents.AddChildGroupItems", trans, childItemExample, call, param);
  if (auto* group = EnsureInit<NewChildsGroup>(trans))
    (void)group->AddChildItem(childItemExample, call, Value::Boxed(param));
}

void UIComponents::ResetGroupY(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ResetGroupY", trans);
  // Only a group that already exists is reset; there is no point in preparing one for this.
  if (auto* group = Find<NewChildsGroup>(trans)) group->resetRectY();
}

// ---- the scroll select ----

void UIComponents::SetScrollSelect(engine::Transform* grid, engine::Transform* item, engine::Transform* leftBut,
                                   engine::Transform* rightBut, int32_t count, float scale, float spacing,
                                   SelectCall callBack, SelectCall infoCallBack) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollSelect", grid, item, leftBut, rightBut, count, scale, spacing, callBack,
                   infoCallBack);
  // This form sets no index, so whichever one the select already holds is left to InitData. Use
  // the overload below to choose the start.
  if (auto* select = EnsureInit<NewScrollSelect>(grid))
    select->InitData(item, leftBut, rightBut, count, scale, spacing, callBack, infoCallBack);
}

// Takes the start index just before count, both as int32_t, so exchanging the two compiles without
// a word. The overloads are told apart by their number of arguments, nine against ten.
void UIComponents::SetScrollSelect(engine::Transform* grid, engine::Transform* item, engine::Transform* leftBut,
                                   engine::Transform* rightBut, int32_t normalSelctIndex, int32_t count, float scale,
                                   float spacing, SelectCall callBack, SelectCall infoCallBack) {
  // The hook name is the same as in the form without an index; only the argument list differs
  // between the two.
  YARV_HOTFIX_VOID("UIComponents.SetScrollSelect", grid, item, leftBut, rightBut, normalSelctIndex, count, scale,
                   spacing, callBack, infoCallBack);
  auto* select = EnsureInit<NewScrollSelect>(grid);
  if (!select) return;
  // InitData has no parameter for the index, so it is stored on the select first and is already in
  // place when InitData runs.
  select->SetIndex(normalSelctIndex);
  select->InitData(item, leftBut, rightBut, count, scale, spacing, callBack, infoCallBack);
}

// ---- the circle layout ----

void UIComponents::AddNewCircleLayoutController(engine::Transform* trans,
                                                engine::Transform* targetLayoutControllerTrans, float circleRedius,
                                                int32_t pointNumAtcircle) {
  YARV_HOTFIX_VOID("UIComponents.AddNewCircleLayoutController", trans, targetLayoutControllerTrans, circleRedius,
                   pointNumAtcircle);
  // Plain Ensure is enough, since InitLayout on the next step supplies the target, radius and
  // point count.
  auto* layout = Ensure<NewCircleLayoutController>(trans);
  if (!layout) {
    LogUtils::LogError("Add component fail!");
    return;
  }
  layout->InitLayout(targetLayoutControllerTrans, circleRedius, pointNumAtcircle);
}

void UIComponents::UpdateCircleLayout(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.UpdateCircleLayout", trans);
  // The null transform and the missing component are tested separately, so each gets its own log
  // text.
  if (!trans) {
    LogUtils::LogError("The option is failure!");
    return;
  }
  // An update needs a layout set up earlier by AddNewCircleLayoutController. Find is used so that
  // a missing one is reported instead of being created without its target and radius.
  auto* layout = Find<NewCircleLayoutController>(trans);
  if (!layout) {
    LogUtils::LogError("The option is failure! don't find the taget component!");
    return;
  }
  layout->UpdateCircleLayout();
}

// ---- head drags ----

void UIComponents::SetHeadDrag(engine::Transform* trans, int32_t pos, int32_t index, bool isGoRun) {
  YARV_HOTFIX_VOID("UIComponents.SetHeadDrag", trans, pos, index, isGoRun);
  auto* drag = Ensure<HeadDrag>(trans);
  if (!drag) return;
  // All three fields are written on every call; there is no way here to change one and keep the
  // others.
  drag->pos = pos;
  drag->index = index;
  drag->isGoRun = isGoRun;
}

void UIComponents::RemoveHeadDrag(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RemoveHeadDrag", trans);
  // Both the transform and its object are needed below, and a missing one means there is nothing
  // to remove, so the call ends without a log.
  if (!trans || !trans->Object()) return;
  // Destroyed at the frame's end, as every component is; adding one first to destroy it would
  // leave the same object.
  engine::Engine& engine = trans->Object()->GetEngine();
  // Every HeadDrag on the object is destroyed, not just the first, and an object without one
  // simply gives an empty loop.
  for (HeadDrag* drag : trans->Object()->GetComponents<HeadDrag>()) engine.Destroy(drag);
}

// ---- delay lists, show and hide, raw images ----

void UIComponents::SetDelayList(engine::Transform* trans, bool win) {
  // Switches between two lists on the same object, told apart only by their order in
  // GetComponents. With win true the first is enabled and the second disabled; with win false it
  // is the other way round. Reordering the components therefore swaps the outcomes.
  YARV_HOTFIX_VOID("UIComponents.SetDelayList", trans, win);
  std::vector<NewDelayActiveList*> lists;
  // A null transform leaves the vector empty, so it ends in the error below with a count of 0.
  if (trans && trans->Object()) lists = trans->Object()->GetComponents<NewDelayActiveList>();
  if (lists.size() < 2) {
    LogUtils::LogError("SetDelayList: the object carries " + std::to_string(lists.size()) +
                       " NewDelayActiveList components, two are needed");
    return;
  }
  // Only the first two components are switched; a third or later one keeps its state.
  lists[0]->SetEnabled(win);
  lists[1]->SetEnabled(!win);
}

void UIComponents::SetAutoHideOrSHowItem(engine::Transform* trans, bool ison) {
  YARV_HOTFIX_VOID("UIComponents.SetAutoHideOrSHowItem", trans, ison);
  // The flag is passed to SetTweenPlay on every call, also when it has not changed since the last
  // one.
  if (auto* item = EnsureInit<NewAutoHideOrSHowItem>(trans)) item->SetTweenPlay(ison);
}

void UIComponents::SetLoopItemShowOrHide(engine::Transform* trans, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SetLoopItemShowOrHide", trans, enable);
  if (auto* item = EnsureInit<NewLoopItemShowOrHide>(trans)) item->SetItemShowOrHide(enable);
}

void UIComponents::ActiveRawImage(engine::Transform* trans, bool active) {
  YARV_HOTFIX_VOID("UIComponents.ActiveRawImage", trans, active);
  if (!trans || !trans->Object()) return;
  // The object is activated before the widget is initialised, so NewRawImage is set up on an
  // active object. When deactivating, no widget is fetched at all.
  trans->Object()->SetActive(active);
  if (active) (void)EnsureInit<NewRawImage>(trans);
}

engine::Transform* UIComponents::CopyRawImage(engine::Transform* original) {
  YARV_HOTFIX("UIComponents.CopyRawImage", original);
  // The original may have no NewRawImage yet; EnsureInit prepares it first, so copying can also
  // change the original.
  auto* image = EnsureInit<NewRawImage>(original);
  if (!image) return nullptr;
  engine::SceneObject* copy = image->CopyAnotherOne();
  // Callers work with transforms, so the copied object is converted here. Null means that there
  // was no image or that no copy was made.
  return copy ? copy->GetTransform() : nullptr;
}

}  // namespace yarv
