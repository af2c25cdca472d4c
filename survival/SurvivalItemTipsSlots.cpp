// How the item tips window reads the survival cache and asks the survival manager.
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "frame/LiveInstance.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kFilled = [] {
  auto& slot = UIComponents::SurvivalItemTipsSlot();
  slot.DebuffListDurationTime = [](int32_t cardIndex, int32_t stateID) {
    auto* cache = LiveInstance<SurvivalTraining::ClientSurvivalTrainingData>();
    return cache ? cache->GetDebuffListDurationTime(cardIndex, stateID) : 0;
  };
  slot.RequirSTEquipItem = [](int32_t pos, int32_t equipIndex) {
    if (auto* manager = SurvivalTrainingManager::Instance()) manager->RequirSTEquipItem(pos, equipIndex);
  };
  return true;
}();

}  // namespace
}  // namespace yarv
