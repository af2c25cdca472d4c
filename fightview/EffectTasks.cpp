/*
 * Plays one particle effect, UI effect, sound or rope for the life of a timeline node. In runtime
 * mode Awake starts an asynchronous preload, and Enter refuses to play until that load has
 * succeeded. Enter then branches on effecType; InternalExecute steps the particle controller and
 * counts down to the rope's retrieval. Exit and OnDestroy both go through StopPlay, which branches
 * on the same type. m_effectObject, m_effectController and m_playerID are the handles shared
 * between starting and stopping, while m_loadedBundle holds the bundle references that OnDestroy
 * gives back.
 */
#include "fightview/EffectTasks.h"

#include <algorithm>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AudioManager.h"
#include "assets/GameInitSettingManager.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fight/FightRandom.h"
#include "fightview/ActorTimeLineStage.h"
#include "frame/CommonGlobal.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(PlayEffectTask);

namespace {
using CommonEffect::CommonEffectManager;
using CommonGlobal::GlobalVariable;
using CommonGlobal::UnitySetting;

bool IsPlaying() { return engine::Engine::Current().App().isPlaying; }
}  // namespace

// ---- PlayEffectTask ----

void PlayEffectTask::Awake() {
  YARV_HOTFIX_VOID("PlayEffectTask.Awake", this);
  // Done before the preload so that the request and the later play use the same path: "fx/big hit"
  // becomes "fx/big_hit".
  std::replace(effectLoadPath.begin(), effectLoadPath.end(), ' ', '_');
  if (!intied && GlobalVariable::isRuntimeMode()) PreLoadAsset();
  ActorTimeLine::Awake();
}

// Records one bundle reference for OnDestroy to give back. Call it before the load it describes:
// once the template is registered in the pool, the check below returns early and the reference
// goes unrecorded. A bundle may be listed more than once, with one unload per entry.
void PlayEffectTask::NoteBundleReference(const std::string& path, bool throughEffectPool) {
  YARV_HOTFIX_VOID("PlayEffectTask.NoteBundleReference", this, path, throughEffectPool);
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(path, bundle, asset)) return;
  if (throughEffectPool) {
    const engine::SpawnPool* pool =
        YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName);
    // A pool that already holds the template answers without the bundle manager.
    if (pool && pool->IsRegistered(AssetBundles::Utility::FixedUniqueAssetName(bundle, asset))) return;
  }
  m_loadedBundle.push_back(bundle);
}

void PlayEffectTask::PreLoadAsset() {
  YARV_HOTFIX_VOID("PlayEffectTask.PreLoadAsset", this);
  if (!GlobalVariable::isRuntimeMode()) return;
  if (effecType == EffecType::Rope) effectLoadPath = CommonEffectManager::NewRopeEffectLoadPath;
  // One request per node: a second pass could note the bundle again and lead to an extra unload.
  if (effectLoadPath.empty() || m_requested) return;
  m_requested = true;
  m_resLoaded = false;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  // The load may finish after the node is gone, so the callbacks hold a reference they can test
  // instead of a raw this.
  const engine::Ref<PlayEffectTask> self(this);
  if (effecType == EffecType::SoundEffect) {
    NoteBundleReference(effectLoadPath, false);
    loader->LoadResourceAsync<engine::AudioClip>(
        effectLoadPath,
        [self](std::shared_ptr<engine::AudioClip> clip) {
          if (!self) return;
          self->m_soundClip = clip;
          self->m_resLoaded = clip != nullptr;
        },
        false);
    return;
  }
  NoteBundleReference(effectLoadPath, true);
  loader->LoadResourceAsync(
      effectLoadPath,
      [self](engine::AnyRef loaded) {
        if (self) self->m_resLoaded = !loaded.IsNull();
      },
      CommonEffectManager::EffectPoolName, false);
}

