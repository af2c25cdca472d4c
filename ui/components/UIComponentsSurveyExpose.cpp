// Script exposure of the survey, tower and card-draw helpers of UIComponents.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kExposed = [] {
  using U = UIComponents;
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::SetSurveySplineWalker>("SetSurveySplineWalker")
      .Static<&U::SetSurveySimulationClick>("SetSurveySimulationClick")
      .Static<&U::SetSurveyPointItem>("SetSurveyPointItem")
      .Static<&U::SetColliderEnable>("SetColliderEnable")
      .Static<&U::SurveyPointModelShowOrHide>("SurveyPointModelShowOrHide")
      .Static<&U::SurveyEventItemShowOrHide>("SurveyEventItemShowOrHide")
      .Static<&U::SurveyAvatarItemShowOrHide>("SurveyAvatarItemShowOrHide")
      .Static<&U::SetSurveyScreenEventUIState>("SetSurveyScreenEventUIState")
      .Static<&U::GetSurveyPointGlobalPos>("GetSurveyPointGlobalPos")
      .Static<&U::SetSurveyStrongholdItem>("SetSurveyStrongholdItem")
      .Static<&U::SetSurveyEventPointItem>("SetSurveyEventPointItem")
      .Static<&U::SetSurveyFogItem>("SetSurveyFogItem")
      .Static<&U::SetEndlessTowerSlideBG>("SetEndlessTowerSlideBG")
      .Static<&U::SetEndlessTowerModelClick>("SetEndlessTowerModelClick")
      .Static<&U::SetEndlessTowerChangeLevelMesh>("SetEndlessTowerChangeLevelMesh")
      .Static<&U::SetCardDrawRotation>("SetCardDrawRotation")
      .Static<&U::SetCardDrawDelayShow>("SetCardDrawDelayShow")
      .Static<&U::SetCardDrawScrollSelectControl>("SetCardDrawScrollSelectControl")
      .Static<&U::SetGorunCardDrawQTEControl>("SetGorunCardDrawQTEControl");
  return true;
}();

}  // namespace
}  // namespace yarv
