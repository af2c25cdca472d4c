/*
 * Shows a long list of entries through a small set of views that are moved from one end to the
 * other and refilled. AddChild makes views while checkNewOrNot asks for them and otherwise only
 * stores the entry. Drags, inertia and correction shift the content and then call onValueChanged,
 * which moves at most one view per call. childsList holds the entries, childItemList the views in
 * sibling order, and startDataIndex the entry shown by the first view; these must change together.
 */
#include "ui/widgets/lists/NewLoopLists.h"

#include <algorithm>
#include <cmath>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/widgets/lists/ListWidgetUtil.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(NewVertivalLoopList);
YARV_REGISTER_TYPE(NewHorizontalLoopList);

namespace {
constexpr float kMaxSpeed = 300;
}  // namespace

// The hot-fix slot of a method, named after the list of this axis.
#define LOOP_SLOT(method) \
  (A == engine::Axis::Vertical ? "NewVertivalLoopList." method : "NewHorizontalLoopList." method)

template <engine::Axis A>
void DragLoopList<A>::OnCreate() {
  YARV_HOTFIX_VOID(LOOP_SLOT("OnCreate"), this);
  Init();
}

template <engine::Axis A>
void DragLoopList<A>::Init() {
  YARV_HOTFIX_VOID(LOOP_SLOT("Init"), this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  // Without a Viewport the content and the listener stay unset as well; the length helpers that
  // need the content then give 0 and SetPosition does nothing.
  engine::Transform* port = GetTransform()->Find("Viewport");
  viewPort = port ? engine::RectTransform::Of(port->Object()) : nullptr;
  engine::Transform* box = port ? port->Find("Content") : nullptr;
  content = box ? engine::RectTransform::Of(box->Object()) : nullptr;
  if (box) {
    if constexpr (A == engine::Axis::Vertical) layoutGroup = lists::Ensure<engine::VerticalLayoutGroup>(box);
    else layoutGroup = lists::Ensure<engine::HorizontalLayoutGroup>(box);
  }
  if (port) {
    contentDragListener = DragListener::Get(port);
    contentDragListener->onBeginDrag = DragListener::VoidDelegate::Bind<&DragLoopList::onBeginDrag>(this);
    contentDragListener->onDrag = DragListener::VoidDelegate::Bind<&DragLoopList::onDrag>(this);
    contentDragListener->onEndDrag = DragListener::VoidDelegate::Bind<&DragLoopList::onEndDrag>(this);
  }
  isDraging = false;
  speed = 0;
}

template <engine::Axis A>
float DragLoopList<A>::View() {
  YARV_HOTFIX(LOOP_SLOT("View"), this);
  // The visible length comes from this object's own rectangle; viewPort serves only for the drag
  // listener and for mapping the press.
  auto* own = engine::RectTransform::Of(Object());
  if (!own) return 0;
  const engine::Rect r = own->GetRect();
  return A == engine::Axis::Vertical ? r.height : r.width;
}

template <engine::Axis A>
float DragLoopList<A>::ContentLength() {
  YARV_HOTFIX(LOOP_SLOT("ContentLength"), this);
  if (!content) return 0;
  return A == engine::Axis::Vertical ? content->sizeDelta.y : content->sizeDelta.x;
}

template <engine::Axis A>
float DragLoopList<A>::Spacing() {
  YARV_HOTFIX(LOOP_SLOT("Spacing"), this);
  return layoutGroup ? layoutGroup->spacing : 0;
}

template <engine::Axis A>
float DragLoopList<A>::FirstLength() {
  YARV_HOTFIX(LOOP_SLOT("FirstLength"), this);
  if (childItemList.empty() || !childItemList.front()) return 0;
  return ChildPreferredSize(childItemList.front().get(), A);
}

// The two axes run in opposite directions. For a content of 1000 in a view of 400, vertical
// positions go from 0 at the start to 600 at the end, horizontal ones from 0 to -600; the paired
// conditions further down follow from this.
template <engine::Axis A>
float DragLoopList<A>::Position() {
  YARV_HOTFIX(LOOP_SLOT("Position"), this);
  if (!content) return 0;
  return A == engine::Axis::Vertical ? content->anchoredPosition3D.y : content->anchoredPosition3D.x;
}

template <engine::Axis A>
void DragLoopList<A>::SetPosition(float p) {
  YARV_HOTFIX_VOID(LOOP_SLOT("SetPosition"), this, p);
  if (!content) return;
  engine::Vec2 at = content->AnchoredPosition();
  if (A == engine::Axis::Vertical) at.y = p;
  else at.x = p;
  content->SetAnchoredPosition(at);
}

template <engine::Axis A>
float DragLoopList<A>::getLength() {
  YARV_HOTFIX(LOOP_SLOT("getLength"), this);
  if (!content) return 0;
  engine::Transform* box = content->GetTransform();
  float total = 0;
  int32_t count = 0;
  for (size_t i = 0; i < box->ChildCount(); ++i) {
    engine::Transform* child = box->Child(i);
    // Inactive children add neither length nor a gap. Three active ones of 100 with a spacing of
    // 10 give 320.
    if (!child->Object()->ActiveSelf()) continue;
    total += ChildPreferredSize(child, A);
    ++count;
  }
  return count > 0 ? total + Spacing() * static_cast<float>(count - 1) : 0;
}

template <engine::Axis A>
bool DragLoopList<A>::checkNewOrNot() {
  YARV_HOTFIX(LOOP_SLOT("checkNewOrNot"), this);
  // Views are made until there are at least four and they exceed the view by three times the first
  // one's length. With a view of 400, items of 100 and no spacing, seven views give 700, which
  // still asks for one more; eight give 800 and stop it.
  if (childItemList.size() <= 3) return true;
  return getLength() <= View() + 3 * FirstLength();
}

template <engine::Axis A>
void DragLoopList<A>::AddChild(engine::Transform* temp, Call call, Value data) {
  YARV_HOTFIX_VOID(LOOP_SLOT("AddChild"), this, temp, call, data);
  const bool live = lists::Live(temp);
  if (!live) lists::LogNoTemplate();
  auto element = std::make_shared<NewLayoutElement>();
  element->OnSetData = std::move(call);
  element->data = std::move(data);
  if (checkNewOrNot()) {
    // When a view is needed but cannot be made, the entry is dropped too, so no entry is stored
    // ahead of the views that should show it.
    if (!live || !content) return;
    engine::Transform* view = UIComponents::CopyObject(temp);
    if (!view) return;
    view->SetParent(content->GetTransform(), false);
    element->trans = view;
    childItemList.emplace_back(view);
    element->SetData();
  }
  childsList.push_back(std::move(element));
  resetRect();
}

template <engine::Axis A>
void DragLoopList<A>::resetRect() {
  YARV_HOTFIX_VOID(LOOP_SLOT("resetRect"), this);
  if (!content) {
    LogUtils::LogError("cant get this recttransform");
    return;
  }
  const float length = getLength();
  if (length != ContentLength()) {
    engine::Vec2 size = content->sizeDelta;
    if (A == engine::Axis::Vertical) size.y = length;
    else size.x = length;
    content->SetSizeDelta(size);
  }
  // An addition takes the vertical list back to position 0, while the horizontal one keeps its
  // place.
  if (A == engine::Axis::Vertical) SetPosition(0);
}

// Classifies how far the content is out of place and prepares the way back. Kind 0 is past the
// start and 1 past the end of a content that fills the view; 2 and 3 are a shorter content
// displaced to the positive or negative side. A result of -1 means in place and leaves correctTime
// and correctSpeed as they were.
template <engine::Axis A>
int32_t DragLoopList<A>::checkIfNeedCorrect() {
  YARV_HOTFIX(LOOP_SLOT("checkIfNeedCorrect"), this);
  const float v = View(), c = ContentLength(), p = Position(), f = CorrectForce;
  int32_t kind = -1;
  float distance = 0;
  float sign = 0;
  auto pick = [&](int32_t k, float d, float sg) {
    kind = k;
    distance = d;
    sign = sg;
  };
  if (A == engine::Axis::Vertical) {
    // For a vertical content of 1000 in a view of 400, position -50 is kind 0 with a distance of
    // 50 and moves up in value; position 650 is kind 1, also 50 away, and moves down.
    if (c >= v && p < 0) pick(0, p, 1);
    else if (c >= v && p - c > -v) pick(1, v + p - c, -1);
    else if (c < v && p > 0) pick(2, p, -1);
    else if (c < v && p < 0) pick(3, p, 1);
  } else {
    if (c >= v && p > 0) pick(0, p, -1);
    else if (c >= v && v > p + c) pick(1, p + c - v, 1);
    else if (c < v && p > 0) pick(2, p, -1);
    else if (c < v && p < 0) pick(3, p, 1);
  }
  if (kind < 0) return -1;
  // Without a positive force the correction ends at its first step.
  correctTime = f > 0 ? std::sqrt(std::fabs(distance / f)) : 0;
  // Time and speed are chosen so that their product is the distance: 50 units with a force of 200
  // take 0.5 s at speed 100. Without a force the bare sign keeps the speed nonzero, because
  // autoCorrect skips a speed of 0.
  correctSpeed = f > 0 ? sign * correctTime * f : sign;
  return kind;
}

template <engine::Axis A>
float DragLoopList<A>::Target(int32_t kind) {
  YARV_HOTFIX(LOOP_SLOT("Target"), this, kind);
  // Only an overshoot at the end rests away from 0; for 1000 in a view of 400 that is 600
  // vertically and -600 horizontally.
  if (kind != 1) return 0;
  return A == engine::Axis::Vertical ? ContentLength() - View() : View() - ContentLength();
}

template <engine::Axis A>
void DragLoopList<A>::onBeginDrag(Value data) {
  YARV_HOTFIX_VOID(LOOP_SLOT("onBeginDrag"), this, data);
  auto event = data.Get<const engine::PointerEventData*>();
  engine::Vec2 local;
  if (event && *event && viewPort)
    isDraging = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewPort, (*event)->position,
                                                                               (*event)->pressEventCamera, local);
  // Despite its name, timeDelta holds a point in time, which onDrag subtracts from the current
  // one.
  timeDelta = static_cast<float>(Object()->GetEngine().Time().fixedTime);
}

