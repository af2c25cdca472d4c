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
#include "fightview/QTEEffect.h"
#include "frame/XLuaManager.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(BattleUI);

namespace {
using CommonEffect::CommonEffectManager;
using CommonEffect::ParticleEffectController;
namespace IH = InternalModule::InterHelper;
using Trigger = BattleUI::QTETrigger;

engine::Ref<engine::Camera> UICamera() {
  return YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance()->uiCamera : engine::Ref<engine::Camera>();
}

bool TeamBattle() { return BattleManager::Inited() && BattleManager::Instance()->BattleStartState; }

float BaseTimeScale() {
  auto& slot = ParticleEffectController::gameBaseTimeScale;
  return slot ? slot() : 1.0f;
}

ParticleEffectController* ControllerOn(engine::SceneObject* obj) {
  if (!obj) return nullptr;
  auto* c = obj->GetComponent<ParticleEffectController>();
  return c ? c : obj->AddComponent<ParticleEffectController>();
}

void PlaySound(const char* path) {
  using Audio = YarvGame::AudioManager;
  Audio::Instance()->PlayAudio(path, Audio::PlaySoundType::Sound, Audio::PlayMode::Shared, false,
                               Audio::FadeState::None, Audio::AudioEffect::Effect_2D);
}

// Moves a rectangle's anchored position about where it starts for `duration` seconds:
// `vibrato` points a second, each at most `strength` away, turning by up to `randomness` degrees
// from the last direction; optionally fading to nothing and snapped to whole units. Back at the
// start when done.
void ShakeAnchorPos(engine::RectTransform* rect, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, bool unscaled, engine::Ease ease) {
  if (!rect) return;
  const engine::Vec2 origin = rect->AnchoredPosition();
  engine::Random& random = engine::Random::Shared();
  const int count = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
  auto points = std::make_shared<std::vector<engine::Vec2>>();
  float angle = random.Value() * 360.0f;
  for (int i = 0; i < count; ++i) {
    angle += (random.Value() * 2 - 1) * randomness + 180.0f;
    const float rad = angle * 3.14159265f / 180.0f;
    points->push_back({std::cos(rad) * strength, std::sin(rad) * strength});
  }
  const engine::Ref<engine::RectTransform> ref(rect);
  auto tween = engine::TweenRunner::Of(engine::Engine::Current()).To(rect, 0.0f, 1.0f, duration, [=](float t) {
    if (!ref) return;
    const float scaled = t * static_cast<float>(count);
    const int i = std::min(count - 1, static_cast<int>(scaled));
    const engine::Vec2 from = i == 0 ? engine::Vec2{} : (*points)[static_cast<size_t>(i - 1)];
    const engine::Vec2 to = (*points)[static_cast<size_t>(i)];
    const float f = scaled - static_cast<float>(i);
    engine::Vec2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    if (fadeOut) p = p * (1 - t);
    if (t >= 1) p = {};
    if (snapping) p = {std::round(p.x), std::round(p.y)};
    ref->SetAnchoredPosition({origin.x + p.x, origin.y + p.y});
  });
  if (!tween) return;
  tween->SetEase(ease).SetUpdate(unscaled).OnComplete([ref, origin] {
    if (ref) ref->SetAnchoredPosition(origin);
  });
}
}  // namespace

// ---- class-wide state ----

BattleUI::WaitingGrades& BattleUI::mWaitForProcessQTEResultDict() {
  YARV_HOTFIX_AS(WaitingGrades&, "BattleUI.mWaitForProcessQTEResultDict");
  static WaitingGrades dict;
  return dict;
}

std::shared_ptr<QuickTimeEventDefine::QTEGuideStatusInfo>& BattleUI::_QTEGuideStatusInfo() {
  YARV_HOTFIX_AS(std::shared_ptr<QuickTimeEventDefine::QTEGuideStatusInfo>&, "BattleUI._QTEGuideStatusInfo");
  static std::shared_ptr<QuickTimeEventDefine::QTEGuideStatusInfo> status;
  return status;
}

void BattleUI::ClearFightQTEState() {
  YARV_HOTFIX_VOID("BattleUI.ClearFightQTEState");
  mWaitForProcessQTEResultDict().Clear();
  _QTEGuideStatusInfo().reset();
}

// ---- the layer ----

