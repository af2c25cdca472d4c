#include "modes/ClientFeatsData.h"

#include "core/HotFix.h"
#include "net/messages/replies_b.pb.h"
#include "session/ClientDataManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientFeatsData);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (ClientFeatsData::Inited() && !ClientFeatsData::Destroyed()) ClientFeatsData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();
}  // namespace

Feats::FeatsInfo::FeatsInfo(const gorun::protobuf::GSS2CGetFeatsInfo& m)
    : GroupId(m.cur_groupid()), CanGetDailyRewards(m.can_daily_reward()) {
  for (const auto& step : m.info()) GroupInfo.push_back({step.stepid(), step.status()});
}

Feats::FeatsShopInfo::FeatsShopInfo(const gorun::protobuf::GSS2CGetFeatsShopInfo& m) {
  for (const auto& g : m.info())
    FeatsShopGoodsInfo.push_back({g.id(), g.name(), g.buffid(), g.last_time(), g.cost_type(), g.cost_value(), g.status(),
                                  g.buff_last_time(), 0});
}

void ClientFeatsData::Initialize() { YARV_HOTFIX_VOID("ClientFeatsData.Initialize", this); }

void ClientFeatsData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientFeatsData.ClearDataOfAccount", this);
  FeatsInfo.reset();
  FeatsShopInfo.reset();
}

}  // namespace yarv
