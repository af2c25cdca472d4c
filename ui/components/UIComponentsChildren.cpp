// Children, layout sizes and the object tree of UIComponents.
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "session/TimeInvokeManager.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {
// SetActive below moves a whole tree between these two layers instead of switching its objects
// off.
constexpr int kShownLayer = 5;
constexpr int kHiddenLayer = 10;
constexpr float kGroupSizeDelay = 0.01f;

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Gives null for a null or destroyed transform as well as for an object without a rect, so callers
// need a single test.
engine::RectTransform* RectOf(const engine::Transform* t) {
  return Live(t) ? engine::RectTransform::Of(t->Object()) : nullptr;
}

// Sets the object itself first and then every descendant, whether active or not.
void SetLayerTree(engine::Transform* t, int layer) {
  t->Object()->SetLayer(layer);
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerTree(t->Child(i), layer);
}

// The sum over children active themselves and carrying a layout element of (preferred size
// along `axis` + spacing).
float ListLength(engine::Transform* t, engine::Axis axis, float spacing) {
  // Spacing is added once per counted child, the last one included: three children of 100 with
  // spacing 10 give 330. With no counted child the length is 0.
  float length = 0;
  for (size_t i = 0; i < t->ChildCount(); ++i) {
    engine::SceneObject* child = t->Child(i)->Object();
    if (!child->ActiveSelf()) continue;
    if (auto* element = child->GetComponent<engine::LayoutElement>())
      length += element->GetPreferredSize(axis) + spacing;
  }
  return length;
}

// Replaces only the side that lies along the axis; the other side of the size is read first and
// written back unchanged.
void FitList(engine::HorizontalOrVerticalLayoutGroup* group, engine::Axis axis) {
  if (!group || group->IsDestroyed() || !group->Object()) {
    LogUtils::LogError("UIComponents", "ReCalculateGridRect: no layout group");
    return;
  }
  engine::RectTransform* rect = engine::RectTransform::Of(group->Object());
  if (!rect) return;
  const float length = ListLength(group->GetTransform(), axis, group->spacing);
  engine::Vec2 size = rect->sizeDelta;
  (axis == engine::Axis::Vertical ? size.y : size.x) = length;
  rect->SetSizeDelta(size);
}

// The copy is switched on and its local placement reset whatever state the template was in, so
// callers that want it hidden or scaled differently must set that afterwards. A null parent leaves
// the copy without one.
engine::Transform* PlaceCopy(engine::Transform* parent, engine::Transform* item) {
  engine::SceneObject* clone = item->Object()->GetEngine().Instantiate(*item->Object(), parent);
  engine::Transform* t = clone->GetTransform();
  clone->SetActive(true);
  t->SetLocalPosition(engine::Vec3{0, 0, 0});
  t->SetLocalRotation(engine::Quat{});
  t->SetLocalScale(engine::Vec3::One());
  return t;
}
}  // namespace

// Only a dead item makes this fail. A dead parent is logged, but the copy is still made, without a
// parent, and the caller has to place it.
engine::Transform* UIComponents::CopyObjectToChild(engine::Transform* parent, engine::Transform* item) {
  YARV_HOTFIX("UIComponents.CopyObjectToChild", parent, item);
  if (!Live(parent) || !Live(item)) LogUtils::LogError("UIComponents", "this object you want copy is null");
  if (!Live(item)) return nullptr;
  return PlaceCopy(Live(parent) ? parent : nullptr, item);
}

