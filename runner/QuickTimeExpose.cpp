// Script exposure of the quick-time widgets with their effects, the quick-time panel and the giant
// catch, for the tutorial's and the panels' scripts. Enumerations travel as their numbers.
#include <cstdint>
#include <optional>
#include <string>

#include "fightview/QTEEffect.h"
#include "frame/LuaValue.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/QTE.h"
#include "runner/QTETrigger.h"
#include "runner/QuickTimeEventUI.h"
#include "ui/framework/UIBase.h"

namespace yarv {
namespace {

// Binds the quick-time widgets, their effects, the panel and the giant catch to script names,
// inside a lambda given to a static Registration object. Members that can travel as they are get
// bound by pointer. The rest pass through the small adapters above the registration, which cast
// grades and steps, turn the pending instruction into a table and wrap handlers that take Values.
// The adapters keep no state of their own: each call reads or changes the object that the script
// names. A new adapter must be declared before the lambda that takes its address.
void SetQuickTimeEventResult(QTE& w, int32_t grade) {
  w.SetQuickTimeEventResult(static_cast<QTE::EQuickTimeEventResult>(grade));
}
// Serves as QTEDefaultLife of the once-click, slide and time-limit classes alike, so a change here
// reaches all three. The value is a literal and is not read from the widgets.
float QteDefaultLife() { return 1.0f; }
// The instruction's key and grade; "" and -1 when none is pending.
std::string GuideKey(const QuickTimeEventUI& ui) { return ui._QTEGuideStatusInfo ? ui._QTEGuideStatusInfo->_QTEListenKey : ""; }
// The -1 lies outside the grades 0 to 3, so it cannot be mistaken for one of them. A nil
// _QTEGuideStatusInfo is the direct sign that nothing is pending.
int32_t GuideGrade(const QuickTimeEventUI& ui) { return ui._QTEGuideStatusInfo ? ui._QTEGuideStatusInfo->_QTEResultType : -1; }
// The pending instruction as a {_QTEListenKey, _QTEResultType} table; nil when none is pending.
struct QteGuideRow {
  // The two members stand in the order in which QteGuideInfo fills them by position, so a member
  // put between them must be added there too.
  std::string _QTEListenKey;
  int32_t _QTEResultType = 0;
  // Names the members that go into the script's table; a member added to the struct stays behind
  // unless it is listed here as well.
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(QteGuideRow, _QTEListenKey), ENGINE_LUA_FIELD(QteGuideRow, _QTEResultType));
};
// Builds a fresh row at each read, so a script that edits the table leaves the panel's instruction
// as it was. With "ParkourQTE" and grade 2 pending, the row holds _QTEListenKey "ParkourQTE" and
// _QTEResultType 2.
std::optional<QteGuideRow> QteGuideInfo(const QuickTimeEventUI& ui) {
  if (!ui._QTEGuideStatusInfo) return std::nullopt;
  return QteGuideRow{ui._QTEGuideStatusInfo->_QTEListenKey, ui._QTEGuideStatusInfo->_QTEResultType};
}
// This and the three getters below are registered without a setter, so scripts read these numbers
// but cannot assign them.
int32_t State(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.currentState); }
int32_t FirstResult(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.firstResult); }
int32_t MoveType(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.moveType); }
int32_t CaughtType(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.caughtType); }
// Gives scripts a way to move the catch to a step by number, through the object's own ChangeState
// instead of a write to currentState. The cast does not check the number, so it must be one of
// StateStep.
void ChangeState(ParkourGorunCatch& a, int32_t step) { a.ChangeState(static_cast<ParkourGorunCatch::StateStep>(step)); }

// A handler's argument list from a script's list.
template <class C, void (C::*M)(Values)>
void QtePassValues(C& c, const std::vector<Value>& args) {
  (c.*M)(Values(args));
}

