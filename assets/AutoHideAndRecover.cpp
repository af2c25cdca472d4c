/*
 * Turns SetHide into a pair of tweens: the call sets a deadline and starts the fade out, and
 * OnUpdate starts the fade back once the deadline has passed. Both go through FadeTo, and ishiding
 * keeps either fade from being started twice in a row.
 */
#include "assets/AutoHideAndRecover.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"

namespace yarv::YarvGame {

YARV_REGISTER_TEMPLATE_COMPONENT(AutoHideAndRecover);

namespace {
constexpr const char* kAlpha = "_Alpha";
}  // namespace

void AutoHideAndRecover::SetHide(float time) {
  YARV_HOTFIX_VOID("AutoHideAndRecover.SetHide", this, time);
  hideTime = static_cast<float>(engine::Engine::Current().Time().time);
  // A hide shorter than the fade is stretched to the fade's length: SetHide(0.2) at game time 10
  // recovers after 10.5, not 10.2.
  recoverTime = hideTime + std::max(time, ChangeTime);
  if (ishiding) return;
  FadeTo(alpha);
  ishiding = true;
}

void AutoHideAndRecover::OnUpdate() {
  YARV_HOTFIX_VOID("AutoHideAndRecover.Update", this);
  if (!ishiding || !(engine::Engine::Current().Time().time > recoverTime)) return;
  FadeTo(1.0f);
  ishiding = false;
}

void AutoHideAndRecover::FadeTo(float value) {
  YARV_HOTFIX_VOID("AutoHideAndRecover.FadeTo", this, value);
  std::vector<engine::Renderer*> renderers;
  for (auto* r : CachedGameObject()->GetComponentsInChildren<engine::MeshRenderer>()) renderers.push_back(r);
  for (auto* r : CachedGameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) renderers.push_back(r);
  auto& runner = engine::TweenRunner::Of(engine::Engine::Current());
  for (engine::Renderer* r : renderers) {
    // Tested on the plain member first, so GetMaterial is asked only for materials that have the
    // float; other renderers stay as they are.
    if (!r->material || !r->material->floats.count(kAlpha)) continue;
    // The renderer's own copy: a material shared with other objects is never faded.
    std::shared_ptr<engine::Material> material = r->GetMaterial();
    runner.To(
        r, [material] { return material->GetFloat(kAlpha); }, [material](float v) { material->SetFloat(kAlpha, v); },
        value, ChangeTime);
  }
}

}  // namespace yarv::YarvGame
