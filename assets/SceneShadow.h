#pragma once
// Projector shadows: an orthographic light camera sees only the "Character" layer along the
// scene's light direction, draws its casters with the replacement shader into a render texture,
// and a projector with the same frustum casts that texture onto the scene. Each refit places
// the light camera around the casters' combined bounds (grown by a margin), seen from the light.
//
// SceneShadowProjector carries its own projector and camera and refits when asked (or every late
// pass with real-time refresh). SceneShadow::SceneShadowMgr drives a worker from the built-in
// template "ProjectorShadow/ShadowProjector" (a projector and a SceneShadow::ShadowProjector),
// which refits in every late pass while enabled, and moves the first group of its scene's
// SceneShadow::SceneShadowConfig onto the "RejectShadow" layer.

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Projector.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "frame/Singleton.h"

namespace yarv {

// The built-in resources and names both forms use.
struct ProjectorShadowResources {
  static constexpr const char* kReplaceShader = "ProjectorShadow/ShadowReplace";
  static constexpr const char* kProjectorMaterial = "ProjectorShadow/ShadowProjector";
  static constexpr const char* kWorkerTemplate = "ProjectorShadow/ShadowProjector";
  static constexpr const char* kReplaceTag = "RenderType";
  static constexpr const char* kShadowTexProperty = "_ShadowTex";
  static constexpr const char* kMissingLight = "找不到光照信息";
};

using ShadowCasterList = std::vector<engine::Ref<engine::Renderer>>;

class SceneShadowProjector : public SingletonComponent<SceneShadowProjector> {
 public:
  static constexpr std::string_view kTypeName = "SceneShadowProjector";
  static constexpr float _boundsOffset = 1.0f;
  static constexpr const char* kLightInfoName = "mainlightinfo";

  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  // Adds the projector and the light camera (screen-sized texture) and ends disabled.
  void Initialize() override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Refits while enabled with real-time refresh.
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Detaches and destroys the texture; drops the casters, the shader and the material.
  void Shutdown() override;

  // Shows shadows of a copy of `shadowCaster` (null: none) along the light of the scene object
  // "mainlightinfo"; without either it logs "找不到光照信息" and hides the shadow.
  void ShowShadow(const ShadowCasterList* shadowCaster, bool realTimeRefresh);
  // Enables or disables the projector and the light camera together.
  void SetEnable(bool status);
  // Refits around the casters that exist (disabled ones too); with none, around the 2 x 2 x 2
  // box on the world origin.
  void RefreshProjector();

  engine::Projector* projector() const { return _projector.get(); }
  engine::Camera* lightCamera() const { return _lightCamera.get(); }
  const std::shared_ptr<engine::RenderTexture>& shadowTex() const { return _shadowTex; }
  const std::shared_ptr<engine::Material>& projectorMaterial() const { return _projectorMaterial; }
  bool EnableStatus() const { return _EnableStatus; }
  bool RealTimeFreshProjector() const { return _RealTimeFreshProjector; }

 private:
  engine::Ref<engine::Projector> _projector;
  engine::Ref<engine::Camera> _lightCamera;
  std::shared_ptr<engine::RenderTexture> _shadowTex;
  std::optional<ShadowCasterList> _shadowCasterList;
  std::shared_ptr<engine::Shader> _shadowReplaceShader;
  std::shared_ptr<engine::Material> _projectorMaterial;
  bool _RealTimeFreshProjector = false;
  bool _EnableStatus = false;
  std::vector<engine::Vec3> _vList;
};

namespace SceneShadow {

class ShadowProjector;

// Placed in a scene on the object "LightRotationInfo": groups of scene objects (group 1 receives
// no shadow).
class SceneShadowConfig : public engine::Cloneable<SceneShadowConfig, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "SceneShadow.SceneShadowConfig";
  struct CShadowObject {
    std::vector<engine::Ref<engine::SceneObject>> m_list;
    static auto TemplateFields() { return std::make_tuple(engine::TemplateField("m_list", &CShadowObject::m_list)); }
  };
  std::vector<CShadowObject> m_list;
  // The groups as template fields: {"m_list": [{"m_list": [{"object": path}, ...]}, ...]}.
  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("m_list", &SceneShadowConfig::m_list)); }
};

class SceneShadowMgr : public SingletonComponent<SceneShadowMgr> {
 public:
  static constexpr std::string_view kTypeName = "SceneShadow.SceneShadowMgr";
  static constexpr const char* __LIGHT_ROTATION_INFO_NAME = "LightRotationInfo";

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  // Instantiates the worker template under the manager's object (once).
  void Initialize() override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Shows shadows of `shadowCaster` (null: none) along the light of "LightRotationInfo" and
  // applies its SceneShadowConfig's groups; without either it logs "找不到光照信息" and hides it.
  void ShowShadow(const ShadowCasterList* shadowCaster);
  void AddShadowCaster(const ShadowCasterList& shadowCaster);
  // Enables or disables the worker.
  void SetEnable(bool status);
  void SetAIparkourEnable(bool status);
  // Places an orthographic light camera, already turned along the light, around `bounds`.
  static void SetLightCamera(const engine::Box& bounds, engine::Camera* lightCamera);

  ShadowProjector* shadowProjector() const;
  // Group number (from 1) -> its scene objects.
  const std::map<int, std::vector<engine::Ref<engine::SceneObject>>>& shadowConfigDic() const {
    return m_shadowConfigDic;
  }

 private:
  engine::Ref<ShadowProjector> m_shadowProjector;
  std::map<int, std::vector<engine::Ref<engine::SceneObject>>> m_shadowConfigDic;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

// The worker: sets itself up before its first frame (and checks at every late update), then in
// every late update while enabled refits around its enabled, existing casters. In templates it
// is "SceneShadow.ShadowProjector" with the optional field m_boundsOffset.
class ShadowProjector : public engine::Cloneable<ShadowProjector, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "SceneShadow.ShadowProjector";
  static constexpr int kTextureSize = 2048;
  static constexpr const char* kTextureName = "ShadowRT";
  static constexpr const char* kBoundsChildName = "Test use to show bounds";

  ShadowProjector() = default;
  // Copies the settings; the set-up (camera, texture, casters) is the copy's own.
  ShadowProjector(const ShadowProjector& other);

  float m_boundsOffset = 1.0f;

  void Enable(bool b);
  void SetShadowCasterList(const ShadowCasterList& list);
  void AddShadowCasterList(const ShadowCasterList& list);
  void AddShadowCasterItem(engine::Renderer* item);
  void ClearShadowCasterList();

  engine::Projector* projector() const { return m_projector.get(); }
  engine::Camera* lightCamera() const { return m_lightCamera.get(); }
  const std::shared_ptr<engine::RenderTexture>& shadowTex() const { return m_shadowTex; }
  const ShadowCasterList& shadowCasterList() const { return m_shadowCasterList; }
  bool IsEnabled() const { return m_enable; }

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Init();
  engine::Ref<engine::Projector> m_projector;
  engine::Ref<engine::Camera> m_lightCamera;
  std::shared_ptr<engine::RenderTexture> m_shadowTex;
  ShadowCasterList m_shadowCasterList;
  engine::Ref<engine::Collider> m_boxCollider;
  std::shared_ptr<engine::Shader> m_shadowReplaceShader;
  std::shared_ptr<engine::Material> m_projectorMaterial;
  bool m_init = false;
  bool m_enable = false;
};

}  // namespace SceneShadow

}  // namespace yarv
