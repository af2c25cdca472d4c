/*
 * Draws character shadows by projection: an orthographic camera turned like the scene's light
 * renders the characters into a texture, and a projector with the same frustum casts that texture
 * onto the scene. SceneShadowProjector does all this on its own object, while SceneShadowMgr
 * instantiates a ShadowProjector worker from a template and passes casters and the on/off state to
 * it. Both forms pad the union of the casters' boxes, fit the camera to it and then copy the
 * frustum to the projector. The light's rotation must be set before the fit, which measures the
 * box in the camera's space.
 */
#include "assets/SceneShadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "engine/ObjectTemplate.h"
#include "engine/Resources.h"
#include "engine/TemplateFields.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/YarvFitCamera.h"

namespace yarv {

YARV_REGISTER_TYPE(SceneShadowProjector);
YARV_REGISTER_TYPE(SceneShadow::SceneShadowMgr);
YARV_REGISTER_TYPE(SceneShadow::ShadowProjector);
YARV_REGISTER_TYPE(SceneShadow::SceneShadowConfig);

namespace {

using engine::Vec3;
using Settings = CommonGlobal::UnitySetting;

// The corner list the manager's fit and its workers share (main thread only).
std::vector<Vec3> g_sharedCorners;

// The initializer of this constant runs the registrations during static initialization, so no
// other code has to call them; the value itself carries nothing.
[[maybe_unused]] const bool g_sceneShadowRegistered = [] {
  engine::ComponentFactory::Register(
      std::string(SceneShadow::ShadowProjector::kTypeName), [] { return engine::Component::Make<SceneShadow::ShadowProjector>(); },
      [](engine::Component& c, const engine::JsonValue& fields, std::string& error) {
        if (!fields.is_object()) return true;
        auto& p = static_cast<SceneShadow::ShadowProjector&>(c);
        // The value is read into a local and stored only after the finite check, so a rejected one
        // leaves the component as it was. A NaN or infinite padding would otherwise spread through
        // the box into the camera's position and clip planes.
        float offset = p.m_boundsOffset;
        if (!engine::ReadMember(fields, "m_boundsOffset", offset, error)) return false;
        if (!std::isfinite(offset)) {
          error = "JSON member 'm_boundsOffset' should be finite";
          return false;
        }
        p.m_boundsOffset = offset;
        return true;
      });
  engine::RegisterTemplateFields<SceneShadow::SceneShadowConfig>(std::string(SceneShadow::SceneShadowConfig::kTypeName));
  engine::TemplateFieldRegistry::Declare(
      std::string(SceneShadow::ShadowProjector::kTypeName),
      {engine::DeclaredMember<SceneShadow::ShadowProjector>("m_boundsOffset", &SceneShadow::ShadowProjector::m_boundsOffset)});
  return true;
}();

// The fit of both forms; `corners` is the caller's scratch list.
void FitLightCamera(const engine::Box& bounds, engine::Camera* lightCamera, std::vector<Vec3>& corners) {
  // Fits the camera to the box without turning it; the caller sets the rotation first. With no
  // rotation, unit scale and extents (1, 2, 3), the corners span x -1..1, y -2..2 and z -3..3, so
  // the camera moves back by 3 and ends with aspect 0.5, orthographic size 2 and far plane 6.
  if (!lightCamera) return;
  engine::Transform* t = lightCamera->GetTransform();
  // The camera goes to the box's centre before the matrix is taken, so the corners come out
  // relative to the centre and the largest absolute x and y are the half sizes of the view.
  t->SetPosition(bounds.center);
  const engine::Matrix4x4 toLocal = t->WorldToLocalMatrix();
  const Vec3 c = bounds.center, e = bounds.extents;
  corners.clear();
  // The three low bits of i choose the signs of x, y and z: i = 5 (binary 101) gives the corner
  // +x, -y, +z. All eight are needed because a rotated view can find its extremes at any of them.
  for (int i = 0; i < 8; ++i)
    corners.push_back(toLocal.MultiplyPoint(
        {c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)}));
  float halfWidth = 0, halfHeight = 0, nearZ = corners[0].z, farZ = corners[0].z;
  for (const Vec3& p : corners) {
    halfWidth = std::max(halfWidth, std::fabs(p.x));
    halfHeight = std::max(halfHeight, std::fabs(p.y));
    nearZ = std::min(nearZ, p.z);
    farZ = std::max(farZ, p.z);
  }
  // Seen from the centre, the nearest corners lie behind the camera. Stepping back along its own
  // forward axis by that depth puts them on the near plane at 0, and the far distance grows by the
  // same amount: near -3 and far 3 become 0 and 6.
  if (nearZ < 0) {
    t->SetPosition(t->Position() - t->Rotation() * Vec3{0, 0, 1} * std::fabs(nearZ));
    farZ -= nearZ;
  }
  lightCamera->orthographic = true;
  // A box flat in the view's height has no ratio: keep it square.
  lightCamera->SetAspect(halfHeight > 0 ? halfWidth / halfHeight : 1.0f);
  // The orthographic size is half the view's height, and the aspect supplies the width: half sizes
  // 3 by 2 give aspect 1.5 and size 2.
  lightCamera->orthographicSize = halfHeight;
  lightCamera->nearClipPlane = 0;
  lightCamera->farClipPlane = std::fabs(farZ);
}

// Gives the projector the volume the camera has just rendered, so the texture lands where it was
// taken from. Position and rotation need no copy because both components sit on the same object.
// Call it after the fit, or the projector keeps the previous frustum. The orthographic flag is not
// copied.
void CopyFrustum(const engine::Camera* from, engine::Projector* to) {
  if (!from || !to) return;
  to->aspectRatio = from->Aspect();
  to->orthographicSize = from->orthographicSize;
  to->nearClipPlane = from->nearClipPlane;
  to->farClipPlane = from->farClipPlane;
}

// The union of the casters' world boxes from the first that counts; an empty box at the origin
// when none does.
template <class Counts>
engine::Box CasterBounds(const ShadowCasterList& casters, Counts counts) {
  bool any = false;
  engine::Box box{};
  for (const auto& ref : casters) {
    const engine::Renderer* r = ref.get();
    // References that no longer resolve to a renderer are skipped, so a caster may go away while
    // it is still listed.
    if (!r || !counts(*r)) continue;
    if (any) {
      box.Encapsulate(r->bounds());
    } else {
      // The first box replaces the empty one instead of being merged with it, since merging would
      // stretch the union to the origin: a lone caster spanning x 9..11 would yield 0..11.
      box = r->bounds();
      any = true;
    }
  }
  return box;
}

// Returns a clone, so that writing the shadow texture into it leaves the shared built-in material
// unchanged. When the resource is missing the result is null, which SetShadowTexture accepts.
std::shared_ptr<engine::Material> MaterialInstance() {
  auto shared = engine::Resources::Load<engine::Material>(ProjectorShadowResources::kProjectorMaterial);
  if (!shared) {
    LogUtils::LogError(std::string("No built-in material ") + ProjectorShadowResources::kProjectorMaterial);
    return nullptr;
  }
  return std::static_pointer_cast<engine::Material>(shared->Clone());
}

std::shared_ptr<engine::Shader> ReplaceShader() {
  auto shader = engine::Shader::Find(ProjectorShadowResources::kReplaceShader);
  if (!shader) LogUtils::LogError(std::string("No shader ") + ProjectorShadowResources::kReplaceShader);
  return shader;
}

// An orthographic camera on `object` that sees the characters only, cleared to transparent
// black, drawing into `texture` with the replacement shader.
engine::Camera* AddLightCamera(engine::SceneObject* object, const std::shared_ptr<engine::RenderTexture>& texture,
                               const std::shared_ptr<engine::Shader>& shader) {
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // Only the character layers reach the texture. The projectors ignore those same layers, so a
  // shadow falls on the surroundings and not back on its casters.
  camera->cullingMask = Settings::Mask_Character;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // The zero alpha keeps texels that no character covers distinct from the drawn ones.
  camera->backgroundColor = {0, 0, 0, 0};
  texture->Create();
  camera->targetTexture = texture;
  camera->SetReplacementShader(shader, ProjectorShadowResources::kReplaceTag);
  return camera;
}

// The material refers to the texture by its name as it is at this moment, so a texture that needs
// a particular name must get it before this call.
void SetShadowTexture(engine::Material* material, const engine::RenderTexture& texture) {
  if (material) material->textures[ProjectorShadowResources::kShadowTexProperty] = texture.Name();
}

}  // namespace

