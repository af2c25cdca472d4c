/*
 * Implements three separate ways of dragging UI items. NewDragItem follows the pointer by its
 * deltas and, on reaching its move target, returns home and calls the move action.
 * NewSimpleDragItem sits at the pointer itself and returns on release; the item it is dropped on
 * compares group tags and calls its listener. NewDragChangeItem and NewDragChangeGroup work as a
 * pair: the item receives the events, while the group records where the carried item came from
 * and, on release, swaps it with a member within reach or puts it back.
 */
#include "ui/widgets/paging/DragDropItems.h"

#include "assets/RendererSortingOrder.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "frame/GuideCachePram.h"

namespace yarv {

YARV_REGISTER_TYPE(NewDragItem);
YARV_REGISTER_TEMPLATE_FIELDS(NewSimpleDragItem);
YARV_REGISTER_TYPE(NewDragChangeGroup);
YARV_REGISTER_TYPE(NewDragChangeItem);

using YarvGame::UI::DragListener;

namespace {

// Size factor of a carried item. The end of the drag multiplies by 1 / 1.2, so a scale of 1 goes
// to 1.2 and back to 1.
constexpr float kLift = 1.2f;
// Added to the sorting order for a carry and subtracted afterwards; both shifts have to use the
// same number.
constexpr int32_t kCarriedOrder = 100;

// Null for a value that holds no pointer event; the drag handlers test for it before they read
// anything.
const engine::PointerEventData* EventOf(const Value& v) {
  auto p = v.Get<const engine::PointerEventData*>();
  return p ? *p : nullptr;
}

engine::RectTransform* RectOf(engine::Component& c) {
  auto* rect = engine::RectTransform::Of(c.Object());
  return rect ? rect : c.Object()->AddComponent<engine::RectTransform>();
}

// The pointer on the plane of the parent's rectangle, through the camera of the enter event.
bool ParentPoint(engine::Transform* self, const engine::PointerEventData& data) {
  // The callers use only the yes or no. A parent without a rectangle, or a pointer that cannot be
  // projected onto its plane, means that the drag does not begin.
  engine::Transform* parent = self->Parent();
  const engine::RectTransform* rect = parent ? engine::RectTransform::Of(parent->Object()) : nullptr;
  engine::Vec2 local;
  return rect && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                                  data.enterEventCamera, local);
}

// An object without a rectangle stays put, which is why both Init methods that lead here add one
// through RectOf.
void Move(engine::Transform* t, engine::Vec2 by) {
  if (auto* rect = engine::RectTransform::Of(t->Object())) rect->SetAnchoredPosition(rect->AnchoredPosition() + by);
}

}  // namespace

// ---- NewDragItem ----

void NewDragItem::OnStart() {
  YARV_HOTFIX_VOID("NewDragItem.Start", this);
  Init();
}

void NewDragItem::Init() {
  YARV_HOTFIX_VOID("NewDragItem.Init", this);
  BaseNewComponent::Init();
  // OnStart calls this too, so an Init made earlier by a caller is not repeated. After ClearData
  // it binds afresh.
  if (isInited) return;
  isInited = true;
  DragListener* listener = DragListener::Get(GetTransform());
  dragLisener = listener;
  listener->onBeginDrag = DragListener::VoidDelegate::Bind<&NewDragItem::onBeginDrag>(this);
  listener->onEndDrag = DragListener::VoidDelegate::Bind<&NewDragItem::onEndDrag>(this);
  listener->onDrag = DragListener::VoidDelegate::Bind<&NewDragItem::onDrag>(this);
  selvesRect = RectOf(*this);
  isDraging = false;
  m_lifted = false;
  mBeforeDragBeginParentTrans = nullptr;
  // Init has to come before the Set...Action calls, because it drops the carry parent they store.
  mDragBeginParentTrans = nullptr;
}

