#pragma once
// Effects inside panels. An effect is an object template under "ui/UIEffect/"; it is loaded
// under a parent object, sorted above a panel's canvas, and its bundle is recorded on the
// canvas's DynamicEffect so that destroying the canvas object gives each recorded reference
// back once. A DynamicEffect on its own object also shows the effects its template names while
// the object is enabled. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class DynamicEffect : public engine::Cloneable<DynamicEffect> {
 public:
  static constexpr std::string_view kTypeName = "DynamicEffect";
  // The folder of every effect path (the Part's "__EFFECT_KEY", a spelling C++ reserves).
  static constexpr std::string_view kEffectKey = "ui/UIEffect/";
  using Instances = std::vector<engine::Ref<engine::SceneObject>>;

  // Effect names (relative to kEffectKey) shown while the object is enabled.
  std::vector<std::string> EffectPaths;
  std::map<std::string, Instances> m_loaded;  // shown now
  std::map<std::string, Instances> m_buffer;  // kept, hidden, while disabled
  // Full asset paths whose bundles this object gives back when destroyed, one reference per
  // entry (duplicates allowed).
  std::vector<std::string> m_loadedEffectPathSet;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("EffectPaths", &DynamicEffect::EffectPaths)); }

  DynamicEffect() = default;
  // A copy keeps EffectPaths only: loaded instances and recorded paths belong to the original.
  DynamicEffect(const DynamicEffect& other) : Cloneable(other), EffectPaths(other.EffectPaths) {}

  // Hides `parent` and its children; then shows the child at path `effectName` when there is
  // one (replayed when `play`), else loads the effect (brackets "[[" "]]" removed from the name)
  // under it, sorted `orderPlus` above `canvas`, and records the path on `canvas`'s
  // DynamicEffect (added when missing). An empty name leaves the parent hidden. A failed
  // synchronous load records nothing; an asynchronous one records the path at the request and
  // ignores a missing result.
  static void LoadEffectToChild(engine::Transform* canvas, engine::Transform* parent, const std::string& effectName,
                                bool play, bool sync, int32_t orderPlus);
  // Puts the effect under `parent` at local zero (the parent too), with the parent's renderers
  // kept `orderPlus` above the canvas (an offset the parent already has wins), and re-applies a
  // particle scale on the parent.
  static void BindEffect(engine::Transform* canvas, engine::Transform* parent, engine::Transform* effect,
                         int32_t orderPlus);
  // Activates the effect's object, then the parent's.
  static void PlayEffect(engine::Transform* parent, engine::Transform* effect);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;
};

// The base of cells that show an icon loaded by path.
class DynamicImage : public engine::Cloneable<DynamicImage> {
 public:
  static constexpr std::string_view kTypeName = "DynamicImage";

  engine::Ref<engine::Image> icon;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("icon", &DynamicImage::icon)); }

  // The icon's override sprite from the path; a path without a sprite logs "img load faild ,
  // loadPath=..." and leaves the icon.
  void LoadImage(const std::string& loadPath);
};

// Gives its object the uniform local scale mScale; when it starts, mScale is reduced to 0.93 of
// itself once.
class NewScaleParticleSystem : public engine::Cloneable<NewScaleParticleSystem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewScaleParticleSystem";
  float mScale = 1;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mScale", &NewScaleParticleSystem::mScale));
  }

  void ScaleParticleSystem();

 protected:
  void OnStart() override;
};

// Follows the local x scale of mRoot with the particle scale on its own object (x + 0.1 for a
// root not at 1), checked every 0.1 s of scaled time.
class NewAutoScaleParticle : public engine::Cloneable<NewAutoScaleParticle> {
 public:
  static constexpr std::string_view kTypeName = "NewAutoScaleParticle";

  engine::Ref<engine::Transform> mRoot;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mRoot", &NewAutoScaleParticle::mRoot));
  }
  engine::Ref<NewScaleParticleSystem> mScaleParticle;
  float mTime = 0;

  void SetScale();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

// Scales the start size, speed, rotation (when mNeedRotation) and gravity of every particle
// system under an effect root to mScale times the values found before any scaling; a root
// handed in twice is handled once.
class NewScale3DParticleSystem : public engine::Cloneable<NewScale3DParticleSystem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewScale3DParticleSystem";

  float mScale = 1;
  bool mNeedRotation = true;
  std::vector<engine::Ref<engine::SceneObject>> mParticleDic;  // roots handled, in order
  std::vector<engine::Ref<engine::ParticleSystem>> mParticles;
  int32_t particlesLength = 0;
  std::vector<float> OldStartSize, OldStartSpeed, OldStartRotation, OldgravityModifier;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mScale", &NewScale3DParticleSystem::mScale),
                           engine::JsonField("mNeedRotation", &NewScale3DParticleSystem::mNeedRotation));
  }

  NewScale3DParticleSystem() = default;
  // A copy keeps the settings; what it handled belongs to the original.
  NewScale3DParticleSystem(const NewScale3DParticleSystem& other)
      : Cloneable(other), mScale(other.mScale), mNeedRotation(other.mNeedRotation) {}

  void SetParticleSystem(engine::SceneObject* effect);
  void InitParticlySystem();
  void ScaleParticleSystem();

 protected:
  void OnStart() override;
};

}  // namespace yarv
