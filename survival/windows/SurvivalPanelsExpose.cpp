// Script exposure of the survival event window and the choose-role carousel's facades.
#include "frame/LuaValue.h"
#include "survival/windows/SurTrainingSearchEventUI.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

const engine::lua::Registration kSurvivalPanelsExposed([] {
  lua::Class<SurvivalTraining::SurTrainingSearchEventUI>("SurvivalTraining.SurTrainingSearchEventUI")
      .Method<&SurvivalTraining::SurTrainingSearchEventUI::CheckFinish>("CheckFinish");
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::ClearEnhanceScrollView>("ClearEnhanceScrollView")
      .Static<&UIComponents::AddEnhanceScrollViewChild>("AddEnhanceScrollViewChild")
      .Static<&UIComponents::StartEnhanceScrollviewViewEffect>("StartEnhanceScrollviewViewEffect");
});

}  // namespace
}  // namespace yarv