bool PlayEffectTask::Enter() {
  YARV_HOTFIX("PlayEffectTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  // An asset that has not arrived yet, or that failed to load, is not waited for: the node ends at
  // once and this play is skipped.
  if (GlobalVariable::isRuntimeMode() && !m_resLoaded) {
    set_taskState(TaskState::End);
    return false;
  }
  switch (effecType) {
    case EffecType::ParticleEffect:
      LoadEffect(GetRelativePosition(offsetPosition), effectScale);
      if (m_effectObject) ComponentExtention::SetLayer(m_effectObject.get(), UnitySetting::Layer_Default, true);
      break;
    case EffecType::ParticleEffect_UI: {
      engine::Ref<engine::Camera> cam;
      if (YarvGame::UIManager::Inited()) cam = YarvGame::UIManager::Instance()->uiCamera;
      LoadEffect(MathLib::FixPosToWorld(cam, offsetPosition), effectScale);
      if (m_effectObject) ComponentExtention::SetLayer(m_effectObject.get(), UnitySetting::Layer_UI, true);
      break;
    }
    case EffecType::SoundEffect:
      LoadSound();
      break;
    case EffecType::Rope:
      LoadRope();
      break;
  }
  return true;
}

void PlayEffectTask::LoadEffect(engine::Vec3 position, engine::Vec3 scale) {
  YARV_HOTFIX_VOID("PlayEffectTask.LoadEffect", this, position, scale);
  m_playPath = effectLoadPath;
  const auto& setting = GameInitSettingManager::m_initSetting;
  // While there are no settings, the default of a fresh CInitSetting decides.
  const bool noSpecial = setting ? setting->m_noSpeEqupEffect : GameInitSettingManager::CInitSetting{}.m_noSpeEqupEffect;
  if (!noSpecial) {
    if (Game::Creature* actor = mainActor()) {
      m_hero = engine::Ref<HeroBattleController>(dynamic_cast<HeroBattleController*>(actor));
      // The hero's own jet for this play only; the authored path stays for the next actor.
      if (m_hero && m_playPath == kDragEffectLoadPath) m_playPath = m_hero->jetEffectLoadPath;
    }
  }
  // Tested after the swap above, because the hero's jet path may be empty as well.
  if (m_playPath.empty()) return;
  auto* effects = CommonEffectManager::Instance();
  m_playerID = effects->PlayEffect(m_playPath, std::nullopt, GetRelativeTargetTrans(), engine::Vec3(offsetPosition),
                                   engine::Quat(baseRotation), NativeGetRelativeTargetTrans(), position,
                                   effecType == EffecType::ParticleEffect_UI);
  m_effectObject = engine::Ref<engine::SceneObject>(effects->GetEffect(m_playerID));
  if (!m_effectObject) return;
  m_effectObject->GetTransform()->SetLocalScale(scale);
  auto* controller = m_effectObject->GetComponent<CommonEffect::ParticleEffectController>();
  if (!controller) controller = m_effectObject->AddComponent<CommonEffect::ParticleEffectController>();
  m_effectController = engine::Ref<CommonEffect::ParticleEffectController>(controller);
  controller->SetPlaybackSpeed(1);
  controller->EffectByTimeScale = true;
  // InternalExecute steps the controller through ManualUpdate with the node's own time, so this
  // flag is turned off along with it.
  controller->monoUpdate = false;
  controller->Init(true);
  controller->Play();
}

void PlayEffectTask::LoadSound() {
  YARV_HOTFIX_VOID("PlayEffectTask.LoadSound", this);
  if (effectLoadPath.empty() || !IsPlaying()) return;
  using Audio = YarvGame::AudioManager;
  // The id is kept for StopSound; -1 stands for nothing to stop.
  m_playerID = Audio::Instance()->PlayAudio(effectLoadPath, Audio::PlaySoundType::Sound, Audio::PlayMode::Shared,
                                            playSoundLoop, Audio::FadeState::None, Audio::AudioEffect::Effect_2D);
}

void PlayEffectTask::LoadRope() {
  YARV_HOTFIX_VOID("PlayEffectTask.LoadRope", this);
  m_ropeRetriveTimeCountDown = ropeRetriveTime;
  const std::string path = CommonEffectManager::NewRopeEffectLoadPath;
  NoteBundleReference(path, true);
  m_effectObject = YarvGame::ResourceLoadManager::Instance()
                       ->LoadResource(path, true, CommonEffectManager::EffectPoolName)
                       .As<engine::SceneObject>();
  if (!m_effectObject) {
    LogUtils::LogError("Load effect error!!");
    return;
  }
  engine::Transform* anchorTarget = RunTimeNode::GetRelativeTargetTrans(
      ropeAnchor.anchorType, stage.get(), ropeAnchor.anchorTargetIndex, ropeAnchor.anchorTargetNode);
  // ropeAnchor.position is local to the anchor target, or taken as it stands when there is no
  // target.
  const engine::Vec3 anchorPoint = anchorTarget ? anchorTarget->TransformPoint(ropeAnchor.position) : ropeAnchor.position;
  if (!IsPlaying()) return;
  auto* effects = CommonEffectManager::Instance();
  // An actor anchor hands over its transform. Other anchors hand over a point computed once here,
  // so a later move of the anchor does not change it.
  if (ropeAnchor.anchorType == TimeLineType::Actor && anchorTarget)
    effects->SetRopeInfo(m_effectObject.get(), GetRelativeTargetTrans(), anchorTarget, ropeShootSpeed, kRopeBaseModelLen);
  else
    effects->SetRopeInfo(m_effectObject.get(), GetRelativeTargetTrans(), anchorPoint, ropeShootSpeed, kRopeBaseModelLen);
  const engine::Clock& clock = engine::Engine::Current().Time();
  // Runs the manager's late step now, so the new rope does not wait for the next regular one.
  effects->ModuleLateUpdate(clock.deltaTime, clock.unscaledDeltaTime);
}

TaskState PlayEffectTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("PlayEffectTask.InternalExecute", this, deltaTime);
  // From 0.5 with steps of 0.2 the countdown goes 0.3, 0.1, -0.1, and the rope is retrieved on the
  // third tick. After that the test for more than 0 fails, so a play retrieves at most once, and a
  // ropeRetriveTime of 0 or less means no retrieval.
  if (effecType == EffecType::Rope && retriveRope && m_ropeRetriveTimeCountDown > 0) {
    m_ropeRetriveTimeCountDown -= deltaTime;
    if (m_ropeRetriveTimeCountDown <= 0 && m_effectObject)
      CommonEffectManager::Instance()->RetrieveRope(m_effectObject.get(), true, ropeShootSpeed * 0.8f);
  }
  if (m_effectController) m_effectController->ManualUpdate(ExecuteDeltaTime());
  return TaskState::Running;
}

