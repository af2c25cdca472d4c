/*
 * Decides for each press on a list item whether it becomes a scroll or a carry. OnPointerDown
 * starts a hold timer; OnUpdate drops it when the pointer strays, or raises mIsDraging and shows
 * the push item once the hold is long enough. The drag steps read that flag to choose between the
 * scroll view and the carry, and onEndDrag looks for a target before clearing it. The steps find
 * the scroll view and the coordinate space by counting ancestors, so the depth of the item in the
 * hierarchy must not change. NewSpecialDrag is independent of this and only forwards drag events.
 */
#include "ui/widgets/lists/NewListItemDrag.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TYPE(NewListItemDrag);
YARV_REGISTER_TEMPLATE_FIELDS(NewSpecialDrag);

using YarvGame::UI::DragListener;

namespace {

// Null in two cases: the Value holds some other type, or it holds a pointer that is itself null.
const engine::PointerEventData* EventOf(const Value& v) {
  auto p = v.Get<const engine::PointerEventData*>();
  return p ? *p : nullptr;
}

}  // namespace

// ---- NewListItemDrag ----

void NewListItemDrag::Init() {
  YARV_HOTFIX_VOID("NewListItemDrag.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  // Targets added before the first Init are lost here, so AddTargetList belongs after it.
  mTargetList.clear();
  DragListener* listener = DragListener::Get(GetTransform());
  listener->onDrag = DragListener::VoidDelegate::Bind<&NewListItemDrag::onDrag>(this);
  listener->onEndDrag = DragListener::VoidDelegate::Bind<&NewListItemDrag::onEndDrag>(this);
  listener->onBeginDrag = DragListener::VoidDelegate::Bind<&NewListItemDrag::onBeginDrag>(this);
  listener->SetEnabled(true);
}

// Only stores the values; the item is positioned and shown by a later hold or drag. A second call
// replaces the item, its parameter and both callbacks.
void NewListItemDrag::SetPushItem(engine::Transform* pushItem, OnPush call, Value param, OnIn onInCall) {
  YARV_HOTFIX_VOID("NewListItemDrag.SetPushItem", this, pushItem, call, param, onInCall);
  mPushItem = pushItem;
  mOnPush = call;
  mPushParam = param;
  mOnIn = onInCall;
}

void NewListItemDrag::AddTargetList(engine::Transform* target, Value param) {
  YARV_HOTFIX_VOID("NewListItemDrag.AddTargetList", this, target, param);
  // Order matters, as checkIn returns the first match: where two targets overlap, the one added
  // earlier wins.
  mTargetList.push_back({target, param});
}

void NewListItemDrag::ClearTargetList() {
  YARV_HOTFIX_VOID("NewListItemDrag.ClearTargetList", this);
  mTargetList.clear();
}

// Zero gives the object's own transform, and running past the root gives null, which the callers
// test.
engine::Transform* NewListItemDrag::Ancestor(int n) const {
  YARV_HOTFIX("NewListItemDrag.Ancestor", this, n);
  engine::Transform* t = GetTransform();
  for (int i = 0; i < n && t; ++i) t = t->Parent();
  return t;
}

// Looked up anew on each call, so an item moved under another list finds that list's scroll view.
engine::ScrollRect* NewListItemDrag::Scroll() const {
  YARV_HOTFIX("NewListItemDrag.Scroll", this);
  engine::Transform* third = Ancestor(3);
  return third ? third->Object()->GetComponent<engine::ScrollRect>() : nullptr;
}

bool NewListItemDrag::ToSpace(engine::Vec2 screen, const engine::Camera* camera, engine::Vec2& local) const {
  YARV_HOTFIX("NewListItemDrag.ToSpace", this, screen, camera, local);
  engine::Transform* fourth = Ancestor(4);
  const engine::RectTransform* rect = fourth ? engine::RectTransform::Of(fourth->Object()) : nullptr;
  return rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local);
}

void NewListItemDrag::ShowPushItem(bool show) {
  YARV_HOTFIX_VOID("NewListItemDrag.ShowPushItem", this, show);
  if (engine::Transform* item = mPushItem.get()) item->Object()->SetActive(show);
}

// Adds up anchored positions from trans2 up to the level of trans1, then subtracts trans1's own.
// With trans1 at (100, 50) and trans2 at (10, 0) inside a panel at (80, 40), the sum is (90, 40)
// and the result (-10, -10). If trans2 is not below trans1's parent, the walk runs on to the root.
engine::Vec2 NewListItemDrag::getOffset(engine::Transform* trans1, engine::Transform* trans2) {
  YARV_HOTFIX("NewListItemDrag.getOffset", this, trans1, trans2);
  if (!trans1 || !trans2) return {};
  engine::Transform* stop = trans1->Parent();
  engine::Vec2 sum;
  for (engine::Transform* t = trans2; t && t != stop; t = t->Parent())
    if (const auto* rect = engine::RectTransform::Of(t->Object())) sum = sum + rect->AnchoredPosition();
  const auto* own = engine::RectTransform::Of(trans1->Object());
  return sum - (own ? own->AnchoredPosition() : engine::Vec2{});
}

std::optional<NewListItemDrag::TargetPair> NewListItemDrag::checkIn() {
  YARV_HOTFIX("NewListItemDrag.checkIn", this);
  engine::Transform* item = mPushItem.get();
  const auto* rect = item ? engine::RectTransform::Of(item->Object()) : nullptr;
  if (!rect) return std::nullopt;
  const engine::Vec2 size = rect->sizeDelta;
  for (const TargetPair& pair : mTargetList) {
    // Entries whose transform is gone are passed over and stay in the list.
    if (!pair.target) continue;
    const engine::Vec2 d = getOffset(item, pair.target.get());
    // The push item's size is the reach on each axis, and the target's size plays no part. For an
    // item of 100 by 60 an offset of (-10, -10) is a hit, while (100, 0) is not because the
    // comparison is strict.
    if (std::fabs(d.x) < size.x && std::fabs(d.y) < size.y) return pair;
  }
  return std::nullopt;
}

