/*
 * Runs the quick-time layer from event to grade. StartQTE turns an event's values into a trigger
 * kept by ID, Execute ticks the live triggers each frame, and a trigger leaves when its time ends,
 * when StopQTE closes it or when a recorded grade arrives. Authority has to be known before
 * StartQTE, which fixes there whether this client operates the QTE. Recorded grades that find no
 * live trigger wait in a class-wide dictionary until TriggerTick or StopQTE takes them. Grade
 * feedback and the combo counter are separate handlers that share only the shake helper.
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

YARV_REGISTER_TEMPLATE_FIELDS(BattleUI);

namespace {
using CommonEffect::CommonEffectManager;
using CommonEffect::ParticleEffectController;
namespace IH = InternalModule::InterHelper;
using Trigger = BattleUI::QTETrigger;
using battle_ui::BaseTimeScale;
using battle_ui::ControllerOn;
using battle_ui::TeamBattle;
using battle_ui::UICamera;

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
  // At least one point, so a very short shake still has a segment to follow. With vibrato 20 over
  // 0.5 seconds this gives 10 points; with 50 it gives 25.
  const int count = std::max(1, static_cast<int>(std::lround(vibrato * duration)));
  auto points = std::make_shared<std::vector<engine::Vec2>>();
  float angle = random.Value() * 360.0f;
  for (int i = 0; i < count; ++i) {
    // The half turn puts each point roughly opposite the one before, which makes the motion a
    // shake and not a drift. With randomness 90 a step turns between 90 and 270 degrees.
    angle += (random.Value() * 2 - 1) * randomness + 180.0f;
    const float rad = angle * 3.14159265f / 180.0f;
    points->push_back({std::cos(rad) * strength, std::sin(rad) * strength});
  }
  // The tween can outlast the rectangle, so both callbacks go through this reference and do
  // nothing once it is empty.
  const engine::Ref<engine::RectTransform> ref(rect);
  auto tween = engine::TweenRunner::Of(engine::Engine::Current()).To(rect, 0.0f, 1.0f, duration, [=](float t) {
    if (!ref) return;
    // Progress is mapped onto the list of points. With 10 points and t = 0.25, scaled is 2.5, so i
    // is 2 and f is 0.5: halfway from point 1 to point 2. The first segment starts from zero
    // offset.
    const float scaled = t * static_cast<float>(count);
    // At t = 1 scaled equals count, one past the last index; the clamp keeps the last segment,
    // with f at 1.
    const int i = std::min(count - 1, static_cast<int>(scaled));
    const engine::Vec2 from = i == 0 ? engine::Vec2{} : (*points)[static_cast<size_t>(i - 1)];
    const engine::Vec2 to = (*points)[static_cast<size_t>(i)];
    const float f = scaled - static_cast<float>(i);
    engine::Vec2 p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    if (fadeOut) p = p * (1 - t);
    // Without fadeOut the path would end on its last point, so the offset is set to zero
    // explicitly at the end.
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

// Null means that no tutorial grade is pending. OnGuideQTEStatus fills it only while it is null,
// so a pending status has to be reset before another can be accepted.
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
  // Stored once so that Execute can pass the same function object every frame without building a
  // new one.
  _triggerTick = &BattleUI::TriggerTick;
  engine::Transform* t = Object()->GetTransform();
  // Looks a template up by name under this layer's transform. A missing child gives an empty
  // reference, not an error.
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
  // The bus handlers go first, so no event can start or grade a QTE while the triggers are being
  // taken down. The triggers get RegisterCallBack(false) and not Destroy, because Destroy would
  // grade those still ungraded.
  CloseWindow();
  // The triggers' instances go with the layer; their handlers must not outlive them.
  m_qteTriggers.ForEach([](const int32_t&, const std::shared_ptr<QTETrigger>& trigger) {
    if (trigger) trigger->RegisterCallBack(false);
  });
  m_qteTriggers.Clear();
  FightQTEPanel::OnDestroyed();
}

// The single list of event keys and their handlers. OpenWindow and CloseWindow both expand it, so
// an entry added here is registered and removed as a pair.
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
  // The mask is reset on every call, even when the handlers are already registered; the rest runs
  // once until CloseWindow clears the flag.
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
  // Cleared before the bus is checked, so a later OpenWindow registers again even if the bus was
  // already gone here.
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
// Bind is given the same method and object as at registration, which is how the bus can find the
// handler to remove.
#define YARV_UNREGISTER_ONE(key, method) bus->UnRegister(key, EventCenter::EventHandler::Bind<&BattleUI::method>(this));
  YARV_BATTLEUI_HANDLERS(YARV_UNREGISTER_ONE)
#undef YARV_UNREGISTER_ONE
}

void BattleUI::Execute() {
  YARV_HOTFIX_VOID("BattleUI.Execute", this);
  m_qteTriggers.RemoveAllInQueue(_triggerTick);
}

// Used by Execute as the removal test: false keeps the trigger for the next frame, true drops it
// from the dictionary. An empty entry is dropped at once.
bool BattleUI::TriggerTick(int32_t ID, std::shared_ptr<QTETrigger>& trigger) {
  YARV_HOTFIX("BattleUI.TriggerTick", ID, trigger);
  if (!trigger) return true;
  if (trigger->Update()) return false;
  // Time is up on a QTE that another player operates and no grade was shown yet. A waiting
  // recorded grade is used and removed, so it can't be applied to a later trigger with the same
  // ID. This must come before Destroy, which would otherwise grade the trigger by itself.
  if (!trigger->canoperation && !trigger->triggered) {
    auto& waiting = mWaitForProcessQTEResultDict();
    PerformanceType grade = PerformanceType::Performance_Bad;
    if (waiting.TryGetValue(ID, grade)) waiting.Remove(ID);
    trigger->ShowQTEResult(grade);
  }
  trigger->Destroy();
  return true;
}

// The values are read by position, so their order must match what the sender of the start event
// puts in. The QTE type then selects the template and the effect path; a type without a case gets
// neither.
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
      // The callback is stored inside the trigger it reads. Capturing the shared pointer would
      // make the trigger own itself and never be freed; the raw pointer stays valid as long as the
      // trigger holding the callback does.
      QTETrigger* raw = trigger.get();
      trigger->playerAccess = [raw](int32_t clicked, engine::SceneObject* instance) {
        engine::Transform* child = instance ? instance->GetTransform()->Find("clickEffect") : nullptr;
        auto* effect = child ? child->Object()->GetComponent<QTEEffect>() : nullptr;
        if (!effect) return;
        // Both values are fractions for the effect, with 0 in place of a division by zero. At 0.5
        // of 2 seconds, with 2 of 5 taps made, they are 0.25 and 0.4.
        const float time = raw->totalPlayTime > 0 ? raw->qteElapsedTime / raw->totalPlayTime : 0;
        const float taps = raw->clickCount > 0 ? static_cast<float>(clicked) / static_cast<float>(raw->clickCount) : 0;
        effect->SetTimeLimitPersent(time, taps);
      };
      break;
    }
    case QuickTimeEventType::PlayerAttack:
      trigger->qteTriggerEffectTemplate = m_clickTemplate;
      trigger->qtePerfectEffectLoadPath = PerfectClickEffectLoadPath;
      // This particle is one object of the layer, lent to each tap trigger and not copied, so
      // whatever it still plays from an earlier QTE is stopped first.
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
  // QTE_None is also the default of a new trigger, so an event whose type can't be read ends here
  // too.
  if (trigger->qteType == QuickTimeEventType::QTE_None) return;
  // Must be set before Start, which shows the template and listens for input only on an operated
  // trigger. A later authority event doesn't change a trigger that is already running.
  trigger->canoperation = HasOperationAuthority();
  // Outside auto fight, or with no operating hero (ID -1), the time stays at its default of -1 and
  // no random number is drawn.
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
  // On an operated trigger Destroy does the grading if no answer has come, so no recorded grade is
  // needed.
  if (trigger->canoperation) {
    trigger->Destroy();
    m_qteTriggers.Remove(id);
    return;
  }
  auto& waiting = mWaitForProcessQTEResultDict();
  PerformanceType grade = PerformanceType::Performance_Bad;
  // For another player's QTE with no grade yet, the trigger deliberately stays alive. It is closed
  // later by the recorded grade or, failing that, by TriggerTick when its time runs out.
  if (!waiting.TryGetValue(id, grade)) return;
  if (!trigger->triggered) trigger->ShowQTEResult(grade);
  trigger->Destroy();
  m_qteTriggers.Remove(id);
  waiting.Remove(id);
}

bool BattleUI::HasOperationAuthority() {
  YARV_HOTFIX("BattleUI.HasOperationAuthority", this);
  // In an automatic team battle every client counts as operator, whatever the list says, so this
  // is tested before the player record is needed.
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
  // Both values are reset before reading, so an unreadable event leaves no listed player and no
  // hero instead of those of the previous QTE.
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
    // A trigger grades once: a recorded grade that comes after one was shown is dropped and not
    // kept as waiting.
    if (trigger->triggered) return;
    trigger->ShowQTEResult(action->mResultPerformanceType);
    trigger->Destroy();
    m_qteTriggers.Remove(id);
    return;
  }
  auto& waiting = mWaitForProcessQTEResultDict();
  // The first grade for an ID wins. If the record for QTE 7 arrives before StartQTE has made
  // trigger 7, it waits here, and that trigger takes it when it is stopped or runs out.
  if (!waiting.ContainsKey(id)) waiting.Add(id, action->mResultPerformanceType);
}

float BattleUI::CalculateAutoFightTriggerQTETime(float playTime, int32_t heroCardID) {
  YARV_HOTFIX("BattleUI.CalculateAutoFightTriggerQTETime", this, playTime, heroCardID);
  auto* cards = DataBase::cards::Instance();
  const DataBase::cards::Row row = cards ? cards->GetData(heroCardID) : nullptr;
  // -1 is the same value a trigger starts with, so a failed lookup leaves it as if no automatic
  // time had been worked out.
  if (!row) return -1;
  const int32_t quality = row->Qualifications;
  if (quality < 1 || quality > static_cast<int32_t>(_BaseNum.size())) {
    LogUtils::LogErrorFormat("BattleUI: card {0} has quality {1}, outside 1 to 4; no automatic QTE answer",
                             heroCardID, quality);
    return -1;
  }
  // Qualities count from 1 and the array from 0, hence the shift; the range check above keeps the
  // index valid.
  const float number = _BaseNum[static_cast<size_t>(quality - 1)];
  // The draw advances the generator the fight shares, so the number of calls matters to later
  // draws; the early returns above draw nothing. A draw of 2500 gives r = 0.25, and with a play
  // time of 2 seconds the answer falls at 0.5 seconds. Without a generator r is 0, an answer right
  // at the start.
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
  // The first status is kept until it is cleared; later events are ignored while it is pending.
  if (_QTEGuideStatusInfo()) return;
  std::string key, text;
  IH::GetParamValue(values, 0, key);
  IH::GetParamValue(values, 1, text);
  int32_t grade = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = InvariantFromChars(text.data(), end, grade);
  // The whole text has to be a number: "2" is accepted, while "2a" stops before the end and is
  // refused. Nothing is stored on refusal, so a following event can still set the status.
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
  // A panel without a mask uses the simpler feedback, which plays no sound.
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
    // Only the image is switched off, not its object, so an effect placed under its first child
    // can still be seen.
    performance->SetEnabled(false);
    engine::Transform* holder = performance->Object()->GetTransform()->ChildCount() > 0
                                    ? performance->Object()->GetTransform()->Child(0)
                                    : nullptr;
    if (entry.effect && holder) {
      // Feedback from an earlier grade may still be on screen; it is destroyed first so that only
      // one effect copy is held at a time.
      if (m_feedbackEffect) engine::Engine::Current().Destroy(m_feedbackEffect.get());
      engine::SceneObject* copy = engine::Engine::Current().Instantiate(*entry.effect, holder);
      // Scale and position are reset relative to the holder, so the copy doesn't keep the
      // placement of its source object.
      copy->GetTransform()->SetLocalScale({1, 1, 1});
      copy->GetTransform()->SetLocalPosition({});
      copy->SetActive(true);
      m_feedbackEffect = engine::Ref<engine::SceneObject>(copy);
    }
  }
  ShakeAnchorPos(performance->Object()->GetComponent<engine::RectTransform>(), 0.5f, 20, 20, 90, false, true, true,
                 engine::Ease::Linear);
  const engine::Ref<engine::Image> mask = performanceMask;
  // The layer may be destroyed during the 1.2 seconds of the tween, so the completion reaches it
  // through a reference it can test.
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
  // A tween that changes nothing, used as a timer as long as the shake. When it ends, the
  // rectangle is put back and the image hidden.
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
  // A combo starts at two hits; 0 or 1 hides the panel.
  if (count < 2) {
    if (comboPanle) comboPanle->Object()->SetActive(false);
    return;
  }
  // The images start at a count of 2: count 2 takes image 0, count 5 takes image 3. A count beyond
  // the last image returns early and leaves the panel as it is.
  const size_t index = static_cast<size_t>(count - 2);
  if (index >= comboNumImage.size()) return;
  if (comboPanle) comboPanle->Object()->SetActive(true);
  if (comboImage) {
    comboImage->SetSprite(comboNumImage[index]);
    comboImage->SetNativeSize();
  }
  if (!m_lookedUpComboFunction) {
    // Set before the lookup, so a script without this function is asked once and not at every
    // combo. A function already assigned to the field is kept.
    m_lookedUpComboFunction = true;
    if (!funGetLastCalcQteEffectResult)
      if (XLuaManager* host = XLuaManager::Current())
        if (auto fn = host->Get<engine::lua::Function>("GetLastCalcQteEffectResult", false))
          funGetLastCalcQteEffectResult = [f = *fn] { return f.Invoke<double>(); };
  }
  if (comboEffectText && funGetLastCalcQteEffectResult) {
    // The script result is shown with two decimals, so 1.5 reads 1.50.
    comboEffectText->SetText(Format("{0:F2}", funGetLastCalcQteEffectResult()));
    if (engine::Transform* parent = comboEffectText->Object()->GetTransform()->Parent())
      ShakeAnchorPos(parent->Object()->GetComponent<engine::RectTransform>(), 0.5f, 3, 50, 90, true, false, false,
                     engine::Ease::Linear);
  }
}

void BattleUI::fightNewRound(Values values) {
  YARV_HOTFIX_VOID("BattleUI.fightNewRound", this, values);
  if (values.empty()) return;
  // Only the text "EnemyRound" hides the combo panel; any other round change leaves it showing.
  if (ToText(values[0]) == "EnemyRound" && comboPanle) comboPanle->Object()->SetActive(false);
}

}  // namespace yarv
