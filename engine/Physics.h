#pragma once
// Physics stand-ins: simple colliders (sphere, box along the world axes, infinite plane, a mesh's
// world bounding box, an upright capsule) on scene objects, ray casts and sphere overlaps
// against them by layer mask, trigger volumes with enter and exit events on the fixed step, a
// character controller that sweeps its capsule through them, and the engine's seedable random
// generator.
//
// Every collider (the character controller is one) is kept in its engine's PhysicsWorld from
// its creation to its destruction; queries walk that list only and allocate nothing but their
// results. A collider takes part while it is enabled on an object active in the hierarchy.
// Ray casts and overlaps hit trigger colliders while PhysicsWorld::queriesHitTriggers is true
// (the default); the character controller never collides with triggers.
//
// Bodies: each step first integrates the simulated rigid bodies (engine/Rigidbody.h) in creation
// order: velocity += gravity x step (when the body uses gravity), position += velocity x step.
// A body moving down whose lowest solid collider point crosses the top of a solid (not trigger)
// box, or an upward plane, under its centre, on an object without a simulated body, stops on it
// (its vertical velocity becomes 0). Kinematic, sleeping and inactive bodies do not move.
//
// Triggers: after each fixed step's OnFixedUpdate (and the 2D step) the engine steps the world
// (PhysicsWorld::Step). Every pair of colliders on different objects, at least one of them a
// trigger, both taking part, whose volumes overlap, is a contact. A contact that is new calls
// OnTriggerEnter, one that stopped overlapping OnTriggerExit, on the enabled TriggerListener
// components of both objects (first those of the collider made first, each with the other
// collider), and a contact that was open before the step and still is calls OnTriggerStay.
// Exits come before enters, enters before stays; each group in the order of the colliders'
// creation, so a run repeats exactly. A
// collider that stops taking part (disabled, deactivated, destroyed) leaves its contacts at
// once without an exit, and a contact it had enters again when it takes part again. Callbacks
// may change anything: a contact whose collider an earlier callback of the step took out of
// play is skipped. A pair of two colliders whose volumes have not changed since the last step
// keeps its answer; each collider that moved is tested against every other, so a step costs
// the moved colliders times all colliders. An unmoved collider costs the step a read of its own
// fields only: a transform tells its colliders when its placement or an ancestor's changes. Volumes: spheres, capsules, boxes and mesh boxes overlap by their shapes
// (a box against a capsule or sphere by its distance to the box); a plane counts as the
// half-space below it.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class SceneObject;

// Which sides of a character controller touched something during a move.
enum class CollisionFlags : int32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) { return (flags & f) != CollisionFlags::None; }

class Collider : public Cloneable<Collider> {
 public:
  // Mesh: the world box of a mesh collider's mesh (engine/Mesh.h). Capsule: upright (along the
  // world y axis), `height` tall from end to end, `radius` wide.
  enum class Shape { Sphere, Box, Plane, Mesh, Capsule };

  Shape shape = Shape::Box;
  Vec3 center;               // offset from the object's world position
  float radius = 0.5f;       // sphere, capsule
  float height = 2.0f;       // capsule: never less than twice the radius in use
  Vec3 size{1, 1, 1};        // box: full size along the world axes
  Vec3 normal{0, 1, 0};      // plane: its normal; the plane passes through the centre
  bool isTrigger = false;    // a volume that reports enters and exits and stops no controller

  Vec3 WorldCenter() const;
  // The world-space box a Mesh-shaped collider stands for; nothing without one.
  virtual std::optional<Box> WorldBox() const { return std::nullopt; }
  // Distance along a unit direction to the surface, or nothing. A ray that starts inside a
  // sphere or a box does not hit it.
  std::optional<float> Raycast(Vec3 origin, Vec3 unitDir, float maxDistance, Vec3* hitNormal = nullptr) const;
  bool OverlapsSphere(Vec3 c, float r) const;
  // Whether the collider's volume overlaps an upright capsule whose axis runs from `bottom` to
  // `top` (the centres of its end spheres) with radius `r`.
  bool OverlapsCapsule(Vec3 bottom, Vec3 top, float r) const;
  // Enabled on an object active in the hierarchy.
  bool TakesPart() const { return IsActiveAndEnabled(); }

