/*
 * Keeps at most one active model in front of an off-screen camera and hands that camera's picture
 * to the raw image named in the call. A show call points the raw image at the shared texture, lets
 * CreateModel reuse or load a child of the anchor, dresses it through ChangeActorSpecModel and
 * ties the image to the model's rotation. There is one anchor and one texture, so raw images shown
 * earlier follow whatever model is shown last. Initialize has to run first, because it makes the
 * anchor and the texture the others work with.
 */
#include "ui/FittingRoom.h"

#include "assets/AssetBundleUtility.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "frame/YarvFitCamera.h"
#include "heroes/Card.h"
#include "heroes/ClientCardsData.h"
#include "heroes/Item.h"
#include "tables/HeroTables.h"
#include "ui/ChangeActorSpecModel.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/NewRotateModel.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(FittingRoom);

void FittingRoom::Initialize() {
  YARV_HOTFIX_VOID("FittingRoom.Initialize", this);
  auto& eng = engine::Engine::Current();
  engine::Transform* stage = UIComponents::LoadNetAssetBudlesUI(nullptr, "FittingRoom");
  if (!stage) {
    LogUtils::LogError("FittingRoom: the stage template ui/FittingRoom did not load; a bare stage stands in");
    stage = eng.CreateObject("FittingRoom")->GetTransform();
  }
  stage->SetLocalPosition({0, -5000, 0});
  // The room keeps references to the stage, its anchor and its camera between calls, so the stage
  // must outlive the scene it was built in.
  eng.KeepAcrossScenes(stage->Object());
  m_stage = stage->Object();

  // A template without an "Anchor" gets an empty one: CreateModel returns null for a null parent,
  // so without it no model could be shown.
  engine::Transform* anchor = stage->Find("Anchor");
  if (!anchor) {
    anchor = eng.CreateObject("Anchor")->GetTransform();
    anchor->SetParent(stage, false);
  }
  mActorRoot = anchor;
  engine::Transform* cameraObject = stage->Find("Camera");
  if (!cameraObject) {
    cameraObject = eng.CreateObject("Camera")->GetTransform();
    cameraObject->SetParent(stage, false);
  }
  engine::Camera* camera = cameraObject->Object()->GetComponent<engine::Camera>();
  if (!camera) camera = cameraObject->Object()->AddComponent<engine::Camera>();
  mCamera = camera;
  // Added only when the template's camera does not already carry one, so the camera never ends up
  // with two from here.
  if (!cameraObject->Object()->GetComponent<YarvFitCamera>()) cameraObject->Object()->AddComponent<YarvFitCamera>();

  // The room keeps its own hold on the texture the camera draws into, because ShowTexture has to
  // hand the same one to each raw image later.
  m_renderTexture = std::make_shared<engine::RenderTexture>(kTextureWidth, kTextureHeight, 24,
                                                            engine::RenderTexture::Format::ARGB32);
  camera->targetTexture = m_renderTexture;
}

