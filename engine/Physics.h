#pragma once
// Physics stand-ins: simple colliders (sphere, box along the world axes, infinite plane, a mesh's
// world bounding box) on scene
// objects, ray casts and sphere overlaps against them by layer mask, a character controller that
// moves until it touches a collider, and the engine's seedable random generator.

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
  // Mesh: the world box of a mesh collider's mesh (engine/Mesh.h).
  enum class Shape { Sphere, Box, Plane, Mesh };

  Shape shape = Shape::Box;
  Vec3 center;               // offset from the object's world position
  float radius = 0.5f;       // sphere
  Vec3 size{1, 1, 1};        // box: full size along the world axes
  Vec3 normal{0, 1, 0};      // plane: its normal; the plane passes through the centre

  Vec3 WorldCenter() const;
  // The world-space box a Mesh-shaped collider stands for; nothing without one.
  virtual std::optional<Box> WorldBox() const { return std::nullopt; }
  // Distance along a unit direction to the surface, or nothing. A ray that starts inside a
  // sphere or a box does not hit it.
  std::optional<float> Raycast(Vec3 origin, Vec3 unitDir, float maxDistance, Vec3* hitNormal = nullptr) const;
  bool OverlapsSphere(Vec3 c, float r) const;
};

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Ref<Collider> collider;
};

class Physics {
 public:
  static constexpr int32_t kAllLayers = -1;
  // Whether the object's layer is in the mask (bit 1 << layer).
  static bool InMask(int32_t layer, int32_t layerMask);
  // The nearest hit of enabled colliders on active objects in the mask.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           int32_t layerMask = kAllLayers);
  // Every hit of such colliders along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            int32_t layerMask = kAllLayers);
  static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, int32_t layerMask = kAllLayers);
};

// Moves its object and stops where the move would enter a collider: first along y, then
// across the ground plane, so that it slides along floors and walls.
class CharacterController : public Cloneable<CharacterController> {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Vec3 center;
  int32_t collisionMask = Physics::kAllLayers;

  CollisionFlags Move(Vec3 motion);
  CollisionFlags LastFlags() const { return m_lastFlags; }

 private:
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
