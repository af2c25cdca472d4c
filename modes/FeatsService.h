#pragma once
// The service of feats: turns the feats panels' bus requests into feats requests and awaits
// each answer through a counted wait (one per request queued; a request that cannot be sent is
// logged and leaves nothing waiting). The state and shop answers are stored in the feats cache
// (ClientFeatsData) before their result keys go out; a failed step reward, buy or daily reward
// shows a toast and raises nothing. The service changes neither the stored state nor the
// player's feat points after a reward or a buy. Main thread only.
//
//   CS_GetFeatsInfo       []          -> SC_GetFeatsInfo []
//   CS_GetFeatsReward     [step id]   -> SC_GetFeatsReward [step id]
//   CS_GetFeatsShopInfo   []          -> SC_GetFeatsShopInfo []
//   CS_BuyFeatsGoods      [goods id]  -> SC_BuyFeatsGoods [goods id, last time]
//   CS_GetFeatsDailyReward []         -> SC_GetFeatsDailyReward []

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class FeatsService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FeatsService";
  // The toasts of a failed buy: not enough left (E_NoEnoughNum 24) and not at this time
  // (E_ForbiddenTime 57), as description texts; other codes show their error notice.
  static constexpr int32_t kNoEnoughNumText = 288;
  static constexpr int32_t kForbiddenTimeText = 287;

  void registerEvent() override;
  // Removes exactly what registerEvent added, and forgets the answers still awaited.
  void unregisterEvent() override;

  void GetFeatsInfo(Values values);
  // [0] step id.
  void GetFeatsReward(Values values);
  void GetFeatsShopInfo(Values values);
  // [0] goods id.
  void BuyFeatsGoods(Values values);
  void GetFeatsDailyReward(Values values);
};

}  // namespace yarv::YarvGame
