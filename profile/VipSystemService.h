#pragma once
// The service of the VIP gifts: asks for the VIP information (GetVipInfos) and claims a level's
// gift (ReceiveVipGift). The VIP cache (ClientVipSystemData) handles both replies.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class VipSystemService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.VipSystemService";

  void registerEvent() override;
  void unregisterEvent() override;

  void GetVipInfos(Values values);
  // [0] the VIP level, read through its text.
  void ReceiveVipGift(Values values);
};

}  // namespace yarv::YarvGame