  // In templates it is "Collider", with the optional fields shape ("Sphere", "Box", "Plane",
  // "Capsule"), center, size, normal ([x, y, z]), radius, height and isTrigger. Non-finite
  // numbers, a negative radius, height or size, and a zero normal are refused.

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class Transform;
  // The fields a volume is made from: `shape` through `isTrigger`, declared in a row.
  static constexpr size_t kFieldBytes = sizeof(Shape) + 3 * sizeof(Vec3) + 2 * sizeof(float) + sizeof(bool);
  const unsigned char* FieldBytes() const { return reinterpret_cast<const unsigned char*>(&shape); }
  // What the step reads of every collider, next to the fields above: the step it last took part
  // in, whether its transform has been marked since (the object's world placement may have
  // changed), the volume of that step with its extent along x, and the fields it was made from.
  uint64_t m_seenStep = 0;
  bool m_placementChanged = true;
  bool m_cacheMoved = true;
  int m_cacheKind = -1;
  float m_cacheR = 0;
  float m_cacheXlo = 0, m_cacheXhi = 0;
  Vec3 m_cacheP0, m_cacheP1;
  unsigned char m_cacheFields[kFieldBytes] = {};
  uint64_t m_cacheWorld = 0;  // the transform's stamp the volume was made at
  uint64_t m_physicsSeq = 0;  // creation order in the world
  // The next collider of the same object (Transform::m_colliders).
  Collider* m_nextOnTransform = nullptr;
};

// Receives the trigger events of the colliders on its component's object. Derive a component
// from it as well (class Gate : public Component, public TriggerListener).
class TriggerListener {
 public:
  // `other`: the collider on the other object of the contact; valid for the call.
  virtual void OnTriggerEnter(Collider* other) { (void)other; }
  virtual void OnTriggerExit(Collider* other) { (void)other; }
  // Every step while a contact that began in an earlier step goes on.
  virtual void OnTriggerStay(Collider* other) { (void)other; }

 protected:
  ~TriggerListener() = default;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

class Engine;
class Rigidbody;

// The colliders of one engine (Engine::Physics3D) and their trigger contacts.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : m_engine(engine) {}
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Whether ray casts and overlaps hit trigger colliders.
  bool queriesHitTriggers = true;
  // The pull on simulated bodies that use gravity.
  Vec3 gravity{0, -9.81f, 0};

  // Live colliders, in creation order.
  const std::vector<Collider*>& Colliders() const { return m_colliders; }
  // The body moves and trigger events of one fixed step (see the top of this file).
  void Step();
  // Live rigid bodies, in creation order.
  const std::vector<Rigidbody*>& Bodies() const { return m_bodies; }
  void AddBody(Rigidbody* body) { m_bodies.push_back(body); }
  void RemoveBody(Rigidbody* body);
  // How many contacts are open after the last step.
  size_t ContactCount() const { return m_contacts.size(); }
  // Logs a query or move with a non-finite vector, once per world; false when it was.
  bool CheckFinite(Vec3 a, Vec3 b, const char* what);

 private:
  friend class Collider;
  struct Contact {
    uint64_t first, second;   // creation order of the two colliders, lower first
    Ref<Collider> a, b;       // the collider made first, then the other
  };
  enum class Event { Enter, Exit, Stay };
  void Notify(Collider* receiver, const Ref<Collider>& other, Event event);
  void Integrate(float dt);