void BattleUI::OnCreate() {
  YARV_HOTFIX_VOID("BattleUI.OnCreate", this);
  FightQTEPanel::OnCreate();
  _triggerTick = &BattleUI::TriggerTick;
  engine::Transform* t = Object()->GetTransform();
  auto child = [t](const char* name) {
    engine::Transform* c = t->Find(name);
    return engine::Ref<engine::SceneObject>(c ? c->Object() : nullptr);
  };
  m_clickTemplate = child("ClickTemplate");
  m_sliderTemplate = child("SliderTemplate");
  m_multiClickTemplate = child("MultiClickTemplate");
  if (auto effect = child("QTEClickEffect")) {
    _FightQTEClickParticle = engine::Ref<ParticleEffectController>(ControllerOn(effect.get()));
    _FightQTEClickParticle->EffectByTimeScale = false;
    _FightQTEClickParticle->Stop(true);
  }
}

void BattleUI::OnEnable() {
  YARV_HOTFIX_VOID("BattleUI.OnEnable", this);
  FightQTEPanel::OnEnable();
  if (_FightQTEClickParticle) _FightQTEClickParticle->Stop(true);
}

void BattleUI::OnDestroyed() {
  YARV_HOTFIX_VOID("BattleUI.OnDestroyed", this);
  CloseWindow();
  // The triggers' instances go with the layer; their handlers must not outlive them.
  m_qteTriggers.ForEach([](const int32_t&, const std::shared_ptr<QTETrigger>& trigger) {
    if (trigger) trigger->RegisterCallBack(false);
  });
  m_qteTriggers.Clear();
  FightQTEPanel::OnDestroyed();
}

#define YARV_BATTLEUI_HANDLERS(X)                                 \
  X(EEventKey::BattleUIEvent_PlayPerformance, PlayPerformanceEffect) \
  X(EEventKey::BattleUIEvent_StartQTE, StartQTE)                  \
  X(EEventKey::BattleUIEvent_StopQTE, StopQTE)                    \
  X(EEventKey::Fight_QTEOperationPlayerUUID, OnFightOperationAuthorityUUID) \
  X(EEventKey::Fight_LSQTEOperationResultActionProcess, OnProcessQTEOperationResult) \
  X(EEventKey::PauseGame, onPauseGame)                            \
  X(EEventKey::ContinueGame, onContinueGame)                      \
  X(EEventKey::GuideQTEStatus, OnGuideQTEStatus)                  \
  X(EEventKey::CSE_Fight_Combo, OnFightCombo)                     \
  X(EEventKey::CSE_Fight_Round_Change, fightNewRound)

void BattleUI::OpenWindow() {
  YARV_HOTFIX_VOID("BattleUI.OpenWindow", this);
  if (performanceMask) performanceMask->SetFillAmount(0);
  if (isRegEvent) return;
  isRegEvent = true;
  // A new fight's layer: nothing waits from an earlier one (QTE ids restart with each fight).
  ClearFightQTEState();
  auto* bus = EventCenter::Instance();
#define YARV_REGISTER_ONE(key, method) bus->Register(key, EventCenter::EventHandler::Bind<&BattleUI::method>(this));
  YARV_BATTLEUI_HANDLERS(YARV_REGISTER_ONE)
#undef YARV_REGISTER_ONE
}

void BattleUI::CloseWindow() {
  YARV_HOTFIX_VOID("BattleUI.CloseWindow", this);
  if (!isRegEvent) return;
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
#define YARV_UNREGISTER_ONE(key, method) bus->UnRegister(key, EventCenter::EventHandler::Bind<&BattleUI::method>(this));
  YARV_BATTLEUI_HANDLERS(YARV_UNREGISTER_ONE)
#undef YARV_UNREGISTER_ONE
}

void BattleUI::Execute() {
  YARV_HOTFIX_VOID("BattleUI.Execute", this);
  m_qteTriggers.RemoveAllInQueue(_triggerTick);
}

bool BattleUI::TriggerTick(int32_t ID, std::shared_ptr<QTETrigger>& trigger) {
  YARV_HOTFIX("BattleUI.TriggerTick", ID, trigger);
  if (!trigger) return true;
  if (trigger->Update()) return false;
  if (!trigger->canoperation && !trigger->triggered) {
    auto& waiting = mWaitForProcessQTEResultDict();
    PerformanceType grade = PerformanceType::Performance_Bad;
    if (waiting.TryGetValue(ID, grade)) waiting.Remove(ID);
    trigger->ShowQTEResult(grade);
  }
  trigger->Destroy();
  return true;
}

