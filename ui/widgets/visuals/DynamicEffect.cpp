/*
 * Puts effect instances under UI transforms and scales particles and loads sprites for related
 * widgets. Effects arrive in two ways: LoadEffectToChild loads one by name, attaches it with
 * BindEffect and shows it with PlayEffect, while an enabled DynamicEffect fills itself from
 * EffectPaths. Both note the loaded paths in m_loadedEffectPathSet, from which OnDestroyed gives
 * the bundles back. The scaling components work either on the transform's scale or on the particle
 * values themselves.
 */
#include "ui/widgets/visuals/DynamicEffect.h"

#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/RendererSortingOrder.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/SpriteManager.h"
#include "ui/widgets/visuals/EffectPool.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(DynamicEffect);
YARV_REGISTER_TEMPLATE_FIELDS(DynamicImage);
YARV_REGISTER_TEMPLATE_COMPONENT(NewScaleParticleSystem);
YARV_REGISTER_TEMPLATE_FIELDS(NewAutoScaleParticle);
YARV_REGISTER_TEMPLATE_COMPONENT(NewScale3DParticleSystem);

namespace {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Removes every pair of double brackets, so "[[fire]]" becomes "fire". A single bracket stays:
// "[[[a" becomes "[a".
std::string WithoutBrackets(std::string name) {
  for (const char* mark : {"]]", "[["}) {
    for (size_t at = name.find(mark); at != std::string::npos; at = name.find(mark)) name.erase(at, 2);
  }
  return name;
}

// Ties the load to the canvas object, whose DynamicEffect releases it when destroyed. Paths are
// not made unique: one loaded twice is listed twice and unloaded twice.
void Record(engine::Transform* canvas, const std::string& path) {
  ComponentExtention::RequireComponent<DynamicEffect>(canvas)->m_loadedEffectPathSet.push_back(path);
}

}  // namespace

// The parent is hidden before anything else, so an empty name simply hides the current effect.
// With play false the parent stays hidden until PlayEffect is called.
void DynamicEffect::LoadEffectToChild(engine::Transform* canvas, engine::Transform* parent,
                                      const std::string& effectName, bool play, bool sync, int32_t orderPlus) {
  YARV_HOTFIX_VOID("DynamicEffect.LoadEffectToChild", canvas, parent, effectName, play, sync, orderPlus);
  if (!Live(canvas) || !Live(parent)) return;
  parent->Object()->SetActive(false);
  if (effectName.empty()) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->Object()->SetActive(false);
  // An effect already under the parent is reused without a load, so no further path is recorded
  // for it.
  if (engine::Transform* existing = parent->Find(effectName)) {
    if (play) PlayEffect(parent, existing);
    return;
  }
  const std::string path = std::string(kEffectKey) + WithoutBrackets(effectName);
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  if (sync) {
    engine::Ref<engine::SceneObject> instance = loader->LoadResource(path, true, "").As<engine::SceneObject>();
    // A failed synchronous load leaves before Record, so no unload is owed for it.
    if (instance.IsNull()) return;
    BindEffect(canvas, parent, instance->GetTransform(), orderPlus);
    if (play) PlayEffect(parent, instance->GetTransform());
  } else {
    // The canvas or the parent may be destroyed before the load finishes. The callback therefore
    // captures Refs, and BindEffect checks again that both still exist.
    engine::Ref<engine::Transform> canvasRef(canvas), parentRef(parent);
    loader->LoadResourceAsync(
        path,
        [canvasRef, parentRef, play, orderPlus](engine::AnyRef loaded) {
          engine::Ref<engine::SceneObject> instance = loaded.As<engine::SceneObject>();
          if (instance.IsNull()) return;
          BindEffect(canvasRef.get(), parentRef.get(), instance->GetTransform(), orderPlus);
          if (play && parentRef) PlayEffect(parentRef.get(), instance->GetTransform());
        },
        "", true);
  }
  Record(canvas, path);
}

void DynamicEffect::BindEffect(engine::Transform* canvas, engine::Transform* parent, engine::Transform* effect,
                               int32_t orderPlus) {
  YARV_HOTFIX_VOID("DynamicEffect.BindEffect", canvas, parent, effect, orderPlus);
  if (!Live(parent) || !Live(effect) || !Live(canvas)) return;
  auto* sorting = ComponentExtention::RequireComponent<RendererSortingOrder>(parent);
  sorting->targetCanvas = engine::Ref<engine::Canvas>(canvas->Object()->GetComponent<engine::Canvas>());
  sorting->etype = RendererSortingOrder::elementType::ParticleSystem;
  // An order that is already set wins: if the first effect under this parent brought 5, a later
  // call with 8 leaves it at 5. Only 0 counts as not set.
  if (sorting->orderPlus == 0) sorting->orderPlus = orderPlus;
  effect->SetParent(parent, false);
  effect->SetLocalPosition(engine::Vec3::Zero());
  parent->SetLocalPosition(engine::Vec3::Zero());
  // The sorting applies on enable; re-apply for a parent that is enabled already.
  if (sorting->IsActiveAndEnabled()) sorting->OnEnable();
  if (auto* scale = parent->Object()->GetComponent<NewScaleParticleSystem>()) scale->ScaleParticleSystem();
}

