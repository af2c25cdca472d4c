/*
 * Moves a content rectangle within a view in response to drags, wheel input, scrollbars and
 * remaining velocity. Pointer handlers write the content's position at once; OnLateUpdate then
 * springs or glides content that is not held, estimates the drag velocity, and detects moves by
 * comparing with the position it last recorded. Bounds are measured in the view's local space, and
 * CalculateOffset supplies the correction that brings the content back over the view. Scrollbar
 * listeners lead to SetNormalizedAlong, while UpdateScrollbars carries the position back to the
 * bars.
 */
#include "engine/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Damps a pull past the edge: the result keeps the sign and stays below viewSize in magnitude. A
// pull of 100 in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) without calling it: x = 1 gives 1/2.715, about 0.368.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Going from 0 towards 10, a result of 10.2 makes both tests true and is cut back to 10.
  if ((target - current > 0) == (out > target)) {  // overshot
    out = target;
    velocity = 0;
  }
  return out;
}

// A reference whose target is not in the map is kept, so a copy can go on sharing an object
// outside the cloned tree.
template <class T>
void Remap(Ref<T>& ref, const CloneMap& map) {
  if (!ref.Raw()) return;
  auto it = map.find(static_cast<const EngineObject*>(ref.Raw()));
  if (it != map.end()) ref = Ref<T>(dynamic_cast<T*>(it->second));
}

}  // namespace

// Copies the settings and references. Velocity, drag state, scrollbar hooks and onValueChanged
// listeners start afresh, so the copy hooks its own bars later.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other), content(other.content), viewport(other.viewport), horizontal(other.horizontal),
      vertical(other.vertical), movementType(other.movementType), elasticity(other.elasticity),
      inertia(other.inertia), decelerationRate(other.decelerationRate), scrollSensitivity(other.scrollSensitivity),
      horizontalScrollbar(other.horizontalScrollbar), verticalScrollbar(other.verticalScrollbar) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
  Remap(content, map);
  Remap(viewport, map);
  Remap(horizontalScrollbar, map);
  Remap(verticalScrollbar, map);
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(Object());
}

// ViewBounds and ContentBounds dereference both rectangles untested, so callers check this first.
bool ScrollRect::Ready() const { return content.get() && ViewRect(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect r = ViewRect()->GetRect();
  return {r.min(), r.max()};
}

// Gives the axis-aligned box around the four corners, so content rotated against the view yields
// its enclosing box.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const Transform* view = ViewRect()->GetTransform();
  const auto corners = content->GetWorldCorners();
  Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const Vec3& w : corners) {
    const Vec3 l = view->InverseTransformPoint(w);
    b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
    b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
  }
  return b;
}

// Returns what to add to a move of delta so that no gap shows. With a view of 0 to 100 and content
// of 0 to 300, a delta of 20 leaves a gap at the left and gives -20.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || !Ready()) return offset;
  const Bounds view = ViewBounds();
  Bounds c = ContentBounds();
  c.min = c.min + delta;
  c.max = c.max + delta;
  // Content smaller than the view keeps to the left and the top.
  if (c.size().x < view.size().x) c.max.x = c.min.x + view.size().x;
  if (c.size().y < view.size().y) c.min.y = c.max.y - view.size().y;
  // The box is now at least as large as the view, so at most one edge per axis can show a gap.
  if (horizontal) {
    if (c.min.x > view.min.x) offset.x = view.min.x - c.min.x;
    else if (c.max.x < view.max.x) offset.x = view.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < view.max.y) offset.y = view.max.y - c.max.y;
    else if (c.min.y > view.min.y) offset.y = view.min.y - c.min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 now = c->AnchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  // Skipping an equal position avoids marking the transform changed for nothing.
  if (position == now) return;
  c->SetAnchoredPosition(position);
}

// 0 means the minimum edges meet, 1 the maximum edges. A view of 0 to 100 over content of -50 to
// 250 hides 200 and gives 50/200 = 0.25. Content pulled past an edge gives values outside that
// range.
float ScrollRect::NormalizedAlong(int axis) const {
  if (!Ready()) return 0;
  const Bounds view = ViewBounds(), c = ContentBounds();
  const float hidden = At(c.size(), axis) - At(view.size(), axis);
  if (hidden <= 0) return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedAlong(float value, int axis) {
  // A NaN would pass the small-delta test below and end up in the position.
  if (!Ready() || std::isnan(value)) return;
  const Bounds view = ViewBounds(), c = ContentBounds();
  const float hidden = At(c.size(), axis) - At(view.size(), axis);
  const float wantedMin = At(view.min, axis) - value * hidden;
  const float delta = wantedMin - At(c.min, axis);
  if (std::fabs(delta) < 0.01f) return;
  Vec2 pos = content->AnchoredPosition();
  At(pos, axis) += delta;
  content->SetAnchoredPosition(pos);
  // Clearing the velocity stops an earlier glide from carrying the content off the chosen place.
  // OnLateUpdate still sees the move and raises onValueChanged.
  m_velocity = {};
  UpdateScrollbars();
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAlong(p.x, 0);
  SetNormalizedAlong(p.y, 1);
}

void ScrollRect::UpdateScrollbars() {
  if (!Ready()) return;
  const Bounds view = ViewBounds(), c = ContentBounds();
  auto apply = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    const float cs = At(c.size(), axis);
    // A view of 100 over content of 400 gives a handle size of 0.25; content without extent gives
    // a full handle.
    bar->SetSize(cs > 0 ? std::clamp(At(view.size(), axis) / cs, 0.0f, 1.0f) : 1.0f);
    bar->SetValueWithoutNotify(NormalizedAlong(axis));
  };
  apply(horizontalScrollbar.get(), 0);
  apply(verticalScrollbar.get(), 1);
}