// Always makes new copies and never reuses children that are already there. A count of zero or
// less gives an empty list, and a dead parent is treated as in CopyObjectToChild.
std::vector<engine::Transform*> UIComponents::CreateSpecifyObjectToChild(engine::Transform* parent,
                                                                         engine::Transform* item, int32_t count,
                                                                         bool enable) {
  YARV_HOTFIX_AS(std::vector<engine::Transform*>, "UIComponents.CreateSpecifyObjectToChild", parent, item, count,
                 enable);
  std::vector<engine::Transform*> out;
  if (!Live(parent) || !Live(item)) LogUtils::LogError("UIComponents", "this object you want copy is null");
  if (!Live(item)) return out;
  for (int32_t i = 0; i < count; ++i) {
    engine::Transform* copy = PlaceCopy(Live(parent) ? parent : nullptr, item);
    copy->Object()->SetActive(enable);
    out.push_back(copy);
  }
  return out;
}

// Brings the number of children to createCount and returns them in child order, reusing those that
// exist. Too few are topped up with copies of the item, too many are cut from the end, and a count
// below 1 only hides them. Callers must not keep pointers to children beyond the count, since
// those are destroyed before this returns.
std::vector<engine::Transform*> UIComponents::CreateSpecifyItemToChild(engine::Transform* parent,
                                                                       engine::Transform* item, int32_t createCount,
                                                                       bool enable) {
  YARV_HOTFIX_AS(std::vector<engine::Transform*>, "UIComponents.CreateSpecifyItemToChild", parent, item,
                 createCount, enable);
  std::vector<engine::Transform*> out;
  if (!Live(parent)) {
    LogUtils::LogError("UIComponents", "CreateSpecifyItemToChild: no parent");
    return out;
  }
  if (createCount < 1) {
    // The children are hidden, not destroyed, so a later call with a higher count can use them
    // again.
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->Object()->SetActive(false);
    return out;
  }
  const size_t wanted = static_cast<size_t>(createCount);
  // The item is needed only when copies have to be made; with enough children it may be null.
  if (parent->ChildCount() < wanted) {
    if (!Live(item)) {
      LogUtils::LogError("UIComponents", "this object you want copy is null");
      return out;
    }
    for (size_t i = 0; i < wanted; ++i) {
      // The child count is read anew on each pass because every copy adds to it. With 2 children
      // and 4 wanted, passes 0 and 1 reuse and passes 2 and 3 copy.
      engine::Transform* child = i < parent->ChildCount() ? parent->Child(i) : PlaceCopy(parent, item);
      // Child 0 keeps its name. For an item called Row the following ones become Row_1, Row_2 and
      // so on, reused children included.
      if (i >= 1) child->Object()->SetName(Format("{0}_{1}", item->Object()->Name(), static_cast<int32_t>(i)));
      // PlaceCopy has set the scale to one, so the template's own scale is put back here; reused
      // children receive it too.
      child->SetLocalScale(item->LocalScale());
      child->Object()->SetActive(enable);
      out.push_back(child);
    }
    return out;
  }
  // Surplus children are collected first and destroyed after the walk, since removing them at once
  // would shift the indices still to be visited. With 5 children and 3 wanted, children 3 and 4
  // go.
  std::vector<engine::SceneObject*> surplus;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::Transform* child = parent->Child(i);
    if (i < wanted) {
      child->Object()->SetActive(enable);
      out.push_back(child);
    } else {
      surplus.push_back(child->Object());
    }
  }
  engine::Engine& engine = parent->Object()->GetEngine();
  for (engine::SceneObject* obj : surplus) engine.DestroyImmediate(obj);
  return out;
}

// Adds createCount copies after whatever the parent already holds; existing children are neither
// counted nor changed. The copies take the item's scale and keep the name they got when cloned.
std::vector<engine::Transform*> UIComponents::CreateSpecifyItemToChildIgnoreChild(engine::Transform* parent,
                                                                                  engine::Transform* item,
                                                                                  int32_t createCount, bool enable) {
  YARV_HOTFIX_AS(std::vector<engine::Transform*>, "UIComponents.CreateSpecifyItemToChildIgnoreChild", parent, item,
                 createCount, enable);
  std::vector<engine::Transform*> out;
  for (int32_t i = 0; i < createCount; ++i) {
    engine::Transform* copy = CopyObjectToChild(parent, item);
    // A copy fails only when the item is dead, which would hold for every further pass, so
    // stopping here logs the error once.
    if (!copy) break;
    copy->SetLocalScale(item->LocalScale());
    copy->Object()->SetActive(enable);
    out.push_back(copy);
  }
  return out;
}

