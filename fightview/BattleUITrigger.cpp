/*
 * Runs a single QTE from its start to a graded result, and drives a separate count-down that
 * reports a shrinking distance. Start resets the clock and shows the effect, Update advances the
 * time, and clicks or swipes reach CheckResult, which grades the elapsed time against the windows.
 * ShowQTEResult may replace the grade, from the guide status shared through BattleUI or from
 * auto-fight, and then broadcasts it. Destroy grades a trigger that has no result yet and removes
 * its effect. BattleQTE steps a routine until the distance runs out or a quit is asked for, then
 * calls its callback.
 */
#include "fightview/BattleUI.h"

#include <charconv>
#include <cmath>

#include "assets/AudioManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "containers/InterHelper.h"
#include "containers/MathLib.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "fight/BattleManager.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "fight/FightRandom.h"
#include "fight/LSAction.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/GuideCachePram.h"
#include "frame/GuideTriggerKey.h"
#include "frame/Scheduler.h"
#include "fightview/BattleUIParts.h"
#include "fightview/QTEEffect.h"
#include "frame/XLuaManager.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

// The QTE layer's triggers and its count-down bar (BattleUI.cpp holds the layer itself).
namespace {
using CommonEffect::CommonEffectManager;
using CommonEffect::ParticleEffectController;
namespace IH = InternalModule::InterHelper;
using Trigger = BattleUI::QTETrigger;
using battle_ui::BaseTimeScale;
using battle_ui::ControllerOn;
using battle_ui::TeamBattle;
using battle_ui::UICamera;
}  // namespace

// ---- QTETrigger ----

Trigger::~QTETrigger() {
  // The gesture event holds a handler bound to this raw pointer, so it has to go before the object
  // does.
  if (m_swipeRegistered) engine::Gestures::SwipeEnd().Remove(engine::Gestures::SwipeHandler::Bind<&Trigger::FingerSwipe>(this));
}

void Trigger::Start() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.Start", this);
  qteElapsedTime = 0;
  triggered = false;
  if (canoperation) {
    // Show first: RegisterCallBack attaches the click to the effect root that SetQTEShow creates.
    SetQTEShow(true);
    RegisterCallBack(true);
  }
  // Cleared before the guide trigger fires; BroadCastPerformance sets it to true once a result
  // exists.
  GuideCacheSlot::Set("IsQTEResult", false);
  if (qteHappenType == QTEHappenTimeType::PlayerAttack || qteHappenType == QTEHappenTimeType::PlayerRetaliation)
    GuideTriggerSlot::Fire(GuideTriggerKey::FightQTE);
  else if (qteHappenType == QTEHappenTimeType::PlayerDoge)
    GuideTriggerSlot::Fire(GuideTriggerKey::FightDogeQTE);
}

bool Trigger::Update() {
  YARV_HOTFIX("BattleUI.QTETrigger.Update", this);
  const engine::Clock& clock = engine::Engine::Current().Time();
  qteElapsedTime += effectedByTimeScale ? clock.deltaTime : clock.unscaledDeltaTime * BaseTimeScale();
  // The end is inclusive: with a totalPlayTime of 1, an elapsed time of exactly 1 still returns
  // true.
  return qteElapsedTime <= totalPlayTime && !triggered;
}

PerformanceType Trigger::CheckResult(float time) {
  YARV_HOTFIX("BattleUI.QTETrigger.CheckResult", this, time);
  // After a result, further input is answered with Bad and broadcasts nothing.
  if (triggered) return PerformanceType::Performance_Bad;
  PerformanceType grade = _ForceQTEResult;
  if (grade == PerformanceType::Performance_None) {
    // Bad is the starting grade, kept when the evaluation writes no other.
    grade = PerformanceType::Performance_Bad;
    QuickTimeEventDefine::EvaluatePerformance(currentTimeGapSetting.get(), time, grade);
  }
  ShowQTEResult(grade);
  triggered = true;
  return grade;
}

