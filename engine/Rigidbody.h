#pragma once
// 3D rigid bodies. A body keeps its mass, velocity and angular velocity (radians a second, world
// axes), its kinematic flag and whether gravity pulls it; forces change the velocity of a
// non-kinematic body at once and are recorded. By default nothing integrates a body headless
// (it is kept state); a `simulated` body is integrated by its engine's world on every fixed step
// (engine/Physics.h, PhysicsWorld::Step): the world's gravity when `useGravity`, then its
// position by its velocity, landing on solid boxes and upward planes below it. Scripts may
// write its position each step as well; the body keeps its velocity. A body moved by its
// transform carries the colliders of its object into and out of trigger volumes. In templates
// it is "Rigidbody", with the optional fields mass (above 0), isKinematic, useGravity and
// simulated.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {

// Force: a force over one fixed step; Impulse: a momentum change; VelocityChange: a velocity
// change; Acceleration: an acceleration over one fixed step (mass not read).
enum class ForceMode : int32_t { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Cloneable<Rigidbody> {
 public:
  float mass = 1;
  Vec3 velocity;
  Vec3 angularVelocity;
  bool isKinematic = false;
  bool useGravity = true;  // read only for simulated bodies
  bool simulated = false;  // integrated by the world's fixed step
  Vec3 centerOfMass;  // in the object's local space, from its mesh collider's centre if any

  // The centre of mass in world space: centerOfMass, moved by the centre of the mesh collider's
  // mesh bounds when the object has a mesh collider with a mesh.
  Vec3 WorldCenterOfMass() const;
  // The velocity of a world point moving with the body: velocity + angularVelocity x (point -
  // the world centre of mass).
  Vec3 GetPointVelocity(Vec3 worldPoint) const;
  // Impulse: velocity += force / mass; Force: the same over one fixed step; VelocityChange:
  // velocity += force; Acceleration: velocity += force over one fixed step. Ignored (not
  // recorded) while kinematic; wakes a sleeping body.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A sleeping body stops (velocity zero) and is not integrated until a force wakes it.
  void Sleep();
  void WakeUp() { m_sleeping = false; }
  [[nodiscard]] bool IsSleeping() const { return m_sleeping; }
  // Every force taken since creation, summed, and how many were taken.
  Vec3 TotalForce() const { return m_totalForce; }
  int32_t ForceCount() const { return m_forceCount; }

  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("mass", &Rigidbody::mass), JsonField("isKinematic", &Rigidbody::isKinematic),
                           JsonField("useGravity", &Rigidbody::useGravity),
                           JsonField("simulated", &Rigidbody::simulated));
  }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  bool m_sleeping = false;
  Vec3 m_totalForce;
  int32_t m_forceCount = 0;
};

}  // namespace engine