// The object exists for its constructor, which receives the lambda; nothing reads it afterwards.
// Each quoted name is what scripts use, odd spellings such as "Persent" included, so renaming a
// C++ member leaves scripts working as long as the string stays.
const engine::lua::Registration kExposed([] {
  // Stands before the four classes that name it as their base. The unqualified
  // SetQuickTimeEventResult at the end is the adapter above, which takes a number, while the other
  // methods are the widget's own.
  lua::Class<QTE>("QTE")
      .Field<&QTE::qteUI>("qteUI")
      .Field<&QTE::dataAndTrigger>("dataAndTrigger")
      .Field<&QTE::effect>("effect")
      .Field<&QTE::isSceneEffect>("isSceneEffect")
      .Field<&QTE::curEvent>("curEvent")
      .Field<&QTE::result>("result")
      .Field<&QTE::isComplete>("isComplete")
      .Field<&QTE::_isPauseGame>("_isPauseGame")
      .Method<&QTE::OnUpdate>("OnUpdate")
      .Method<&QTE::SetQTEShow>("SetQTEShow")
      .Method<&QTE::PauseGame>("PauseGame")
      .Method<&QTE::ContinueGame>("ContinueGame")
      .Method<&QTE::End>("End")
      .Method<&QTE::MoveEffect>("MoveEffect")
      .Method<&SetQuickTimeEventResult>("SetQuickTimeEventResult");
  // The listen key and forced grade here belong to the widget and are separate from the panel's
  // pending instruction. The panel uses this template in place, so a script that writes these
  // fields writes to the object that the next event of the kind uses again.
  lua::Class<QTE_OnceClick>("QTE_OnceClick")
      .Base<QTE>()
      .StaticProperty<&QteDefaultLife>("QTEDefaultLife")
      .Field<&QTE_OnceClick::_ClickMaskImageTrans>("_ClickMaskImageTrans")
      .Field<&QTE_OnceClick::_QTEEffectController>("_QTEEffectController")
      .Field<&QTE_OnceClick::_ClickEffect>("_ClickEffect")
      .Field<&QTE_OnceClick::_QTEActiveStatus>("_QTEActiveStatus")
      .Field<&QTE_OnceClick::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_OnceClick::_CurQTELife>("_CurQTELife")
      .Field<&QTE_OnceClick::_QTEListenKey>("_QTEListenKey")
      .Field<&QTE_OnceClick::_ForceQTEResult>("_ForceQTEResult")
      .Field<&QTE_OnceClick::_TriggerQTEGuideTime>("_TriggerQTEGuideTime")
      .Method<&QTE_OnceClick::OnQTEClickListen>("OnQTEClickListen");
  lua::Class<QTE_FingerSlide>("QTE_FingerSlide")
      .Base<QTE>()
      .StaticProperty<&QteDefaultLife>("QTEDefaultLife")
      .Field<&QTE_FingerSlide::needClickCount>("needClickCount")
      .Field<&QTE_FingerSlide::needDirection>("needDirection")
      .Field<&QTE_FingerSlide::_QTEEffectController>("_QTEEffectController")
      .Field<&QTE_FingerSlide::_ClickEffect>("_ClickEffect")
      .Field<&QTE_FingerSlide::_QTEEffectTrans>("_QTEEffectTrans")
      .Field<&QTE_FingerSlide::startPosition>("startPosition")
      .Field<&QTE_FingerSlide::endPosition>("endPosition")
      .Field<&QTE_FingerSlide::_QTEStartTime>("_QTEStartTime")
      .Field<&QTE_FingerSlide::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_FingerSlide::_QTEActiveStatus>("_QTEActiveStatus")
      .Field<&QTE_FingerSlide::_CurQTELife>("_CurQTELife")
      .Field<&QTE_FingerSlide::_GuideQTEStatus>("_GuideQTEStatus")
      .Field<&QTE_FingerSlide::_QTEListenKey>("_QTEListenKey")
      .Field<&QTE_FingerSlide::_ForceQTEResult>("_ForceQTEResult")
      .Field<&QTE_FingerSlide::_TriggerQTEGuideTime>("_TriggerQTEGuideTime")
      .Method<&QTE_FingerSlide::SetFingerDirection>("SetFingerDirection")
      .Method<&QTE_FingerSlide::SlideCheck>("SlideCheck");
  // A write to clickCount through its field changes the number alone, without running a method;
  // UpdateEffectClickCount is bound separately for the display side.
  lua::Class<QTE_TimeLimitClick>("QTE_TimeLimitClick")
      .Base<QTE>()
      .StaticProperty<&QteDefaultLife>("QTEDefaultLife")
      .Field<&QTE_TimeLimitClick::_QTEEffectController>("_QTEEffectController")
      .Field<&QTE_TimeLimitClick::_ClickEffect>("_ClickEffect")
      .Field<&QTE_TimeLimitClick::_ClickObj>("_ClickObj")
      .Field<&QTE_TimeLimitClick::needClickCount>("needClickCount")
      .Field<&QTE_TimeLimitClick::goodTime>("goodTime")
      .Field<&QTE_TimeLimitClick::_ClickCountImage>("_ClickCountImage")
      .Field<&QTE_TimeLimitClick::clickCount>("clickCount")
      .Field<&QTE_TimeLimitClick::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_TimeLimitClick::_QTEActiveStatus>("_QTEActiveStatus")
      .Method<&QTE_TimeLimitClick::Execute>("Execute")
      .Method<&QTE_TimeLimitClick::UpdateEffectClickCount>("UpdateEffectClickCount");
  // The panel copies the template for each event and destroys the copy when it is done. A script
  // should therefore fetch this widget anew for each event; a value written to one copy does not
  // reach the next.
  lua::Class<QTE_MultipleClick>("QTE_MultipleClick")
      .Base<QTE>()
      .Field<&QTE_MultipleClick::needClickCount>("needClickCount")
      .Field<&QTE_MultipleClick::perfectTime>("perfectTime")
      .Field<&QTE_MultipleClick::goodTime>("goodTime")
      .Field<&QTE_MultipleClick::clickCount>("clickCount")
      .Field<&QTE_MultipleClick::realTimeRecord>("realTimeRecord");
  // The checkpoint's rapid-tap limit, which the panel hands to the widget.
  lua::Class<QTETrigger>("QTETrigger").Field<&QTETrigger::timeLimit>("timeLimit");

  // Holds what the effects share; QTEOnceClickEffect below names it as its base and adds just its
  // own two fields.
  lua::Class<QTEEffect>("QTEEffect")
      .Field<&QTEEffect::isSceneEffect>("isSceneEffect")
      .Field<&QTEEffect::imgBackGround>("imgBackGround")
      .Field<&QTEEffect::imgMask>("imgMask")
      .Field<&QTEEffect::hand>("hand")
      .Field<&QTEEffect::fingerDirection>("fingerDirection")
      .Field<&QTEEffect::fingerDirectionImages>("fingerDirectionImages")
      .Field<&QTEEffect::clickEffect>("clickEffect")
      .Field<&QTEEffect::perfectFlagEffect>("perfectFlagEffect")
      .Method<&QTEEffect::SetOnceClickPersent>("SetOnceClickPersent")
      .Method<&QTEEffect::SetOnceClickEffectTime>("SetOnceClickEffectTime")
      .Method<&QTEEffect::ShowPerfectFlag>("ShowPerfectFlag")
      .Method<&QTEEffect::SetOnceClickTimePersent>("SetOnceClickTimePersent")
      .Method<&QTEEffect::SetTimeLimitPersent>("SetTimeLimitPersent")
      .Method<&QTEEffect::SetFingerDirection>("SetFingerDirection")
      .Method<&QTEEffect::SetSceneEffectTime>("SetSceneEffectTime");
  lua::Class<QTEOnceClickEffect>("QTEOnceClickEffect")
      .Base<QTEEffect>()
      .Field<&QTEOnceClickEffect::perfectZone>("perfectZone")
      .Field<&QTEOnceClickEffect::proprogressBar>("proprogressBar");

  // A script queues an instruction by calling OnGuideQTEStatus with a list such as "ParkourQTE"
  // and 3, because the three views of the pending instruction have no setter. OpenWindow and the
  // event handlers go through QtePassValues: the handler is a template argument, so each use
  // becomes a plain function whose address Method can take.
  lua::Class<QuickTimeEventUI>("QuickTimeEventUI")
      .Base<UIBase>()
      .Field<&QuickTimeEventUI::clickDistanceEventTemplte>("clickDistanceEventTemplte")
      .Field<&QuickTimeEventUI::clickTimeEventTemplte>("clickTimeEventTemplte")
      .Field<&QuickTimeEventUI::timeLimitClickTemplte>("timeLimitClickTemplte")
      .Field<&QuickTimeEventUI::fingerSlideTemplte>("fingerSlideTemplte")
      .Field<&QuickTimeEventUI::perfect>("perfect")
      .Field<&QuickTimeEventUI::great>("great")
      .Field<&QuickTimeEventUI::good>("good")
      .Field<&QuickTimeEventUI::faild>("faild")
      .Field<&QuickTimeEventUI::_CurQTE>("_CurQTE")
      .Property<&QteGuideInfo>("_QTEGuideStatusInfo")
      .Property<&GuideKey>("GuideKey")
      .Property<&GuideGrade>("GuideGrade")
      .Method<&QtePassValues<QuickTimeEventUI, &QuickTimeEventUI::OpenWindow>>("OpenWindow")
      .Method<&QuickTimeEventUI::CloseWindow>("CloseWindow")
      .Method<&QtePassValues<QuickTimeEventUI, &QuickTimeEventUI::OnGuideQTEStatus>>("OnGuideQTEStatus")
      .Method<&QuickTimeEventUI::CreateQTEClick>("CreateQTEClick")
      .Method<&QuickTimeEventUI::PlayEventResultEffect>("PlayEventResultEffect")
      .Method<&QtePassValues<QuickTimeEventUI, &QuickTimeEventUI::onPauseGame>>("onPauseGame")
      .Method<&QtePassValues<QuickTimeEventUI, &QuickTimeEventUI::onContinueGame>>("onContinueGame")
      .Method<&QuickTimeEventUI::PlayOnceClickEvent>("PlayOnceClickEvent");
  // No base is named here, so this registration offers scripts just the members listed below.
  lua::Class<ParkourGorunCatch>("ParkourGorunCatch")
      .Field<&ParkourGorunCatch::isDown>("isDown")
      .Field<&ParkourGorunCatch::attackParam>("attackParam")
      .Field<&ParkourGorunCatch::attackDelay>("attackDelay")
      .Field<&ParkourGorunCatch::distanceFromFirstmoveToActiveGorun>("distanceFromFirstmoveToActiveGorun")
      .Field<&ParkourGorunCatch::bloodEffectPath>("bloodEffectPath")
      .Field<&ParkourGorunCatch::isGorunAction>("isGorunAction")
      .Property<&State>("currentState")
      .Property<&FirstResult>("firstResult")
      .Property<&MoveType>("moveType")
      .Property<&CaughtType>("caughtType")
      .Method<&ChangeState>("ChangeState")
      .Method<&ParkourGorunCatch::HandlerMonsterEvent>("HandlerMonsterEvent");
});

}  // namespace
}  // namespace yarv
