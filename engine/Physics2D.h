#pragma once
// 2D physics stand-ins in the world XY plane: bodies that fall and move on the fixed step, boxes
// along the world axes, and trigger-enter events between them.
//
// Each fixed step, after OnFixedUpdate, the engine steps the 2D world (Physics2DWorld::Step):
//   1. every simulated body that is enabled on an active object integrates (semi-implicit Euler):
//        velocity += (0, -9.81) * gravityScale * dt;  position.xy += velocity * dt
//      (dt is the fixed step length; z is kept). Bodies do not collide: there is no contact
//      response and no solid collision event.
//   2. trigger enters: every pair of boxes on different objects that overlap, at least one of
//      them a trigger, that did not overlap at the end of the previous step, calls
//      OnTriggerEnter2D on the enabled TriggerListener2D components of both objects (first those
//      of the box made first, each with the other box). A box takes part while it is enabled on
//      an active object whose body, if any, is simulated; a pair that stops taking part or stops
//      overlapping counts as left, so it enters again later. No fixed steps run while the time
//      scale is 0, so nothing moves and nothing enters then.
// Callbacks may destroy, disable or move anything: a pair whose box an earlier callback of the
// same step destroyed, disabled or deactivated is skipped. An exception from a callback is
// logged and the others still run. Pairs are found by testing every pair of boxes (meant for a
// few dozen).

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class BoxCollider2D;

// A rectangle along the world axes.
struct Bounds2D {
  Vec2 min, max;
  // True when the insides overlap (touching edges do not).
  bool Overlaps(const Bounds2D& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Receives trigger enters of the boxes on its component's object. Derive a component from it
// as well (class Coin : public Component, public TriggerListener2D).
class TriggerListener2D {
 public:
  // `other`: the box on the other object of the pair; valid for the call.
  virtual void OnTriggerEnter2D(BoxCollider2D* other) = 0;

 protected:
  ~TriggerListener2D() = default;
};

class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  static constexpr Vec2 kGravity{0, -9.81f};

  Vec2 velocity;
  float gravityScale = 1;
  // A body that is not simulated neither moves nor lets the boxes of its object take part.
  bool simulated = true;

 protected:
  void OnCreate() final;
  void OnDestroyed() final;
};

// A box along the world axes: `size` (full width and height, world units) centred on the
// object's world XY position plus `offset`; rotation and scale do not apply.
class BoxCollider2D : public Cloneable<BoxCollider2D> {
 public:
  Vec2 size{1, 1};
  Vec2 offset;
  bool isTrigger = false;

  Bounds2D WorldBounds() const;

 protected:
  void OnCreate() final;
  void OnDestroyed() final;
};

// The 2D bodies and boxes of one engine (Engine::Physics2D).
class Physics2DWorld {
 public:
  explicit Physics2DWorld(Engine& engine) : m_engine(engine) {}
  Physics2DWorld(const Physics2DWorld&) = delete;
  Physics2DWorld& operator=(const Physics2DWorld&) = delete;

  // One step of `dt` seconds (see the top of this file).
  void Step(float dt);

 private:
  friend class Rigidbody2D;
  friend class BoxCollider2D;

  struct Pair {
    std::pair<int, int> ids;  // instance ids of the two boxes, lower first
    Ref<BoxCollider2D> first, second;  // the box made first, then the other
  };
  struct Candidate {
    BoxCollider2D* box;
    Bounds2D bounds;
  };

  void Integrate(float dt);
  void FindPairs();
  void Notify(BoxCollider2D* receiver, const Ref<BoxCollider2D>& other);
  static bool TakesPart(const BoxCollider2D* box);

  Engine& m_engine;
  std::vector<Rigidbody2D*> m_bodies;     // live bodies, creation order
  std::vector<BoxCollider2D*> m_boxes;    // live boxes, creation order
  std::vector<std::pair<int, int>> m_overlapping;  // ids of the pairs overlapping after the last step, sorted
  // Buffers of one step, kept to avoid allocations.
  std::vector<Candidate> m_candidates;
  std::vector<std::pair<int, int>> m_now;
  std::vector<Pair> m_entered;
};

}  // namespace engine
