/*
 * Keeps the state of two camera effects and draws them by setting shader values on a lazily made
 * material and blitting source to destination. The jamming is started by Run, advanced once per
 * update and read when the image is drawn. The black screen has no timing of its own: hooks
 * installed at static initialisation add and remove it as a screen fade starts and ends.
 */
#include "assets/ScreenEffects.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TYPE(GameUtilities::Graphic::ScreenJamming);
YARV_REGISTER_TYPE(UIBlackScreen);

namespace {

// The material of the named shader, made once; null (logged once) without the shader.
engine::Material* MaterialOf(std::shared_ptr<engine::Material>& material, bool& logged, const char* shader) {
  if (material) return material.get();
  // A failed lookup is not remembered, only its log message is, so a shader that turns up later is
  // still picked up on a following call.
  if (!engine::Shader::Find(shader)) {
    if (!logged) LogUtils::LogError(std::string("No shader ") + shader);
    logged = true;
    return nullptr;
  }
  material = std::make_shared<engine::Material>();
  material->shader = shader;
  return material.get();
}

// The screen fade draws through a black screen on its camera's object while it runs. An ended
// fade's black screen is disabled at once and destroyed at the end of the frame, so that a fade
// started in the same frame (from a completion callback) gets one of its own.
[[maybe_unused]] const bool g_fadeHooks = [] {
  engine::ScreenFade::FadeHooks().started = [](engine::ScreenFade& fade) {
    engine::SceneObject* o = fade.Object();
    if (!o) return;
    UIBlackScreen* black = nullptr;
    // Disabled ones are passed over because they may belong to a fade that ended earlier in this
    // frame and are already due for destruction.
    for (UIBlackScreen* b : o->GetComponents<UIBlackScreen>())
      if (b->Enabled()) black = b;
    if (!black) black = o->AddComponent<UIBlackScreen>();
    black->m_white = 0;
  };
  engine::ScreenFade::FadeHooks().ended = [](engine::ScreenFade& fade) {
    engine::SceneObject* o = fade.Object();
    if (!o) return;
    for (UIBlackScreen* b : o->GetComponents<UIBlackScreen>()) {
      b->SetEnabled(false);
      o->GetEngine().Destroy(b);
    }
  };
  return true;
}();

}  // namespace

namespace GameUtilities::Graphic {

engine::Material* ScreenJamming::EffectMaterial() { return MaterialOf(m_material, m_missingLogged, kShader); }

// Example: 5 seconds from light factor 0 give a rise of 1 second at 1 per second, then a fall over
// 4 seconds at 0.25 per second. From 0.5 the rise takes the same second at half the speed. The
// checks on `workTime` keep the divisions from meeting zero.
void ScreenJamming::Run(float workTime) {
  YARV_HOTFIX_VOID("ScreenJamming.Run", this, workTime);
  m_workTime = workTime;
  m_working = true;
  m_jammingTimeIncrease = 0.2f * workTime;
  m_lightFactorIncreaseSpeed = workTime > 0 ? (1 - m_lightFactor) / (0.2f * workTime) : 0;
  m_lightFactorDecreaseSpeed = workTime > 0 ? 1 / (0.8f * workTime) : 0;
}

void ScreenJamming::Stop() {
  YARV_HOTFIX_VOID("ScreenJamming.Stop", this);
  m_lightFactor = 0;
  m_working = false;
  if (Object()) Object()->GetEngine().Destroy(this);
}

void ScreenJamming::OnUpdate() {
  YARV_HOTFIX_VOID("ScreenJamming.Update", this);
  if (!m_working || !Object()) return;
  const float dt = Object()->GetEngine().Time().unscaledDeltaTime;
  m_workTime -= dt;
  // A frame counts wholly as rise or as fall, so the clamps catch the overshoot of a long frame.
  // The wave factor shrinks by 1 per second in the fall only, and a new Run does not restore it.
  if (m_jammingTimeIncrease > 0) {
    m_lightFactor = std::clamp(m_lightFactor + dt * m_lightFactorIncreaseSpeed, 0.0f, 1.0f);
    m_jammingTimeIncrease -= dt;
  } else {
    m_lightFactor = std::clamp(m_lightFactor - dt * m_lightFactorDecreaseSpeed, 0.0f, 1.0f);
    WaveFactor -= dt;
  }
  if (m_workTime <= 0) Stop();
}

void ScreenJamming::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  YARV_HOTFIX_VOID("ScreenJamming.OnRenderImage", this, source, destination);
  engine::Material* m = EffectMaterial();
  if (!m) return;
  m->SetFloat("_StretchPixelFactor", StretchPixelFactor);
  m->SetFloat("_WaveFactor", WaveFactor);
  m->SetFloat("_WaveSpeed", WaveSpeed);
  // A run uses its own animated factor and leaves the configured `LightFactor` untouched.
  m->SetFloat("_LightFactor", m_working ? m_lightFactor : LightFactor);
  Blit(source, destination, *m);
}

}  // namespace GameUtilities::Graphic

void UIBlackScreen::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
  YARV_HOTFIX_VOID("UIBlackScreen.OnRenderImage", this, source, destination);
  engine::Material* m = MaterialOf(m_material, m_missingLogged, kShader);
  if (!m) return;
  m->SetFloat("_White", m_white);
  Blit(source, destination, *m);
}

}  // namespace yarv