template <engine::Axis A>
void DragLoopList<A>::onDrag(Value data) {
  YARV_HOTFIX_VOID(LOOP_SLOT("onDrag"), this, data);
  if (!isDraging) return;
  auto event = data.Get<const engine::PointerEventData*>();
  if (!event || !*event) return;
  const float move = A == engine::Axis::Vertical ? (*event)->delta.y : (*event)->delta.x;
  SetPosition(Position() + move);
  const float now = static_cast<float>(Object()->GetEngine().Time().fixedTime);
  const float elapsed = now - timeDelta;
  // No fixed step since the previous event: the last speed stands.
  if (elapsed > 0 && std::isfinite(move)) speed = move / elapsed;
  timeDelta = now;
  // Ten units within a 0.02 s step would be 500 per second and are cut to 300, in either
  // direction.
  speed = std::clamp(speed, -kMaxSpeed, kMaxSpeed);
  onValueChanged();
}

template <engine::Axis A>
void DragLoopList<A>::onEndDrag(Value data) {
  YARV_HOTFIX_VOID(LOOP_SLOT("onEndDrag"), this, data);
  isDraging = false;
  // Out of place, the speed is zeroed so that autoMove stays idle and autoCorrect takes over; in
  // place, the last drag speed carries on as inertia.
  correctMoveType = checkIfNeedCorrect();
  if (correctMoveType == -1) speed = std::clamp(speed, -kMaxSpeed, kMaxSpeed);
  else speed = 0;
}