// ---- SceneShadowProjector ----

int SceneShadowProjector::Priority() const {
  YARV_HOTFIX("SceneShadowProjector.Priority", this);
  return 0;
}
int SceneShadowProjector::ShutDownPriority() const {
  YARV_HOTFIX("SceneShadowProjector.ShutDownPriority", this);
  return 0;
}
bool SceneShadowProjector::EnableUpdate() const {
  YARV_HOTFIX("SceneShadowProjector.EnableUpdate", this);
  return true;
}
void SceneShadowProjector::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowProjector.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void SceneShadowProjector::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowProjector.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

// Builds the camera, texture and projector on this module's own object and leaves them switched
// off until ShowShadow supplies casters and a light direction.
void SceneShadowProjector::Initialize() {
  YARV_HOTFIX_VOID("SceneShadowProjector.Initialize", this);
  engine::SceneObject* self = Object();
  if (!_shadowReplaceShader) _shadowReplaceShader = ReplaceShader();
  if (!_projectorMaterial) _projectorMaterial = MaterialInstance();
  _projector = self->AddComponent<engine::Projector>();
  if (!_lightCamera) {
    const auto& display = self->GetEngine().Dev().display;
    // The texture takes the display's size at this moment; later changes of the display do not
    // resize it here.
    _shadowTex = std::make_shared<engine::RenderTexture>(display.Width(), display.Height(), 0,
                                                         engine::RenderTexture::Format::ARGB32);
    _shadowTex->filterMode = engine::FilterMode::Bilinear;
    _lightCamera = AddLightCamera(self, _shadowTex, _shadowReplaceShader);
    if (!self->GetComponent<YarvFitCamera>()) self->AddComponent<YarvFitCamera>();
    _projector->material = _projectorMaterial;
    SetShadowTexture(_projectorMaterial.get(), *_shadowTex);
    _projector->ignoreLayers = Settings::Mask_Character;
    _projector->orthographic = true;
  }
  if (!_shadowCasterList) _shadowCasterList.emplace();
  SetEnable(false);
}

