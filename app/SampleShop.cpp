/*
 * Makes one purchase through the panel's own widgets and judges it by comparing gold and bag count
 * read before the tap with the same values read after the answer. Two counters raised by bus
 * events tell the waits that a shop list or a purchase answer has arrived, and the shop cache then
 * supplies the contents. The order is fixed: subscribe, open, choose, read the starting values,
 * tap, wait for the answer, wait for the new list, close. One frame counter is passed to all the
 * waits, so a slow opening leaves fewer frames for the purchase.
 */
#include "app/SampleShop.h"


#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientBagData.h"
#include "session/AttributeType.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/Shop.h"
#include "tables/ItemTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace {

// The shop panel, the number of the mystery shop it is opened with, and its rows.
constexpr const char* kSampleShopPanel = "ShopUI";
constexpr int32_t kSampleShopTab = 1;
// Bounds the choice of a good as well as the listing, so a good at index 6 or later is not picked.
constexpr int kSampleShopRows = 6;

// Sums over the bag's entries, since one item may fill several: entries of 3 and 4 give 7. An item
// not held gives 0.
int32_t SampleShopBagCount(int32_t itemId) {
  int32_t count = 0;
  for (const auto& item : ClientBagData::Instance()->GetAllItems())
    if (item && item->ItemID == itemId) count += item->Num;
  return count;
}

// Without a player record the result is -1, which pays for no price of zero or more, so the visit
// then ends at the choice of a good.
int32_t SampleShopGold() {
  const auto player = ClientPlayerData::Instance()->PlayerData();
  return player ? player->Gold : -1;
}

// "Ember Warden Shard x1" by the item table, "100 gold", else the reward's own text or its numbers.
std::string SampleShopReward(const Reward& r) {
  // The type field holds either an attribute's number or an item's id, so gold is tested before
  // the item table is asked.
  if (r.Type == static_cast<int32_t>(AttributeType::AT_Gold)) return Format("{0} gold", r.Value);
  if (const auto row = DataBase::ItemTemplateSet::Instance()->GetData(r.Type))
    return Format("{0} x{1}", row->Name, r.Value);
  // With no text of its own, a reward of type 7 and value 3 reads "(7, 3)".
  const std::string text = r.ToString();
  return text.empty() ? Format("({0}, {1})", r.Type, r.Value) : text;
}

// An item's name by the item table, else "item ID".
std::string SampleShopItemName(int32_t id) {
  const auto row = DataBase::ItemTemplateSet::Instance()->GetData(id);
  return row ? row->Name : Format("item {0}", id);
}

// The panel's row `index`, or its child `part` ("Label", "BuyButton").
engine::Transform* SampleShopRow(UIBase* panel, int index, const char* part = nullptr) {
  // A null panel or a missing child gives null, which callers must test. Index 2 with "BuyButton"
  // looks up "Root/Goods/Good2/BuyButton".
  engine::Transform* root = panel ? panel->GetTransform() : nullptr;
  const std::string row = Format("Root/Goods/Good{0}", index);
  return root ? root->Find(part ? row + "/" + part : row) : nullptr;
}

// The rows the panel shows, as their labels read: "0. goods for price; 1. ...".
std::string SampleShopRows(UIBase* panel) {
  std::string out;
  for (int i = 0; i < kSampleShopRows; ++i) {
    engine::Transform* row = SampleShopRow(panel, i);
    engine::Transform* label = SampleShopRow(panel, i, "Label");
    // Hidden rows are left out but the numbers are not closed up: with rows 0 and 2 active the
    // text reads "0. ...; 2. ...", so a number still names the panel's row.
    if (!row || !label || !row->Object()->ActiveSelf()) continue;
    const engine::Text* text = UIComponents::GetTranComponent(label);
    out += Format("{0}{1}. {2}", out.empty() ? "" : "; ", i, text ? text->text : std::string("?"));
  }
  return out.empty() ? std::string("none") : out;
}

}  // namespace

