#pragma once
// The service of the shops: turns the shop panels' bus requests into shop, buy-count, gold and
// upgrade-item requests. The shop, buy-count and gold replies are the shop cache's
// (ClientShopData, session/), which announces them; the service waits only for the upgrade-item
// purchase, one counted wait per request queued, and raises OnBuyUpgradeItemResult [] on every
// answer (a failed purchase also logs and shows the code's error notice).
//
// Arguments are read through their text (a boxed number and a numeric text both work); a
// missing or non-numeric argument is logged and nothing is sent. A request that cannot be sent
// is logged and leaves nothing waiting. Main thread only.

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"
#include "session/Shop.h"

namespace yarv::YarvGame {

class ShopService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ShopService";
  // Logged when an upgrade-item purchase fails.
  static constexpr std::string_view kBuyItemError = "购买出错啦！";

  void registerEvent() override;
  // Also forgets the upgrade-item purchases still waiting: their answers would reach a stopped
  // service.
  void unregisterEvent() override;

  // The server's shop of a panel's shop tab: 1 and 6 the mystery shop, 2 the guild, 3 the charm,
  // 4 the endless tower, 5 the arena, 7 the survival shop, 8 to 15 the tower shops of the same
  // number, any other tab the mystery shop. No tab gives T_Normal or T_Gorun.
  [[nodiscard]] static Shop::Type GetShopType(int32_t tab);

  // [0] tab.
  void GetCommodities(Values values);
  // [0] tab, [1] commodity index.
  void GetBuyCommodity(Values values);
  // [0] tab.
  void RefreshCommodities(Values values);
  // [0] buy type (0 to 17; another type sends nothing), [1] extra key (optional, else -1).
  // Only T_BuyEliteDungeonChallengeNum (15) sends the extra key.
  void GetBuyCommoditiesNumInfo(Values values);
  void GetBuyCommoditiesNum(Values values);
  void BuyGold(Values values);
  // [0] item id, [1] count.
  void BuyUpgradeItem(Values values);
};

}  // namespace yarv::YarvGame