std::shared_ptr<BattleUI::QTETrigger> BattleUI::GenQTETrigger(Values values) {
  YARV_HOTFIX("BattleUI.GenQTETrigger", this, values);
  auto trigger = std::make_shared<QTETrigger>();
  IH::GetParamValue(values, 0, trigger->qteType);
  IH::GetParamValue(values, 1, trigger->qteHappenType);
  IH::GetParamValue(values, 2, trigger->totalPlayTime);
  IH::GetParamValue(values, 3, trigger->uiOffset);
  IH::GetParamValue(values, 4, trigger->uiAngle);
  IH::GetParamValue(values, 5, trigger->currentTimeGapSetting);
  IH::GetParamValue(values, 6, trigger->effectedByTimeScale);
  IH::GetParamValue(values, 7, trigger->ID);
  IH::GetParamValue(values, 8, trigger->clickCount);
  switch (trigger->qteType) {
    case QuickTimeEventType::QTE_Time_Limit_Click: {
      trigger->qteTriggerEffectTemplate = m_multiClickTemplate;
      trigger->qtePerfectEffectLoadPath = PerfectClickEffectLoadPath;
      QTETrigger* raw = trigger.get();
      trigger->playerAccess = [raw](int32_t clicked, engine::SceneObject* instance) {
        engine::Transform* child = instance ? instance->GetTransform()->Find("clickEffect") : nullptr;
        auto* effect = child ? child->Object()->GetComponent<QTEEffect>() : nullptr;
        if (!effect) return;
        const float time = raw->totalPlayTime > 0 ? raw->qteElapsedTime / raw->totalPlayTime : 0;
        const float taps = raw->clickCount > 0 ? static_cast<float>(clicked) / static_cast<float>(raw->clickCount) : 0;
        effect->SetTimeLimitPersent(time, taps);
      };
      break;
    }
    case QuickTimeEventType::PlayerAttack:
      trigger->qteTriggerEffectTemplate = m_clickTemplate;
      trigger->qtePerfectEffectLoadPath = PerfectClickEffectLoadPath;
      trigger->_FightQTEClickParticle = _FightQTEClickParticle;
      if (_FightQTEClickParticle) _FightQTEClickParticle->Stop(true);
      break;
    case QuickTimeEventType::QTE_Finger_Slide:
      trigger->qteTriggerEffectTemplate = m_sliderTemplate;
      trigger->qtePerfectEffectLoadPath = PerfectSliderEffectLoadPath;
      break;
    default:
      break;
  }
  return trigger;
}

void BattleUI::StartQTE(Values values) {
  YARV_HOTFIX_VOID("BattleUI.StartQTE", this, values);
  std::shared_ptr<QTETrigger> trigger = GenQTETrigger(values);
  if (trigger->qteType == QuickTimeEventType::QTE_None) return;
  trigger->canoperation = HasOperationAuthority();
  if (Global::_CurFightAutoFightState && mOperationHeroCardID > 0)
    trigger->autofightqtetriggertime = CalculateAutoFightTriggerQTETime(trigger->totalPlayTime, mOperationHeroCardID);
  // A trigger replaced under the same ID leaves the screen with its input; it is not graded.
  std::shared_ptr<QTETrigger> older;
  if (m_qteTriggers.TryGetValue(trigger->ID, older) && older) {
    older->RegisterCallBack(false);
    older->SetQTEShow(false);
  }
  m_qteTriggers.Set(trigger->ID, trigger);
  trigger->Start();
}

void BattleUI::StopQTE(Values values) {
  YARV_HOTFIX_VOID("BattleUI.StopQTE", this, values);
  int32_t id = -1;
  IH::GetParamValue(values, 0, id);
  std::shared_ptr<QTETrigger> trigger;
  if (!m_qteTriggers.TryGetValue(id, trigger) || !trigger) return;
  if (trigger->canoperation) {
    trigger->Destroy();
    m_qteTriggers.Remove(id);
    return;
  }
  auto& waiting = mWaitForProcessQTEResultDict();
  PerformanceType grade = PerformanceType::Performance_Bad;
  if (!waiting.TryGetValue(id, grade)) return;
  if (!trigger->triggered) trigger->ShowQTEResult(grade);
  trigger->Destroy();
  m_qteTriggers.Remove(id);
  waiting.Remove(id);
}