// Shows shadows for a copy of the caller's list, so later changes to that list have no effect
// until the next call. A null list is handled like a missing light: the shadow is switched off and
// the same message is logged.
void SceneShadowProjector::ShowShadow(const ShadowCasterList* shadowCaster, bool realTimeRefresh) {
  YARV_HOTFIX_VOID("SceneShadowProjector.ShowShadow", this, shadowCaster, realTimeRefresh);
  engine::SceneObject* light = Object()->GetEngine().Find(kLightInfoName);
  if (!light || !shadowCaster) {
    SetEnable(false);
    LogUtils::LogError(ProjectorShadowResources::kMissingLight);
    return;
  }
  // The rotation comes before the refresh because the fit depends on it, and the refresh before
  // enabling so that the camera starts with a valid frustum. Without realTimeRefresh this is the
  // only fit the module makes by itself.
  GetTransform()->SetLocalRotation(light->GetTransform()->LocalRotation());
  _shadowCasterList = *shadowCaster;
  _RealTimeFreshProjector = realTimeRefresh;
  RefreshProjector();
  SetEnable(true);
}

// The stored status also gates the refresh in the late update. Either component may be absent, and
// the status is recorded even then.
void SceneShadowProjector::SetEnable(bool status) {
  YARV_HOTFIX_VOID("SceneShadowProjector.SetEnable", this, status);
  if (engine::Projector* p = _projector.get()) p->SetEnabled(status);
  if (engine::Camera* c = _lightCamera.get()) c->SetEnabled(status);
  _EnableStatus = status;
}