// The three setters write the same mDragBeginParentTrans, so the last call decides under which
// transform the item is carried. With null it stays under its own parent during the drag.
void NewDragItem::SetInAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call,
                              Value param) {
  YARV_HOTFIX_VOID("NewDragItem.SetInAction", this, dragBeginParentTrans, target, call, param);
  CornerInTarget = target;
  CornerInAction = call;
  CornerInParam = param;
  mDragBeginParentTrans = dragBeginParentTrans;
}

// The target is switched on when a drag begins and off when it ends; reaching it during the drag
// makes the call with this item, the target and param.
void NewDragItem::SetMoveAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call,
                                Value param) {
  YARV_HOTFIX_VOID("NewDragItem.SetMoveAction", this, dragBeginParentTrans, target, call, param);
  CornerMoveTarget = target;
  CornerMoveAction = call;
  CornerMoveParam = param;
  mDragBeginParentTrans = dragBeginParentTrans;
}

void NewDragItem::SetDoneAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call,
                                Value param) {
  YARV_HOTFIX_VOID("NewDragItem.SetDoneAction", this, dragBeginParentTrans, target, call, param);
  CornerDoneTarget = target;
  CornerDoneAction = call;
  CornerDoneParam = param;
  mDragBeginParentTrans = dragBeginParentTrans;
}

// Undoes Init and the three setters, and detaches the handlers from the listener so that it no
// longer calls this item. Parent, position and scale are left as they are.
void NewDragItem::ClearData() {
  YARV_HOTFIX_VOID("NewDragItem.ClearData", this);
  isInited = false;
  if (DragListener* listener = dragLisener.get()) {
    listener->onBeginDrag = {};
    listener->onEndDrag = {};
    listener->onDrag = {};
  }
  dragLisener = nullptr;
  selvesRect = nullptr;
  isDraging = false;
  m_lifted = false;
  CornerInAction = CornerMoveAction = CornerDoneAction = {};
  CornerInTarget = CornerMoveTarget = CornerDoneTarget = nullptr;
  CornerInParam = CornerMoveParam = CornerDoneParam = Value();
  mBeforeDragBeginParentTrans = nullptr;
  mDragBeginParentTrans = nullptr;
}

void NewDragItem::PutBack() {
  YARV_HOTFIX_VOID("NewDragItem.PutBack", this);
  engine::Transform* self = GetTransform();
  // The parent comes first: the recorded position is relative to it, and reparenting with the
  // world place kept rewrites the local position. Without a recorded parent only the position is
  // restored.
  if (engine::Transform* parent = mBeforeDragBeginParentTrans.get()) self->SetParent(parent, true);
  if (auto* rect = engine::RectTransform::Of(Object()))
    rect->SetAnchoredPosition3D(m_oldAnchored);
  else
    self->SetLocalPosition(mOldlocalPosition);
}

void NewDragItem::onBeginDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragItem.onBeginDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  engine::Transform* self = GetTransform();
  if (!data || !ParentPoint(self, *data)) return;
  isDraging = true;
  // Place and parent are recorded before the item moves under the carry parent, because PutBack
  // needs them in the old parent's terms.
  mOldlocalPosition = self->LocalPosition();
  if (auto* rect = engine::RectTransform::Of(Object())) m_oldAnchored = rect->anchoredPosition3D;
  mBeforeDragBeginParentTrans = self->Parent();
  if (engine::Transform* lift = mDragBeginParentTrans.get()) self->SetParent(lift, true);
  // A second begin without an end between them would otherwise scale to 1.2 x 1.2 = 1.44, and a
  // single end would bring that back only to 1.2.
  if (!m_lifted) self->SetLocalScale(self->LocalScale() * kLift);
  m_lifted = true;
  if (engine::Transform* target = CornerMoveTarget.get()) target->Object()->SetActive(true);
}

