#pragma once
// The feats share of the game-server client: the events its reply rows (225, 226, 228, 229,
// 230) raise over the feats records, kept per client (Client::Extension), and the feats
// service's counted waits on them. The rows are registered when the program loads; the requests
// (GetFeatsInfo, GetFeatsReward, GetFeatsShopInfo, BuyFeatsGoods, GetFeatsDailyReward) are
// Client's own methods (net/ClientRequests.inc, bodies in FeatsClient.cpp).
//
// A handler decodes the whole message first (a malformed body is logged and dropped and raises
// nothing) and raises its event only while someone is subscribed.

#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "modes/ClientFeatsData.h"
#include "net/Client.h"
#include "net/CountedOnce.h"

namespace yarv {

struct FeatsClientEvents {
  using InfoPtr = std::shared_ptr<Feats::FeatsInfo>;
  using ShopPtr = std::shared_ptr<Feats::FeatsShopInfo>;

  // A new record per reply.
  engine::Event<InfoPtr> OnGetFeatsInfo;
  // result, step id.
  engine::Event<int32_t, int32_t> OnGetFeatsReward;
  engine::Event<ShopPtr> OnGetFeatsShopInfo;
  // result, goods id, the goods' new last time.
  engine::Event<int32_t, int32_t, int32_t> OnBuyFeatsGoods;
  // result.
  engine::Event<int32_t> OnGetFeatsDailyRewards;

  // The feats service's waits, one handler per request queued, oldest first. Declared after the
  // events they sit on, so that they leave them first when the client goes.
  CountedOnce<InfoPtr> FeatsInfoWait{OnGetFeatsInfo};
  CountedOnce<int32_t, int32_t> FeatsRewardWait{OnGetFeatsReward};
  CountedOnce<ShopPtr> FeatsShopInfoWait{OnGetFeatsShopInfo};
  CountedOnce<int32_t, int32_t, int32_t> BuyFeatsGoodsWait{OnBuyFeatsGoods};
  CountedOnce<int32_t> FeatsDailyRewardWait{OnGetFeatsDailyRewards};
};

// The events of a client.
inline FeatsClientEvents& FeatsEvents(Client& client) { return client.Extension<FeatsClientEvents>(); }

}  // namespace yarv