// Counts each listed renderer that still exists, even a disabled one, unlike the worker's late
// update. The padding is added to the half sizes, so an offset of 0.5 makes the box 1 unit larger
// along each axis. With no casters the padded box sits at the origin.
void SceneShadowProjector::RefreshProjector() {
  YARV_HOTFIX_VOID("SceneShadowProjector.RefreshProjector", this);
  static const ShadowCasterList kNone;
  engine::Box bounds = CasterBounds(_shadowCasterList ? *_shadowCasterList : kNone, [](const engine::Renderer&) { return true; });
  bounds.extents = bounds.extents + Vec3{_boundsOffset, _boundsOffset, _boundsOffset};
  FitLightCamera(bounds, _lightCamera.get(), _vList);
  CopyFrustum(_lightCamera.get(), _projector.get());
}

// Refits in the late pass, for moving casters, and only while the shadow is on and real-time
// refresh was requested.
void SceneShadowProjector::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowProjector.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
  if (_EnableStatus && _RealTimeFreshProjector) RefreshProjector();
}

void SceneShadowProjector::Shutdown() {
  YARV_HOTFIX_VOID("SceneShadowProjector.Shutdown", this);
  // The camera lets go of the texture before it is released and destroyed, so that it is not left
  // with a dead render target.
  if (engine::Camera* c = _lightCamera.get()) c->targetTexture = nullptr;
  if (_shadowTex) {
    _shadowTex->Release();
    _shadowTex->Destroy();
    _shadowTex = nullptr;
  }
  _shadowCasterList.reset();
  _shadowReplaceShader = nullptr;
  _projectorMaterial = nullptr;
}