std::vector<engine::Transform*> UIComponents::GetTargetTransChildByNum(engine::Transform* parent,
                                                                       engine::Transform* templateTran,
                                                                       int32_t createCount, bool enable) {
  YARV_HOTFIX_AS(std::vector<engine::Transform*>, "UIComponents.GetTargetTransChildByNum", this, parent,
                 templateTran, createCount, enable);
  return {};
}

// Stricter than CopyObjectToChild: a dead parent also makes it fail, with null as the result. An
// empty instanceName leaves the name the clone came with.
engine::Transform* UIComponents::AddTargetInstanceToParentAndName(engine::Transform* parent,
                                                                  engine::Transform* targetTemplate,
                                                                  const std::string& instanceName) {
  YARV_HOTFIX("UIComponents.AddTargetInstanceToParentAndName", parent, targetTemplate, instanceName);
  if (!Live(parent) || !Live(targetTemplate)) {
    LogUtils::LogError("UIComponents", "AddTargetInstanceToParentAndName fail!");
    return nullptr;
  }
  engine::SceneObject* clone = targetTemplate->Object()->GetEngine().Instantiate(*targetTemplate->Object());
  // Passing false keeps the clone's local placement, so it sits under the new parent as the
  // template does under its own; PlaceCopy would reset it.
  clone->GetTransform()->SetParent(parent, false);
  clone->SetActive(true);
  if (!instanceName.empty()) clone->SetName(instanceName);
  return clone->GetTransform();
}

void UIComponents::ClearActiveChildElmentByTransform(engine::Transform* theTransform) {
  YARV_HOTFIX_VOID("UIComponents.ClearActiveChildElmentByTransform", theTransform);
  if (!Live(theTransform)) return;
  engine::Engine& engine = theTransform->Object()->GetEngine();
  // Inactive children are left alone, so a hidden template under the same parent survives. Walking
  // upwards by index relies on Destroy not removing the child from the list during the loop.
  for (size_t i = 0; i < theTransform->ChildCount(); ++i) {
    engine::SceneObject* child = theTransform->Child(i)->Object();
    if (child->ActiveSelf()) engine.Destroy(child);
  }
}

void UIComponents::ReCalculateGridRect(engine::VerticalLayoutGroup* inGroup) {
  YARV_HOTFIX_VOID("UIComponents.ReCalculateGridRect", inGroup);
  FitList(inGroup, engine::Axis::Vertical);
}

void UIComponents::ReCalculateGridRect(engine::HorizontalLayoutGroup* inGroup) {
  YARV_HOTFIX_VOID("UIComponents.ReCalculateGridRect", inGroup);
  FitList(inGroup, engine::Axis::Horizontal);
}

void UIComponents::ReCalculateVerticalListRect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ReCalculateVerticalListRect", trans);
  if (!Live(trans)) return;
  ReCalculateGridRect(ComponentExtention::RequireComponent<engine::VerticalLayoutGroup>(trans));
}