bool BattleUI::HasOperationAuthority() {
  YARV_HOTFIX("BattleUI.HasOperationAuthority", this);
  if (Global::_CurFightAutoFightState && TeamBattle()) return true;
  if (!ClientPlayerData::Inited() || !ClientPlayerData::Instance()->PlayerData()) {
    LogUtils::LogError("BattleUI: no player record to check the QTE operation authority; no authority");
    return false;
  }
  const std::string uuid = ClientPlayerData::Instance()->PlayerUUID();
  return std::find(mOperationAuthorityUUIDList.begin(), mOperationAuthorityUUIDList.end(), uuid) !=
         mOperationAuthorityUUIDList.end();
}

void BattleUI::OnFightOperationAuthorityUUID(Values values) {
  YARV_HOTFIX_VOID("BattleUI.OnFightOperationAuthorityUUID", this, values);
  mOperationAuthorityUUIDList.clear();
  mOperationHeroCardID = -1;
  IH::GetParamValue(values, 0, mOperationHeroCardID);
  std::vector<std::string> list;
  if (IH::GetParamValue(values, 1, list)) mOperationAuthorityUUIDList = std::move(list);
}

void BattleUI::OnProcessQTEOperationResult(Values values) {
  YARV_HOTFIX_VOID("BattleUI.OnProcessQTEOperationResult", this, values);
  std::shared_ptr<QTEOperationResultLSAction> action;
  if (!IH::GetParamValue(values, 0, action) || !action) return;
  // Only a player whom the authority list names may grade the QTE.
  if (std::find(mOperationAuthorityUUIDList.begin(), mOperationAuthorityUUIDList.end(), action->PlayerUUID()) ==
      mOperationAuthorityUUIDList.end()) {
    LogUtils::LogErrorFormat("BattleUI: a QTE grade for {0} from a player without its authority is dropped",
                             action->mQTETagID);
    return;
  }
  const int32_t id = action->mQTETagID;
  std::shared_ptr<QTETrigger> trigger;
  if (m_qteTriggers.TryGetValue(id, trigger) && trigger) {
    if (trigger->triggered) return;
    trigger->ShowQTEResult(action->mResultPerformanceType);
    trigger->Destroy();
    m_qteTriggers.Remove(id);
    return;
  }
  auto& waiting = mWaitForProcessQTEResultDict();
  if (!waiting.ContainsKey(id)) waiting.Add(id, action->mResultPerformanceType);
}

float BattleUI::CalculateAutoFightTriggerQTETime(float playTime, int32_t heroCardID) {
  YARV_HOTFIX("BattleUI.CalculateAutoFightTriggerQTETime", this, playTime, heroCardID);
  auto* cards = DataBase::cards::Instance();
  const DataBase::cards::Row row = cards ? cards->GetData(heroCardID) : nullptr;
  if (!row) return -1;
  const int32_t quality = row->Qualifications;
  if (quality < 1 || quality > static_cast<int32_t>(_BaseNum.size())) {
    LogUtils::LogErrorFormat("BattleUI: card {0} has quality {1}, outside 1 to 4; no automatic QTE answer",
                             heroCardID, quality);
    return -1;
  }
  const float number = _BaseNum[static_cast<size_t>(quality - 1)];
  auto& random = FightGlobals::mFightRandom();
  const float r = random ? static_cast<float>(random->RandomInt10000()) / 10000.0f : 0.0f;
  // As the computation stands the quality number cancels out: the answer is r x play time.
  return (number + (r - number)) * playTime;
}

void BattleUI::onPauseGame(Values values) {
  YARV_HOTFIX_VOID("BattleUI.onPauseGame", this, values);
  m_qteTriggers.ForEach([](const int32_t&, const std::shared_ptr<QTETrigger>& t) {
    if (t) t->PauseGame();
  });
}

void BattleUI::onContinueGame(Values values) {
  YARV_HOTFIX_VOID("BattleUI.onContinueGame", this, values);
  m_qteTriggers.ForEach([](const int32_t&, const std::shared_ptr<QTETrigger>& t) {
    if (t) t->ContinueGame();
  });
}

void BattleUI::OnGuideQTEStatus(Values values) {
  YARV_HOTFIX_VOID("BattleUI.OnGuideQTEStatus", this, values);
  if (_QTEGuideStatusInfo()) return;
  std::string key, text;
  IH::GetParamValue(values, 0, key);
  IH::GetParamValue(values, 1, text);
  int32_t grade = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = InvariantFromChars(text.data(), end, grade);
  if (text.empty() || ec != std::errc() || ptr != end) {
    LogUtils::LogError("BattleUI: the tutorial's QTE grade '" + text + "' is not a decimal integer; ignored");
    return;
  }
  _QTEGuideStatusInfo() = std::make_shared<QuickTimeEventDefine::QTEGuideStatusInfo>(key, grade);
}

