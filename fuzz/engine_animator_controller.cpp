// Feeds arbitrary bytes as animator controller data: read it, and when it is accepted play every
// state of every layer, set every parameter, and update with events and root motion on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  std::string error;
  auto controller = engine::AnimatorController::FromJson(
      "fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!controller) return 0;
  engine::SceneObject* obj = engine->CreateObject("fuzz");
  auto* anim = obj->AddComponent<engine::Animator>();
  anim->SetController(controller);
  anim->applyRootMotion = true;
  for (const auto& p : controller->parameters) {
    anim->SetFloat(p.name, 1.5f);
    anim->SetInteger(p.name, 1);
    anim->SetBool(p.name, true);
    anim->SetTrigger(p.name);
  }
  for (int layer = 0; layer < static_cast<int>(controller->layers.size()); ++layer) {
    for (const auto& state : controller->layers[static_cast<size_t>(layer)].states) {
      anim->SetStateVelocity(state.name, {0, 0, 1}, layer);
      anim->Play(state.name, layer, 0.25f);
      anim->Update(0);
      anim->Update(0.4f);
      (void)anim->GetCurrentAnimatorStateInfo(layer);
      (void)anim->GetNextAnimatorClipInfo(layer);
    }
  }
  engine->Step(0.02f);
  engine->Destroy(obj);
  engine->Step(0.02f);
  engine->Log().Clear();
  return 0;
}