// The length is worked out at once from the children active now, but written later by the timer.
// It is the active count times the cell side: 4 active children with cells 100 wide give a width
// of 400. The grid's spacing and padding do not enter into it.
void UIComponents::SetGroupSizeWithChildSize(engine::Transform* trans, bool isWidth) {
  YARV_HOTFIX_VOID("UIComponents.SetGroupSizeWithChildSize", trans, isWidth);
  if (!Live(trans)) return;
  auto* grid = trans->Object()->GetComponent<engine::GridLayoutGroup>();
  if (!grid) return;
  int32_t active = 0;
  for (size_t i = 0; i < trans->ChildCount(); ++i)
    if (trans->Child(i)->Object()->ActiveSelf()) ++active;
  const float length = static_cast<float>(active) * (isWidth ? grid->cellSize.x : grid->cellSize.y);
  auto* timer = YarvGame::TimeInvokeManager::Instance();
  if (!timer) {
    LogUtils::LogError("UIComponents", "SetGroupSizeWithChildSize: no TimeInvokeManager");
    return;
  }
  // The callback holds a reference instead of the raw pointer, so if the object is destroyed
  // before the timer fires, RectOf gives null and nothing is written.
  engine::Ref<engine::Transform> target(trans);
  timer->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([target, length, isWidth] {
                          engine::RectTransform* rect = RectOf(target.get());
                          if (!rect) return;
                          // Read when the callback runs, so a change made meanwhile to the other
                          // side is kept.
                          engine::Vec2 size = rect->sizeDelta;
                          (isWidth ? size.x : size.y) = length;
                          rect->SetSizeDelta(size);
                        }),
                        kGroupSizeDelay);
}

// The offsets are added to the present values, so calling this twice grows the item twice. The
// parent grows only along the direction of its layout group: with offsetY 20, an item of 100
// becomes 120 and a vertical parent of 500 becomes 520, while its width stays.
void UIComponents::ResizeLayoutItem(engine::Transform* trans, float offsetX, float offsetY) {
  YARV_HOTFIX_VOID("UIComponents.ResizeLayoutItem", trans, offsetX, offsetY);
  if (!Live(trans)) return;
  auto* element = ComponentExtention::RequireComponent<engine::LayoutElement>(trans);
  element->preferredHeight += offsetY;
  element->preferredWidth += offsetX;
  // The fields are written directly, so the element has to be told that its layout values changed.
  element->SetDirty();
  engine::Transform* parent = trans->Parent();
  if (!parent) return;
  engine::RectTransform* rect = RectOf(parent);
  if (!rect) return;
  engine::Vec2 size = rect->sizeDelta;
  if (parent->Object()->GetComponent<engine::VerticalLayoutGroup>()) size.y += offsetY;
  if (parent->Object()->GetComponent<engine::HorizontalLayoutGroup>()) size.x += offsetX;
  rect->SetSizeDelta(size);
}

void UIComponents::SetSizedelta(engine::Transform* trans, float x, float y) {
  YARV_HOTFIX_VOID("UIComponents.SetSizedelta", trans, x, y);
  if (auto* rect = RectOf(trans)) rect->SetSizeDelta({x, y});
}

// Changes an existing layout element only; unlike ResizeLayoutItem, it does nothing when there is
// none.
void UIComponents::SetPreferredHight(engine::Transform* trans, float y) {
  YARV_HOTFIX_VOID("UIComponents.SetPreferredHight", trans, y);
  if (!Live(trans)) return;
  if (auto* element = trans->Object()->GetComponent<engine::LayoutElement>()) {
    element->preferredHeight = y;
    element->SetDirty();
  }
}

void UIComponents::SetPreferredWidth(engine::Transform* trans, float x) {
  YARV_HOTFIX_VOID("UIComponents.SetPreferredWidth", trans, x);
  if (!Live(trans)) return;
  if (auto* element = trans->Object()->GetComponent<engine::LayoutElement>()) {
    element->preferredWidth = x;
    element->SetDirty();
  }
}

// A result of 0 can also mean a dead object or a missing layout element, not just a height of 0.
float UIComponents::GetPreferredHight(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.GetPreferredHight", trans);
  if (!Live(trans)) return 0;
  auto* element = trans->Object()->GetComponent<engine::LayoutElement>();
  return element ? element->preferredHeight : 0;
}

float UIComponents::GetPreferredWidth(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.GetPreferredWidth", trans);
  if (!Live(trans)) return 0;
  auto* element = trans->Object()->GetComponent<engine::LayoutElement>();
  return element ? element->preferredWidth : 0;
}