template <engine::Axis A>
void DragLoopList<A>::OnUpdate() {
  YARV_HOTFIX_VOID(LOOP_SLOT("OnUpdate"), this);
  const float dt = Object()->GetEngine().Time().deltaTime;
  // The order lets a correction that autoMove detects begin in the same frame.
  autoMove(dt);
  autoCorrect(dt);
}

template <engine::Axis A>
void DragLoopList<A>::autoMove(float dt) {
  YARV_HOTFIX_VOID(LOOP_SLOT("autoMove"), this, dt);
  if (isDraging || speed == 0) return;
  correctMoveType = checkIfNeedCorrect();
  if (correctMoveType != -1) {
    speed = 0;
    return;
  }
  SetPosition(Position() + speed * dt);
  const float slowed = speed > 0 ? speed - Resistance * dt : speed + Resistance * dt;
  // A change of sign means the resistance has used up the speed, so it becomes 0 and the list does
  // not run backwards. With a resistance of 50 and a 0.1 s frame, 100 slows to 95, while 3 would
  // become -2 and stops.
  speed = (speed > 0) == (slowed > 0) ? slowed : 0;
  onValueChanged();
}

template <engine::Axis A>
void DragLoopList<A>::autoCorrect(float dt) {
  YARV_HOTFIX_VOID(LOOP_SLOT("autoCorrect"), this, dt);
  if (correctMoveType == -1 || correctSpeed == 0) return;
  const float p = Position() + correctSpeed * dt;
  SetPosition(p);
  correctTime -= dt;
  const float v = View(), c = ContentLength();
  // The correction ends when its time is up or when the position reaches the limit for its kind,
  // whichever comes first.
  bool done = correctTime <= 0;
  if (A == engine::Axis::Vertical) {
    if (correctMoveType == 0 || correctMoveType == 3) done = done || p >= 0;
    else if (correctMoveType == 2) done = done || p <= 0;
    else done = done || p - c <= -v;
  } else {
    if (correctMoveType == 0 || correctMoveType == 2) done = done || p <= 0;
    else if (correctMoveType == 1) done = done || v <= p + c;
    else done = done || p >= 0;
  }
  if (done) {
    // Placing the content exactly on the target removes the overshoot or remainder of a
    // frame-sized step.
    SetPosition(Target(correctMoveType));
    stopAutocorrect();
  }
  onValueChanged();
}

