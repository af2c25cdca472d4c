// Feeds arbitrary bytes as the JSON of an object template with colliders, controllers, bodies
// and particle systems, and as a material: parse, instantiate, move every controller, cast rays
// and overlaps, run fixed steps with their trigger events, copy the tree and drop everything.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)engine::AssetTypes::Read("Material", engine::AssetSource{"Fuzz", text}, error);
  auto tpl = engine::ObjectTemplate::FromJson("Fuzz", text, error);
  if (tpl) {
    engine::SceneObject* root = engine::Instantiate(*tpl);
    if (root) {
      const engine::Vec3 moves[] = {{0, -3, 0}, {2, 0, 1}, {0, 2, 0}, {-4, -1, 3}};
      for (int i = 0; i < 4; ++i) {
        for (auto* c : root->GetComponentsInChildren<engine::CharacterController>(true)) (void)c->Move(moves[i]);
        engine->Step(0.02f);
        (void)engine::Physics::RaycastAll({0, 10, 0}, {0.1f, -1, 0.2f}, 100);
        (void)engine::Physics::OverlapSphere(moves[i], 1.5f);
      }
      for (auto* r : root->GetComponentsInChildren<engine::Renderer>(true)) (void)r->GetMaterials();
      if (engine::SceneObject* copy = engine->Instantiate(*root)) {
        engine->Step(0.02f);
        engine->DestroyImmediate(copy);
      }
      if (!root->IsDestroyed()) engine->DestroyImmediate(root);
      engine->Step(0.02f);
    }
  }
  engine->Log().Clear();
  return 0;
}