bool RunSampleShop(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print(Format("shop: frame {0}: {1}", engine.Time().frameCount, line));
  };
  auto* windows = YarvGame::UIManager::Instance();
  if (!YarvFsm::GameRunFsm() || !YarvFsm::GameRunFsm()->CurrentState() || !windows) {
    out("not entered: the game-run state is not current");
    return false;
  }
  RealTimeFrames pace(engine);
  int frames = 0;
  // Prints the failure itself, so callers only return. The number in that line is the limit for
  // the whole visit, not the frames this one wait had.
  const auto waitFor = [&](const char* what, const std::function<bool()>& done) {
    if (pace.Until(frames, maxFrames, done)) return true;
    out(Format("failed: no {0} within {1} frames", what, maxFrames));
    return false;
  };

  BusWatch bus;
  int shops = 0, bought = 0;
  // Subscribed before the panel is opened, so that the first list's event is counted. A count is
  // kept and not a flag because the shop event is awaited twice.
  bus.On(EEventKey::OnGetShopSuccessful, [&](Values) { ++shops; });
  bus.On(EEventKey::OnBuyCommodity, [&](Values) { ++bought; });
  auto* cache = ClientShopData::Instance();

  // Opened as the shop chooser opens a shop: [nothing, the shop's number].
  windows->GetAsync(kSampleShopPanel, [](UIBase*) {}, true, false, {Value(), Value(kSampleShopTab)});
  out(Format("\"{0}\" opened on shop {1}", kSampleShopPanel, kSampleShopTab));
  UIBase* panel = nullptr;
  if (!waitFor("shop panel with its goods", [&] {
        // The panel is looked up afresh at each check and taken only while open. Requiring an
        // event as well as cached data keeps a list left in the cache by an earlier visit from
        // passing for this one.
        panel = windows->IsWinOpen(kSampleShopPanel) ? windows->GetExistsUI(kSampleShopPanel) : nullptr;
        return panel && shops > 0 && cache->ShopData;
      }))
    return false;
  const auto shop = cache->ShopData;
  out(Format("shop {0} shown: {1}; {2} of {3} refreshes left", static_cast<int32_t>(shop->Type), SampleShopRows(panel),
             shop->RemainRefreshCount, shop->TotalRefreshCount));

  // The player's pick: the first good on sale that the gold pays.
  const int32_t gold = SampleShopGold();
  int32_t index = -1;
  // Stops at the first match. With 100 gold and prices of 250, 80 and 50 gold, index 1 is chosen;
  // a price equal to the gold passes, and goods priced in anything else are skipped.
  for (size_t i = 0; i < shop->Commodities.size() && i < kSampleShopRows && index < 0; ++i) {
    const Shop::Commodity& c = shop->Commodities[i];
    if (!c.Soldout && c.Price.Type == static_cast<int32_t>(AttributeType::AT_Gold) && c.Price.Value <= gold)
      index = static_cast<int32_t>(i);
  }
  if (index < 0) {
    out(Format("failed: nothing on sale for the player's {0} gold", gold));
    return false;
  }
  // A copy, so the price and goods compared at the end are those of the tapped row even after the
  // list is loaded again.
  const Shop::Commodity good = shop->Commodities[static_cast<size_t>(index)];
  const int32_t held = SampleShopBagCount(good.Goods.Type);
  engine::Transform* buy = SampleShopRow(panel, index, "BuyButton");
  if (!buy) {
    out(Format("failed: the panel has no buy button in row {0}", index));
    return false;
  }
  out(Format("row {0} tapped to buy {1} for {2}: gold {3}, {4} {5} in the bag", index, SampleShopReward(good.Goods),
             SampleShopReward(good.Price), gold, held, SampleShopItemName(good.Goods.Type)));
  // Read before the tap because the new list may arrive during the wait for the purchase answer;
  // read after that wait, the count could already include it and the next wait would run out.
  const int shopsBefore = shops;
  UIComponents::SimulationClick(buy);
  if (!waitFor("purchase answer", [&] { return bought > 0; })) return false;
  const int32_t goldAfter = SampleShopGold();
  const int32_t heldAfter = SampleShopBagCount(good.Goods.Type);
  out(Format("purchase answered: gold {0} -> {1}, {2} in the bag {3} -> {4}", gold, goldAfter,
             SampleShopItemName(good.Goods.Type), held, heldAfter));

  // The panel asks for the shop again once the purchase is answered.
  if (!waitFor("shop list again", [&] { return shops > shopsBefore && cache->ShopData; })) return false;
  const auto again = cache->ShopData;
  // The new list may be shorter than the old one; an index past its end counts as not sold out.
  const bool soldOut = static_cast<size_t>(index) < again->Commodities.size() &&
                       again->Commodities[static_cast<size_t>(index)].Soldout;
  const std::string rows = SampleShopRows(panel);
  out("shop shown again: " + rows);
  const bool rowSoldOut = rows.find(Format("{0}. ", index)) != std::string::npos &&
                          rows.find("(sold out)", rows.find(Format("{0}. ", index))) != std::string::npos;
  if (engine::Transform* close = panel->GetTransform()->Find("Root/CloseButton")) UIComponents::SimulationClick(close);
  (void)pace.Until(frames, maxFrames, [&] { return !windows->IsWinOpen(kSampleShopPanel); });
  // The result of the closing wait is dropped because the window's state is asked directly here
  // and again in the verdict.
  out(windows->IsWinOpen(kSampleShopPanel) ? "the panel stayed open" : "the panel closed");
  // The amounts must match exactly: from 300 gold and 2 items, buying 1 for 100 must leave 200 and
  // 3. Any other gain or expense during the visit makes the result false.
  const bool ok = goldAfter == gold - good.Price.Value && heldAfter == held + good.Goods.Value && soldOut && rowSoldOut &&
                  !windows->IsWinOpen(kSampleShopPanel);
  out(Format("bought: {0} for {1}, gold now {2}, the bag holds {3} {4}{5}", SampleShopReward(good.Goods),
             SampleShopReward(good.Price), goldAfter, heldAfter, SampleShopItemName(good.Goods.Type),
             ok ? "" : "; the panel or the caches do not show the purchase"));
  return ok;
}

}  // namespace yarv