void NewListItemDrag::OnPointerDown(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewListItemDrag.OnPointerDown", this, &data);
  mIsTimeCounting = true;
  mTimeCount = 0;
  engine::Vec2 local;
  if (ToSpace(data.position, data.enterEventCamera, local)) mStartPoint = local;
}

void NewListItemDrag::OnUpdate() {
  YARV_HOTFIX_VOID("NewListItemDrag.Update", this);
  if (!mIsTimeCounting) return;
  engine::Engine& engine = Object()->GetEngine();
  engine::Vec2 local;
  // A frame whose pointer position cannot be mapped neither cancels the hold nor adds time to it.
  if (!ToSpace(engine.Inputs().PointerPosition(), engine::RectTransformUtility::EventCameraOf(Object()), local))
    return;
  const engine::Vec2 d = local - mStartPoint;
  // The distance is taken from the press point, not from the previous frame, so slow drift adds
  // up. An offset of (2, 1) gives exactly 5 and still counts as still; (2, 2) gives 8 and ends the
  // hold.
  if (d.x * d.x + d.y * d.y > kStillDistanceSq) {
    mIsTimeCounting = false;
    return;
  }
  // Tested before this frame's time is added: with frames of 0.25 s the count reads 0, 0.25 and
  // 0.5, so the third update pushes.
  if (mTimeCount >= kHoldTime) {
    if (auto* rect = mPushItem ? engine::RectTransform::Of(mPushItem->Object()) : nullptr)
      rect->SetAnchoredPosition(mStartPoint);
    if (mOnPush) {
      // A copy is called, so the callback may replace mOnPush through SetPushItem while it runs.
      const OnPush call = mOnPush;
      call(mPushItem.get(), mPushParam);
    }
    mIsTimeCounting = false;
    mIsDraging = true;
    // Shown after the callback, which can therefore fill the item before it is activated here.
    ShowPushItem(true);
  }
  mTimeCount += engine.Time().deltaTime;
}

void NewListItemDrag::OnPointerUp(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewListItemDrag.OnPointerUp", this, &data);
  // A release before the hold time ends the count, so a short tap pushes nothing.
  mIsTimeCounting = false;
  mTimeCount = 0;
  if (engine::Transform* second = Ancestor(2))
    if (auto* listener = second->Object()->GetComponent<DragListener>()) Object()->GetEngine().Destroy(listener);
  if (engine::ScrollRect* scroll = Scroll()) scroll->SetEnabled(true);
  ShowPushItem(false);
}

void NewListItemDrag::onBeginDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewListItemDrag.onBeginDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  // Once a carry has started the scroll view is not told of the drag and stays where it is.
  if (!data || mIsDraging) return;
  if (engine::ScrollRect* scroll = Scroll()) scroll->OnBeginDrag(*data);
}

void NewListItemDrag::onDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewListItemDrag.onDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  if (!data) return;
  engine::Vec2 local;
  // The push item follows the pointer even while hidden; only the forwarding below depends on
  // whether this is a carry.
  if (ToSpace(data->position, data->enterEventCamera, local))
    if (auto* rect = mPushItem ? engine::RectTransform::Of(mPushItem->Object()) : nullptr)
      rect->SetAnchoredPosition(local);
  if (!mIsDraging)
    if (engine::ScrollRect* scroll = Scroll()) scroll->OnDrag(*data);
}

void NewListItemDrag::onEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewListItemDrag.onEndDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  // Only a pushed item is dropped: the copy also follows a plain scroll, which reports nothing.
  const std::optional<TargetPair> hit = mIsDraging ? checkIn() : std::nullopt;
  if (!mIsDraging && data)
    if (engine::ScrollRect* scroll = Scroll()) scroll->OnEndDrag(*data);
  // Cleared only after the target check and the forwarding have read it. The item is hidden before
  // mOnIn runs, so the callback can show it again.
  mIsDraging = false;
  ShowPushItem(false);
  if (hit && mOnIn) {
    // The hit is a copy of the pair and the delegate is copied too, so the callback may clear the
    // target list or set a new push item.
    const OnIn call = mOnIn;
    call(mPushItem.get(), mPushParam, hit->target.get(), hit->param);
  }
}

// ---- NewSpecialDrag ----

void NewSpecialDrag::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewSpecialDrag.RemapReferences", this);
  // The copy constructor leaves dragNode on the source's scroll view. If that view was cloned as
  // well, the reference moves to its clone; a view outside the cloned objects is not in the map
  // and stays shared.
  if (auto it = map.find(dragNode.get()); it != map.end()) dragNode = static_cast<engine::ScrollRect*>(it->second);
}

void NewSpecialDrag::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSpecialDrag.OnDrag", this, &data);
  if (engine::ScrollRect* node = dragNode.get()) node->OnDrag(data);
}

void NewSpecialDrag::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSpecialDrag.OnBeginDrag", this, &data);
  if (engine::ScrollRect* node = dragNode.get()) node->OnBeginDrag(data);
}

void NewSpecialDrag::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSpecialDrag.OnEndDrag", this, &data);
  if (engine::ScrollRect* node = dragNode.get()) node->OnEndDrag(data);
}

}  // namespace yarv
