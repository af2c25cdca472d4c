// Feeds arbitrary bytes as the JSON of a template carrying picture widgets with template fields
// (image banks with sprite references, background cameras with their raw image and camera
// object): parse, check, instantiate, show every bank's sprites, toggle the cameras, copy the
// tree and destroy it. No bundle is open, so every sprite reference fails its load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateRef.h"
#include "ui/widgets/visuals/NewImageBank.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (tpl) {
    (void)engine::ValidateTemplate(tpl->Root(), error);
    if (engine::SceneObject* root = engine::Instantiate(*tpl)) {
      for (auto* bank : root->GetComponentsInChildren<yarv::NewImageBank>(true))
        for (int32_t i = -1; i <= static_cast<int32_t>(bank->Sprites.size()); ++i) bank->SetImageByIndex(i);
      for (auto* cam : root->GetComponentsInChildren<yarv::NewMainUIRenderTexture>(true)) (void)cam->GetRenderTexture();
      for (auto* cam : root->GetComponentsInChildren<yarv::NewRoleBGTextureCamera>(true)) (void)cam->GetRenderTexture();
      root->SetActive(!root->ActiveSelf());
      engine->Step(0.02f);
      if (!root->IsDestroyed()) {
        if (engine::SceneObject* copy = engine->Instantiate(*root)) engine->DestroyImmediate(copy);
      }
      if (!root->IsDestroyed()) engine->DestroyImmediate(root);
      engine->Step(0.02f);
    }
  }
  engine->Log().Clear();
  return 0;
}