void NewDragItem::onDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragItem.onDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  if (!isDraging || !data) return;
  Move(GetTransform(), data->delta);
  engine::Transform* target = CornerMoveTarget.get();
  // The pointer has to be over the target's own object; a child of the target lying under the
  // pointer does not count.
  if (!target || data->pointerEnter.get() != target->Object()) return;
  if (CornerMoveAction) {
    // The item is home again before the call, so the handler finds it under its original parent
    // and may move it on from there.
    PutBack();
    // Keeps onEndDrag from putting the item back a second time, which would undo whatever the
    // handler did with it.
    mBeforeDragBeginParentTrans = nullptr;
    // The handler may call ClearData or set another action, so a copy is run, and the target is
    // read again afterwards.
    const VoidDelegate call = CornerMoveAction;
    call(GetTransform(), target, CornerMoveParam);
    if (engine::Transform* still = CornerMoveTarget.get()) still->Object()->SetActive(false);
  }
  // Further moves are ignored until the next begin, so the action runs at most once per drag.
  // Without an action the item waits here until onEndDrag puts it back.
  isDraging = false;
}

void NewDragItem::onEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragItem.onEndDrag", this, eventData);
  isDraging = false;
  engine::Transform* self = GetTransform();
  // Only a lifted item shrinks back: an end without an accepted begin leaves the size alone.
  if (m_lifted) self->SetLocalScale(self->LocalScale() * (1 / kLift));
  m_lifted = false;
  if (mBeforeDragBeginParentTrans) PutBack();
  if (engine::Transform* target = CornerMoveTarget.get()) target->Object()->SetActive(false);
}

// ---- NewSimpleDragItem ----

void NewSimpleDragItem::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.RemapReferences", this);
  // A group that was cloned along is replaced by its copy; one from outside the cloned tree has no
  // entry in the map and is kept.
  if (auto it = map.find(_CanvasGroup.get()); it != map.end())
    _CanvasGroup = static_cast<engine::CanvasGroup*>(it->second);
}

void NewSimpleDragItem::OnCreate() {
  YARV_HOTFIX_VOID("NewSimpleDragItem.Awake", this);
  // The world position that a release and ClearData return to, so the item has to stand at its
  // resting place when it is created.
  _OriginalPos = GetTransform()->Position();
  Init();
}

void NewSimpleDragItem::Init() {
  YARV_HOTFIX_VOID("NewSimpleDragItem.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  _TheTransform = GetTransform();
  // A group named beforehand takes precedence over the one on this object; one is added only when
  // neither exists.
  if (!_CanvasGroup) {
    auto* group = Object()->GetComponent<engine::CanvasGroup>();
    _CanvasGroup = group ? group : Object()->AddComponent<engine::CanvasGroup>();
  }
  _RendererSortingOrder = Object()->GetComponent<RendererSortingOrder>();
  if (RendererSortingOrder* order = _RendererSortingOrder.get()) _OriginalOrderPlus = order->orderPlus;
}

void NewSimpleDragItem::SetDropCallback(std::string itemGroupTag, std::string itemuuid, VoidDelegate listencallback,
                                        bool candragstatus) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.SetDropCallback", this, itemGroupTag, itemuuid, listencallback, candragstatus);
  // Makes an item usable again after ClearData, which resets isInited.
  Init();
  _ItemGroupTag = std::move(itemGroupTag);
  _ItemUUID = std::move(itemuuid);
  _CanDragStatus = candragstatus;
  _ListenCallback = listencallback;
}

void NewSimpleDragItem::ClearData() {
  YARV_HOTFIX_VOID("NewSimpleDragItem.ClearData", this);
  // Only an initialised item is moved, so a second ClearData leaves the position alone.
  if (isInited) GetTransform()->SetPosition(_OriginalPos);
  isInited = false;
  _TheTransform = nullptr;
  _ListenCallback = {};
  _CanDragStatus = false;
  _ItemGroupTag.clear();
  _ItemUUID.clear();
  // A drag cut short has left raycasts off; without this the item could not be hit by the pointer
  // again.
  if (engine::CanvasGroup* group = _CanvasGroup.get()) group->blocksRaycasts = true;
}

void NewSimpleDragItem::ClearRendererSortingOrder() {
  YARV_HOTFIX_VOID("NewSimpleDragItem.ClearRendererSortingOrder", this);
  if (RendererSortingOrder* order = _RendererSortingOrder.get()) {
    order->orderPlus = _OriginalOrderPlus;
    order->OnEnable();
  }
}

