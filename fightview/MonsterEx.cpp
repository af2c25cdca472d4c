/*
 * Builds and updates the objects that accompany a giant model in a fight. MonsterEx::Create finds
 * or adds the component and fills it with the data holder, trigger capsule, follow camera and bone
 * table, each made by its own Create. OnUpdate then steps the camera and, for the giant in
 * currentActive, has FollowBodys project the head bone through the scene camera into UI
 * coordinates and send the result as an event. Bones, collider and camera are held as Refs, so the
 * lookups return null after the engine object is gone.
 */
#include "fightview/MonsterEx.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "fightview/SceneCamera.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(MonsterEx);

namespace {
[[maybe_unused]] const bool kMonsterExResetRegistered = [] {
  RegisterStaticReset([] { MonsterEx::currentActive = {}; });
  return true;
}();

// False as well when there is no run state machine or it has no current state.
bool InSuperGiantState() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  return runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

// Whether the UI root's rectangle and the scene camera are there to map a position.
bool CanMapToUI() {
  // Covers the pointers that ConverWordPosToUGUIAnchoredPosition uses unchecked, so the two must
  // be changed together.
  SceneCamera* scene = SceneCamera::sceneCamera();
  if (!scene || !scene->mCamera || !YarvGame::UIManager::Inited()) return false;
  engine::Transform* root = YarvGame::UIManager::Instance()->uiRootTrans();
  return root && root->Object()->GetComponent<engine::RectTransform>();
}
}  // namespace

// ---- FollowData ----

std::shared_ptr<FollowData> FollowData::Create(engine::SceneObject* giant, std::shared_ptr<GorunData> data) {
  YARV_HOTFIX("FollowData.Create", giant, data);
  if (!giant) return nullptr;
  auto made = std::make_shared<FollowData>();
  made->gameObject = giant;
  made->data = std::move(data);
  return made;
}

// ---- FollowCollider ----

FollowCollider::Capsule FollowCollider::Shape(EGorunSize size) {
  // The centre is half the height for the named sizes, so the capsule stands on the model's
  // origin: for TS_10M it spans y 0 to 10. The default spans -0.25 to 11.25 (5.5 minus and plus
  // 5.75).
  YARV_HOTFIX_AS(Capsule, "FollowCollider.Shape", size);
  switch (size) {
    case EGorunSize::TS_5M: return {2.5f, 5, 1.5f};
    case EGorunSize::TS_10M: return {5, 10, 2};
    case EGorunSize::TS_15M:
    case EGorunSize::TS_Wood: return {7.5f, 15, 3};
    default: return {5.5f, 11.5f, 3};
  }
}

std::shared_ptr<FollowCollider> FollowCollider::Create(engine::SceneObject* giant, EGorunSize size) {
  YARV_HOTFIX("FollowCollider.Create", giant, size);
  if (!giant) return nullptr;
  engine::Collider* capsule = nullptr;
  // The first capsule found is taken, so a model that is set up again reuses its capsule instead
  // of collecting more. Other colliders are left alone.
  for (engine::Collider* c : giant->GetComponents<engine::Collider>())
    if (c->shape == engine::Collider::Shape::Capsule) {
      capsule = c;
      break;
    }
  if (!capsule) {
    capsule = giant->AddComponent<engine::Collider>();
    capsule->shape = engine::Collider::Shape::Capsule;
  }
  const Capsule shape = Shape(size);
  // Written to a reused capsule too, so values from the model or from an earlier size are
  // overwritten.
  capsule->isTrigger = true;
  capsule->center = {0, shape.centerY, 0};
  capsule->height = shape.height;
  capsule->radius = shape.radius;
  auto made = std::make_shared<FollowCollider>();
  made->collider = capsule;
  return made;
}

// ---- FollowBodys ----

std::shared_ptr<FollowBodys> FollowBodys::Create(engine::SceneObject* giant) {
  YARV_HOTFIX("FollowBodys.Create", giant);
  if (!giant) return nullptr;
  auto made = std::make_shared<FollowBodys>();
  engine::Transform* root = giant->GetTransform();
  engine::Transform* head = root->Find(kNeckPath);
  if (InSuperGiantState()) {
    // Replaces the first neck even when this lookup finds nothing, so the event and the table use
    // the same bone.
    head = root->Find(kSecondNeckPath);
    EventCenter::Instance()->SendNotify(EEventKey::SuperGiantPlayEff, {Value(engine::Ref<engine::Transform>(head))});
  }
  if (!head) head = root->Find(kSecondNeckPath);
  if (head) made->bones[GorunBody::HeadAndNeck] = head;
  const std::pair<GorunBody, const char*> limbs[] = {{GorunBody::LeftArm, kLeftArmPath},
                                                     {GorunBody::RightArm, kRightArmPath},
                                                     {GorunBody::LeftLeg, kLeftLegPath},
                                                     {GorunBody::RightLeg, kRightLegPath}};
  // Both arm paths run through the second neck path, so a model with only the first neck gets no
  // arm entries. The legs branch off at the spine and do not depend on either neck.
  for (const auto& [part, path] : limbs)
    if (engine::Transform* bone = root->Find(path)) made->bones[part] = bone;
  return made;
}

engine::Transform* FollowBodys::Bone(GorunBody part) const {
  YARV_HOTFIX("FollowBodys.Bone", this, part);
  // Missing bones were never stored, and a stored bone may have been destroyed since; both give
  // null.
  auto it = bones.find(part);
  return it == bones.end() ? nullptr : it->second.get();
}

