/*
 * Picks, prepares and shows the widget for a checkpoint's event, then shows and records its grade.
 * The checkpoint reaches CreateQTEClick through the slot filled at static initialisation, and the
 * widget later reports to PlayEventResultEffect. _CurQTE remembers the last widget shown so that
 * pause and continue events reach it. _QTEGuideStatusInfo holds at most one tutorial instruction,
 * which is used up either when a widget with its key is shown or at the next grade. Events arrive
 * between OpenWindow, which registers the handlers, and CloseWindow, which removes them.
 */
#include "runner/QuickTimeEventUI.h"

#include <charconv>
#include <string>

#include "containers/InterHelper.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "fight/DungeonFightRecord.h"
#include "frame/EventCenter.h"
#include "frame/GuideCachePram.h"
#include "frame/GuideTriggerKey.h"
#include "frame/LiveInstance.h"

namespace yarv {

YARV_REGISTER_TYPE(QuickTimeEventUI);

using QTEType = QuickTimeEventDefine::QuickTimeEventType;
using Result = QuickTimeEventDefine::EQuickTimeEventResult;

namespace {

// The constant exists so that its initialiser runs the registration at static initialisation; its
// value is not read.
[[maybe_unused]] const bool kFieldsRegistered = [] {
  engine::RegisterTemplateFields<QuickTimeEventUI>("QuickTimeEventUI", "UIBase");
  return true;
}();

[[maybe_unused]] const bool kSlotFilled = [] {
  QuickTimeEventUI::FillWidgetSlot();
  return true;
}();

template <class T>
void RemapTemplate(engine::Ref<T>& ref, const engine::CloneMap& map) {
  // The map leads from an original to its copy. A reference to something outside the copied tree
  // has no entry and stays as it is. The downcast relies on a copy having its original's type.
  if (auto it = map.find(ref.get()); it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}

// A copy under the same parent with the same local position, rotation and scale.
engine::SceneObject* CopyInPlace(engine::SceneObject* original) {
  // Null and destroyed originals give null, so callers need to test just the result.
  if (!original || original->IsDestroyed()) return nullptr;
  engine::Transform* from = original->GetTransform();
  engine::SceneObject* copy = original->GetEngine().Instantiate(*original, from->Parent());
  if (!copy) return nullptr;
  engine::Transform* c = copy->GetTransform();
  c->SetLocalPosition(from->LocalPosition());
  c->SetLocalRotation(from->LocalRotation());
  c->SetLocalScale(from->LocalScale());
  return copy;
}

// The first quick-time widget on the object or under it, inactive ones included.
QTE* FirstWidget(engine::SceneObject* root) {
  if (!root) return nullptr;
  const auto widgets = root->GetComponentsInChildren<QTE>(true);
  return widgets.empty() ? nullptr : widgets.front();
}

template <class W>
bool Live(const engine::Ref<W>& w) {
  return w && !w->IsDestroyed();
}

}  // namespace

void QuickTimeEventUI::FillWidgetSlot() {
  YARV_HOTFIX_VOID("QuickTimeEventUI.FillWidgetSlot");
  // The lambda captures nothing and finds the panel component from the object passed on each call,
  // so the slot holds no pointer to a panel that may since have been destroyed. A failure at
  // either step gives null, on which the checkpoint restores normal speed.
  QTETrigger::CreateQTEClick() = [](engine::SceneObject* panel, QTETrigger* trigger, float duration,
                                    float perfectTime) -> engine::SceneObject* {
    auto* ui = panel ? panel->GetComponent<QuickTimeEventUI>() : nullptr;
    QTE* widget = ui ? ui->CreateQTEClick(trigger, duration, perfectTime) : nullptr;
    return widget ? widget->Object() : nullptr;
  };
}

void QuickTimeEventUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.OpenWindow", this, args);
  // The window's arguments are not handed on; the base gets an empty list.
  UIBase::OpenWindow({});
  // Three of these templates are themselves used as the live widgets and the distance one is
  // copied per event, so all must be hidden until a checkpoint activates one.
  for (QTE* w : {static_cast<QTE*>(clickDistanceEventTemplte.get()), static_cast<QTE*>(clickTimeEventTemplte.get()),
                 static_cast<QTE*>(timeLimitClickTemplte.get()), static_cast<QTE*>(fingerSlideTemplte.get())})
    if (w && !w->IsDestroyed()) w->Object()->SetActive(false);
  // The pop-ups stay hidden as well: PlayEventResultEffect activates a copy, not the original.
  for (engine::SceneObject* popup : {perfect.get(), great.get(), good.get(), faild.get()})
    if (popup && !popup->IsDestroyed()) popup->SetActive(false);
  if (EventCenter* bus = LiveInstance<EventCenter>()) {
    // The handlers are bound to this panel, so each one registered here needs its matching
    // UnRegister in CloseWindow, or the bus would go on calling a closed panel.
    bus->Register(EEventKey::GuideQTEStatus, EventCenter::EventHandler::Bind<&QuickTimeEventUI::OnGuideQTEStatus>(this));
    bus->Register(EEventKey::PauseGame, EventCenter::EventHandler::Bind<&QuickTimeEventUI::onPauseGame>(this));
    bus->Register(EEventKey::ContinueGame, EventCenter::EventHandler::Bind<&QuickTimeEventUI::onContinueGame>(this));
  }
}

void QuickTimeEventUI::CloseWindow() {
  YARV_HOTFIX_VOID("QuickTimeEventUI.CloseWindow", this);
  UIBase::CloseWindow();
  if (EventCenter* bus = LiveInstance<EventCenter>()) {
    bus->UnRegister(EEventKey::GuideQTEStatus, EventCenter::EventHandler::Bind<&QuickTimeEventUI::OnGuideQTEStatus>(this));
    bus->UnRegister(EEventKey::PauseGame, EventCenter::EventHandler::Bind<&QuickTimeEventUI::onPauseGame>(this));
    bus->UnRegister(EEventKey::ContinueGame, EventCenter::EventHandler::Bind<&QuickTimeEventUI::onContinueGame>(this));
  }
}

void QuickTimeEventUI::OnGuideQTEStatus(Values values) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.OnGuideQTEStatus", this, values);
  // The first instruction wins; later ones are ignored until it has been used or cleared.
  if (_QTEGuideStatusInfo) return;
  std::string key, gradeText;
  if (!values.empty()) (void)InternalModule::InterHelper::GetParamValue(values, 0, key);
  if (values.size() > 1) (void)InternalModule::InterHelper::GetParamValue(values, 1, gradeText);
  int32_t grade = 0;
  const char* end = gradeText.data() + gradeText.size();
  const auto [at, error] = InvariantFromChars(gradeText.data(), end, grade);
  // The whole text must be a number: "2" gives 2, while "2a" stops before its end and is refused,
  // as is a missing grade. The range is not checked here.
  if (gradeText.empty() || error != std::errc() || at != end) {
    LogUtils::LogError("QuickTimeEventUI: the tutorial's grade \"" + gradeText + "\" for \"" + key +
                       "\" is not an integer; the instruction is not kept");
    return;
  }
  _QTEGuideStatusInfo.emplace(key, grade);
}

