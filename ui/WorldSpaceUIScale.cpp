/*
 * Fits the canvas once at start and again when the test flag is set or a caller passes a size.
 * Creation comes first, because it resets the canvas scale and finds or adds the scaler that the
 * fit writes to. The fit without arguments reads the display size and hands it on to the one that
 * does the arithmetic.
 */
#include "ui/WorldSpaceUIScale.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(WorldSpaceUIScale);

void WorldSpaceUIScale::OnCreate() {
  YARV_HOTFIX_VOID("WorldSpaceUIScale.OnCreate", this);
  if (engine::Canvas* canvas = root.get()) canvas->GetTransform()->SetLocalScale(engine::Vec3::One());
  baseLocalScale = engine::Vec3::One();
  auto* scaler = Object()->GetComponent<engine::CanvasScaler>();
  if (!scaler) scaler = Object()->AddComponent<engine::CanvasScaler>();
  canvasScaler = engine::Ref<engine::CanvasScaler>(scaler);
}

void WorldSpaceUIScale::OnStart() {
  YARV_HOTFIX_VOID("WorldSpaceUIScale.OnStart", this);
  SetScale();
}

void WorldSpaceUIScale::OnUpdate() {
  YARV_HOTFIX_VOID("WorldSpaceUIScale.OnUpdate", this);
  if (!test) return;
  test = false;
  SetScale();
}

void WorldSpaceUIScale::SetScale() {
  YARV_HOTFIX_VOID("WorldSpaceUIScale.SetScale", this);
  const auto& display = engine::Engine::Current().Dev().display;
  SetScale({static_cast<float>(display.Width()), static_cast<float>(display.Height())});
}

void WorldSpaceUIScale::SetScale(engine::Vec2 screen) {
  YARV_HOTFIX_VOID("WorldSpaceUIScale.SetScale_Screen", this, screen);
  // Both sides are used as divisors below, so an empty screen leaves the previous fit untouched.
  if (screen.x <= 0 || screen.y <= 0) return;
  const float bw = bestResolution.x, bh = bestResolution.y;
  curResolution = screen;
  matchWidthOrHeight = screen.x / screen.y > 1.5f ? 1.0f : 0.0f;
  if (engine::CanvasScaler* scaler = canvasScaler.get()) scaler->matchWidthOrHeight = matchWidthOrHeight;
  float a;
  engine::Vec2 size;
  if (matchWidthOrHeight > 0.5f) {
    // With the design 1334 x 750 and a screen of 2000 x 1000, a is about 0.889, the canvas becomes
    // 1500 x 750 and one pixel is 0.75 units.
    a = (bw / bh) / (screen.x / screen.y);
    size = {bw / a, bh};
    toGlobalScreenScale = bh / screen.y;
  } else {
    a = (bh / bw) / (screen.y / screen.x);
    size = {bw, bh / a};
    toGlobalScreenScale = bw / screen.x;
  }
  engine::Canvas* canvas = root.get();
  if (!canvas) return;
  if (auto* rect = canvas->Object()->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
  // The factor multiplies the stored base, not the current scale, so repeated fits do not shrink
  // or grow the canvas further.
  canvas->GetTransform()->SetLocalScale(baseLocalScale * a);
  if (engine::Camera* camera = canvas->worldCamera.get()) {
    engine::Vec3 p = camera->GetTransform()->LocalPosition();
    camera->GetTransform()->SetLocalPosition({p.x, p.y, p.z / a});
  }
}

}  // namespace yarv::YarvGame::UI