void NewSimpleDragItem::ShiftOrder(int32_t by) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.ShiftOrder", this, by);
  if (RendererSortingOrder* order = _RendererSortingOrder.get()) {
    order->orderPlus += by;
    // The line above changes only the number; calling OnEnable by hand makes the component run its
    // enabling work with it.
    order->OnEnable();
  }
}

void NewSimpleDragItem::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.OnBeginDrag", this, &data);
  if (!isInited || !_CanDragStatus) return;
  // The carried item lies under the pointer. If it went on catching raycasts, the item beneath
  // would not be found and would get no OnDrop.
  if (engine::CanvasGroup* group = _CanvasGroup.get()) group->blocksRaycasts = false;
  // One raise per carry, so that a second begin cannot leave the order raised.
  if (!m_carried) ShiftOrder(kCarriedOrder);
  m_carried = true;
}

void NewSimpleDragItem::OnDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.OnDrag", this, &data);
  if (!isInited || !_CanDragStatus) return;
  const engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!rect) return;
  engine::Vec3 world;
  // Places the item absolutely, so its origin sits at the pointer wherever it was grabbed. When no
  // point is found it keeps its last position.
  if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
          *rect, data.position, engine::RectTransformUtility::EventCameraOf(Object()), world))
    GetTransform()->SetPosition(world);
}

void NewSimpleDragItem::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.OnEndDrag", this, &data);
  if (!isInited || !_CanDragStatus) return;
  if (engine::CanvasGroup* group = _CanvasGroup.get()) group->blocksRaycasts = true;
  // The item returns whether or not a drop was accepted; any real exchange is up to the listener.
  GetTransform()->SetPosition(_OriginalPos);
  if (m_carried) ShiftOrder(-kCarriedOrder);
  m_carried = false;
}

// Runs on the item that is dropped on, with the carried one taken from the event. The listener
// gets this item's uuid first and the carried one's second.
void NewSimpleDragItem::OnDrop(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("NewSimpleDragItem.OnDrop", this, &data);
  if (!isInited || _ItemGroupTag.empty()) return;
  engine::SceneObject* carried = data.pointerDrag.get();
  const NewSimpleDragItem* other = carried ? carried->GetComponent<NewSimpleDragItem>() : nullptr;
  // Empty tags match nothing, not even each other. The carried item has to be draggable, but this
  // one need not be, so a fixed slot can receive drops.
  if (!other || !other->_CanDragStatus || other->_ItemGroupTag.empty() || other->_ItemGroupTag != _ItemGroupTag)
    return;
  if (_ListenCallback) {
    // The listener may replace or clear _ListenCallback while it runs, so a copy is called.
    const VoidDelegate call = _ListenCallback;
    call(_ItemUUID, other->_ItemUUID);
  }
  // Set for a matching drop even when no listener is present.
  GuideCacheSlot::Set("IsSlide", true);
}

// ---- NewDragChangeGroup ----