void PlayEffectTask::Exit() {
  YARV_HOTFIX_VOID("PlayEffectTask.Exit", this);
  ActorTimeLine::Exit();
  StopPlay();
}

void PlayEffectTask::StopPlay() {
  YARV_HOTFIX_VOID("PlayEffectTask.StopPlay", this);
  // With stopEffectByStageLife off, nothing is stopped here and the handles stay set.
  if (!stopEffectByStageLife) return;
  switch (effecType) {
    case EffecType::ParticleEffect:
    case EffecType::ParticleEffect_UI:
      StopEffect();
      break;
    case EffecType::SoundEffect:
      StopSound();
      break;
    case EffecType::Rope:
      StopRope();
      break;
  }
}

void PlayEffectTask::StopEffect() {
  YARV_HOTFIX_VOID("PlayEffectTask.StopEffect", this);
  if (m_effectObject && CommonEffectManager::Inited()) {
    auto* effects = CommonEffectManager::Instance();
    // Without an id the object itself tells the manager which effect to stop.
    if (m_playerID == -1)
      effects->StopEffect(m_effectObject.get());
    else
      effects->StopEffect(m_playerID);
  }
  // Reset even when no manager was there to ask. The empty handles make a second stop, as when
  // OnDestroy follows Exit, do nothing.
  m_effectObject = {};
  m_effectController = {};
  m_playerID = -1;
}

void PlayEffectTask::StopSound() {
  YARV_HOTFIX_VOID("PlayEffectTask.StopSound", this);
  if (IsPlaying() && m_playerID != -1 && YarvGame::AudioManager::Inited())
    YarvGame::AudioManager::Instance()->StopAudio(m_playerID);
  m_soundClip.reset();
  m_playerID = -1;
}