void Trigger::ShowQTEResult(PerformanceType grade) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.ShowQTEResult", this, grade);
  auto& status = BattleUI::_QTEGuideStatusInfo();
  // A pending guide status takes this branch even when its key does not match, so auto-fight then
  // leaves the grade alone.
  if (status) {
    const bool matches =
        (qteHappenType == QTEHappenTimeType::PlayerAttack && status->_QTEListenKey == "BattleQTEStart") ||
        (qteHappenType == QTEHappenTimeType::PlayerDoge && status->_QTEListenKey == "OnMonsterDodgeQTEStart");
    if (matches) {
      grade = static_cast<PerformanceType>(status->_QTEResultType);
      _ForceQTEResult = grade;
      // One status serves one result; resetting it keeps the next trigger from taking the same
      // grade.
      status.reset();
    }
  } else if (Global::_CurFightAutoFightState && ClientPlayerData::Inited()) {
    if (auto player = ClientPlayerData::Instance()->PlayerData(); player && player->IsHavePerfectInfo())
      grade = PerformanceType::Performance_Perfect;
  }
  BroadCastPerformance(grade);
  if (canoperation && TeamBattle()) CreateLSActionAndAddtoQueue(grade);
  triggered = true;
}

void Trigger::BroadCastPerformance(PerformanceType grade) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.BroadCastPerformance", this, grade);
  auto* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::BattleUIEvent_PlayPerformance, {Value(grade)});
  bus->SendNotify(EEventKey::BattleTimeLineEvent_PlayPerformance, {Value(grade), Value(ID)});
  if (canoperation) bus->SendNotify(EEventKey::BattleLogic_PlayPerformance, {Value(grade), Value(qteHappenType)});
  if (grade == PerformanceType::Performance_Perfect && !qtePerfectEffectLoadPath.empty()) {
    // The effect plays where the trigger is; without a live trigger effect the place comes from
    // uiOffset through the UI camera.
    const engine::Vec3 at = m_qteTriggerEffect ? m_qteTriggerEffect->Object()->GetTransform()->Position()
                                               : MathLib::FixPosToWorld(UICamera(), uiOffset);
    auto* effects = CommonEffectManager::Instance();
    const int id = effects->PlayEffect(qtePerfectEffectLoadPath, kPerfectEffectDespawn, nullptr, std::nullopt,
                                       engine::Quat::Euler({0, 0, uiAngle}), nullptr, at, true);
    if (auto* controller = ControllerOn(effects->GetEffect(id))) {
      controller->EffectByTimeScale = false;
      controller->Play();
    }
  }
  // Set before the trigger fires, so a guide reacting to FightQTE already finds the result flag.
  GuideCacheSlot::Set("IsQTEResult", true);
  const Value args[] = {Value(grade)};
  GuideTriggerSlot::Fire(GuideTriggerKey::FightQTE, Values(args));
}

void Trigger::CreateLSActionAndAddtoQueue(PerformanceType grade) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.CreateLSActionAndAddtoQueue", this, grade);
  auto action = std::make_shared<QTEOperationResultLSAction>(ID, grade);
  if (ClientPlayerData::Inited()) action->SetPlayerUUID(ClientPlayerData::Instance()->PlayerUUID());
  FightPerformanceActionRecordManager::Instance()->AddQTEOperationResult(action);
}

void Trigger::Destroy() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.Destroy", this);
  // A QTE that ends untriggered still yields a result. In auto-fight it is graded as if the input
  // came at autofightqtetriggertime, provided that is above 0; otherwise it goes in as Bad.
  if (!triggered) {
    if (Global::_CurFightAutoFightState && autofightqtetriggertime > 0)
      CheckResult(autofightqtetriggertime);
    else
      ShowQTEResult(PerformanceType::Performance_Bad);
  }
  // Clean-up comes after the grading, because a Perfect result takes its effect position from the
  // trigger effect destroyed below.
  if (canoperation) RegisterCallBack(false);
  SetQTEShow(false);
}

engine::SceneObject* Trigger::LoadEffect(engine::SceneObject* effectTemplate) {
  YARV_HOTFIX("BattleUI.QTETrigger.LoadEffect", this, effectTemplate);
  if (!effectTemplate) return nullptr;
  engine::Transform* parent = effectTemplate->GetTransform()->Parent();
  engine::SceneObject* copy = engine::Engine::Current().Instantiate(*effectTemplate, parent);
  SetUIOffset(copy->GetTransform(), uiOffset, uiAngle);
  return copy;
}

void Trigger::SetUIOffset(engine::Transform* trans, engine::Vec3 offset, float angle) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.SetUIOffset", this, trans, offset, angle);
  const engine::Ref<engine::Camera> cam = UICamera();
  if (!trans || !cam) return;
  trans->SetLocalScale({1, 1, 1});
  engine::Vec3 p = MathLib::FixPosToWorld(cam, offset);
  // Keeps the effect on the z = 0 plane whatever depth the conversion gives.
  p.z = 0;
  trans->SetPosition(p);
  trans->SetRotation(engine::Quat::Euler({0, 0, angle}));
}