void BattleUI::PlayPerformanceEffect(Values values) {
  YARV_HOTFIX_VOID("BattleUI.PlayPerformanceEffect", this, values);
  PerformanceType grade = PerformanceType::Performance_None;
  if (!IH::GetParamValue(values, 0, grade)) return;
  const int32_t index = static_cast<int32_t>(grade);
  if (!performanceMask) {
    TestPlayPerformanceEffect(index);
    return;
  }
  if (index < 0 || index >= static_cast<int32_t>(Performances.size()) || !performance) {
    LogUtils::LogErrorFormat("BattleUI: no feedback for the grade {0}", index);
    return;
  }
  performanceMask->SetFillAmount(0);
  const EffectImage& entry = Performances[static_cast<size_t>(index)];
  performance->SetSprite(entry.sprite);
  if (entry.isSprite) {
    performance->SetNativeSize();
    performance->SetEnabled(true);
  } else {
    performance->SetEnabled(false);
    engine::Transform* holder = performance->Object()->GetTransform()->ChildCount() > 0
                                    ? performance->Object()->GetTransform()->Child(0)
                                    : nullptr;
    if (entry.effect && holder) {
      if (m_feedbackEffect) engine::Engine::Current().Destroy(m_feedbackEffect.get());
      engine::SceneObject* copy = engine::Engine::Current().Instantiate(*entry.effect, holder);
      copy->GetTransform()->SetLocalScale({1, 1, 1});
      copy->GetTransform()->SetLocalPosition({});
      copy->SetActive(true);
      m_feedbackEffect = engine::Ref<engine::SceneObject>(copy);
    }
  }
  ShakeAnchorPos(performance->Object()->GetComponent<engine::RectTransform>(), 0.5f, 20, 20, 90, false, true, true,
                 engine::Ease::Linear);
  const engine::Ref<engine::Image> mask = performanceMask;
  const engine::Ref<BattleUI> self(this);
  auto tween = engine::TweenRunner::Of(engine::Engine::Current())
                   .To(
                       mask.get(), [mask] { return mask ? mask->FillAmount() : 0.0f; },
                       [mask](float v) {
                         if (mask) mask->SetFillAmount(v);
                       },
                       1.0f, 1.2f);
  if (tween)
    tween->SetEase(engine::Ease::OutCubic).SetUpdate(true).OnComplete([mask, self] {
      if (mask) mask->SetFillAmount(0);
      if (self && self->m_feedbackEffect) {
        engine::Engine::Current().Destroy(self->m_feedbackEffect.get());
        self->m_feedbackEffect = {};
      }
    });
  PlaySound(kGradeSounds[static_cast<size_t>(index)]);
}

void BattleUI::TestPlayPerformanceEffect(int32_t grade) {
  YARV_HOTFIX_VOID("BattleUI.TestPlayPerformanceEffect", this, grade);
  if (!performance || grade < 0 || grade >= static_cast<int32_t>(Performances.size())) return;
  performance->SetSprite(Performances[static_cast<size_t>(grade)].sprite);
  performance->SetEnabled(true);
  auto* rect = performance->Object()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const engine::Vec2 origin = rect->AnchoredPosition();
  ShakeAnchorPos(rect, 0.5f, 20, 20, 90, false, true, false, engine::Ease::Linear);
  const engine::Ref<engine::Image> image = performance;
  const engine::Ref<engine::RectTransform> ref(rect);
  if (auto done = engine::TweenRunner::Of(engine::Engine::Current()).To(rect, 0.0f, 1.0f, 0.5f, [](float) {}))
    done->OnComplete([image, ref, origin] {
      if (ref) ref->SetAnchoredPosition(origin);
      if (image) image->SetEnabled(false);
    });
}

