// Feeds arbitrary bytes as the JSON of an object template shaped like a fight area: clip
// animations, move paths and box colliders. Parse, instantiate, step, read what was loaded and
// drop everything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ClipAnimation.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/SceneObject.h"
#include "tables/MoveDataCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Fuzz", text, error);
  if (tpl) {
    engine::SceneObject* root = engine::Instantiate(*tpl);
    if (root) {
      float sum = 0;
      for (auto* a : root->GetComponentsInChildren<engine::Animation>(true)) {
        (void)a->Play();
        sum += a->clip ? a->clip->length : 0;
      }
      for (auto* c : root->GetComponentsInChildren<yarv::DataBase::MoveDataCache>(true))
        for (const auto& p : c->movePath) sum += p.x + p.y + p.z;
      for (auto* c : root->GetComponentsInChildren<engine::Collider>(true))
        if (auto box = c->WorldBox()) sum += box->extents.x;
      engine->Step(0.02f);
      engine->Step(sum > 0 ? 0.5f : 0.02f);
      if (!root->IsDestroyed()) engine->DestroyImmediate(root);
      engine->Step(0.02f);
    }
  }
  engine->Log().Clear();
  return 0;
}