void Trigger::SetQTEShow(bool show) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.SetQTEShow", this, show);
  if (!show) {
    if (m_qteTriggerEffectRoot) engine::Engine::Current().Destroy(m_qteTriggerEffectRoot.get());
    m_qteTriggerEffectRoot = {};
    m_qteTriggerEffect = {};
    return;
  }
  if (!m_qteTriggerEffect) {
    engine::SceneObject* root = LoadEffect(qteTriggerEffectTemplate.get());
    m_qteTriggerEffectRoot = engine::Ref<engine::SceneObject>(root);
    if (root) {
      if (engine::Transform* effect = root->GetTransform()->Find("Effect"))
        m_qteTriggerEffect = engine::Ref<ParticleEffectController>(ControllerOn(effect->Object()));
      root->SetActive(true);
    }
  }
  if (ParticleEffectController* effect = m_qteTriggerEffect.get()) {
    effect->AliveTime = totalPlayTime;
    effect->EffectByTimeScale = effectedByTimeScale;
    // Stretches a one-second effect over the play time: 2 seconds gives speed 0.5. A time of 0 or
    // less falls back to speed 1.
    effect->SetPlaybackSpeed(totalPlayTime > 0 ? 1 / totalPlayTime : 1);
    effect->Object()->SetActive(true);
    effect->Play();
  }
}

void Trigger::RegisterCallBack(bool doRegister) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.RegisterCallBack", this, doRegister);
  switch (qteType) {
    case QuickTimeEventType::QTE_Time_Limit_Click:
    case QuickTimeEventType::PlayerAttack:
      // Unregistering does nothing for a click; the click target goes away with the effect root.
      if (doRegister && m_qteTriggerEffectRoot)
        UIComponents::SetClick(m_qteTriggerEffectRoot->GetTransform(),
                               UIComponents::ClickCall::Bind<&Trigger::OnClickListen>(this), Value());
      break;
    case QuickTimeEventType::QTE_Finger_Slide: {
      const auto handler = engine::Gestures::SwipeHandler::Bind<&Trigger::FingerSwipe>(this);
      // The flag keeps the handler from being added twice and tells the destructor whether to
      // remove it.
      if (doRegister && !m_swipeRegistered) {
        engine::Gestures::SwipeEnd().Add(handler);
        m_swipeRegistered = true;
      } else if (!doRegister && m_swipeRegistered) {
        engine::Gestures::SwipeEnd().Remove(handler);
        m_swipeRegistered = false;
      }
      break;
    }
    default:
      break;
  }
}

void Trigger::FingerSwipe(const engine::SwipeGesture& gesture) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.FingerSwipe", this, gesture.swipeVector);
  const engine::Vec2 v = gesture.swipeVector;
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // A zero-length swipe has no direction and would divide by zero below.
  if (length <= 0) return;
  const float rad = uiAngle * 3.14159265358979f / 180.0f;
  // Cosine of the angle between the swipe and uiAngle. With uiAngle 90, swipe (0, 5) gives 1, so 0
  // degrees, and (5, 0) gives 0, so 90 degrees. Rounding could push the ratio past 1, where acos
  // has no result, hence the clamp.
  const float cosine = std::clamp((v.x * std::cos(rad) + v.y * std::sin(rad)) / length, -1.0f, 1.0f);
  const float degrees = std::acos(cosine) * 180.0f / 3.14159265358979f;
  if (degrees <= BattleUI::SwipeTolerateAngle) CheckResult(qteElapsedTime);
}

void Trigger::OnClickListen(engine::SceneObject* clicked, Value parameter) {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.OnClickListen", this, clicked, parameter);
  OnClick();
  if (_FightQTEClickParticle) _FightQTEClickParticle->Play();
}

void Trigger::OnClick() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.OnClick", this);
  ++clickedCount;
  if (playerAccess) playerAccess(clickedCount, m_qteTriggerEffectRoot.get());
  // With clickCount 3, clicks 1 and 2 just report through playerAccess and the third one grades at
  // the current elapsed time.
  if (clickedCount >= clickCount) CheckResult(qteElapsedTime);
}