namespace SceneShadow {

// ---- SceneShadowMgr ----

int SceneShadowMgr::Priority() const {
  YARV_HOTFIX("SceneShadowMgr.Priority", this);
  return m_priority;
}
void SceneShadowMgr::SetPriority(int value) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetPriority", this, value);
  m_priority = value;
}
int SceneShadowMgr::ShutDownPriority() const {
  YARV_HOTFIX("SceneShadowMgr.ShutDownPriority", this);
  return m_shutDownPriority;
}
void SceneShadowMgr::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool SceneShadowMgr::EnableUpdate() const {
  YARV_HOTFIX("SceneShadowMgr.EnableUpdate", this);
  return m_enableUpdate;
}
void SceneShadowMgr::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
void SceneShadowMgr::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowMgr.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void SceneShadowMgr::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowMgr.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void SceneShadowMgr::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("SceneShadowMgr.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void SceneShadowMgr::Shutdown() { YARV_HOTFIX_VOID("SceneShadowMgr.Shutdown", this); }

ShadowProjector* SceneShadowMgr::shadowProjector() const {
  YARV_HOTFIX("SceneShadowMgr.shadowProjector", this);
  return m_shadowProjector.get();
}

void SceneShadowMgr::Initialize() {
  YARV_HOTFIX_VOID("SceneShadowMgr.Initialize", this);
  // A repeated call keeps the existing worker. After a failure the pointer stays null, so another
  // call tries again, and until then the forwarding methods do nothing.
  if (m_shadowProjector) return;
  auto worker = engine::Resources::Load<engine::ObjectTemplate>(ProjectorShadowResources::kWorkerTemplate);
  engine::SceneObject* obj = worker ? engine::Instantiate(*worker, GetTransform()) : nullptr;
  ShadowProjector* projector = obj ? obj->GetComponent<ShadowProjector>() : nullptr;
  if (!projector) {
    LogUtils::LogError(std::string("No built-in shadow worker ") + ProjectorShadowResources::kWorkerTemplate);
    // An instance without the ShadowProjector component is of no use here and is destroyed, so it
    // does not stay behind under the manager.
    if (obj) obj->GetEngine().Destroy(obj);
    return;
  }
  m_shadowProjector = projector;
}

// Takes the direction from the light object and hands the worker a new caster list, replacing the
// old one. No fit happens here: the worker makes it in its next late update.
void SceneShadowMgr::ShowShadow(const ShadowCasterList* shadowCaster) {
  YARV_HOTFIX_VOID("SceneShadowMgr.ShowShadow", this, shadowCaster);
  engine::SceneObject* light = Object()->GetEngine().Find(__LIGHT_ROTATION_INFO_NAME);
  if (!light || !shadowCaster) {
    SetEnable(false);
    LogUtils::LogError(ProjectorShadowResources::kMissingLight);
    return;
  }
  if (const SceneShadowConfig* config = light->GetComponent<SceneShadowConfig>(); config && !config->m_list.empty()) {
    // The groups are keyed from 1, so the config's first entry becomes key 1 and three entries
    // give keys 1 to 3. A missing config or an empty one leaves the dictionary from an earlier
    // call in place.
    m_shadowConfigDic.clear();
    for (size_t i = 0; i < config->m_list.size(); ++i)
      m_shadowConfigDic[static_cast<int>(i) + 1] = config->m_list[i].m_list;
    // Objects in the first group move to the layer that the worker's projector ignores, so no
    // shadow is drawn on them. The other groups are only stored.
    for (const auto& ref : m_shadowConfigDic[1])
      if (engine::SceneObject* o = ref.get()) ComponentExtention::SetLayer(o, Settings::Layer_RejectShadow, true);
  }
  ShadowProjector* worker = m_shadowProjector.get();
  if (!worker) return;
  worker->GetTransform()->SetLocalRotation(light->GetTransform()->LocalRotation());
  worker->SetShadowCasterList(*shadowCaster);
  SetEnable(true);
}

// Appends to the worker's list, whereas ShowShadow replaces it. It neither switches the shadow on
// nor updates the light's rotation.
void SceneShadowMgr::AddShadowCaster(const ShadowCasterList& shadowCaster) {
  YARV_HOTFIX_VOID("SceneShadowMgr.AddShadowCaster", this, shadowCaster);
  if (ShadowProjector* worker = m_shadowProjector.get()) worker->AddShadowCasterList(shadowCaster);
}

void SceneShadowMgr::SetEnable(bool status) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetEnable", this, status);
  // The worker takes the status as asked, so that this path shows its shadow too.
  if (ShadowProjector* worker = m_shadowProjector.get()) worker->Enable(status);
}

void SceneShadowMgr::SetAIparkourEnable(bool status) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetAIparkourEnable", this, status);
}

// Offers the same fit to outside callers. It overwrites the corner list that the workers use,
// which works because each fit refills the list before reading it.
void SceneShadowMgr::SetLightCamera(const engine::Box& bounds, engine::Camera* lightCamera) {
  YARV_HOTFIX_VOID("SceneShadowMgr.SetLightCamera", bounds, lightCamera);
  FitLightCamera(bounds, lightCamera, g_sharedCorners);
}

// ---- ShadowProjector ----

ShadowProjector::ShadowProjector(const ShadowProjector& other)
    : engine::Cloneable<ShadowProjector, GameMonoBehaviour>(other), m_boundsOffset(other.m_boundsOffset) {}

void ShadowProjector::Enable(bool b) {
  YARV_HOTFIX_VOID("ShadowProjector.Enable", this, b);
  if (engine::Projector* p = m_projector.get()) p->SetEnabled(b);
  if (engine::Camera* c = m_lightCamera.get()) c->SetEnabled(b);
  m_enable = b;
}

