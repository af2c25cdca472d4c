#include "survival/SurvivalTrainingManager.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(SurvivalTrainingManager);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.SurvivalStopNetwork = [] {
    if (auto* m = SurvivalTrainingManager::Instance()) m->StopNetwork();
  };
  slots.SurvivalRequireBaseInfo = [](bool open) {
    if (auto* m = SurvivalTrainingManager::Instance()) m->OnRequirSurvivalBaseInfo(open);
  };
  return true;
}();
}  // namespace

void SurvivalTrainingManager::Initialize() { YARV_HOTFIX_VOID("SurvivalTrainingManager.Initialize", this); }

void SurvivalTrainingManager::StopNetwork() {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.StopNetwork", this);
}

void SurvivalTrainingManager::OnRequirSurvivalBaseInfo(bool open) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.OnRequirSurvivalBaseInfo", this, open);
}

}  // namespace yarv

namespace yarv {

void SurvivalTrainingManager::RequirGetChestReward(int32_t gridID) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirGetChestReward", this, gridID);
}

}  // namespace yarv

// The request operations the item tips window calls.
#include "core/LogUtils.h"
#include "core/Text.h"

namespace yarv {

void SurvivalTrainingManager::RequirSTEquipItem(int32_t pos, int32_t equip_index) {
  YARV_HOTFIX_VOID("SurvivalTrainingManager.RequirSTEquipItem", this, pos, equip_index);
  LogUtils::LogError(Format("SurvivalTrainingManager: no survival link; the equip request of slot {0} ({1}) is not sent",
                            pos, equip_index));
}

}  // namespace yarv
