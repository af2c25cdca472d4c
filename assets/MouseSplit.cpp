/*
 * Turns a pointer swipe into cuts. OnUpdate notes the press point, and on release it casts rays
 * along the swipe and lets PlanesOf gather the hit planes by transform. Splitting waits until all
 * rays are cast, so an object crossed by several rays is split once with its whole list of planes.
 */
#include "assets/MouseSplit.h"

#include "assets/ShatterTool.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(MouseSplit);

void MouseSplit::SetRandom(engine::Random* random) {
  YARV_HOTFIX_VOID("MouseSplit.SetRandom", this, random);
  m_random = random;
}

// The returned reference lasts only until the next new transform is added, since emplace_back may
// move the vector's elements; the caller uses it at once.
std::vector<Plane>& MouseSplit::PlanesOf(engine::Transform* hit) {
  YARV_HOTFIX_AS(std::vector<Plane>&, "MouseSplit.PlanesOf", this, hit);
  for (auto& [t, planes] : m_separatedPlanes)
    if (t.get() == hit) return planes;
  m_separatedPlanes.emplace_back(engine::Ref<engine::Transform>(hit), std::vector<Plane>{});
  return m_separatedPlanes.back().second;
}

void MouseSplit::OnUpdate() {
  YARV_HOTFIX_VOID("MouseSplit.Update", this);
  const engine::Input& input = Object()->GetEngine().Inputs();
  if (input.GetButtonDown(0)) {
    start = input.PointerPosition();
    started = true;
  }
  // A release counts only after a press seen here.
  if (!input.GetButtonUp(0) || !started) return;
  end = input.PointerPosition();
  m_separatedPlanes.clear();
  engine::Random& random = m_random ? *m_random : engine::Random::Shared();
  engine::Camera* camera = engine::Camera::Main();
  for (int32_t i = 0; camera && i < raycastCount; ++i) {
    // With 5 rays and a swipe from x 0 to x 100, f runs 0, 0.2, 0.4, 0.6, 0.8, giving x 0, 20, 40,
    // 60 and 80.
    const float f = static_cast<float>(i) / static_cast<float>(raycastCount);
    const engine::Vec2 p = start + (end - start) * f;
    const engine::Ray ray = camera->ScreenPointToRay({p.x, p.y, 0});
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray.origin, ray.direction, camera->farClipPlane)) {
      engine::Collider* c = hit.collider.get();
      if (!c || !c->GetTransform()) continue;
      PlanesOf(c->GetTransform()).push_back(Plane::Through(RandomOnUnitSphere(random), hit.point));
    }
  }
  // Splitting moves the objects on: take the list first.
  auto separated = std::move(m_separatedPlanes);
  m_separatedPlanes.clear();
  for (auto& [t, planes] : separated) {
    if (!t) continue;
    if (ShatterTool* tool = t->Object()->GetComponent<ShatterTool>()) tool->Split(planes);
  }
  // Put back so that the last swipe's planes stay readable until the next release.
  m_separatedPlanes = std::move(separated);
  started = false;
}

}  // namespace yarv
