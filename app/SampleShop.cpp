#include "app/SampleShop.h"

#include <chrono>
#include <thread>

#include "app/BusWatch.h"
#include "core/Text.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientBagData.h"
#include "session/AttributeType.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/Shop.h"
#include "tables/ItemTables.h"

namespace yarv {

namespace {

// The shop panel's tab of the mystery shop.
constexpr int32_t kSampleShopTab = 1;

int32_t SampleShopBagCount(int32_t itemId) {
  int32_t count = 0;
  for (const auto& item : ClientBagData::Instance()->GetAllItems())
    if (item && item->ItemID == itemId) count += item->Num;
  return count;
}

int32_t SampleShopGold() {
  const auto player = ClientPlayerData::Instance()->PlayerData();
  return player ? player->Gold : -1;
}

// "Ember Warden Shard x1" by the item table, "100 gold", else the reward's own text or its numbers.
std::string SampleShopReward(const Reward& r) {
  if (r.Type == static_cast<int32_t>(AttributeType::AT_Gold)) return Format("{0} gold", r.Value);
  if (const auto row = DataBase::ItemTemplateSet::Instance()->GetData(r.Type))
    return Format("{0} x{1}", row->Name, r.Value);
  const std::string text = r.ToString();
  return text.empty() ? Format("({0}, {1})", r.Type, r.Value) : text;
}

// An item's name by the item table, else "item ID".
std::string SampleShopItemName(int32_t id) {
  const auto row = DataBase::ItemTemplateSet::Instance()->GetData(id);
  return row ? row->Name : Format("item {0}", id);
}

std::string SampleShopGoods(const Shop::Info& shop) {
  std::string out;
  for (size_t i = 0; i < shop.Commodities.size(); ++i) {
    const Shop::Commodity& c = shop.Commodities[i];
    out += Format("{0}{1}. {2} for {3}{4}", i ? "; " : "", i, SampleShopReward(c.Goods), SampleShopReward(c.Price),
                  c.Soldout ? " (sold out)" : "");
  }
  return out.empty() ? std::string("none") : out;
}

}  // namespace

bool RunSampleShop(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print(Format("shop: frame {0}: {1}", engine.Time().frameCount, line));
  };
  if (!YarvFsm::GameRunFsm() || !YarvFsm::GameRunFsm()->CurrentState()) {
    out("not entered: the game-run state is not current");
    return false;
  }
  const auto rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  int frames = 0;
  const auto waitFor = [&](const char* what, const std::function<bool()>& done) {
    for (; frames < maxFrames; ++frames) {
      if (done()) return true;
      const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(interval);
      engine.Step(static_cast<float>(interval.count()));
      std::this_thread::sleep_until(next);
    }
    out(Format("failed: no {0} within {1} frames", what, maxFrames));
    return false;
  };

  BusWatch bus;
  int shops = 0, bought = 0;
  bus.On(EEventKey::OnGetShopSuccessful, [&](Values) { ++shops; });
  bus.On(EEventKey::OnBuyCommodity, [&](Values) { ++bought; });
  auto* cache = ClientShopData::Instance();
  auto* events = EventCenter::Instance();

  events->SendNotify(EEventKey::GetCommodities, {Value(kSampleShopTab)});
  out(Format("shop of tab {0} asked for", kSampleShopTab));
  if (!waitFor("shop list", [&] { return shops > 0 && cache->ShopData; })) return false;
  const auto shop = cache->ShopData;
  out(Format("shop {0} stored: {1}; {2} of {3} refreshes left", static_cast<int32_t>(shop->Type),
             SampleShopGoods(*shop), shop->RemainRefreshCount, shop->TotalRefreshCount));

  const int32_t gold = SampleShopGold();
  int32_t index = -1;
  for (size_t i = 0; i < shop->Commodities.size() && index < 0; ++i) {
    const Shop::Commodity& c = shop->Commodities[i];
    if (!c.Soldout && c.Price.Type == static_cast<int32_t>(AttributeType::AT_Gold) && c.Price.Value <= gold)
      index = static_cast<int32_t>(i);
  }
  if (index < 0) {
    out(Format("failed: nothing on sale for the player's {0} gold", gold));
    return false;
  }
  const Shop::Commodity good = shop->Commodities[static_cast<size_t>(index)];
  const int32_t held = SampleShopBagCount(good.Goods.Type);
  out(Format("buying {0}. {1} for {2}: gold {3}, {4} {5} in the bag", index, SampleShopReward(good.Goods),
             SampleShopReward(good.Price), gold, held, SampleShopItemName(good.Goods.Type)));
  events->SendNotify(EEventKey::GetBuyCommodity, {Value(kSampleShopTab), Value(index)});
  if (!waitFor("purchase answer", [&] { return bought > 0; })) return false;
  const int32_t goldAfter = SampleShopGold();
  const int32_t heldAfter = SampleShopBagCount(good.Goods.Type);
  out(Format("purchase answered: gold {0} -> {1}, {2} in the bag {3} -> {4}", gold, goldAfter,
             SampleShopItemName(good.Goods.Type), held, heldAfter));

  const int shopsBefore = shops;
  events->SendNotify(EEventKey::GetCommodities, {Value(kSampleShopTab)});
  if (!waitFor("shop list again", [&] { return shops > shopsBefore && cache->ShopData; })) return false;
  const auto again = cache->ShopData;
  const bool soldOut = static_cast<size_t>(index) < again->Commodities.size() &&
                       again->Commodities[static_cast<size_t>(index)].Soldout;
  out("shop shown again: " + SampleShopGoods(*again));
  const bool ok = goldAfter == gold - good.Price.Value && heldAfter == held + good.Goods.Value && soldOut;
  out(Format("bought: {0} for {1}, gold now {2}, the bag holds {3} {4}{5}", SampleShopReward(good.Goods),
             SampleShopReward(good.Price), goldAfter, heldAfter, SampleShopItemName(good.Goods.Type),
             ok ? "" : "; the caches do not show the purchase"));
  return ok;
}

}  // namespace yarv
