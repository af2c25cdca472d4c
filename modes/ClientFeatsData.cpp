/*
 * Turns the feats replies into plain records and drops the cached ones when the account changes.
 * Each constructor copies its message field by field, so the records don't depend on the message's
 * lifetime.
 */
#include "modes/ClientFeatsData.h"

#include <utility>

#include "core/HotFix.h"
#include "net/messages/replies_b.pb.h"
#include "session/ClientDataManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientFeatsData);
YARV_REGISTER_TYPE(Feats::FeatsInfo);
YARV_REGISTER_TYPE(Feats::FeatsShopInfo);

namespace {
[[maybe_unused]] const bool kFeatsSlotsFilled = [] {
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (ClientFeatsData::Inited() && !ClientFeatsData::Destroyed()) ClientFeatsData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();
}  // namespace

Feats::FeatsInfo::FeatsInfo(const gorun::protobuf::GSS2CGetFeatsInfo& m)
    : GroupId(m.cur_groupid()), CanGetDailyRewards(m.can_daily_reward()) {
  GroupInfo.reserve(static_cast<size_t>(m.info_size()));
  for (const auto& step : m.info()) GroupInfo.emplace_back(step.stepid(), step.status());
}

Feats::FeatsShopInfo::FeatsShopInfo(const gorun::protobuf::GSS2CGetFeatsShopInfo& m) {
  FeatsShopGoodsInfo.reserve(static_cast<size_t>(m.info_size()));
  for (const auto& g : m.info()) {
    // The Feats:: qualifier is needed: inside this constructor the plain name finds the vector
    // member, which hides the record type.
    Feats::FeatsShopGoodsInfo goods;
    goods.Id = g.id();
    goods.Name = g.name();
    goods.BuffId = g.buffid();
    goods.LastTime = g.last_time();
    goods.RemainTime = g.buff_last_time();
    goods.CostType = g.cost_type();
    goods.CostValue = g.cost_value();
    goods.State = g.status();
    FeatsShopGoodsInfo.push_back(std::move(goods));
  }
}

void ClientFeatsData::Initialize() { YARV_HOTFIX_VOID("ClientFeatsData.Initialize", this); }

void ClientFeatsData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientFeatsData.ClearDataOfAccount", this);
  // Only the cache's own reference is released; a holder of the shared pointer keeps its record,
  // and readers here see null until a new one is stored.
  FeatsInfo.reset();
  FeatsShopInfo.reset();
}

}  // namespace yarv
