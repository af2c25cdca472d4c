#pragma once
// The service of mail: turns the panels' bus requests into mail-cache calls. RequireMailList
// asks for the list; RequireRemoveMail, RequireGetRewardByMail and ReadMail take the mail's uuid
// as element 0 (its text form; a request without one sends nothing, logged). The answers reach
// the panels from the cache (ClientMailData). Its keys are on the bus from registerEvent to
// unregisterEvent. Main thread only.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class MailService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.MailService";

  void registerEvent() override;
  void unregisterEvent() override;

  void RequireMailList(Values values);
  void RequireRemoveMail(Values values);
  void RequireGetRewardByMail(Values values);
  void ReadMail(Values values);
};

}  // namespace yarv::YarvGame