int FittingRoom::Priority() const {
  YARV_HOTFIX("FittingRoom.Priority", this);
  return m_priority;
}
void FittingRoom::SetPriority(int value) {
  YARV_HOTFIX_VOID("FittingRoom.SetPriority", this, value);
  m_priority = value;
}
int FittingRoom::ShutDownPriority() const {
  YARV_HOTFIX("FittingRoom.ShutDownPriority", this);
  return m_shutDownPriority;
}
void FittingRoom::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("FittingRoom.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool FittingRoom::EnableUpdate() const {
  YARV_HOTFIX("FittingRoom.EnableUpdate", this);
  return m_enableUpdate;
}
void FittingRoom::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("FittingRoom.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
// There is no work per frame: loading, dressing and posing happen inside the show calls
// themselves.
void FittingRoom::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("FittingRoom.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void FittingRoom::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("FittingRoom.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void FittingRoom::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("FittingRoom.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
void FittingRoom::Shutdown() { YARV_HOTFIX_VOID("FittingRoom.Shutdown", this); }

void FittingRoom::ShowTexture(engine::RawImage* rawImage) {
  YARV_HOTFIX_VOID("FittingRoom.ShowTexture", this, rawImage);
  if (rawImage) rawImage->SetTexture(m_renderTexture);
}

// Reuses the image's NewRotateModel when there is one, so showing model after model in the same
// image retargets a single component instead of stacking several.
void FittingRoom::BindRotation(engine::RawImage* rawImage, engine::Transform* model) {
  YARV_HOTFIX_VOID("FittingRoom.BindRotation", rawImage, model);
  if (!rawImage || !model) return;
  engine::SceneObject* obj = rawImage->Object();
  NewRotateModel* rotate = obj->GetComponent<NewRotateModel>();
  if (!rotate) rotate = obj->AddComponent<NewRotateModel>();
  rotate->Init(model);
}

// Treats the children of `trans` as a cache keyed by object name. A reused child gets its rotation
// and position reset but keeps its scale; a newly loaded one gets position and scale set and keeps
// the rotation it was loaded with. If loading fails, the siblings have already been deactivated,
// so the stage is left empty.
engine::Transform* FittingRoom::CreateModel(engine::Transform* trans, const std::string& modelePath, float offsetX,
                                            float offsetY, float offsetZ) {
  YARV_HOTFIX("FittingRoom.CreateModel", trans, modelePath, offsetX, offsetY, offsetZ);
  if (!trans) return nullptr;
  engine::Transform* found = nullptr;
  // The loop does not stop at the match, since the children after it must be deactivated too. With
  // two children of the same name the first one wins.
  for (size_t i = 0; i < trans->ChildCount(); ++i) {
    engine::Transform* child = trans->Child(i);
    child->Object()->SetActive(false);
    if (!found && child->Object()->Name() == modelePath) found = child;
  }
  if (found) {
    found->Object()->SetActive(true);
    // Undoes whatever turn the model was left with the last time it was shown.
    found->SetRotation(engine::Quat::Identity());
    found->SetLocalPosition({offsetX, offsetY, offsetZ});
    return found;
  }
  auto* loader = ResourceLoadManager::Instance();
  const std::string bundle = AssetBundles::Utility::FixAssetBundleName(modelePath, AssetBundles::ResourcePathDefine::actors);
  auto obj = loader ? loader->LoadResource(bundle, modelePath, true, "model").As<engine::SceneObject>()
                    : engine::Ref<engine::SceneObject>();
  if (!obj) return nullptr;
  engine::Transform* t = obj->GetTransform();
  t->SetParent(trans, false);
  t->SetLocalPosition({offsetX, offsetY, offsetZ});
  t->SetLocalScale(engine::Vec3::One());
  return t;
}

void FittingRoom::AddActorModel(engine::RawImage* rawImage, int32_t id, float offsetX, float offsetY, float offsetZ) {
  YARV_HOTFIX_VOID("FittingRoom.AddActorModel", this, rawImage, id, offsetX, offsetY, offsetZ);
  ShowTexture(rawImage);
  auto* cards = DataBase::cards::Instance();
  DataBase::cards::Row row = cards ? cards->GetData(id) : nullptr;
  if (!row) {
    LogUtils::LogError("FittingRoom: no cards row for hero " + std::to_string(id));
    return;
  }
  engine::Transform* model = CreateModel(mActorRoot.get(), row->ModelPath, offsetX, offsetY, offsetZ);
  if (!model) return;
  // The first card with this hero's ID decides the outfit. Only its special equipment is
  // collected, and a card with none still goes through dressing, with an empty list.
  for (const auto& card : ClientCardsData::Instance()->GetRoleCards()) {
    if (!card || card->ID != id) continue;
    std::vector<int32_t> ids;
    for (const auto& slot : card->GetEquipments())
      if (slot.item && slot.item->ItemType == Item::Type::IMT_SpecialEquip) ids.push_back(slot.item->ID);
    ChangeActorSpecModel::ImplementRefreshSpecModel(model, ids, m_loadAssetBundleList, 1);
    break;
  }
  BindRotation(rawImage, model);
}

// For poses other than 1 the model is dressed one unit too low and raised again afterwards. With
// offsetY 0.5, pose 3 is placed at -0.5 and ends at 0.5, while pose 2 ends at 0.53 because of its
// extra 0.03. Pose 1 is placed at 0.5 directly and plays no animation here.
void FittingRoom::AddSpeEquipModel(engine::RawImage* rawImage, int32_t equipItem1, int32_t equipItem2, float offsetX,
                                   float offsetY, float offsetZ, int32_t actiontype) {
  YARV_HOTFIX_VOID("FittingRoom.AddSpeEquipModel", this, rawImage, equipItem1, equipItem2, offsetX, offsetY, offsetZ,
                   actiontype);
  ShowTexture(rawImage);
  engine::Transform* model = CreateModel(mActorRoot.get(), std::string(kDisplayModel), offsetX,
                                         actiontype == 1 ? offsetY : offsetY - 1, offsetZ);
  if (!model) return;
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {equipItem1, equipItem2}, m_loadAssetBundleList, actiontype);
  if (actiontype != 1) {
    auto animators = model->Object()->GetComponentsInChildren<engine::Animator>(true);
    // A model without an animator skips the animation, but it must still be raised below, or it
    // would stay one unit too low.
    engine::Animator* animator = animators.empty() ? nullptr : animators.front();
    engine::Vec3 p = model->LocalPosition();
    if (actiontype == 3) {
      if (animator) animator->Play("show_fly", 0);
    } else if (actiontype == 2) {
      if (animator) animator->Play("show_att", 0);
      p.y += 0.03f;
    }
    p.y += 1;
    model->SetLocalPosition(p);
  }
  BindRotation(rawImage, model);
}

// Looks for the display model by name and never loads it. Without one, the recorded paths are
// still released and the effects cleared, and only the dressing is skipped.
void FittingRoom::ChangeSpeEquipModel(engine::RawImage* rawImage, int32_t equipItem1, int32_t equipItem2) {
  YARV_HOTFIX_VOID("FittingRoom.ChangeSpeEquipModel", this, rawImage, equipItem1, equipItem2);
  ShowTexture(rawImage);
  engine::Transform* anchor = mActorRoot.get();
  engine::Transform* model = anchor ? anchor->Find(kDisplayModel) : nullptr;
  // Must come before the dressing, which records its new paths in the same list; releasing
  // afterwards would give back the paths of the outfit just put on.
  ChangeActorSpecModel::ReleaseLoadPaths(m_loadAssetBundleList);
  ChangeActorSpecModel::ClearEffects();
  if (!model) return;
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, {equipItem1, equipItem2}, m_loadAssetBundleList, 1);
}

// The models go first, then the load paths recorded while dressing them. With the children gone,
// the next show of the same path has to go through the loader again.
void FittingRoom::Clear() {
  YARV_HOTFIX_VOID("FittingRoom.Clear", this);
  UIComponents::ClearAllChild(mActorRoot.get());
  ChangeActorSpecModel::ReleaseLoadPaths(m_loadAssetBundleList);
}

}  // namespace yarv::YarvGame
