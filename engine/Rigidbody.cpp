#include "engine/Rigidbody.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace {

bool LoadBody(Component& c, const JsonValue& fields, std::string& error) {
  auto& body = static_cast<Rigidbody&>(c);
  Rigidbody f;
  f.mass = body.mass;
  f.isKinematic = body.isKinematic;
  f.useGravity = body.useGravity;
  f.simulated = body.simulated;
  if (!detail::FromValue(fields, f, error, std::string())) return false;
  if (!(f.mass > 0)) {
    error = "JSON member 'mass' should be above 0";
    return false;
  }
  body.mass = f.mass;
  body.isKinematic = f.isKinematic;
  body.useGravity = f.useGravity;
  body.simulated = f.simulated;
  return true;
}

[[maybe_unused]] const bool g_rigidbodyRegistered = [] {
  ComponentFactory::Register("Rigidbody", [] { return Component::Make<Rigidbody>(); }, LoadBody);
  TemplateFieldRegistry::Declare(
      "Rigidbody", {DeclaredField<Rigidbody>("mass", 2.5, [](const Rigidbody& b) { return b.mass; }),
                    DeclaredField<Rigidbody>("isKinematic", !Rigidbody().isKinematic, [](const Rigidbody& b) { return b.isKinematic; }),
                    DeclaredField<Rigidbody>("useGravity", !Rigidbody().useGravity, [](const Rigidbody& b) { return b.useGravity; }),
                    DeclaredField<Rigidbody>("simulated", !Rigidbody().simulated, [](const Rigidbody& b) { return b.simulated; })});
  return true;
}();

}  // namespace

Vec3 Rigidbody::WorldCenterOfMass() const {
  const Transform* t = GetTransform();
  if (!t) return centerOfMass;
  if (const auto* collider = Object()->GetComponent<MeshCollider>(); collider && collider->sharedMesh)
    return t->TransformPoint(collider->sharedMesh->bounds().center + centerOfMass);
  return t->TransformPoint(centerOfMass);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
  return velocity + Vec3::Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

void Rigidbody::OnCreate() { Object()->GetEngine().Physics3D().AddBody(this); }

void Rigidbody::OnDestroyed() { Object()->GetEngine().Physics3D().RemoveBody(this); }

void Rigidbody::Sleep() {
  m_sleeping = true;
  velocity = Vec3::Zero();
  angularVelocity = Vec3::Zero();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (isKinematic || !(mass > 0)) return;
  m_sleeping = false;
  float scale = (mode == ForceMode::VelocityChange || mode == ForceMode::Acceleration) ? 1 : 1 / mass;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    const Engine* e = Object() ? &Object()->GetEngine() : Engine::TryCurrent();
    scale *= e ? e->Time().fixedDeltaTime : 0.02f;
  }
  velocity = velocity + force * scale;
  m_totalForce = m_totalForce + force;
  ++m_forceCount;
}

}  // namespace engine
