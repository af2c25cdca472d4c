#include "fightview/HeroBattleController.h"

#include "core/TypeRegistry.h"
#include "ui/ChangeActorSpecModel.h"

namespace yarv {

YARV_REGISTER_TYPE(HeroBattleController);

namespace {
// Dressing sets the jet effect of a model that carries this controller.
[[maybe_unused]] const bool kSlotFilled = [] {
  YarvGame::ChangeActorSpecModel::JetEffectSlot() = [](engine::SceneObject* model, const std::string& path) {
    auto* controller = model ? model->GetComponent<HeroBattleController>() : nullptr;
    if (!controller) return false;
    controller->jetEffectLoadPath = path;
    return true;
  };
  return true;
}();
}  // namespace

}  // namespace yarv