void NewDragChangeGroup::Init() {
  YARV_HOTFIX_VOID("NewDragChangeGroup.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  IsDraging = false;
  mChilds.clear();
}

void NewDragChangeGroup::SetItemArea(float distance, ChangedCall call) {
  YARV_HOTFIX_VOID("NewDragChangeGroup.SetItemArea", this, distance, call);
  mDistance = distance;
  mChangedCall = call;
  // Members are dropped here, so this call has to come before the AddChild calls.
  mChilds.clear();
}

// Searches from the front and returns a pointer into mChilds; do not hold it across AddChild or
// SetItemArea, which change the list.
NewDragChangeGroup::ChildPair* NewDragChangeGroup::Entry(engine::Transform* trans) {
  YARV_HOTFIX("NewDragChangeGroup.Entry", this, trans);
  for (auto& [key, pair] : mChilds)
    if (key.get() == trans) return &pair;
  return nullptr;
}

void NewDragChangeGroup::AddChild(engine::Transform* trans, Value param) {
  YARV_HOTFIX_VOID("NewDragChangeGroup.AddChild", this, trans, param);
  if (!trans) return;
  auto* item = trans->Object()->GetComponent<NewDragChangeItem>();
  if (!item) item = trans->Object()->AddComponent<NewDragChangeItem>();
  item->Init();
  item->SetGroup(GetTransform());
  // Adding a member again only replaces its parameter; a second entry would be hidden behind the
  // first in Entry.
  if (ChildPair* entry = Entry(trans)) {
    entry->param = param;
    return;
  }
  mChilds.emplace_back(engine::Ref<engine::Transform>(trans), ChildPair{trans, param});
}

// Takes the snapshot of parent, place, scale and parameter from which OnDoneAction and exchangePos
// later work. There is one snapshot per group, so it serves one carry at a time.
void NewDragChangeGroup::OnStartAction(engine::Transform* trans) {
  YARV_HOTFIX_VOID("NewDragChangeGroup.OnStartAction", this, trans);
  if (!trans) return;
  mOldChild = trans;
  const auto* rect = engine::RectTransform::Of(trans->Object());
  mOldPos = rect ? rect->AnchoredPosition() : engine::Vec2{};
  mOldFather = trans->Parent();
  mOldsScale = trans->LocalScale();
  const ChildPair* entry = Entry(trans);
  mOldParam = entry ? entry->param : Value();
  // Keeping the world place changes the local values, hence the reading of mOldPos before this and
  // the rewriting of the scale after it.
  trans->SetParent(GetTransform(), true);
  trans->SetLocalScale(mOldsScale);
}

void NewDragChangeGroup::OnDoneAction(engine::Transform* trans) {
  YARV_HOTFIX_VOID("NewDragChangeGroup.OnDoneAction", this, trans);
  if (!trans) return;
  const engine::Vec2 p = getPosInGroup(trans);
  // getLength gives the squared length, so the reach is squared too. A distance of 50 gives 2500,
  // and an offset of (30, 40) gives 900 + 1600 = 2500, which is still within reach.
  const float reach = mDistance * mDistance;
  // The first member within reach in the order of adding is taken, not the nearest, and at most
  // one swap is made.
  for (size_t i = 0; i < mChilds.size(); ++i) {
    engine::Transform* other = mChilds[i].first.get();
    if (!other || other == trans) continue;
    if (getLength(getPosInGroup(other) - p) > reach) continue;
    exchangePos(trans, other);
    mOldChild = nullptr;
    // Looked up after the swap, so the parameters are already exchanged: carrying A with 1 onto B
    // with 2 reports A with 2 and B with 1.
    const ChildPair* mine = Entry(trans);
    const ChildPair* theirs = Entry(other);
    if (mChangedCall) {
      const ChangedCall call = mChangedCall;
      call(trans, mine ? mine->param : Value(), other, theirs ? theirs->param : Value());
    }
    return;
  }
  // Nobody within reach: the item returns to its snapshot, parent first, because the anchored
  // position is relative to the parent.
  trans->SetParent(mOldFather.get(), false);
  if (auto* rect = engine::RectTransform::Of(trans->Object())) rect->SetAnchoredPosition(mOldPos);
  trans->SetLocalScale(mOldsScale);
  mOldChild = nullptr;
}

// Adds up the anchored positions from the transform to just below the group, so members in
// different cells can be compared. An item at (10, 0) in a cell at (200, -50) counts as (210,
// -50). Scale and rotation of the levels between play no part.
engine::Vec2 NewDragChangeGroup::getPosInGroup(engine::Transform* trans) {
  YARV_HOTFIX("NewDragChangeGroup.getPosInGroup", this, trans);
  engine::Vec2 sum;
  for (engine::Transform* t = trans; t && t != GetTransform(); t = t->Parent())
    if (const auto* rect = engine::RectTransform::Of(t->Object())) sum = sum + rect->AnchoredPosition();
  return sum;
}

float NewDragChangeGroup::getLength(engine::Vec2 v) {
  YARV_HOTFIX("NewDragChangeGroup.getLength", this, v);
  return v.x * v.x + v.y * v.y;
}

// Expects oldOne to be the item recorded by OnStartAction. It already hangs under the group, so
// its former place comes from the snapshot, while newOne's place is read live before anything
// moves.
void NewDragChangeGroup::exchangePos(engine::Transform* oldOne, engine::Transform* newOne) {
  YARV_HOTFIX_VOID("NewDragChangeGroup.exchangePos", this, oldOne, newOne);
  if (!oldOne || !newOne) return;
  auto* oldRect = engine::RectTransform::Of(oldOne->Object());
  auto* newRect = engine::RectTransform::Of(newOne->Object());
  engine::Transform* newParent = newOne->Parent();
  const engine::Vec2 newPos = newRect ? newRect->AnchoredPosition() : engine::Vec2{};
  const engine::Vec3 newScale = newOne->LocalScale();
  oldOne->SetParent(newParent, false);
  if (oldRect) oldRect->SetAnchoredPosition(newPos);
  oldOne->SetLocalScale(newScale);
  newOne->SetParent(mOldFather.get(), false);
  if (newRect) newRect->SetAnchoredPosition(mOldPos);
  newOne->SetLocalScale(mOldsScale);
  ChildPair* mine = Entry(oldOne);
  ChildPair* theirs = Entry(newOne);
  // Parameters are exchanged only when both are members; mOldParam, saved at the pick-up, stands
  // in for the temporary of the swap.
  if (mine && theirs) {
    mine->param = theirs->param;
    theirs->param = mOldParam;
  }
}

// ---- NewDragChangeItem ----

void NewDragChangeItem::Init() {
  // Runs in full each time AddChild calls it, and binding the same handlers again changes nothing.
  // During a carry it stops the item from following the pointer, but m_pickedUp still lets the
  // release settle it.
  YARV_HOTFIX_VOID("NewDragChangeItem.Init", this);
  BaseNewComponent::Init();
  DragListener* listener = DragListener::Get(GetTransform());
  mDragLisener = listener;
  listener->onBeginDrag = DragListener::VoidDelegate::Bind<&NewDragChangeItem::onBeginDrag>(this);
  listener->onEndDrag = DragListener::VoidDelegate::Bind<&NewDragChangeItem::onEndDrag>(this);
  listener->onDrag = DragListener::VoidDelegate::Bind<&NewDragChangeItem::onDrag>(this);
  mSelvesRect = RectOf(*this);
  mIsDraging = false;
}

void NewDragChangeItem::SetGroup(engine::Transform* group) {
  YARV_HOTFIX_VOID("NewDragChangeItem.SetGroup", this, group);
  mGroup = group;
  // The group component has to be on the given transform itself; without one onBeginDrag refuses
  // to start.
  mDragChangeGroup = group ? group->Object()->GetComponent<NewDragChangeGroup>() : nullptr;
}

void NewDragChangeItem::onBeginDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragChangeItem.onBeginDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  NewDragChangeGroup* group = mDragChangeGroup.get();
  if (!data || !group || !ParentPoint(GetTransform(), *data)) return;
  // Refused before anything is recorded or moved, so the release that follows finds m_pickedUp
  // false and leaves the layout alone.
  if (!group->mChangedCall) {
    LogUtils::LogError("NewDragChangeGroup", "no change callback set; the drag is ignored");
    return;
  }
  mIsDraging = true;
  group->IsDraging = true;
  group->OnStartAction(GetTransform());
  m_pickedUp = true;
}

void NewDragChangeItem::onDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragChangeItem.onDrag", this, eventData);
  const engine::PointerEventData* data = EventOf(eventData);
  if (mIsDraging && data) Move(GetTransform(), data->delta);
}

void NewDragChangeItem::onEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewDragChangeItem.onEndDrag", this, eventData);
  mIsDraging = false;
  NewDragChangeGroup* group = mDragChangeGroup.get();
  if (group) group->IsDraging = false;
  // Only an accepted begin is settled; otherwise the group would work from the snapshot of an
  // earlier carry.
  if (group && m_pickedUp) group->OnDoneAction(GetTransform());
  m_pickedUp = false;
}

}  // namespace yarv