  Engine& m_engine;
  uint64_t m_nextSeq = 1;
  std::vector<Collider*> m_colliders;
  std::vector<Contact> m_contacts;  // sorted by (first, second)
  // Buffers of one step, kept to avoid allocations.
  std::vector<Contact> m_now, m_entered, m_exited, m_stayed;
  std::vector<Rigidbody*> m_bodies;
  // The colliders in play this step with their volumes, side by side for the pair tests.
  struct Placed {
    Collider* collider;
    const SceneObject* object;
    float xlo, xhi;  // the volume's extent along x (a plane's is unbounded)
    bool trigger, moved;
  };
  std::vector<Placed> m_active;
  size_t m_triggerCount = 0;
  std::vector<size_t> m_moved;  // indexes of the colliders in m_active that moved
  uint64_t m_stepCount = 0;
  bool m_loggedNonFinite = false;
};

class Physics {
 public:
  static constexpr int32_t kAllLayers = -1;
  // The layer that ray casts leave out unless asked for by mask.
  static constexpr int32_t kIgnoreRaycastLayer = 2;
  // The mask meant by "the default ray-cast layers": every layer but kIgnoreRaycastLayer.
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  // Whether the object's layer is in the mask (bit 1 << layer).
  static bool InMask(int32_t layer, int32_t layerMask);
  // The nearest hit of enabled colliders on active objects in the mask.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           int32_t layerMask = kAllLayers);
  // Every hit of such colliders along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int32_t layerMask = kAllLayers);
  static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers);
  // Every collider in the mask that a capsule (end-sphere centres `point1` and `point2`, any
  // orientation, equal ends making a sphere) meets when swept along `direction` for up to
  // `maxDistance`, nearest first. One it already overlaps at the start is hit at distance 0
  // with the capsule's start centre as point; otherwise the distance is found by stepping and
  // halving (to within 1/1000 of the capsule's radius or of a 4096th of the way), the point is
  // the leading point of the capsule there and the normal points back along the sweep. A
  // non-finite argument, a zero direction or a negative or infinite distance hits nothing.
  static std::vector<RaycastHit> CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, int32_t layerMask = kAllLayers);
};

// An upright capsule (the collider's centre, radius and height) that moves its object by a
// displacement: first along y, then across, sweeping the capsule against the solid colliders
// of `collisionMask` (not triggers, not itself) and stopping where it would enter one. Across,
// it slides along what it touches (up to three turns) and, when blocked sideways, climbs onto
// an edge no higher than `stepOffset` above its bottom (lifted, moved, set down). Boxes count
// as expanded by the radius (their rounding at the edges is ignored), planes as the half-space
// below them. It is a collider itself: ray casts hit it and it enters triggers. In templates
// it is "CharacterController", with the optional fields center, radius, height and stepOffset.
class CharacterController : public Cloneable<CharacterController, Collider> {
 public:
  CharacterController() { shape = Shape::Capsule; }
  float stepOffset = 0.3f;
  int32_t collisionMask = Physics::kAllLayers;

  // The flags of what the capsule touched: below (a floor, moving down), above (a ceiling,
  // moving up), sides. A motion with a non-finite part moves nothing, logs once and answers
  // none (the last flags stay).
  CollisionFlags Move(Vec3 motion);
  CollisionFlags LastFlags() const { return m_lastFlags; }
  // Whether the last move touched a floor.
  bool isGrounded() const { return HasFlag(m_lastFlags, CollisionFlags::Below); }

 private:
  // How far the capsule at `pos` can go along the unit `dir` up to `maxDistance`; the normal of
  // what stops it in `normal`, nothing when it stops at nothing.
  std::optional<float> Sweep(Vec3 pos, Vec3 dir, float maxDistance, Vec3* normal) const;
  CollisionFlags m_lastFlags = CollisionFlags::None;
};

// A small seedable generator (the same sequence on every machine for a seed).
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed) { m_state = seed; }
  uint32_t NextUInt();
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // A float in [0, 1).
  float Value();
  // A float in [0, 1], both ends reachable: the replacement when one is set, else a draw from
  // the sequence (one NextUInt).
  float ValueInclusive();
  // Replaces ValueInclusive (an empty function restores the draw); for tests.
  std::function<float()> inclusiveOverride;
  // The engine's generator.
  static Random& Shared();

 private:
  uint64_t m_state = 1;
};

}  // namespace engine
