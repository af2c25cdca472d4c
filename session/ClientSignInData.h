#pragma once
// The sign-in cache: the calendar and the result of the last sign-in, which the sign-in feature
// stores when it parses its activity replies, and whether a sign-in reward is waiting. It sends
// no requests and subscribes to nothing. Main thread only.

#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "session/SignIn.h"

namespace yarv {

class ClientSignInData : public Singleton<ClientSignInData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSignInData";

  void Initialize() override;

  // True when a signed day's VIP bonus can be taken at the player's VIP level, a day can still
  // be signed (the first day, or make-up signs left), or an accumulated reward is due and not
  // taken. False without a calendar.
  [[nodiscard]] bool HasSignInRewars();

  // The calendar; null until the first information reply.
  std::shared_ptr<SignIn::SignInInfoData> SignInInfoData;
  // The result of the last sign-in; null until the first.
  std::shared_ptr<SignIn::SignInData> SignInData;
};

}  // namespace yarv