template <engine::Axis A>
void DragLoopList<A>::stopAutocorrect() {
  YARV_HOTFIX_VOID(LOOP_SLOT("stopAutocorrect"), this);
  correctSpeed = 0;
  correctMoveType = -1;
}

template <engine::Axis A>
void DragLoopList<A>::Bind(int32_t entry, engine::Transform* view) {
  YARV_HOTFIX_VOID(LOOP_SLOT("Bind"), this, entry, view);
  if (entry < 0 || static_cast<size_t>(entry) >= childsList.size()) return;
  childsList[entry]->trans = view;
  // The entry receives its new view before SetData runs, the same order as in AddChild.
  childsList[entry]->SetData();
}

template <engine::Axis A>
void DragLoopList<A>::onValueChanged() {
  YARV_HOTFIX_VOID(LOOP_SLOT("onValueChanged"), this);
  // While more views are still wanted there are no spare ones to move, so nothing is recycled.
  if (checkNewOrNot() || childItemList.empty()) return;
  const float v = View(), c = ContentLength();
  if (v >= c) return;
  const float p = Position(), s = Spacing(), first = FirstLength(), h = getLength();
  const auto n = static_cast<int32_t>(childItemList.size());
  const auto entries = static_cast<int32_t>(childsList.size());
  const bool vertical = A == engine::Axis::Vertical;
  // Near the start means within two items and two gaps: with items of 100 and a spacing of 10, a
  // vertical position below 220.
  const bool towardStart = vertical ? p < 2 * first + 2 * s : p > -(2 * first + 2 * s);
  if (towardStart && startDataIndex >= 1) {
    engine::Ref<engine::Transform> view = childItemList.back();
    if (!view) return;
    view->SetAsFirstSibling();
    const float step = ChildPreferredSize(view.get(), A) + s;
    // Putting a view in front pushes the others along by its length and one gap, so the content is
    // shifted back by the same step and the visible items stay put: with a step of 110, vertical
    // 200 becomes 310.
    SetPosition(vertical ? p + step : p - step);
    // Lowered before Bind, so that it already names the entry the moved view has to show.
    --startDataIndex;
    childItemList.pop_back();
    childItemList.insert(childItemList.begin(), view);
    Bind(startDataIndex, view.get());
    return;
  }
  // The vertical list looks no further near its start; the horizontal one does.
  if (vertical && towardStart) return;
  // True when fewer than two items and two gaps remain beyond the view. Eight views of 100 with a
  // spacing of 10 measure 870, so in a view of 400 this begins above vertical position 250.
  const bool nearEnd = vertical ? p - h > -2 * first - v - 2 * s : p + h < v + 2 * first + 2 * s;
  // The last view shows entry startDataIndex + n - 1, and a move needs one after it. With 8 views
  // and 20 entries the start index therefore stops at 12.
  if (nearEnd && startDataIndex + n - 1 < entries - 1) {
    engine::Ref<engine::Transform> view = childItemList.front();
    if (!view) return;
    view->SetAsLastSibling();
    const float step = ChildPreferredSize(view.get(), A) + s;
    SetPosition(vertical ? p - step : p + step);
    ++startDataIndex;
    childItemList.erase(childItemList.begin());
    childItemList.push_back(view);
    // The start index has already moved on, so this is the entry after the one that was last until
    // now.
    Bind(startDataIndex + n - 1, view.get());
  }
}

#undef LOOP_SLOT

// The member bodies exist only in this source file, so both axes are instantiated here for other
// files to link against.
template class DragLoopList<engine::Axis::Vertical>;
template class DragLoopList<engine::Axis::Horizontal>;

// Covers the views that exist, not all entries: with 8 views for 20 entries it is the length of
// the 8.
float NewVertivalLoopList::getHight() {
  YARV_HOTFIX("NewVertivalLoopList.getHight", this);
  return getLength();
}

float NewHorizontalLoopList::getWidth() {
  YARV_HOTFIX("NewHorizontalLoopList.getWidth", this);
  return getLength();
}

}  // namespace yarv::YarvGame::UI