void ShadowProjector::SetShadowCasterList(const ShadowCasterList& list) {
  YARV_HOTFIX_VOID("ShadowProjector.SetShadowCasterList", this, list);
  m_shadowCasterList = list;
}
void ShadowProjector::AddShadowCasterList(const ShadowCasterList& list) {
  YARV_HOTFIX_VOID("ShadowProjector.AddShadowCasterList", this, list);
  // Duplicates are kept; they do not change the union of the boxes, only the work of building it.
  m_shadowCasterList.insert(m_shadowCasterList.end(), list.begin(), list.end());
}
void ShadowProjector::AddShadowCasterItem(engine::Renderer* item) {
  YARV_HOTFIX_VOID("ShadowProjector.AddShadowCasterItem", this, item);
  m_shadowCasterList.emplace_back(item);
}
void ShadowProjector::ClearShadowCasterList() {
  YARV_HOTFIX_VOID("ShadowProjector.ClearShadowCasterList", this);
  m_shadowCasterList.clear();
}

void ShadowProjector::OnStart() {
  YARV_HOTFIX_VOID("ShadowProjector.Start", this);
  Init();
}

// Runs its body once, whether OnStart or the first late update gets here first. The copy
// constructor passes on the padding but neither camera nor texture, so an instance cloned from the
// template creates its own here.
void ShadowProjector::Init() {
  YARV_HOTFIX_VOID("ShadowProjector.Init", this);
  if (m_init) return;
  m_init = true;
  engine::SceneObject* self = Object();
  // The projector is expected on the object already and is not added; without one, the camera is
  // still set up and the projector steps are skipped.
  m_projector = self->GetComponent<engine::Projector>();
  if (!m_shadowReplaceShader) m_shadowReplaceShader = ReplaceShader();
  if (!m_projectorMaterial) m_projectorMaterial = MaterialInstance();
  if (!m_lightCamera) {
    m_shadowTex = std::make_shared<engine::RenderTexture>(kTextureSize, kTextureSize, 0,
                                                          engine::RenderTexture::Format::ARGB32);
    m_shadowTex->SetName(kTextureName);
    m_shadowTex->antiAliasing = 1;
    m_shadowTex->wrapMode = engine::TextureWrapMode::Clamp;
    m_shadowTex->filterMode = engine::FilterMode::Bilinear;
    m_lightCamera = AddLightCamera(self, m_shadowTex, m_shadowReplaceShader);
    if (engine::Projector* p = m_projector.get()) {
      // A material already assigned to the projector is kept and receives the shadow texture; the
      // cloned built-in one only fills a gap.
      if (!p->material) p->material = m_projectorMaterial;
      SetShadowTexture(p->material.get(), *m_shadowTex);
      p->ignoreLayers = Settings::Mask_Character | Settings::Mask_RejectShadow;
    }
  }
  engine::SceneObject* bounds = self->GetEngine().CreateObject(kBoundsChildName);
  bounds->GetTransform()->SetParent(GetTransform(), false);
  m_boxCollider = bounds->AddComponent<engine::Collider>();
}

// Refits every frame while enabled, so moving casters are followed, but the rotation stays as
// ShowShadow last set it. An empty list returns early and keeps the last frustum.
void ShadowProjector::OnLateUpdate() {
  YARV_HOTFIX_VOID("ShadowProjector.LateUpdate", this);
  Init();
  if (!m_enable || m_shadowCasterList.empty()) return;
  // Disabled renderers are left out so that hidden casters do not enlarge the view and thin out
  // the texture's detail. If all are disabled, the box falls back to the origin, with only the
  // padding as its size.
  engine::Box bounds = CasterBounds(m_shadowCasterList, [](const engine::Renderer& r) { return r.Enabled(); });
  bounds.extents = bounds.extents + Vec3{m_boundsOffset, m_boundsOffset, m_boundsOffset};
  FitLightCamera(bounds, m_lightCamera.get(), g_sharedCorners);
  CopyFrustum(m_lightCamera.get(), m_projector.get());
}

}  // namespace SceneShadow

}  // namespace yarv
