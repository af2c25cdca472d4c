/*
 * Plays the server for shop, buy-count, gold and feats requests from sample data held in memory.
 * Answer picks the case by request id, changes the state where the request calls for it, and sends
 * the reply through the caller's Send before returning true. ShopOf creates a shop on first use
 * and keeps it, so listing, buying and refreshing one shop type act on the same record. A purchase
 * goes through Pay, which moves price and goods and sends its two notifications ahead of the
 * reply. The feats cases keep separate state and touch neither purse nor bag.
 */
#include "peers/SampleShops.h"

#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SamplePages.h"
#include "peers/SampleReplies.h"
#include "net/SysError.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {
// Plain refusal code, used where no SysError value is sent.
constexpr int32_t kRefused = 1;
}  // namespace

// Tests the price before changing anything, so a false return leaves amounts and slots as they
// were; only the first call's filling may have happened.
bool SampleShops::Pay(const pb::RewardInfo& price, const pb::RewardInfo& goods, const Send& send) {
  // Filled once, on the first purchase that gets this far. The own purse is filled even when a
  // shared one is in use, and the bag belongs to this object in both cases.
  if (!mFilled) {
    mFilled = true;
    for (const auto& [type, value] : SamplePurse()) mPurse[type] = value;
    for (const auto& page : SampleBagPages())
      for (const auto& item : page.items()) mBag[item.index()] = BagSlot{item.itemid(), item.num()};
  }
  // A shared purse replaces the own one completely. Its map belongs to the caller and must outlive
  // the calls made here.
  std::map<int32_t, int32_t>& wallet = mSharedPurse ? *mSharedPurse : mPurse;
  auto purse = wallet.find(price.type());
  // A negative price is refused because subtracting it would add money. A currency with no entry
  // in the purse is refused even at price 0. Exactly enough is accepted: 300 out of 300 leaves 0.
  if (price.value() < 0 || purse == wallet.end() || purse->second < price.value()) return false;
  purse->second -= price.value();
  pb::GSS2CNotifyModified paid;
  paid.set_type(price.type());
  // The change is sent as a negative number beside the new total: a price of 300 paid from 1000
  // sends -300 and 700.
  paid.set_value(-price.value());
  paid.set_asb_value(purse->second);
  send(ReplyId(S2CProtocol::S2C_NotifyModified), paid);

  // The default is a new slot after the last one, or 1 for an empty bag, where rbegin must not be
  // read. Slots 1, 2 and 5 give 6, as gaps are not reused. The loop below overrides this with a
  // slot that already holds the item, the highest one if several do.
  int32_t index = mBag.empty() ? 1 : mBag.rbegin()->first + 1;
  for (const auto& [slot, held] : mBag)
    if (held.item == goods.type()) index = slot;
  // The lookup creates a missing slot with num 0, so the addition below serves new and held items
  // alike.
  BagSlot& slot = mBag[index];
  slot.item = goods.type();
  slot.num += goods.value();
  pb::GSS2CNotifyAddItem added;
  added.mutable_info()->set_item_id(goods.type());
  added.mutable_info()->set_item_num(goods.value());  // the amount added
  added.mutable_info()->set_item_index(index);
  send(ReplyId(S2CProtocol::S2C_NotifyAddItem), added);
  return true;
}

// Returns the live record, so changes made through the reference last. It stays valid when other
// types are added, because std::map does not move its elements.
pb::GSS2CGetCommodities& SampleShops::ShopOf(int32_t type) {
  auto it = mShops.find(type);
  if (it == mShops.end()) {
    pb::GSS2CGetCommodities shop = SampleShop();
    shop.set_shop_type(type);
    it = mShops.emplace(type, std::move(shop)).first;
  }
  return it->second;
}

