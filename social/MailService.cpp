#include "social/MailService.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

void MailService::registerEvent() { YARV_HOTFIX_VOID("MailService.registerEvent", this); }

void MailService::unregisterEvent() { YARV_HOTFIX_VOID("MailService.unregisterEvent", this); }

}  // namespace yarv::YarvGame
