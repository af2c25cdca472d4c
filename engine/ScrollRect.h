#pragma once
// A scroll view: a content rectangle moved inside a viewport by drags, with elastic or clamped
// edges and coasting after a flick.
//
// Bounds. The content's box and the view's box are taken in the viewport's local space
// (viewport null: the scroll view's own rectangle). Along an axis whose content is smaller than
// the view, the content keeps to the view's start (left, top). The offset is what would move
// the content back inside the view.
//
// Drags (OnBeginDrag, OnDrag, OnEndDrag; public so that relays can call them directly) move
// the content by the pointer's movement in the viewport's plane since the press, along the
// enabled axes. Past an edge, Elastic gives way less the further it goes (rubber band:
// (1 - 1 / (|over| * 0.55 / viewSize + 1)) * viewSize), Clamped stops at the edge and
// Unrestricted lets it go.
//
// Late update, on unscaled time, while not dragged: an Elastic content outside the view springs
// back (a critically damped spring, `elasticity` seconds) and stops its velocity on that axis;
// otherwise with inertia the velocity decays by decelerationRate per second
// (velocity *= rate ^ dt) and moves the content until it falls under 1 unit per second; without
// inertia it stops. While dragged with inertia, the velocity follows the content's movement.
// Then the scrollbars take the normalised position and onValueChanged is raised when the
// content moved this frame. A scrollbar's own change (a drag on it) sets the normalised
// position along its axis; the scroll view listens to the scrollbars set in its fields from its
// next late update on, while it is enabled.
//
// Normalised position: 0 when the content's left (bottom) edge lies on the view's, 1 when its
// right (top) edge does; y is therefore 1 at the top. With content no larger than the view it
// reads 0 or 1 by which side the content sticks out.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Controls.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

class ScrollRect : public Cloneable<ScrollRect>, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UIEvent<Vec2> onValueChanged;

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  Vec2 velocity() const { return m_velocity; }
  void SetVelocity(Vec2 v) { m_velocity = v; }
  bool IsDragging() const { return m_dragging; }
  void StopMovement() { m_velocity = {}; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
  float verticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(v, 1); }

  // Drag steps; relays call them with the events they receive.
  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;
  void OnDestroyed() override { UnhookScrollbars(); }
  // Moves the content to an anchored position (subclasses may constrain or watch it).
  virtual void SetContentAnchoredPosition(Vec2 position);

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  bool Ready() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // What moves the content (shifted by `delta`) back inside the view along enabled axes.
  Vec2 CalculateOffset(Vec2 delta) const;
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(float value, int axis);
  void UpdateScrollbars();
  void HookScrollbars();
  void UnhookScrollbars();
  struct Hook {
    Ref<Scrollbar> bar;
    UIEvent<float>::Listener listener;
  };
  Hook m_hooks[2];

  Vec2 m_velocity;
  bool m_dragging = false;
  Vec2 m_pointerStartLocal;
  Vec2 m_contentStartPosition;
  Vec2 m_prevPosition;
  bool m_havePrev = false;
};

}  // namespace engine
