/*
 * Answers from the cached calendar and the player's VIP level whether a sign-in reward is waiting,
 * stopping at the first one found.
 */
#include "session/ClientSignInData.h"

#include "core/HotFix.h"
#include "session/ClientPlayerData.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSignInData);
YARV_REGISTER_TYPE(SignIn::SignInInfoData);
YARV_REGISTER_TYPE(SignIn::SignInData);

void ClientSignInData::Initialize() { YARV_HOTFIX_VOID("ClientSignInData.Initialize", this); }

bool ClientSignInData::HasSignInRewars() {
  YARV_HOTFIX("ClientSignInData.HasSignInRewars", this);
  if (!SignInInfoData) return false;
  const auto& info = *SignInInfoData;
  auto player = ClientPlayerData::Instance()->PlayerData();
  // Without a player record the level is 0, which meets no VIP bonus because only days with
  // VipLevel above 0 are compared.
  const int32_t vipLevel = player ? player->VipLevel : 0;
  for (const auto& day : info.InfoSignEveryDays) {
    if (day.State) {
      if (day.VipLevel > 0 && !day.VipState && vipLevel >= day.VipLevel) return true;
    } else if (info.CurDay == 0 || info.RepairNum > 0) {
      return true;
    }
  }
  // A total equal to Times is enough: 7 signs reach a step of 7.
  for (const auto& acc : info.InfoAccs)
    if (info.TotalSignNum >= acc.Times && !acc.State) return true;
  return false;
}

}  // namespace yarv
