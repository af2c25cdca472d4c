/*
 * Switches the particle and mesh renderers in this object's hierarchy to the masking shader and
 * hands them the object's world rectangle. Start, Init and the rectangle's size event all lead to
 * Apply, which is written to be repeated: it subscribes when it first finds the rectangle and
 * rewrites the area on each pass. OnDestroyed ends the subscription.
 */
#include "ui/widgets/visuals/ParticleMask.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(ParticleMask);

void ParticleMask::Init() {
  YARV_HOTFIX_VOID("ParticleMask.Init", this);
  Apply();
}

void ParticleMask::OnStart() {
  YARV_HOTFIX_VOID("ParticleMask.OnStart", this);
  Mask::OnStart();
  Apply();
}

void ParticleMask::OnDestroyed() {
  YARV_HOTFIX_VOID("ParticleMask.OnDestroyed", this);
  // The handler is bound to this widget's raw pointer, so it must be removed before the widget
  // goes, or the next size change would call into a dead object.
  if (mRectTrans && m_sizeHandler) mRectTrans->sizeChanged.Remove(m_sizeHandler);
  m_sizeHandler = {};
  Mask::OnDestroyed();
}

void ParticleMask::OnSizeChanged(engine::RectTransform*) {
  YARV_HOTFIX_VOID("ParticleMask.OnSizeChanged", this);
  Apply();
}

void ParticleMask::Apply() {
  YARV_HOTFIX_VOID("ParticleMask.Apply", this);
  engine::SceneObject* obj = Object();
  if (!obj) return;
  const std::string shaderName(mShaderPath);
  if (!mMaskShader) mMaskShader = engine::Shader::Find(shaderName);
  if (!mRectTrans) {
    mRectTrans = obj->GetComponent<engine::RectTransform>();
    if (mRectTrans) {
      m_sizeHandler = engine::Delegate<engine::RectTransform*>::Bind<&ParticleMask::OnSizeChanged>(this);
      mRectTrans->sizeChanged.Add(m_sizeHandler);
    }
  }
  if (!mRectTrans) return;
  const auto corners = mRectTrans->GetWorldCorners();
  // Corners 0 and 2 are the bottom left and top right, which describe the rectangle fully only
  // while it is not rotated.
  m_area = {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  const std::string area(kAreaProperty), tint(kTintProperty), mainTex(kMainTexture);

  for (engine::ParticleSystem* ps : obj->GetComponentsInChildren<engine::ParticleSystem>(false)) {
    if (!ps->Enabled()) continue;
    engine::ParticleSystemRenderer* r = ps->GetRenderer();
    if (!r || !r->Enabled() || !r->material) continue;
    std::shared_ptr<engine::Material> shared = r->material;
    std::shared_ptr<engine::Material> material = shared;
    // The name suffix is the marker for a private copy: "Fx" becomes "Fx(Clone)" on the first pass
    // and is reused on the next. Without it, every resize would clone again.
    if (shared->Name().find("(Clone)") == std::string::npos) {
      // The shared asset stays untouched: the renderer gets its own copy, once.
      material = std::static_pointer_cast<engine::Material>(shared->Clone());
      material->SetName(shared->Name() + "(Clone)");
    }
    // Once the shader matches, texture and tint are left alone and later passes write only the
    // area.
    if (material->shader != shaderName) {
      material->shader = shaderName;
      material->SetTexture(mainTex, shared->GetTexture(mainTex));
      if (shared->HasProperty(tint)) material->SetColor(tint, shared->GetColor(tint));
    }
    r->material = material;
    material->SetVector(area, m_area);
  }
  for (engine::MeshRenderer* r : obj->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    if (!r->Enabled()) continue;
    std::shared_ptr<engine::Material> material = r->GetMaterial();
    if (!material) continue;
    material->shader = shaderName;
    material->SetVector(area, m_area);
  }
}

}  // namespace yarv::YarvGame::UI