void BattleUI::OnFightCombo(Values values) {
  YARV_HOTFIX_VOID("BattleUI.OnFightCombo", this, values);
  if (values.size() != 1) return;
  int32_t count = 0;
  if (!IH::GetParamValue(values, 0, count)) return;
  if (count < 2) {
    if (comboPanle) comboPanle->Object()->SetActive(false);
    return;
  }
  const size_t index = static_cast<size_t>(count - 2);
  if (index >= comboNumImage.size()) return;
  if (comboPanle) comboPanle->Object()->SetActive(true);
  if (comboImage) {
    comboImage->SetSprite(comboNumImage[index]);
    comboImage->SetNativeSize();
  }
  if (!m_lookedUpComboFunction) {
    m_lookedUpComboFunction = true;
    if (!funGetLastCalcQteEffectResult)
      if (XLuaManager* host = XLuaManager::Current())
        if (auto fn = host->Get<engine::lua::Function>("GetLastCalcQteEffectResult", false))
          funGetLastCalcQteEffectResult = [f = *fn] { return f.Invoke<double>(); };
  }
  if (comboEffectText && funGetLastCalcQteEffectResult) {
    comboEffectText->SetText(Format("{0:F2}", funGetLastCalcQteEffectResult()));
    if (engine::Transform* parent = comboEffectText->Object()->GetTransform()->Parent())
      ShakeAnchorPos(parent->Object()->GetComponent<engine::RectTransform>(), 0.5f, 3, 50, 90, true, false, false,
                     engine::Ease::Linear);
  }
}

void BattleUI::fightNewRound(Values values) {
  YARV_HOTFIX_VOID("BattleUI.fightNewRound", this, values);
  if (values.empty()) return;
  if (ToText(values[0]) == "EnemyRound" && comboPanle) comboPanle->Object()->SetActive(false);
}

// ---- QTETrigger ----

Trigger::~QTETrigger() {
  if (m_swipeRegistered) engine::Gestures::SwipeEnd().Remove(engine::Gestures::SwipeHandler::Bind<&Trigger::FingerSwipe>(this));
}

void Trigger::Start() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.Start", this);
  qteElapsedTime = 0;
  triggered = false;
  if (canoperation) {
    SetQTEShow(true);
    RegisterCallBack(true);
  }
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
  return qteElapsedTime <= totalPlayTime && !triggered;
}

PerformanceType Trigger::CheckResult(float time) {
  YARV_HOTFIX("BattleUI.QTETrigger.CheckResult", this, time);
  if (triggered) return PerformanceType::Performance_Bad;
  PerformanceType grade = _ForceQTEResult;
  if (grade == PerformanceType::Performance_None) {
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
  if (status) {
    const bool matches =
        (qteHappenType == QTEHappenTimeType::PlayerAttack && status->_QTEListenKey == "BattleQTEStart") ||
        (qteHappenType == QTEHappenTimeType::PlayerDoge && status->_QTEListenKey == "OnMonsterDodgeQTEStart");
    if (matches) {
      grade = static_cast<PerformanceType>(status->_QTEResultType);
      _ForceQTEResult = grade;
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
  if (!triggered) {
    if (Global::_CurFightAutoFightState && autofightqtetriggertime > 0)
      CheckResult(autofightqtetriggertime);
    else
      ShowQTEResult(PerformanceType::Performance_Bad);
  }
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
      if (doRegister && m_qteTriggerEffectRoot)
        UIComponents::SetClick(m_qteTriggerEffectRoot->GetTransform(),
                               UIComponents::ClickCall::Bind<&Trigger::OnClickListen>(this), Value());
      break;
    case QuickTimeEventType::QTE_Finger_Slide: {
      const auto handler = engine::Gestures::SwipeHandler::Bind<&Trigger::FingerSwipe>(this);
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
  if (length <= 0) return;
  const float rad = uiAngle * 3.14159265358979f / 180.0f;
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
  if (clickedCount >= clickCount) CheckResult(qteElapsedTime);
}

void Trigger::PauseGame() {
  YARV_HOTFIX_VOID("BattleUI.QTETrigger.PauseGame", this);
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
  if (m_routine)
    if (engine::Engine* e = engine::Engine::TryCurrent()) e->Routines().Stop(m_routine);
}

void BattleQTE::Start(engine::Transform* trans, engine::Vec3 dest, float playTime, std::function<void()> onComplete) {
  YARV_HOTFIX_VOID("BattleQTE.Start", this, trans, dest, playTime, onComplete);
  Stop();
  currTrans = engine::Ref<engine::Transform>(trans);
  destPos = dest;
  const float distance = trans ? (trans->Position() - dest).Magnitude() : 0.0f;
  qteScale = distance > 0 ? qteCount / distance : 1.0f;
  IsStop = false;
  m_shouldQuit = false;
  mQTEPlayTime = playTime;
  m_onComplete = std::move(onComplete);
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
    IsStop = true;
    auto done = std::move(m_onComplete);
    m_onComplete = nullptr;
    UpdateEvent.Clear();
    if (done) done();
    return false;
  }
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