void Trigger::PauseGame() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.PauseGame", this);
  // The saved flag is a single slot, so a pause is to be matched by ContinueGame before the next
  // pause. While paused, Update counts clock.deltaTime.
  _lasteffectedByTimeScale = effectedByTimeScale;
  effectedByTimeScale = true;
  if (m_qteTriggerEffect) m_qteTriggerEffect->EffectByTimeScale = effectedByTimeScale;
}

void Trigger::ContinueGame() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.ContinueGame", this);
  effectedByTimeScale = _lasteffectedByTimeScale;
  if (m_qteTriggerEffect) m_qteTriggerEffect->EffectByTimeScale = effectedByTimeScale;
}

// ---- BattleQTE ----

BattleQTE::~BattleQTE() {
  // The routine holds this raw pointer. TryCurrent allows for an engine that is already gone at
  // destruction.
  if (m_routine)
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->Routines().Stop(m_routine);
}

void BattleQTE::Start(engine::Transform* trans, engine::Vec3 dest, float playTime, std::function<void()> onComplete) {
  YARV_HOTFIX_VOID("BattleQTE.Start", this, trans, dest, playTime, onComplete);
  // Stop also clears UpdateEvent, so listeners have to be added after Start.
  Stop();
  currTrans = engine::Ref<engine::Transform>(trans);
  destPos = dest;
  const float distance = trans ? (trans->Position() - dest).Magnitude() : 0.0f;
  qteScale = distance > 0 ? qteCount / distance : 1.0f;
  IsStop = false;
  m_shouldQuit = false;
  mQTEPlayTime = playTime;
  m_onComplete = std::move(onComplete);
  // Stop left mQTEDistance at 0, which Step would take for a finished count; this flag makes the
  // first Step skip that test.
  m_first = true;
  m_routine = engine::Engine::Current().Routines().Start(Scheduler::Instance(), CountDown(this));
}

engine::Routine BattleQTE::CountDown(BattleQTE* self) {
  while (self->Step()) co_yield engine::Wait();
}

bool BattleQTE::Step() {
  YARV_HOTFIX("BattleQTE.Step", this);
  const double now = engine::Engine::Current().Time().unscaledTime + engine::Engine::Current().Time().unscaledDeltaTime;
  if (m_first) {
    m_first = false;
    m_startTime = now;
  } else if (std::fabs(mQTEDistance) <= 0.5f || m_shouldQuit) {
    // The distance tested is the one reported by the previous step, so listeners get the final
    // value before the count ends.
    IsStop = true;
    // Moved out before the call, so a callback that calls Start can store a new one without it
    // being cleared here.
    auto done = std::move(m_onComplete);
    m_onComplete = nullptr;
    UpdateEvent.Clear();
    if (done) done();
    return false;
  }
  // The distance falls linearly: with a play time of 2 seconds, after 1.5 seconds t is 0.75 and a
  // quarter of qteCount is left. A play time of 0 or less goes straight to 0.
  const float t = mQTEPlayTime > 0 ? std::clamp(static_cast<float>((now - m_startTime) / mQTEPlayTime), 0.0f, 1.0f) : 1.0f;
  mQTEDistance = qteCount * (1 - t);
  UpdateEvent.Invoke(mQTEDistance);
  return true;
}

void BattleQTE::Stop() {
  YARV_HOTFIX_VOID("BattleQTE.Stop", this);
  if (m_routine) engine::Engine::Current().Routines().Stop(m_routine);
  m_routine = {};
  UpdateEvent.Clear();
  mQTEPlayTime = 0;
  mQTEDistance = 0;
}

float BattleQTE::GetQTEScale() const {
  YARV_HOTFIX("BattleQTE.GetQTEScale", this);
  return qteScale;
}

void BattleQTE::set_ShouldQuit(bool value) {
  YARV_HOTFIX_VOID("BattleQTE.set_ShouldQuit", this, value);
  m_shouldQuit = value;
}

void BattleQTE::AddUpdateEvent(const UpdateCallback& callback) {
  YARV_HOTFIX_VOID("BattleQTE.AddUpdateEvent", this, callback);
  UpdateEvent.Add(callback);
}

void BattleQTE::RemoveUpdateEvent(const UpdateCallback& callback) {
  YARV_HOTFIX_VOID("BattleQTE.RemoveUpdateEvent", this, callback);
  UpdateEvent.Remove(callback);
}

}  // namespace yarv
