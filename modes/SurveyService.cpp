#include "modes/SurveyService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void SurveyService::registerEvent() { YARV_HOTFIX_VOID("SurveyService.registerEvent", this); }

void SurveyService::unregisterEvent() { YARV_HOTFIX_VOID("SurveyService.unregisterEvent", this); }

}  // namespace yarv::YarvGame