// The widget must not be null. An instruction for another key is left in place, but the next grade
// clears it in PlayEventResultEffect.
QTE* QuickTimeEventUI::ShowWithGuide(QTE* widget, const std::string& key) {
  YARV_HOTFIX("QuickTimeEventUI.ShowWithGuide", this, widget, key);
  if (_QTEGuideStatusInfo && _QTEGuideStatusInfo->_QTEListenKey == key) {
    // The grade is copied out first because reset destroys the structure that holds it.
    const int32_t grade = _QTEGuideStatusInfo->_QTEResultType;
    _QTEGuideStatusInfo.reset();
    widget->SetQTEShow(grade);
  } else {
    // 0 is a real grade that can be forced, so -1 stands for none.
    widget->SetQTEShow(-1);
  }
  _CurQTE = widget;
  return widget;
}

QTE* QuickTimeEventUI::CreateQTEClick(QTETrigger* data, float duration, float perfectTime) {
  YARV_HOTFIX("QuickTimeEventUI.CreateQTEClick", this, data, duration, perfectTime);
  if (!data) return nullptr;
  // Cleared before the trigger fires, so the tutorial cannot take the previous event's answer for
  // this one.
  GuideCacheSlot::Set("IsQTEResult", false);
  const Value kind[] = {Value(data->eventType)};
  // Fired before the widget is shown, so an instruction that arrives during this call is already
  // stored when ShowWithGuide looks for it.
  GuideTriggerSlot::Fire(GuideTriggerKey::ParkourQTE, kind);
  switch (data->eventType) {
    case QTEType::QTE_Once_Click_Time: {
      QTE_OnceClick* w = clickTimeEventTemplte.get();
      // In this switch a break means the template is missing and leads to the error at the end.
      if (!w || w->IsDestroyed()) break;
      w->qteUI = this;
      // The widget is reused from event to event, so it must point at the new checkpoint before it
      // is shown, or it would grade the previous one.
      w->dataAndTrigger = data;
      return ShowWithGuide(w, w->_QTEListenKey);
    }
    case QTEType::QTE_Once_Click_Distance: {
      QTE* tpl = clickDistanceEventTemplte.get();
      engine::SceneObject* copy = tpl && !tpl->IsDestroyed() ? CopyInPlace(tpl->Object()) : nullptr;
      QTE* w = FirstWidget(copy);
      if (!w) {
        // A copy without a widget is of no use and would otherwise stay under the panel.
        if (copy) Object()->GetEngine().Destroy(copy);
        break;
      }
      w->qteUI = this;
      w->dataAndTrigger = data;
      // A scene effect moves to the checkpoint's own effect position and gets the duration alone;
      // an effect on the panel also gets the perfect window, for instance 9.4 and 4.4.
      if (QTEEffect* fx = w->effect.get()) {
        if (w->isSceneEffect) {
          w->MoveEffect(data->effectPos.get());
          fx->SetSceneEffectTime(duration);
        } else {
          fx->SetOnceClickEffectTime(duration, perfectTime);
        }
      }
      // Runs before the checkpoint activates the copy, so the copy has had one update by the time
      // it appears.
      w->OnUpdate();
      _CurQTE = w;
      return w;
    }
    case QTEType::QTE_Time_Limit_Click: {
      QTE_TimeLimitClick* w = timeLimitClickTemplte.get();
      if (!w || w->IsDestroyed()) break;
      w->qteUI = this;
      w->dataAndTrigger = data;
      // The time limit comes from the checkpoint, while the tap thresholds remain the widget's
      // own. No tutorial grade is passed to this kind.
      w->goodTime = data->timeLimit;
      w->SetQTEShow(-1);
      _CurQTE = w;
      return w;
    }
    case QTEType::QTE_Finger_Slide: {
      QTE_FingerSlide* w = fingerSlideTemplte.get();
      if (!w || w->IsDestroyed()) break;
      w->qteUI = this;
      w->dataAndTrigger = data;
      // The direction has to be set first: both the arrow and the tutorial key below are derived
      // from it.
      w->needDirection = data->needDirection;
      w->SetFingerDirection();
      return ShowWithGuide(w, w->GuideKey());
    }
    // Silent because the checkpoint refuses and logs other kinds before it calls the slot.
    default:
      return nullptr;
  }
  LogUtils::LogError("QuickTimeEventUI: no widget template for the kind " +
                     std::to_string(static_cast<int32_t>(data->eventType)));
  return nullptr;
}