bool SampleShops::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    // --- shops ---
    case C2SProtocol::C2S_GetCommodities: {
      const auto req = ParseBody<pb::GSC2SGetCommodities>(body);
      send(ReplyId(S2CProtocol::S2C_GetCommodities), ShopOf(req.shop_type()));
      return true;
    }
    case C2SProtocol::C2S_BuyCommodity: {
      const auto req = ParseBody<pb::GSC2SBuyCommodity>(body);
      auto& shop = ShopOf(req.shop_type());
      pb::GSS2CBuyCommodity reply;
      const int32_t index = req.commodity_index();
      // The range test must come first, as infos(index) needs a valid index. A sold-out good stops
      // here too, before Pay could charge for it.
      if (index < 0 || index >= shop.infos_size() || shop.infos(index).is_sold_out()) {
        reply.set_result(kRefused);
      } else if (!Pay(shop.infos(index).price(), shop.infos(index).goods(), send)) {
        // Pay does not say why it failed, so the error is chosen from the price's currency alone:
        // 0 is gold, 1 is gems.
        const int32_t currency = shop.infos(index).price().type();
        reply.set_result(currency == 0   ? static_cast<int32_t>(SysError::E_NoEnoughGold)
                         : currency == 1 ? static_cast<int32_t>(SysError::E_NoEnoughGems)
                                         : kRefused);
      } else {
        // Marked only after Pay succeeded, so a failed payment leaves the good on sale.
        shop.mutable_infos(index)->set_is_sold_out(true);
      }
      send(ReplyId(S2CProtocol::S2C_BuyCommodity), reply);
      return true;
    }
    case C2SProtocol::C2S_RefreshCommodities: {
      const auto req = ParseBody<pb::GSC2SRefreshCommodities>(body);
      auto& shop = ShopOf(req.shop_type());
      pb::GSS2CRefreshCommodities reply;
      // Counts down to 0 and then refuses: with 2 left, two refreshes succeed and the third
      // changes nothing.
      if (shop.remain_refresh_count() < 1) {
        reply.set_result(kRefused);
      } else {
        shop.set_remain_refresh_count(shop.remain_refresh_count() - 1);
        for (auto& c : *shop.mutable_infos()) c.set_is_sold_out(false);
      }
      send(ReplyId(S2CProtocol::S2C_RefreshCommodities), reply);
      return true;
    }
    case C2SProtocol::C2S_GetBuyNumInfo: {
      const auto req = ParseBody<pb::GSC2SGetBuyNumInfo>(body);
      pb::GSS2CGetBuyNumInfo reply;
      reply.set_type(req.type());
      reply.set_cost(20);
      reply.set_res_num(100);
      reply.set_use_times(1);
      reply.set_max_times(5);
      send(ReplyId(S2CProtocol::S2C_GetBuyNumInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_BuyNum: {
      const auto req = ParseBody<pb::GSC2SBuyNum>(body);
      pb::GSS2CBuyNum reply;
      reply.set_type(req.type());
      send(ReplyId(S2CProtocol::S2C_BuyNum), reply);
      return true;
    }
    case C2SProtocol::C2S_BuyGold: {
      pb::GSS2CBuyGold reply;
      reply.set_gold_num(kGoldBought);
      reply.set_critical(true);
      reply.set_critical_para(2);
      send(ReplyId(S2CProtocol::S2C_BuyGold), reply);
      return true;
    }
    // --- feats ---
    case C2SProtocol::C2S_GetFeatsInfo: {
      pb::GSS2CGetFeatsInfo reply;
      reply.set_cur_groupid(1);
      reply.set_can_daily_reward(mDailyTaken ? 0 : 1);
      for (const auto& [step, taken] : mStepsTaken) {
        auto* info = reply.add_info();
        info->set_stepid(step);
        info->set_status(taken);
      }
      send(ReplyId(S2CProtocol::S2C_GetFeatsInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetFeatsReward: {
      const auto req = ParseBody<pb::GSC2SGetFeatsReward>(body);
      pb::GSS2CGetFeatsReward reply;
      reply.set_stepid(req.stepid());
      // Uses find rather than operator[], which would add an unknown step and make it appear in
      // later C2S_GetFeatsInfo replies.
      auto it = mStepsTaken.find(req.stepid());
      if (it == mStepsTaken.end() || it->second != 0) {
        reply.set_result(kRefused);
      } else {
        it->second = 1;
      }
      send(ReplyId(S2CProtocol::S2C_GetFeatsReward), reply);
      return true;
    }
    case C2SProtocol::C2S_GetFeatsShopInfo: {
      pb::GSS2CGetFeatsShopInfo reply;
      for (int32_t goods : {1, 2}) {
        auto* info = reply.add_info();
        info->set_id(goods);
        info->set_name(goods == 1 ? "Kiln Heat" : "Forge Ward");
        info->set_buffid(500 + goods);
        info->set_cost_type(1);
        info->set_cost_value(100 * goods);
      }
      send(ReplyId(S2CProtocol::S2C_GetFeatsShopInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_BuyFeatsShop: {
      const auto req = ParseBody<pb::GSC2SBuyFeatsShop>(body);
      pb::GSS2CBuyFeatsShop reply;
      reply.set_id(req.id());
      // Depends on the id alone and changes no state, so repeating a request gives the same reply.
      if (req.id() == 1) {
        reply.set_last_time(kFeatsGoodsLastTime);
      } else {
        reply.set_result(req.id() == 2 ? static_cast<int32_t>(SysError::E_NoEnoughNum) : kRefused);
      }
      send(ReplyId(S2CProtocol::S2C_BuyFeatsShop), reply);
      return true;
    }
    case C2SProtocol::C2S_GetFeatsDailyReward: {
      pb::GSS2CGetFeatsDailyReward reply;
      // The flag is tested before it is set; the other way round, the first request would be
      // refused as well.
      if (mDailyTaken) reply.set_result(kRefused);
      mDailyTaken = true;
      send(ReplyId(S2CProtocol::S2C_GetFeatsDailyReward), reply);
      return true;
    }
    default: return false;
  }
}

}  // namespace yarv::peer
