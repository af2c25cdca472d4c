// Script exposure of the search map's camera walker: the map panel (a script) binds it once,
// taps its points and follows its departures and arrivals.
#include "frame/LuaValue.h"
#include "modes/NewSurveySplineWalker.h"

namespace yarv::survey_walker_expose {
namespace {

using YarvGame::UI::NewSurveySplineWalker;

const engine::lua::Registration kSurveyWalkerExposed([] {
  lua::Class<NewSurveySplineWalker>("YarvGame.UI.NewSurveySplineWalker")
      .Method<&NewSurveySplineWalker::Init>("Init")
      .Method<&NewSurveySplineWalker::InitData>("InitData")
      .Method<&NewSurveySplineWalker::SetClicked>("SetClicked")
      .Method<&NewSurveySplineWalker::OnPointClickItemInfo>("OnPointClickItemInfo")
      .Field<&NewSurveySplineWalker::isLookForward>("isLookForward")
      .Event<&NewSurveySplineWalker::OnEventPointCallBack>("OnEventPointCallBack")
      .Event<&NewSurveySplineWalker::OnStrongholdCallBack>("OnStrongholdCallBack");
});

}  // namespace
}  // namespace yarv::survey_walker_expose