engine::SceneObject* QuickTimeEventUI::PopupOf(int32_t grade) const {
  YARV_HOTFIX("QuickTimeEventUI.PopupOf", this, grade);
  switch (grade) {
    case 0: return faild.get();
    case 1: return good.get();
    case 2: return great.get();
    case 3: return perfect.get();
    // CopyInPlace accepts this null, so an unknown grade simply shows no pop-up.
    default: return nullptr;
  }
}

void QuickTimeEventUI::PlayEventResultEffect(int32_t result) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.PlayEventResultEffect", this, result);
  if (_QTEGuideStatusInfo) {
    // An instruction under the general key replaces the grade for the pop-up, the notice and the
    // record: a widget's 1 with a stored 3 shows the perfect pop-up and records 3. With another
    // key the grade stands, and the instruction is cleared either way.
    if (_QTEGuideStatusInfo->_QTEListenKey == "ParkourQTE") result = _QTEGuideStatusInfo->_QTEResultType;
    _QTEGuideStatusInfo.reset();
  }
  // The range check keeps the enum cast below within the four grades. A grade outside it still
  // reaches the fight record.
  if (result >= 0 && result <= 3) {
    if (engine::SceneObject* copy = CopyInPlace(PopupOf(result))) {
      copy->SetActive(true);
      engine::DOLocalMove(copy->GetTransform(), {0, kPopupHeight, 0}, kPopupSeconds)->SetEase(engine::Ease::OutElastic);
      // The copy is destroyed after the same time as its move takes. Working on copies lets
      // pop-ups of quick successive events overlap.
      Object()->GetEngine().Destroy(copy, kPopupSeconds);
    }
    if (EventCenter* bus = LiveInstance<EventCenter>())
      bus->SendNotify(EEventKey::NotifyParkourQTE, {Value(static_cast<Result>(result))});
  }
  if (DungeonFightRecord* record = LiveInstance<DungeonFightRecord>()) record->AddParkourQTEResult(result);
}

void QuickTimeEventUI::onPauseGame(Values values) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.onPauseGame", this, values);
  // _CurQTE is not cleared when an event ends, and a per-event copy may be destroyed by then,
  // hence the check.
  if (Live(_CurQTE)) _CurQTE->PauseGame();
}

void QuickTimeEventUI::onContinueGame(Values values) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.onContinueGame", this, values);
  if (Live(_CurQTE)) _CurQTE->ContinueGame();
}

// Has no effect of its own beyond the hot-fix hook.
void QuickTimeEventUI::PlayOnceClickEvent() { YARV_HOTFIX_VOID("QuickTimeEventUI.PlayOnceClickEvent", this); }

// A routine: its hot-fix check is in the call it makes.
engine::Routine QuickTimeEventUI::test() {
  co_yield engine::WaitForSeconds{2};
  PlayOnceClickEvent();
}

// Without this a cloned panel would go on showing the original's widgets and pop-ups.
void QuickTimeEventUI::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QuickTimeEventUI.RemapReferences", this);
  UIBase::RemapReferences(map);
  RemapTemplate(clickDistanceEventTemplte, map);
  RemapTemplate(clickTimeEventTemplte, map);
  RemapTemplate(timeLimitClickTemplte, map);
  RemapTemplate(fingerSlideTemplte, map);
  // The loop goes over pointers so that the members themselves are changed, not copies of the
  // references.
  for (auto* popup : {&perfect, &great, &good, &faild}) RemapTemplate(*popup, map);
}

}  // namespace yarv
