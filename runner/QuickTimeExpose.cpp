// Script exposure of the quick-time widgets and panel, the giant catch and the runner panels, for
// the tutorial's and the panels' scripts. Enumerations travel as their numbers.
#include <cstdint>
#include <string>

#include "frame/LuaValue.h"
#include "runner/ParkourGorunCatch.h"
#include "runner/ParkourRewardUI.h"
#include "runner/ParkourUI.h"
#include "runner/QTE.h"
#include "runner/QuickTimeEventUI.h"

namespace yarv {
namespace {

int32_t Result(const QTE& w) { return static_cast<int32_t>(w.result); }
void SetQuickTimeEventResult(QTE& w, int32_t grade) {
  w.SetQuickTimeEventResult(static_cast<QTE::EQuickTimeEventResult>(grade));
}
int32_t NeedDirection(const QTE_FingerSlide& w) { return static_cast<int32_t>(w.needDirection); }
// The instruction's key and grade; "" and -1 when none is pending.
std::string GuideKey(const QuickTimeEventUI& ui) { return ui._QTEGuideStatusInfo ? ui._QTEGuideStatusInfo->_QTEListenKey : ""; }
int32_t GuideGrade(const QuickTimeEventUI& ui) { return ui._QTEGuideStatusInfo ? ui._QTEGuideStatusInfo->_QTEResultType : -1; }
QTE* CurQTE(const QuickTimeEventUI& ui) { return ui._CurQTE.get(); }
int32_t State(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.currentState); }
int32_t FirstResult(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.firstResult); }
int32_t MoveType(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.moveType); }
int32_t CaughtType(const ParkourGorunCatch& a) { return static_cast<int32_t>(a.caughtType); }
void ChangeState(ParkourGorunCatch& a, int32_t step) { a.ChangeState(static_cast<ParkourGorunCatch::StateStep>(step)); }
void ShowSingleReward(ParkourRewardUI& ui) { ui.ShowSingleReward(nullptr, Value()); }
void ShowSeason(ParkourRewardUI& ui) { ui.ShowSeason(nullptr, Value()); }

[[maybe_unused]] const bool kExposed = [] {
  lua::Class<QTE>("QTE")
      .Field<&QTE::isSceneEffect>("isSceneEffect")
      .Field<&QTE::isComplete>("isComplete")
      .Field<&QTE::_isPauseGame>("_isPauseGame")
      .Property<&Result>("result")
      .Method<&QTE::SetQTEShow>("SetQTEShow")
      .Method<&QTE::PauseGame>("PauseGame")
      .Method<&QTE::ContinueGame>("ContinueGame")
      .Method<&QTE::End>("End")
      .Method<&SetQuickTimeEventResult>("SetQuickTimeEventResult");
  lua::Class<QTE_OnceClick>("QTE_OnceClick")
      .Base<QTE>()
      .Field<&QTE_OnceClick::_QTEActiveStatus>("_QTEActiveStatus")
      .Field<&QTE_OnceClick::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_OnceClick::_CurQTELife>("_CurQTELife")
      .Field<&QTE_OnceClick::_QTEListenKey>("_QTEListenKey")
      .Field<&QTE_OnceClick::_ForceQTEResult>("_ForceQTEResult")
      .Method<&QTE_OnceClick::OnQTEClickListen>("OnQTEClickListen");
  lua::Class<QTE_FingerSlide>("QTE_FingerSlide")
      .Base<QTE>()
      .Field<&QTE_FingerSlide::_QTEActiveStatus>("_QTEActiveStatus")
      .Field<&QTE_FingerSlide::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_FingerSlide::_CurQTELife>("_CurQTELife")
      .Field<&QTE_FingerSlide::_QTEListenKey>("_QTEListenKey")
      .Field<&QTE_FingerSlide::_ForceQTEResult>("_ForceQTEResult")
      .Property<&NeedDirection>("needDirection")
      .Method<&QTE_FingerSlide::SetFingerDirection>("SetFingerDirection");
  lua::Class<QTE_TimeLimitClick>("QTE_TimeLimitClick")
      .Base<QTE>()
      .Field<&QTE_TimeLimitClick::needClickCount>("needClickCount")
      .Field<&QTE_TimeLimitClick::clickCount>("clickCount")
      .Field<&QTE_TimeLimitClick::goodTime>("goodTime")
      .Field<&QTE_TimeLimitClick::_AccumilatedTime>("_AccumilatedTime")
      .Field<&QTE_TimeLimitClick::_QTEActiveStatus>("_QTEActiveStatus")
      .Method<&QTE_TimeLimitClick::UpdateEffectClickCount>("UpdateEffectClickCount");
  lua::Class<QTE_MultipleClick>("QTE_MultipleClick")
      .Base<QTE>()
      .Field<&QTE_MultipleClick::needClickCount>("needClickCount")
      .Field<&QTE_MultipleClick::clickCount>("clickCount")
      .Field<&QTE_MultipleClick::realTimeRecord>("realTimeRecord");
  lua::Class<QuickTimeEventUI>("QuickTimeEventUI")
      .Property<&CurQTE>("_CurQTE")
      .Property<&GuideKey>("GuideKey")
      .Property<&GuideGrade>("GuideGrade")
      .Method<&QuickTimeEventUI::PlayEventResultEffect>("PlayEventResultEffect")
      .Method<&QuickTimeEventUI::PlayOnceClickEvent>("PlayOnceClickEvent");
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
  lua::Class<ParkourUI>("ParkourUI")
      .Field<&ParkourUI::attack>("attack")
      .Field<&ParkourUI::defense>("defense")
      .Field<&ParkourUI::gold>("gold")
      .Field<&ParkourUI::perfect>("perfect")
      .Field<&ParkourUI::great>("great")
      .Field<&ParkourUI::good>("good")
      .Field<&ParkourUI::bad>("bad")
      .Method<&ParkourUI::ClearData>("ClearData");
  lua::Class<ParkourRewardUI>("ParkourRewardUI")
      .Field<&ParkourRewardUI::seasonleft>("seasonleft")
      .Method<&ShowSingleReward>("ShowSingleReward")
      .Method<&ShowSeason>("ShowSeason")
      .Method<&ParkourRewardUI::SetSeasonTimeLeft>("SetSeasonTimeLeft");
  lua::Class<ParkourResultUI>("ParkourResultUI");
  return true;
}();

}  // namespace
}  // namespace yarv