engine::Vec2 FollowBodys::ConverWordPosToUGUIAnchoredPosition(engine::Vec3 worldPosition) {
  YARV_HOTFIX("FollowBodys.ConverWordPosToUGUIAnchoredPosition", worldPosition);
  if (!CanMapToUI()) return {};
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  auto* rect = ui->uiRootTrans()->Object()->GetComponent<engine::RectTransform>();
  // Two cameras take part: the scene camera turns the world point into a screen point, and the UI
  // camera turns that into the rectangle's coordinates. Swapping them would put the marker in the
  // wrong place.
  const engine::Vec2 screen =
      engine::RectTransformUtility::WorldToScreenPoint(SceneCamera::sceneCamera()->mCamera.get(), worldPosition);
  engine::Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, ui->uiCamera.get(), local))
    return {};
  return local;
}

engine::Vec2 FollowBodys::GetHeadAndNeckPostionOfScreen() {
  YARV_HOTFIX("FollowBodys.GetHeadAndNeckPostionOfScreen", this);
  engine::Transform* head = Bone(GorunBody::HeadAndNeck);
  return head ? ConverWordPosToUGUIAnchoredPosition(head->Position()) : engine::Vec2{};
}

void FollowBodys::SendBodyPostionToUI() {
  YARV_HOTFIX_VOID("FollowBodys.SendBodyPostionToUI", this);
  // (0, 0) is also a valid position, so a receiver could not tell it from a failure. The missing
  // cases are therefore caught before anything is sent.
  if (!Bone(GorunBody::HeadAndNeck) || !CanMapToUI()) return;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Giant_Body_Position, {Value::Boxed(GetHeadAndNeckPostionOfScreen())});
}

// ---- MonsterEx ----

MonsterEx* MonsterEx::Create(engine::SceneObject* model, EGorunSize size, std::shared_ptr<GorunData> data) {
  YARV_HOTFIX("MonsterEx.Create", model, size, data);
  if (!model) return nullptr;
  auto* ex = model->GetComponent<MonsterEx>();
  if (!ex) ex = model->AddComponent<MonsterEx>();
  // A revived giant gets a new follow camera; the earlier one goes with its chase point.
  if (FollowCamera* old = ex->m_followCamera.get()) model->GetEngine().Destroy(old);
  // Every part below is made anew, even for a reused component; only the capsule collider itself
  // is kept.
  ex->m_gorunSize = size;
  ex->m_followData = FollowData::Create(model, std::move(data));
  ex->m_followCollider = FollowCollider::Create(model, size);
  ex->m_followCamera = FollowCamera::Create(model, size);
  // Comes last because it may send SuperGiantPlayEff: a handler that looks at this component then
  // finds the new data, collider and camera, but still the earlier followBodys.
  ex->m_followBodys = FollowBodys::Create(model);
  return ex;
}

EGorunSize MonsterEx::gorunSize() const {
  YARV_HOTFIX("MonsterEx.gorunSize", this);
  return m_gorunSize;
}

void MonsterEx::set_gorunSize(EGorunSize value) {
  YARV_HOTFIX_VOID("MonsterEx.set_gorunSize", this, value);
  // Changes only the stored value. The capsule and the camera values keep the size given to
  // Create.
  m_gorunSize = value;
}

std::shared_ptr<FollowData> MonsterEx::followData() const {
  YARV_HOTFIX("MonsterEx.followData", this);
  return m_followData;
}

void MonsterEx::set_followData(std::shared_ptr<FollowData> value) {
  YARV_HOTFIX_VOID("MonsterEx.set_followData", this, value);
  m_followData = std::move(value);
}

std::shared_ptr<FollowCollider> MonsterEx::followCollider() const {
  YARV_HOTFIX("MonsterEx.followCollider", this);
  return m_followCollider;
}

void MonsterEx::set_followCollider(std::shared_ptr<FollowCollider> value) {
  YARV_HOTFIX_VOID("MonsterEx.set_followCollider", this, value);
  // Swaps the holder only; the capsule component stays on the model.
  m_followCollider = std::move(value);
}

FollowCamera* MonsterEx::followCamera() const {
  YARV_HOTFIX("MonsterEx.followCamera", this);
  return m_followCamera.get();
}

void MonsterEx::set_followCamera(FollowCamera* value) {
  YARV_HOTFIX_VOID("MonsterEx.set_followCamera", this, value);
  // Unlike Create, this does not destroy the earlier camera. It stays on its object but is no
  // longer stepped from here.
  m_followCamera = value;
}

std::shared_ptr<FollowBodys> MonsterEx::followBodys() const {
  YARV_HOTFIX("MonsterEx.followBodys", this);
  return m_followBodys;
}

void MonsterEx::set_followBodys(std::shared_ptr<FollowBodys> value) {
  YARV_HOTFIX_VOID("MonsterEx.set_followBodys", this, value);
  m_followBodys = std::move(value);
}

void MonsterEx::OnUpdate() {
  YARV_HOTFIX_VOID("MonsterEx.OnUpdate", this);
  // Runs for every giant with a camera, active or not, so each anchor is already in place when the
  // view switches to it.
  if (FollowCamera* camera = m_followCamera.get()) camera->ScriptUpdate();
  // Only one component can match currentActive, so at most one giant reports its head. A null
  // followBodys, which the setter allows, stops the reports.
  if (currentActive.get() == this && m_followBodys) m_followBodys->SendBodyPostionToUI();
}

}  // namespace yarv
