#pragma once
// The sign-in calendar and the result of a sign-in, as the sign-in feature parses them from its
// activity replies.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Player.h"

namespace yarv::SignIn {

class SignInInfoData : public Object {
 public:
  static constexpr std::string_view kTypeName = "SignIn.SignInInfoData";

  // An accumulated reward: taken once `Times` days are signed.
  struct InfoAcc {
    int32_t Index = 0;
    bool State = false;  // taken
    int32_t Times = 0;
    std::vector<Reward> Rewards;
  };
  // A day of the calendar.
  struct InfoSignEveryDay {
    int32_t VipLevel = 0;  // the VIP level that doubles the day's reward; 0: none
    int32_t Mark = 0;
    bool State = false;     // signed
    bool VipState = false;  // VIP bonus taken
    int32_t Day = 0;
    std::vector<Reward> Rewards;
  };

  int32_t CurDay = 0;
  int32_t RepairNum = 0;  // make-up signs left
  int32_t TotalSignNum = 0;
  int32_t RepairDay = 0;
  std::vector<InfoAcc> InfoAccs;
  std::vector<InfoSignEveryDay> InfoSignEveryDays;
};

class SignInData : public Object {
 public:
  static constexpr std::string_view kTypeName = "SignIn.SignInData";
  bool VipDouble = false;
  std::vector<Reward> Rewards;
};

}  // namespace yarv::SignIn
