#pragma once
// 3D rigid bodies as kept state: nothing integrates them headless. A body keeps its mass,
// velocity and angular velocity (radians a second, world axes), its kinematic flag and whether
// gravity would pull it; forces change the velocity of a non-kinematic body at once and are
// recorded. A body moved by its transform carries the colliders of its object into and out of
// trigger volumes (engine/Physics.h). In templates it is "Rigidbody", with the optional fields
// mass (above 0), isKinematic and useGravity.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {

enum class ForceMode : int32_t { Force = 0, Impulse = 1 };

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  float mass = 1;
  Vec3 velocity;
  Vec3 angularVelocity;
  bool isKinematic = false;
  bool useGravity = true;  // kept state: nothing falls headless
  Vec3 centerOfMass;  // in the object's local space, from its mesh collider's centre if any

  // The centre of mass in world space: centerOfMass, moved by the centre of the mesh collider's
  // mesh bounds when the object has a mesh collider with a mesh.
  Vec3 WorldCenterOfMass() const;
  // The velocity of a world point moving with the body: velocity + angularVelocity x (point -
  // the world centre of mass).
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  // Impulse: velocity += force / mass; Force: the same over one fixed step. Ignored (not
  // recorded) while kinematic.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Every force taken since creation, summed, and how many were taken.
  Vec3 TotalForce() const { return m_totalForce; }
  int32_t ForceCount() const { return m_forceCount; }

  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("mass", &Rigidbody::mass), JsonField("isKinematic", &Rigidbody::isKinematic),
                           JsonField("useGravity", &Rigidbody::useGravity));
  }

 private:
  Vec3 m_totalForce;
  int32_t m_forceCount = 0;
};

}  // namespace engine