// Runs in each late update, so a scrollbar assigned later is picked up and the replaced one loses
// its listener.
void ScrollRect::HookScrollbars() {
  Scrollbar* wanted[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    Hook& h = m_hooks[axis];
    if (h.bar.get() == wanted[axis]) continue;
    if (Scrollbar* old = h.bar.get()) (void)old->onValueChanged.RemoveListener(h.listener);
    h.bar = Ref<Scrollbar>(wanted[axis]);
    if (!wanted[axis]) continue;
    // The listener holds a Ref and tests it, since the scrollbar may outlive this component.
    Ref<ScrollRect> self(this);
    h.listener = wanted[axis]->onValueChanged.AddListener([self, axis](float v) {
      if (self) self->SetNormalizedAlong(v, axis);
    });
  }
}

void ScrollRect::UnhookScrollbars() {
  for (Hook& h : m_hooks) {
    if (Scrollbar* bar = h.bar.get()) (void)bar->onValueChanged.RemoveListener(h.listener);
    h.bar = nullptr;
  }
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  if (!Ready() || !IsActiveAndEnabled()) return;
  Vec2 local;
  // From the press, so that the content stays under the pointer across the drag threshold.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.pressPosition,
                                                                data.pressEventCamera, local))
    return;
  m_pointerStartLocal = local;
  m_contentStartPosition = content->AnchoredPosition();
  m_dragging = true;
}

// Works from the positions stored at the start of the drag, so damping does not build up from
// event to event.
void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!m_dragging || !Ready() || !IsActiveAndEnabled()) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.position, data.pressEventCamera,
                                                                local))
    return;
  Vec2 pos = m_contentStartPosition + (local - m_pointerStartLocal);
  const Vec2 offset = CalculateOffset(pos - content->AnchoredPosition());
  pos = pos + offset;
  if (movementType == MovementType::Elastic) {
    const Vec2 viewSize = ViewBounds().size();
    // pos is at the edge here. An offset of -100 in a view of 100 gives a delta of about -35.5, so
    // the content ends up 35.5 past the edge.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(pos);
}

// The velocity is kept, so that OnLateUpdate can glide on from it.
void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(const PointerEventData& data) {
  if (!Ready() || !IsActiveAndEnabled()) return;
  Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  // A single-axis view takes the stronger wheel direction: a delta of (3, -1) scrolls a vertical
  // view by 3.
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vec2 pos = content->AnchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - content->AnchoredPosition());
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
  UnhookScrollbars();
  m_dragging = false;
  m_velocity = {};
  // The first late update after enabling then records the position without raising onValueChanged.
  m_havePrev = false;
}

void ScrollRect::OnLateUpdate() {
  HookScrollbars();
  if (!Ready()) return;
  // Unscaled time keeps the motion going while game time is paused or slowed.
  const float dt = Object()->GetEngine().Time().unscaledDeltaTime;
  if (dt > 0) {
    const Vec2 offset = CalculateOffset({});
    if (!m_dragging && (offset != Vec2{} || m_velocity != Vec2{})) {
      Vec2 pos = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
          At(m_velocity, axis) = 0;
          continue;
        }
        float& v = At(m_velocity, axis);
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
          At(pos, axis) = SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), v, elasticity, dt);
          if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
          // The rate is the share of velocity left after one second, whatever the frame rate: 0.1
          // leaves about 0.32 after half a second.
          v *= std::pow(decelerationRate, dt);
          if (std::fabs(v) < 1) v = 0;
          At(pos, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (movementType == MovementType::Clamped) pos = pos + CalculateOffset(pos - content->AnchoredPosition());
      SetContentAnchoredPosition(pos);
    }
    if (m_dragging && inertia && m_havePrev) {
      const Vec2 moved = (content->AnchoredPosition() - m_prevPosition) * (1 / dt);
      // Blends towards the latest speed to smooth out jitter: dt 0.02 gives a weight of 0.2. The
      // cap stops frames longer than 0.1 seconds from overshooting.
      const float k = std::min(1.0f, dt * 10);
      m_velocity = m_velocity + (moved - m_velocity) * k;
    }
  }
  const Vec2 now = content->AnchoredPosition();
  if (!m_havePrev || now != m_prevPosition) {
    UpdateScrollbars();
    if (m_havePrev) onValueChanged.Invoke(normalizedPosition());
  }
  // Stores the position read before the listeners ran, so a move made by a listener counts as a
  // change in the next late update.
  m_prevPosition = now;
  m_havePrev = true;
}

}  // namespace engine