void UIComponents::SetTransAchorPos(engine::Transform* trans, float x, float y) {
  YARV_HOTFIX_VOID("UIComponents.SetTransAchorPos", trans, x, y);
  if (auto* rect = RectOf(trans)) rect->SetAnchoredPosition({x, y});
}

// Moves only the lower edge; the left offset is read back and kept.
void UIComponents::SetRectTransform(engine::Transform* tran, int32_t buttom) {
  YARV_HOTFIX_VOID("UIComponents.SetRectTransform", tran, buttom);
  if (auto* rect = RectOf(tran)) rect->SetOffsetMin({rect->OffsetMin().x, static_cast<float>(buttom)});
}

void UIComponents::SetNativeSize(engine::Transform* _trans) {
  YARV_HOTFIX_VOID("UIComponents.SetNativeSize", _trans);
  if (!Live(_trans)) return;
  if (auto* image = _trans->Object()->GetComponent<engine::Image>()) image->SetNativeSize();
}

// Leaves the objects' active flags alone, so an object hidden this way still counts as active in
// ListLength and IsSelfOrFatherInactive. Use SetVisible to change the flag itself. Every
// descendant ends up on the same layer, whichever it was on before.
void UIComponents::SetActive(engine::Transform* trans, bool isActive) {
  YARV_HOTFIX_VOID("UIComponents.SetActive", trans, isActive);
  if (Live(trans)) SetLayerTree(trans, isActive ? kShownLayer : kHiddenLayer);
}

void UIComponents::SetVisible(engine::Transform* trans, bool visible) {
  YARV_HOTFIX_VOID("UIComponents.SetVisible", trans, visible);
  if (Live(trans)) trans->Object()->SetActive(visible);
}

// Checks each object's own flag from this one up to the root, so one switched-off ancestor is
// enough. A dead transform gives false, the same answer as a fully active chain.
bool UIComponents::IsSelfOrFatherInactive(engine::Transform* trans) {
  YARV_HOTFIX("UIComponents.IsSelfOrFatherInactive", trans);
  for (engine::Transform* t = Live(trans) ? trans : nullptr; t; t = t->Parent())
    if (!t->Object()->ActiveSelf()) return true;
  return false;
}

bool UIComponents::IsUiTopNode(engine::Transform* tran) {
  YARV_HOTFIX("UIComponents.IsUiTopNode", tran);
  return Live(tran) && tran->Parent() == nullptr;
}

std::string UIComponents::GetUIPath(engine::SceneObject* _go) {
  YARV_HOTFIX("UIComponents.GetUIPath", _go);
  if (!_go || _go->IsDestroyed()) return " null object ";
  engine::Transform* t = _go->GetTransform();
  std::string path = _go->Name();
  // The loop stops at the ancestor that has no parent, so the root's name is left out: for Button
  // under Panel under Root the result is "Panel/Button", quotes included. A root object itself
  // still gives its own name.
  for (engine::Transform* p = t->Parent(); p && p->Parent(); p = p->Parent()) path = p->Object()->Name() + "/" + path;
  return "\"" + path + "\"";
}

void UIComponents::ResetCanvas(engine::Transform* targetObj, engine::Transform* newCanvasBase) {
  YARV_HOTFIX_VOID("UIComponents.ResetCanvas", targetObj, newCanvasBase);
  if (!Live(targetObj) || !Live(newCanvasBase)) return;
  auto* canvas = newCanvasBase->Object()->GetComponent<engine::Canvas>();
  if (!canvas) return;
  for (RendererSortingOrder* order : targetObj->Object()->GetComponentsInChildren<RendererSortingOrder>(false)) {
    order->targetCanvas = engine::Ref<engine::Canvas>(canvas);
    // OnEnable is called by hand so that the order component runs its enabling code again with the
    // new canvas already set.
    order->OnEnable();
  }
}

}  // namespace yarv