// The effect is switched on before its parent, so it is already active when enabling the parent
// applies the sorting set up by BindEffect.
void DynamicEffect::PlayEffect(engine::Transform* parent, engine::Transform* effect) {
  YARV_HOTFIX_VOID("DynamicEffect.PlayEffect", parent, effect);
  if (Live(effect)) effect->Object()->SetActive(true);
  if (Live(parent)) parent->Object()->SetActive(true);
}

// Looks for each instance in three places: the buffer filled by OnDisable, then the shared
// EffectPool, then a synchronous load. Only the load records a path, so taking an instance from
// the buffer or the pool adds no unload.
void DynamicEffect::OnEnable() {
  YARV_HOTFIX_VOID("DynamicEffect.OnEnable", this);
  engine::Transform* self = GetTransform();
  if (!self) return;
  for (const std::string& name : EffectPaths) {
    // A name listed twice in EffectPaths still gets a single instance.
    if (m_loaded.count(name)) continue;
    engine::Ref<engine::SceneObject> instance;
    if (auto it = m_buffer.find(name); it != m_buffer.end()) {
      // Entries whose object no longer exists are dropped on the way until a usable one turns up
      // or the list is empty. The pool is searched in the same manner below.
      while (!it->second.empty() && instance.IsNull()) {
        instance = it->second.back();
        it->second.pop_back();
      }
    }
    if (instance.IsNull() && EffectPool::Inited()) {
      auto& pool = EffectPool::Instance()->Pool;
      if (auto it = pool.find(name); it != pool.end()) {
        while (!it->second.empty() && instance.IsNull()) {
          instance = it->second.front();
          it->second.pop_front();
        }
      }
    }
    if (instance.IsNull()) {
      const std::string path = std::string(kEffectKey) + name;
      instance = YarvGame::ResourceLoadManager::Instance()->LoadResource(path, true, "").As<engine::SceneObject>();
      if (instance.IsNull()) {
        LogUtils::LogError(Format("DynamicEffect: effect {0} could not be loaded", path));
        // One missing effect does not hold up the rest. Its name stays out of m_loaded, so the
        // next enable tries it again.
        continue;
      }
      m_loadedEffectPathSet.push_back(path);
    }
    m_loaded[name] = {instance};
    instance->GetTransform()->SetParent(self, false);
    instance->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
  }
}

void DynamicEffect::OnDisable() {
  YARV_HOTFIX_VOID("DynamicEffect.OnDisable", this);
  // Instances are kept for the next enable instead of being destroyed. OnEnable stores one per
  // name and takes it out of the buffer, so the list replaced here is already empty.
  for (auto& [name, instances] : m_loaded) m_buffer[name] = std::move(instances);
  m_loaded.clear();
}

void DynamicEffect::OnDestroyed() {
  YARV_HOTFIX_VOID("DynamicEffect.OnDestroyed", this);
  std::vector<std::string> paths = std::move(m_loadedEffectPathSet);
  m_loadedEffectPathSet.clear();
  if (!YarvGame::ResourceLoadManager::Inited()) return;
  // One unload for each recorded load, repeats included; paths without a known bundle are skipped.
  for (const std::string& path : paths) {
    std::string bundle, asset;
    if (AssetBundleManager::TryGetAssetInfo(path, bundle, asset))
      YarvGame::ResourceLoadManager::Instance()->UnloadBundle(bundle);
  }
}

void DynamicImage::LoadImage(const std::string& loadPath) {
  YARV_HOTFIX_VOID("DynamicImage.LoadImage", this, loadPath);
  auto sprite = SpriteManager::Instance()->LoadResourceSync(loadPath);
  // On failure the image keeps the sprite it had.
  if (!sprite) {
    LogUtils::LogError(Format("img load faild , loadPath={0}", loadPath));
    return;
  }
  if (icon) icon->SetOverrideSprite(std::move(sprite));
}

void NewScaleParticleSystem::ScaleParticleSystem() {
  YARV_HOTFIX_VOID("NewScaleParticleSystem.ScaleParticleSystem", this);
  // Sets the scale outright instead of multiplying the present one, so repeated calls do not add
  // up.
  if (engine::Transform* t = GetTransform()) t->SetLocalScale({mScale, mScale, mScale});
}

