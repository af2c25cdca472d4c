// Feeds arbitrary bytes as the JSON of an object template naming UI components: parse,
// instantiate, run the canvas update and a frame, list the draw order, cast a ray, copy the
// tree and drop everything again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (tpl) {
    engine::SceneObject* root = engine::Instantiate(*tpl);
    if (root) {
      engine::Canvas::ForceUpdateCanvases();
      engine->Step(0.02f);
      (void)engine::CanvasUpdateRegistry::Of(*engine).DrawOrder();
      (void)engine::EventSystem::Raycast(*engine, {10, 10});
      for (auto* rect : root->GetComponentsInChildren<engine::RectTransform>(true)) {
        (void)rect->CanvasRect();
        rect->SetSizeWithCurrentAnchors(engine::Axis::Vertical, 50);
      }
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