void PlayEffectTask::StopRope() {
  YARV_HOTFIX_VOID("PlayEffectTask.StopRope", this);
  if (!m_effectObject) return;
  // Outside play mode the object is destroyed on the spot; in play it goes back to the pool
  // LoadRope took it from.
  if (!IsPlaying())
    engine::Engine::Current().DestroyImmediate(m_effectObject.get());
  else
    YarvGame::ResourceLoadManager::Instance()->Despawn(m_effectObject.get(), 0, CommonEffectManager::EffectPoolName);
  m_effectObject = {};
}

void PlayEffectTask::OnDestroy() {
  YARV_HOTFIX_VOID("PlayEffectTask.OnDestroy", this);
  ActorTimeLine::OnDestroy();
  // The effect is stopped before the bundles are unloaded, so a running instance is not left using
  // assets whose bundle reference has been given back.
  StopPlay();
  if (YarvGame::ResourceLoadManager::Inited())
    for (const std::string& bundle : m_loadedBundle) YarvGame::ResourceLoadManager::Instance()->UnloadBundle(bundle);
  m_loadedBundle.clear();
}

// Picks the transform whose rotation the effect is based on. None and FollowRelativeTarget_Move
// take the stage's, so the effect does not turn with its target; FollowRelativeTarget_Move_Rotate
// takes the target's. Null, as for UI effects, makes BaseToRuntimeRot use the rotation as a world
// rotation.
engine::Transform* PlayEffectTask::NativeGetRelativeTargetTrans() {
  YARV_HOTFIX("PlayEffectTask.NativeGetRelativeTargetTrans", this);
  if (effecType == EffecType::ParticleEffect_UI) return nullptr;
  switch (followType) {
    case FollowType::None:
    case FollowType::FollowRelativeTarget_Move:
      return stage ? stage->Object()->GetTransform() : nullptr;
    case FollowType::FollowRelativeTarget_Move_Rotate:
      return GetRelativeTargetTrans();
    case FollowType::FollowRelativeTarget_MoveSpecial:
      return nullptr;
  }
  return nullptr;
}

engine::Transform* PlayEffectTask::m_followRotateTarget() {
  YARV_HOTFIX("PlayEffectTask.m_followRotateTarget", this);
  return NativeGetRelativeTargetTrans();
}

// Does not depend on followType, unlike m_followRotateTarget.
engine::Transform* PlayEffectTask::m_followMoveTarget() {
  YARV_HOTFIX("PlayEffectTask.m_followMoveTarget", this);
  return GetRelativeTargetTrans();
}

engine::SceneObject* PlayEffectTask::effectObject() {
  YARV_HOTFIX("PlayEffectTask.effectObject", this);
  return m_effectObject.get();
}

engine::Quat PlayEffectTask::BaseToRuntimeRot(engine::Quat rotation) {
  YARV_HOTFIX("PlayEffectTask.BaseToRuntimeRot", this, rotation);
  // An all-zero quaternion is not a rotation and would zero the product below, so it is read as
  // identity.
  if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 0) rotation = engine::Quat::Identity();
  engine::Transform* ref = NativeGetRelativeTargetTrans();
  return ref ? ref->Rotation() * rotation : rotation;
}

engine::Quat PlayEffectTask::RuntimeToBaseRot(engine::Quat rotation) {
  YARV_HOTFIX("PlayEffectTask.RuntimeToBaseRot", this, rotation);
  engine::Transform* ref = NativeGetRelativeTargetTrans();
  // Undoes BaseToRuntimeRot: with a reference yaw of 90 and a base yaw of 30 the runtime yaw is
  // 120, and this gives 30 back. The inverse must stay on the left, since quaternion products do
  // not commute.
  return ref ? ref->Rotation().Inverse() * rotation : rotation;
}

void PlayEffectTask::ApplyRotationToEffectObject() {
  YARV_HOTFIX_VOID("PlayEffectTask.ApplyRotationToEffectObject", this);
  // Writes a world rotation onto the live effect, so a changed baseRotation shows without playing
  // it again.
  if (m_effectObject) m_effectObject->GetTransform()->SetRotation(BaseToRuntimeRot(baseRotation));
}

}  // namespace yarv
