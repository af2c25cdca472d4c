/*
 * Tops up each cached system every frame with the time that scaling took away; systems added after
 * OnStart are not reached.
 */
#include "assets/ParticleIgnoreTimeScale.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ParticleIgnoreTimeScale);

void ParticleIgnoreTimeScale::OnStart() {
  YARV_HOTFIX_VOID("ParticleIgnoreTimeScale.Start", this);
  particles.clear();
  for (engine::ParticleSystem* p : Object()->GetComponentsInChildren<engine::ParticleSystem>(true))
    particles.emplace_back(p);
}

void ParticleIgnoreTimeScale::OnUpdate() {
  YARV_HOTFIX_VOID("ParticleIgnoreTimeScale.Update", this);
  const engine::Clock& clock = Object()->GetEngine().Time();
  const float missed = clock.unscaledDeltaTime - clock.deltaTime;
  // At time scale 0.5 a frame of 0.02 misses 0.01. At scale 1 or above nothing is missed and the
  // step is skipped.
  if (!(missed > 0)) return;
  for (auto& ref : particles)
    if (engine::ParticleSystem* p = ref.get()) p->Simulate(missed, false, false, true);
}

}  // namespace yarv
