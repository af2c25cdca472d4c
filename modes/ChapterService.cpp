#include "modes/ChapterService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void ChapterService::registerEvent() { YARV_HOTFIX_VOID("ChapterService.registerEvent", this); }

void ChapterService::unregisterEvent() { YARV_HOTFIX_VOID("ChapterService.unregisterEvent", this); }

}  // namespace yarv::YarvGame
