#include "survival/SurvivalTrainService.h"

#include "core/HotFix.h"

namespace yarv::SurvivalTraining {

void SurvivalTrainService::registerEvent() { YARV_HOTFIX_VOID("SurvivalTrainService.registerEvent", this); }

void SurvivalTrainService::unregisterEvent() { YARV_HOTFIX_VOID("SurvivalTrainService.unregisterEvent", this); }

}  // namespace yarv::SurvivalTraining
