#pragma once
// The connector peer's side of the shops and feats, as a server of the sample data.
//
// Shops: every shop type lists the three sample goods of SampleShop (the second sold out) under
// its own type, two manual refreshes left of three. A buy of an unsold good sells it (result 0):
// its price leaves the player's purse (the sample record's currencies) and its goods go into the
// player's bag (the sample bag's slot of that item, or a new slot after the last), told as an
// attribute change and an added item before the reply. A sold-out good or an index out of range
// is refused with code 1; a price the purse cannot pay with E_NoEnoughGold or E_NoEnoughGems
// (code 1 for another currency), nothing spent. A refresh with refreshes
// left puts every good back on sale (result 0); without, code 1. Buy-count information answers
// the asked type (cost 20, 100 owned, 1 of 5 used); a buy-count purchase succeeds; a gold buy
// gives 1200 gold with a critical bonus of 2.
//
// Feats: group 1 with its steps 1 (taken) and 2 (not taken), the daily reward open. A step
// reward of a step not taken yet takes it (result 0), else code 1; the feats shop sells goods 1
// ("Kiln Heat") and 2 ("Forge Ward"): goods 1 is bought (result 0, last time 3600), goods 2 is
// refused with E_NoEnoughNum (24), another id with code 1; the daily reward is given once
// (result 0), then refused with code 1.
//
// A fresh login (not a relogin) starts both anew. Peer thread only: the peer calls Answer for
// each proxied request.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/messages/replies_a.pb.h"

namespace yarv::peer {

class SampleShops {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers a shop, buy-count, gold or feats request (its id and the message bytes behind the
  // id); false for an id it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);
  // Pays from `purse` (attribute type -> amount, kept by the caller and shared with the other
  // sample servers that pay or charge the player) instead of a purse of its own.
  void SharePurse(std::map<int32_t, int32_t>* purse) { mSharedPurse = purse; }

  static constexpr int32_t kGoldBought = 1200;
  static constexpr int32_t kFeatsGoodsLastTime = 3600;

 private:
  gorun::protobuf::GSS2CGetCommodities& ShopOf(int32_t type);

  // False (nothing changed) when the purse cannot pay `price`; else pays it and puts `goods` in
  // the bag, sending the two notifications.
  bool Pay(const gorun::protobuf::RewardInfo& price, const gorun::protobuf::RewardInfo& goods, const Send& send);

  std::map<int32_t, gorun::protobuf::GSS2CGetCommodities> mShops;
  std::map<int32_t, int32_t> mPurse;  // attribute type -> amount
  std::map<int32_t, int32_t>* mSharedPurse = nullptr;
  struct BagSlot {
    int32_t item = 0;
    int32_t num = 0;
  };
  std::map<int32_t, BagSlot> mBag;  // slot index -> item
  bool mFilled = false;
  std::map<int32_t, int32_t> mStepsTaken{{1, 1}, {2, 0}};
  bool mDailyTaken = false;
};

}  // namespace yarv::peer
