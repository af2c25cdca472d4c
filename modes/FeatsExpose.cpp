// Script exposure of the feats: the feats records, the feats cache (read by the feats panels
// when the service's notifications arrive) and the feats client events.
#include <cstdint>
#include <memory>

#include "frame/LuaValue.h"
#include "modes/ClientFeatsData.h"
#include "modes/FeatsClient.h"
#include "modes/ModeCacheExpose.h"

namespace yarv::feats_expose {
namespace {

using namespace Feats;

// These events do not sit in Client itself, so the script binding is given functions that lead
// from a Client to each one. They must return references: a script then subscribes to the very
// event the native code raises, not to a copy.
engine::Event<FeatsClientEvents::InfoPtr>& InfoEvent(Client& c) { return FeatsEvents(c).OnGetFeatsInfo; }
engine::Event<int32_t, int32_t>& RewardEvent(Client& c) { return FeatsEvents(c).OnGetFeatsReward; }
engine::Event<FeatsClientEvents::ShopPtr>& ShopEvent(Client& c) { return FeatsEvents(c).OnGetFeatsShopInfo; }
// Raised with three numbers, which FeatsService reads as result, goods id and last time; a
// subscriber has to test the result before it uses the other two.
engine::Event<int32_t, int32_t, int32_t>& BuyEvent(Client& c) { return FeatsEvents(c).OnBuyFeatsGoods; }
engine::Event<int32_t>& DailyEvent(Client& c) { return FeatsEvents(c).OnGetFeatsDailyRewards; }

// A namespace-scope constant, so the lambda is handed over while the program's globals are set up
// and nothing has to call in here.
const engine::lua::Registration kFeatsExposed([] {
  lua::Class<GroupInfo>("Feats.GroupInfo").Field<&GroupInfo::ID>("ID").Field<&GroupInfo::Got>("Got");
  lua::Class<FeatsInfo>("Feats.FeatsInfo")
      .Field<&FeatsInfo::GroupId>("GroupId")
      .Field<&FeatsInfo::CanGetDailyRewards>("CanGetDailyRewards")
      .Property<&FeatsInfo::GroupInfo>("GroupInfo");
  lua::Class<FeatsShopGoodsInfo>("Feats.FeatsShopGoodsInfo")
      .Field<&FeatsShopGoodsInfo::Id>("Id")
      .Field<&FeatsShopGoodsInfo::Name>("Name")
      .Field<&FeatsShopGoodsInfo::BuffId>("BuffId")
      .Field<&FeatsShopGoodsInfo::LastTime>("LastTime")
      .Field<&FeatsShopGoodsInfo::RemainTime>("RemainTime")
      .Field<&FeatsShopGoodsInfo::CostType>("CostType")
      .Field<&FeatsShopGoodsInfo::CostValue>("CostValue")
      .Field<&FeatsShopGoodsInfo::State>("State");
  lua::Class<FeatsShopInfo>("Feats.FeatsShopInfo").Property<&FeatsShopInfo::FeatsShopGoodsInfo>("FeatsShopGoodsInfo");

  // FeatsService replaces one of these fields and only then sends its result key, so a script that
  // reads the field on that key finds the new answer.
  auto cache = lua::Class<ClientFeatsData>("ClientData.ClientFeatsData");
  mode_expose::ModuleMembers(cache)
      .Field<&ClientFeatsData::FeatsInfo>("FeatsInfo")
      .Field<&ClientFeatsData::FeatsShopInfo>("FeatsShopInfo");

  lua::Class<Client>("Client")
      .Event<&InfoEvent>("OnGetFeatsInfo")
      .Event<&RewardEvent>("OnGetFeatsReward")
      .Event<&ShopEvent>("OnGetFeatsShopInfo")
      .Event<&BuyEvent>("OnBuyFeatsGoods")
      .Event<&DailyEvent>("OnGetFeatsDailyRewards");
});

}  // namespace
}  // namespace yarv::feats_expose
