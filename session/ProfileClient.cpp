#include "session/ProfileClient.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(Shop::Info);
YARV_REGISTER_TYPE(VipSystemData::VipInfo);

bool Client::getTaskList(int32_t type) {
  YARV_HOTFIX("Client.getTaskList", this, type);
  pb::GSC2SGetTaskList request;
  request.set_task_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetTaskList, request);
}

bool Client::completeTask(int32_t id) {
  YARV_HOTFIX("Client.completeTask", this, id);
  pb::GSC2SCompleteTask request;
  request.set_task_id(id);
  return sendDataToLogic(C2SProtocol::C2S_CompleteTask, request);
}

bool Client::getDailyInfo() {
  YARV_HOTFIX("Client.getDailyInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetDailyInfo, pb::GSC2SGetDailyInfo());
}

bool Client::getDailyRewards(int32_t point) {
  YARV_HOTFIX("Client.getDailyRewards", this, point);
  pb::GSC2SGetDailyReward request;
  request.set_point(point);
  return sendDataToLogic(C2SProtocol::C2S_GetDailyReward, request);
}

bool Client::SendStepDownloadReward_C2S() {
  YARV_HOTFIX("Client.SendStepDownloadReward_C2S", this);
  pb::SubpackageRewardState request;
  request.set_finish(true);
  return sendDataToLogic(C2SProtocol::C2S_SubpackageFinish, request);
}

Shop::Info::Info(const pb::GSS2CGetCommodities& reply)
    : Type(reply.shop_type()),
      RefreshTimes(reply.auto_refresh_time().begin(), reply.auto_refresh_time().end()),
      RemainRefreshCount(reply.remain_refresh_count()),
      TotalRefreshCount(reply.total_refresh_count()) {
  for (const auto& r : reply.refresh_price()) RefreshCosts.push_back(Reward{r.type(), r.value()});
  Commodities.reserve(static_cast<size_t>(reply.infos_size()));
  for (const auto& c : reply.infos()) {
    Commodities.push_back(Commodity{c.is_sold_out(), c.id(), c.discount(), c.begin_time(), c.end_time(),
                                    Reward{c.price().type(), c.price().value()},
                                    Reward{c.goods().type(), c.goods().value()}});
  }
}

namespace {

template <class M>
std::optional<M> Decode(std::span<const uint8_t> message) {
  return ProtobufHelper::DeSerialize<M>(message, ProxyData::BodyOffset);
}

void onGetTaskList(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetTaskList>(message);
  if (!reply) return;
  ProfileClientEvents::Tasks tasks;
  tasks.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& info : reply->infos()) tasks.push_back(std::make_shared<Task>(info));
  ProfileEvents(client).OnGetTaskList.Invoke(static_cast<Task::TaskType>(reply->task_type()), tasks);
}

void onNotifyTask(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CNotifyTask>(message);
  if (!reply) return;
  ProfileEvents(client).OnNotifyTask.Invoke(reply->info());
}

void onCompleteTask(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CCompleteTask>(message);
  if (!reply) return;
  ProfileEvents(client).OnCompleteTask.Invoke(static_cast<SysError>(reply->result()));
}

void onGetDailyInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetDailyInfo>(message);
  if (!reply) return;
  ProfileClientEvents::DailyInfos infos;
  infos.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& info : reply->infos()) infos.push_back(std::make_shared<Task::DailyInfo>(info));
  ProfileEvents(client).OnGetDailyInfo.Invoke(reply->cur_point(), infos);
}

void onGetDailyAwards(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetDailyReward>(message);
  if (!reply) return;
  std::vector<Reward> rewards;
  rewards.reserve(static_cast<size_t>(reply->rewards_size()));
  for (const auto& r : reply->rewards()) rewards.push_back(Reward{r.type(), r.value()});
  ProfileEvents(client).OnGetDailyRewards.Invoke(static_cast<SysError>(reply->result()), rewards);
}

void onGetCommodities(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetCommodities>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetCommodities.Invoke(std::make_shared<Shop::Info>(*reply));
}

void onBuyCommodity(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CBuyCommodity>(message);
  if (!reply) return;
  ProfileEvents(client).OnBuyCommodity.Invoke(static_cast<SysError>(reply->result()));
}

void onRefreshCommodities(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CRefreshCommodities>(message);
  if (!reply) return;
  ProfileEvents(client).OnRefreshCommodities.Invoke(static_cast<SysError>(reply->result()));
}

void onGetBuyCommoditiesNumInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetBuyNumInfo>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetBuyCommoditiesNumInfo.Invoke(reply->type(), reply->cost(), reply->res_num(),
                                                          reply->use_times(), reply->max_times());
}

void onGetBuyCommoditiesNum(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CBuyNum>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetBuyCommoditiesNum.Invoke(static_cast<SysError>(reply->result()), reply->type());
}

void onGetBuyGold(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CBuyGold>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetBuyGold.Invoke(static_cast<SysError>(reply->result()), reply->gold_num(),
                                            reply->critical_para(), reply->critical());
}

void GetVipInfos(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CGetVipInfo>(message);
  if (!reply) return;
  auto info = std::make_shared<VipSystemData::VipInfo>();
  info->VipLevel = reply->vip_level();
  info->VipExp = reply->vip_exp();
  info->ReceiveGifts.assign(reply->receive_gifts().begin(), reply->receive_gifts().end());
  ProfileEvents(client).OnGetVipInfos.Invoke(info);
}

void ReceiveVipGift(Client& client, std::span<const uint8_t> message) {
  auto reply = Decode<pb::GSS2CReceiveVipGift>(message);
  if (!reply) return;
  ProfileEvents(client).OnReceiveVipGift.Invoke(static_cast<SysError>(reply->result()), reply->vip_level());
}

[[maybe_unused]] const bool kRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCommodities, &onGetCommodities);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyCommodity, &onBuyCommodity);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RefreshCommodities, &onRefreshCommodities);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyTask, &onNotifyTask);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTaskList, &onGetTaskList);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CompleteTask, &onCompleteTask);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDailyInfo, &onGetDailyInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDailyReward, &onGetDailyAwards);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetVipInfos, &GetVipInfos);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReceiveVipGift, &ReceiveVipGift);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBuyNumInfo, &onGetBuyCommoditiesNumInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyNum, &onGetBuyCommoditiesNum);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyGold, &onGetBuyGold);
  return true;
}();

}  // namespace

}  // namespace yarv
