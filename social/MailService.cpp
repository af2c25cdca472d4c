/*
 * Connects event-bus keys to the requests of the mail cache. registerEvent and unregisterEvent
 * walk the same key table, so what is put on the bus is also taken off. A handler that concerns
 * one mail reads its uuid from the first value and then leaves the sending to ClientMailData.
 */
#include "social/MailService.h"

#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/ServiceArgs.h"
#include "social/ClientMailData.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

// A new bus request needs a row here and a handler; the two event hooks stay as they are.
constexpr KeyRow<MailService> kKeys[] = {
    {EEventKey::RequireMailList, &KeyHandler<&MailService::RequireMailList>},
    {EEventKey::RequireRemoveMail, &KeyHandler<&MailService::RequireRemoveMail>},
    {EEventKey::RequireGetRewardByMail, &KeyHandler<&MailService::RequireGetRewardByMail>},
    {EEventKey::ReadMail, &KeyHandler<&MailService::ReadMail>},
};

// Element 0's text, or none (logged) when the request carries no value.
std::optional<std::string> UuidOf(Values values, std::string_view who) {
  // Guards the index below, since element 0 of an empty list does not exist.
  if (values.empty()) {
    LogUtils::LogError(std::string(who), "no mail uuid given; nothing is sent");
    return std::nullopt;
  }
  return ToText(values[0]);
}

}  // namespace

void MailService::registerEvent() {
  YARV_HOTFIX_VOID("MailService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

void MailService::unregisterEvent() {
  YARV_HOTFIX_VOID("MailService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
}

void MailService::RequireMailList(Values values) {
  YARV_HOTFIX_VOID("MailService.RequireMailList", this, values);
  // The list request needs no argument, so any values passed are ignored.
  ClientMailData::Instance()->GetMailList();
}

void MailService::RequireRemoveMail(Values values) {
  YARV_HOTFIX_VOID("MailService.RequireRemoveMail", this, values);
  // The condition tests whether a text was returned, not whether it has characters.
  if (const auto uuid = UuidOf(values, "MailService.RequireRemoveMail")) ClientMailData::Instance()->RemoveMail(*uuid);
}

void MailService::RequireGetRewardByMail(Values values) {
  YARV_HOTFIX_VOID("MailService.RequireGetRewardByMail", this, values);
  if (const auto uuid = UuidOf(values, "MailService.RequireGetRewardByMail"))
    ClientMailData::Instance()->GetRewardByMail(*uuid);
}

void MailService::ReadMail(Values values) {
  YARV_HOTFIX_VOID("MailService.ReadMail", this, values);
  if (const auto uuid = UuidOf(values, "MailService.ReadMail")) ClientMailData::Instance()->ReadMail(*uuid);
}

}  // namespace yarv::YarvGame