void NewScaleParticleSystem::OnStart() {
  YARV_HOTFIX_VOID("NewScaleParticleSystem.OnStart", this);
  // Applied once to the stored value, so a configured 1 becomes 0.93. A call from BindEffect
  // before the start still uses the unreduced scale.
  mScale *= 0.93f;
  ScaleParticleSystem();
}

void NewAutoScaleParticle::SetScale() {
  YARV_HOTFIX_VOID("NewAutoScaleParticle.SetScale", this);
  if (!mRoot || !mScaleParticle) return;
  const float x = mRoot->LocalScale().x;
  if (mScaleParticle->mScale == x) return;
  // A root scale of 1.2 stores 1.3. Later checks compute the same 1.3 again, so the value does not
  // creep upward. At a root scale of 1 the component's own mScale is kept and applied.
  if (x != 1) mScaleParticle->mScale = x + 0.1f;
  mScaleParticle->ScaleParticleSystem();
}

void NewAutoScaleParticle::OnStart() {
  YARV_HOTFIX_VOID("NewAutoScaleParticle.OnStart", this);
  if (!Object()) return;
  mScaleParticle = engine::Ref<NewScaleParticleSystem>(ComponentExtention::RequireComponent<NewScaleParticleSystem>(Object()));
  SetScale();
}

void NewAutoScaleParticle::OnUpdate() {
  YARV_HOTFIX_VOID("NewAutoScaleParticle.OnUpdate", this);
  if (!Object()) return;
  mTime += Object()->GetEngine().Time().deltaTime;
  // Limits the check to about ten a second. With frames of 0.03 it runs on the fourth, at 0.12,
  // and the excess is dropped.
  if (mTime > 0.1f) {
    mTime = 0;
    SetScale();
  }
}

void NewScale3DParticleSystem::SetParticleSystem(engine::SceneObject* effect) {
  YARV_HOTFIX_VOID("NewScale3DParticleSystem.SetParticleSystem", this, effect);
  if (!effect || effect->IsDestroyed()) return;
  // An effect is taken in once only. Reading it again would take scaled values for originals: a
  // size of 3 at scale 2 is now 6 and would become 12.
  for (const auto& root : mParticleDic)
    if (root.get() == effect) return;
  mParticleDic.emplace_back(effect);
  mParticles.clear();
  for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
    mParticles.emplace_back(ps);
  particlesLength = static_cast<int32_t>(mParticles.size());
  if (particlesLength > 0) InitParticlySystem();
}

void NewScale3DParticleSystem::InitParticlySystem() {
  YARV_HOTFIX_VOID("NewScale3DParticleSystem.InitParticlySystem", this);
  // These arrays run parallel to mParticles. A system that is gone keeps its slot with zeros, so
  // the indexes of the others still match.
  OldStartSize.assign(mParticles.size(), 0);
  OldStartSpeed.assign(mParticles.size(), 0);
  OldgravityModifier.assign(mParticles.size(), 0);
  if (mNeedRotation) OldStartRotation.assign(mParticles.size(), 0);
  else OldStartRotation.clear();
  for (size_t i = 0; i < mParticles.size(); ++i) {
    engine::ParticleSystem* ps = mParticles[i].get();
    if (!ps) continue;
    OldStartSize[i] = ps->startSize.constant;
    OldStartSpeed[i] = ps->startSpeed.constant;
    if (mNeedRotation) OldStartRotation[i] = ps->startRotation.constant;
    OldgravityModifier[i] = ps->gravityModifier;
  }
  ScaleParticleSystem();
}

// Works from the saved originals, never from the current values, so it can be called after any
// change of mScale: a size of 3 becomes 6 at scale 2 and is 3 again at scale 1.
void NewScale3DParticleSystem::ScaleParticleSystem() {
  YARV_HOTFIX_VOID("NewScale3DParticleSystem.ScaleParticleSystem", this);
  for (size_t i = 0; i < mParticles.size() && i < OldStartSize.size(); ++i) {
    engine::ParticleSystem* ps = mParticles[i].get();
    if (!ps) continue;
    ps->startSize.constant = mScale * OldStartSize[i];
    ps->startSpeed.constant = mScale * OldStartSpeed[i];
    // The length check covers mNeedRotation being turned on after InitParticlySystem left the
    // rotations empty; they are then not scaled.
    if (mNeedRotation && i < OldStartRotation.size()) ps->startRotation.constant = mScale * OldStartRotation[i];
    ps->gravityModifier = mScale * OldgravityModifier[i];
  }
}

void NewScale3DParticleSystem::OnStart() {
  YARV_HOTFIX_VOID("NewScale3DParticleSystem.OnStart", this);
  SetParticleSystem(Object());
}

}  // namespace yarv
