/*
 * Sends the client's task, profile, VIP, vitality, guide and shop requests and turns the server's
 * answers into events. A request method packs its arguments, passes them to sendDataToLogic with a
 * command number and returns that call's result, which is not the server's answer. Answers arrive
 * later at the handlers in the second half, reached through the table filled at the end; each one
 * decodes the bytes, converts them to client types and invokes one event of ProfileEvents(client).
 * No request is remembered here, so listeners have to match answers to requests themselves.
 */
#include "session/ProfileClient.h"

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(Shop::Info);
YARV_REGISTER_TYPE(VipSystemData::VipInfo);
YARV_REGISTER_TYPE(TimingVitality::TimingVitalityInfo);

bool Client::getAchiDailyReward(int32_t point) {
  YARV_HOTFIX("Client.getAchiDailyReward", this, point);
  // Going through unsigned keeps the shifts well defined for negative values. The bytes go out
  // lowest first on every platform: 300 is sent as 2C 01 00 00, and -1 as FF FF FF FF.
  const auto u = static_cast<uint32_t>(point);
  const uint8_t body[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                           static_cast<uint8_t>(u >> 24)};
  // The body is these four bare bytes, not a protobuf message. The span points at a local array
  // and is valid only during this call.
  return sendDataToLogic(C2SProtocol::C2S_GetAchiDailyReward, std::span<const uint8_t>(body));
}

bool Client::getTaskList(int32_t type) {
  YARV_HOTFIX("Client.getTaskList", this, type);
  pb::GSC2SGetTaskList request;
  // The number is sent unchecked. The answer repeats the type, so lists requested one after
  // another can be told apart in OnGetTaskList.
  request.set_task_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetTaskList, request);
}

bool Client::completeTask(int32_t id) {
  YARV_HOTFIX("Client.completeTask", this, id);
  pb::GSC2SCompleteTask request;
  // The answer holds a result code but no task id, so a caller that needs to know which task it
  // was must remember it.
  request.set_task_id(id);
  return sendDataToLogic(C2SProtocol::C2S_CompleteTask, request);
}

bool Client::getDailyInfo() {
  YARV_HOTFIX("Client.getDailyInfo", this);
  // The request has no fields; the current points and the daily entries come back through
  // OnGetDailyInfo.
  return sendDataToLogic(C2SProtocol::C2S_GetDailyInfo, pb::GSC2SGetDailyInfo());
}

bool Client::getDailyRewards(int32_t point) {
  YARV_HOTFIX("Client.getDailyRewards", this, point);
  pb::GSC2SGetDailyReward request;
  // Unlike getAchiDailyReward, this sends a protobuf message under its own command. The rewards
  // arrive through OnGetDailyRewards.
  request.set_point(point);
  return sendDataToLogic(C2SProtocol::C2S_GetDailyReward, request);
}

bool Client::SendStepDownloadReward_C2S() {
  YARV_HOTFIX("Client.SendStepDownloadReward_C2S", this);
  pb::SubpackageRewardState request;
  // The flag is fixed: this call can only report the download as finished.
  request.set_finish(true);
  return sendDataToLogic(C2SProtocol::C2S_SubpackageFinish, request);
}

bool Client::getPlayer(const std::string& uuid) {
  YARV_HOTFIX("Client.getPlayer", this, uuid);
  pb::GSC2SGetPlayer request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_GetPlayer, request);
}

bool Client::ChangeAvatar(int32_t avatar) {
  YARV_HOTFIX("Client.ChangeAvatar", this, avatar);
  pb::GSC2SSetAvatar request;
  // Nothing is changed locally; the outcome is reported through OnSetAvatar.
  request.set_avatar(avatar);
  return sendDataToLogic(C2SProtocol::C2S_SetAvatar, request);
}

bool Client::setHeadIconID(int32_t iconID) {
  YARV_HOTFIX("Client.setHeadIconID", this, iconID);
  // The same layout as in getAchiDailyReward: lowest byte first, so 5 is sent as 05 00 00 00.
  const auto u = static_cast<uint32_t>(iconID);
  const uint8_t body[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                           static_cast<uint8_t>(u >> 24)};
  return sendDataToLogic(C2SProtocol::C2S_SetAvatar, std::span<const uint8_t>(body));
}

bool Client::modifyPlayerName(const std::string& name) {
  YARV_HOTFIX("Client.modifyPlayerName", this, name);
  pb::GSC2SRename request;
  // The name is sent as given, with no trimming and no check for length or emptiness. The player's
  // record keeps its old name here; the answer carries a result and a name.
  request.set_name(name);
  return sendDataToLogic(C2SProtocol::C2S_Rename, request);
}

bool Client::modifySignature(const std::vector<uint8_t>& signature) {
  YARV_HOTFIX("Client.modifySignature", this, signature);
  pb::GSC2SModifySignature request;
  // The protobuf string serves as a byte container. Copying by iterators keeps zero bytes, which a
  // C string would cut off. Player decodes the signature it receives as UTF-8, so the bytes should
  // be UTF-8 too.
  request.set_signature(std::string(signature.begin(), signature.end()));
  return sendDataToLogic(C2SProtocol::C2S_ModifySignature, request);
}

bool Client::getVipInfos() {
  YARV_HOTFIX("Client.getVipInfos", this);
  return sendDataToLogic(C2SProtocol::C2S_GetVipInfos, pb::GSC2SGetVipInfo());
}

bool Client::receiveVipGift(int32_t vipLevel) {
  YARV_HOTFIX("Client.receiveVipGift", this, vipLevel);
  pb::GSC2SReceiveVipGift request;
  // The answer repeats the level next to the result, so gifts requested one after another can be
  // told apart.
  request.set_vip_level(vipLevel);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveVipGift, request);
}

bool Client::GetTimingVitalityInfo() {
  YARV_HOTFIX("Client.GetTimingVitalityInfo", this);
  // Asks for the list of time windows. GetTimingVitality below is a separate command, whose answer
  // is a result and a value.
  return sendDataToLogic(C2SProtocol::C2S_GetTimingVitalityInfo, pb::GSC2SGetTimingVitalityInfo());
}

bool Client::GetTimingVitality() {
  YARV_HOTFIX("Client.GetTimingVitality", this);
  return sendDataToLogic(C2SProtocol::C2S_GetTimingVitality, pb::GSC2SGetTimingVitality());
}

bool Client::setGuide(const std::string& data) {
  YARV_HOTFIX("Client.setGuide", this, data);
  pb::GSC2SSetGuide request;
  // The guide data is one opaque text here: it is neither parsed nor checked.
  // SendGuideStepToServer sends its text under a different command.
  request.set_data(data);
  return sendDataToLogic(C2SProtocol::C2S_SetGuide, request);
}

bool Client::SendGuideStepToServer(const std::string& data) {
  YARV_HOTFIX("Client.SendGuideStepToServer", this, data);
  pb::GSC2SSendGuideStepToServer request;
  request.set_step(data);
  return sendDataToLogic(C2SProtocol::C2S_SendGuideStepToServer, request);
}

// The times and the state are copied as sent, with no conversion to the local clock.
TimingVitality::TimingVitalityInfo::TimingVitalityInfoList::TimingVitalityInfoList(const pb::TimingVitalityInfo& info)
    : StartTime(info.starttime()), EndTime(info.endtime()), Value(info.value()), State(info.state()) {}

TimingVitality::TimingVitalityInfo::TimingVitalityInfo(const pb::GSS2CGetTimingVitalityInfo& reply) {
  mTimingVitalityInfoList.reserve(static_cast<size_t>(reply.info_size()));
  // Entries keep the order of the reply; an empty reply gives an empty list.
  for (const auto& w : reply.info()) mTimingVitalityInfoList.emplace_back(w);
}

// Reading a price or goods that the message lacks is allowed in protobuf: the getter returns the
// default instance, so the field is still filled and no null check is needed.
Shop::Commodity::Commodity(const pb::CommodityInfo& c)
    : Soldout(c.is_sold_out()),
      ID(c.id()),
      Discount(c.discount()),
      BeginTime(c.begin_time()),
      EndTime(c.end_time()),
      Price(c.price().type(), c.price().value()),
      Goods(c.goods().type(), c.goods().value()) {}

std::string Shop::Commodity::ToString() const {
  YARV_HOTFIX("Commodity.ToString", this);
  // Display text, goods first, then the price, then whether it is sold out. Goods "A" at price "B"
  // still on sale gives "A （价格：B）（可买）".
  return Format("{0} （价格：{1}）（{2}）", Goods.ToString(), Price.ToString(), Soldout ? "已卖完" : "可买");
}

// The refresh time is a repeated field in the reply. Only its first entry is kept, and an empty
// field gives 0, since reading entry 0 of an empty one is not allowed. The shop type is cast
// unchecked, so a number without an enumerator is kept as it is.
Shop::Info::Info(const pb::GSS2CGetCommodities& reply)
    : Type(static_cast<Shop::Type>(reply.shop_type())),
      AutoRefreshTime(reply.auto_refresh_time_size() > 0 ? reply.auto_refresh_time(0) : 0),
      RemainRefreshCount(reply.remain_refresh_count()),
      TotalRefreshCount(reply.total_refresh_count()) {
  // Both lists are copied in the reply's order, so the finished object does not depend on the
  // message, which is gone once the handler returns.
  RefreshCost.reserve(static_cast<size_t>(reply.refresh_price_size()));
  for (const auto& r : reply.refresh_price()) RefreshCost.emplace_back(r.type(), r.value());
  Commodities.reserve(static_cast<size_t>(reply.infos_size()));
  for (const auto& c : reply.infos()) Commodities.emplace_back(c);
}

// --- shops, buy counts and gold ---

bool Client::getCommodities(int32_t shopType) {
  YARV_HOTFIX("Client.getCommodities", this, shopType);
  pb::GSC2SGetCommodities request;
  // The answer arrives as a complete new Shop::Info through OnGetCommodities.
  request.set_shop_type(shopType);
  return sendDataToLogic(C2SProtocol::C2S_GetCommodities, request);
}

bool Client::buyCommodity(int32_t shopType, int32_t commondityIndex) {
  YARV_HOTFIX("Client.buyCommodity", this, shopType, commondityIndex);
  pb::GSC2SBuyCommodity request;
  request.set_shop_type(shopType);
  // The answer is only a result code, with neither shop nor index, and no Shop::Info is updated
  // here. The caller must remember what it bought and update or reload the list.
  request.set_commodity_index(commondityIndex);
  return sendDataToLogic(C2SProtocol::C2S_BuyCommodity, request);
}

bool Client::refreshCommodities(int32_t shopType) {
  YARV_HOTFIX("Client.refreshCommodities", this, shopType);
  pb::GSC2SRefreshCommodities request;
  // The answer holds a result code but no goods; a list of goods comes with the answer to
  // getCommodities.
  request.set_shop_type(shopType);
  return sendDataToLogic(C2SProtocol::C2S_RefreshCommodities, request);
}

bool Client::getBuyCommoditiesNumInfo(int32_t buyType) {
  YARV_HOTFIX("Client.getBuyCommoditiesNumInfo", this, buyType);
  pb::GSC2SGetBuyNumInfo request;
  // The extra key stays unset in this overload. Both overloads send the same command and are
  // answered through the same event.
  request.set_type(buyType);
  return sendDataToLogic(C2SProtocol::C2S_GetBuyNumInfo, request);
}

bool Client::getBuyCommoditiesNumInfo(int32_t buyType, int32_t extraKey) {
  // The overloads share a C++ name, so this one has a hot-fix key with its own suffix; with one
  // key the two could not be told apart.
  YARV_HOTFIX("Client.getBuyCommoditiesNumInfo_Extra", this, buyType, extraKey);
  pb::GSC2SGetBuyNumInfo request;
  request.set_type(buyType);
  request.set_extra_key(extraKey);
  return sendDataToLogic(C2SProtocol::C2S_GetBuyNumInfo, request);
}

bool Client::getBuyCommoditiesNum(int32_t buyType) {
  YARV_HOTFIX("Client.getBuyCommoditiesNum", this, buyType);
  // In spite of its name this sends the buying command, not a query; the query is
  // getBuyCommoditiesNumInfo. The answer gives the result and the type.
  pb::GSC2SBuyNum request;
  request.set_type(buyType);
  return sendDataToLogic(C2SProtocol::C2S_BuyNum, request);
}

bool Client::getBuyCommoditiesNum(int32_t buyType, int32_t extraKey) {
  YARV_HOTFIX("Client.getBuyCommoditiesNum_Extra", this, buyType, extraKey);
  pb::GSC2SBuyNum request;
  request.set_type(buyType);
  // The answer does not repeat the extra key, so a caller using several keys must remember which
  // one it sent.
  request.set_extra_key(extraKey);
  return sendDataToLogic(C2SProtocol::C2S_BuyNum, request);
}

bool Client::getBuyGold() {
  YARV_HOTFIX("Client.getBuyGold", this);
  // No amount is sent; the gold gained and the critical values come back through OnGetBuyGold.
  return sendDataToLogic(C2SProtocol::C2S_BuyGold, pb::GSC2SBuyGold());
}

namespace {

void onGetTaskList(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetTaskList>(message);
  // When ReadReply yields nothing, the handler leaves without an event, so a listener waiting for
  // this answer hears nothing. The other protobuf handlers below do the same.
  if (!reply) return;
  ProfileClientEvents::Tasks tasks;
  tasks.reserve(static_cast<size_t>(reply->infos_size()));
  // Each task is its own shared object, so listeners may keep it after the event. An empty list
  // still raises the event.
  for (const auto& info : reply->infos()) tasks.push_back(std::make_shared<Task>(info));
  ProfileEvents(client).OnGetTaskList.Invoke(static_cast<Task::TaskType>(reply->task_type()), tasks);
}

void onNotifyTask(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CNotifyTask>(message);
  if (!reply) return;
  // Passes on the protobuf record itself, not a Task. The reply ends with this function, so a
  // listener must copy whatever it wants to keep.
  ProfileEvents(client).OnNotifyTask.Invoke(reply->info());
}

void onCompleteTask(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CCompleteTask>(message);
  if (!reply) return;
  // The cast does not check the number: a code without an enumerator reaches the listeners
  // unchanged, so they need a default case.
  ProfileEvents(client).OnCompleteTask.Invoke(static_cast<SysError>(reply->result()));
}

void onGetDailyInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDailyInfo>(message);
  if (!reply) return;
  ProfileClientEvents::DailyInfos infos;
  infos.reserve(static_cast<size_t>(reply->infos_size()));
  for (const auto& info : reply->infos()) infos.push_back(std::make_shared<Task::DailyInfo>(info));
  ProfileEvents(client).OnGetDailyInfo.Invoke(reply->cur_point(), infos);
}

void onGetDailyAwards(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDailyReward>(message);
  if (!reply) return;
  std::vector<Reward> rewards;
  rewards.reserve(static_cast<size_t>(reply->rewards_size()));
  for (const auto& r : reply->rewards()) rewards.push_back(Reward{r.type(), r.value()});
  // The event is raised for failures too, with whatever rewards the reply holds, so listeners
  // should look at the result before the list.
  ProfileEvents(client).OnGetDailyRewards.Invoke(static_cast<SysError>(reply->result()), rewards);
}

void onGetCommodities(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetCommodities>(message);
  if (!reply) return;
  // Every listener gets the same object, so a change made by one is seen by the others.
  ProfileEvents(client).OnGetCommodities.Invoke(std::make_shared<Shop::Info>(*reply));
}

void onBuyCommodity(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CBuyCommodity>(message);
  if (!reply) return;
  ProfileEvents(client).OnBuyCommodity.Invoke(static_cast<SysError>(reply->result()));
}

void onRefreshCommodities(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CRefreshCommodities>(message);
  if (!reply) return;
  ProfileEvents(client).OnRefreshCommodities.Invoke(static_cast<SysError>(reply->result()));
}

void onGetBuyCommoditiesNumInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetBuyNumInfo>(message);
  if (!reply) return;
  // Listeners tell these five values apart by position only: type, cost, resource number, times
  // used, times allowed. Changing the order here means changing every listener.
  ProfileEvents(client).OnGetBuyCommoditiesNumInfo.Invoke(reply->type(), reply->cost(), reply->res_num(),
                                                          reply->use_times(), reply->max_times());
}

void onGetBuyCommoditiesNum(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CBuyNum>(message);
  if (!reply) return;
  // The type is passed along with the result, so that a listener can tell which purchase was
  // answered.
  ProfileEvents(client).OnGetBuyCommoditiesNum.Invoke(static_cast<SysError>(reply->result()), reply->type());
}

void onGetBuyGold(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CBuyGold>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetBuyGold.Invoke(static_cast<SysError>(reply->result()), reply->gold_num(),
                                            reply->critical_para(), reply->critical());
}

void GetVipInfos(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetVipInfo>(message);
  if (!reply) return;
  // Filled field by field, and the gift list is copied out of the reply, so listeners can keep the
  // object after the reply is gone.
  auto info = std::make_shared<VipSystemData::VipInfo>();
  info->VipLevel = reply->vip_level();
  info->VipExp = reply->vip_exp();
  info->ReceiveGifts.assign(reply->receive_gifts().begin(), reply->receive_gifts().end());
  ProfileEvents(client).OnGetVipInfos.Invoke(info);
}

void ReceiveVipGift(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CReceiveVipGift>(message);
  if (!reply) return;
  ProfileEvents(client).OnReceiveVipGift.Invoke(static_cast<SysError>(reply->result()), reply->vip_level());
}

void SetAvatar(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetAvatar>(message);
  if (!reply) return;
  // The result is passed on as the reply's own number, not cast to SysError as in onBuyCommodity.
  // The vitality, rename and signature handlers do the same.
  ProfileEvents(client).OnSetAvatar.Invoke(reply->result());
}

// Accepts the notice and does nothing: no event is raised for it.
void onNotifyGotRewards(Client&, std::span<const uint8_t>) {}

// int32 count, then that many int32 feature numbers.
void onNotifyFeatureOpened(Client& client, std::span<const uint8_t> message) {
  // This body is not protobuf, so it is read by hand, starting after the header that the message
  // still carries.
  ByteReader body(message, ProxyData::BodyOffset);
  const int32_t count = body.ReadInt32();
  // Without this check a negative count would skip the loop and look like an empty list.
  if (count < 0) throw ByteReadError("feature count " + std::to_string(count) + " is negative");
  std::vector<int32_t> features;
  // The vector grows with the numbers really read; reserving by the count would let one wrong
  // number request a huge block. A count of 2 followed by 7 and 9 gives {7, 9}, and a count of 0
  // still raises the event.
  for (int32_t i = 0; i < count; ++i) features.push_back(body.ReadInt32());
  ProfileEvents(client).OnNotifyFeatureOpened.Invoke(features);
}

// One byte count, then per module one byte length and that many bytes of UTF-8.
void onNotifyNewMoudleOpened(Client& client, std::span<const uint8_t> message) {
  ByteReader body(message, ProxyData::BodyOffset);
  const uint8_t count = body.ReadByte();
  std::vector<std::string> names;
  // The count is a single byte, so at most 255 entries are reserved.
  names.reserve(count);
  // The inner read takes the length before the outer one takes the text: 02, 02 "ab", 01 "c" gives
  // "ab" and "c". The byte counter cannot wrap, because the loop stops at 255 at the latest.
  for (uint8_t i = 0; i < count; ++i) names.push_back(body.ReadUtf8(body.ReadByte()));
  // Unlike the feature notice above, an empty list raises no event.
  if (names.empty()) return;
  ProfileEvents(client).OnNotifyNewMoudleOpened.Invoke(names);
}

void GetTimingVitalityInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetTimingVitalityInfo>(message);
  if (!reply) return;
  // The constructor copies all windows out of the reply, so the shared object outlives it.
  ProfileEvents(client).OnGetTimingVitalityInfo.Invoke(std::make_shared<TimingVitality::TimingVitalityInfo>(*reply));
}

void GetTimingVitality(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetTimingVitality>(message);
  if (!reply) return;
  ProfileEvents(client).OnGetTimingVitality.Invoke(reply->result(), reply->value());
}

void onModifyPlayerName(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CRename>(message);
  if (!reply) return;
  // The name comes from the reply, so listeners need not remember what was requested.
  ProfileEvents(client).OnModifyPlayerName.Invoke(reply->result(), reply->name());
}

void onModifyPlayerSignature(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CModifySignature>(message);
  if (!reply) return;
  const std::string& bytes = reply->signature();
  // The text is turned back into raw bytes, the same form modifySignature takes, and decoding is
  // left to the listener. The vector is a copy because the reference above ends with the reply.
  ProfileEvents(client).OnModifyPlayerSignature.Invoke(reply->result(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Runs once during static initialisation; the constant exists only to make that happen. The
// handlers above are local to this file and are reached only through these rows, so a new handler
// without a row is never called. All have the same signature, so the compiler will not notice a
// handler paired with the wrong reply number.
[[maybe_unused]] const bool kProfileClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetAvatar, &SetAvatar);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyGotRewards, &onNotifyGotRewards);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyFeatureOpened, &onNotifyFeatureOpened);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyNewModuleOpened, &onNotifyNewMoudleOpened);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTimingVitalityInfo, &GetTimingVitalityInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTimingVitality, &GetTimingVitality);
  Client::RegisterFeatureReply(S2CProtocol::S2C_Rename, &onModifyPlayerName);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ModifySignature, &onModifyPlayerSignature);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetCommodities, &onGetCommodities);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyCommodity, &onBuyCommodity);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RefreshCommodities, &onRefreshCommodities);
  Client::RegisterFeatureReply(S2CProtocol::S2C_NotifyTask, &onNotifyTask);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetTaskList, &onGetTaskList);
  Client::RegisterFeatureReply(S2CProtocol::S2C_CompleteTask, &onCompleteTask);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDailyInfo, &onGetDailyInfo);
  // Command and handler names differ in places: this reply goes to onGetDailyAwards, which raises
  // OnGetDailyRewards.
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDailyReward, &onGetDailyAwards);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetVipInfos, &GetVipInfos);
  Client::RegisterFeatureReply(S2CProtocol::S2C_ReceiveVipGift, &ReceiveVipGift);
  // This row is the query for counts and cost; the next one is the purchase itself. The two
  // handler names differ only in the ending "Info".
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBuyNumInfo, &onGetBuyCommoditiesNumInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyNum, &onGetBuyCommoditiesNum);
  Client::RegisterFeatureReply(S2CProtocol::S2C_BuyGold, &onGetBuyGold);
  return true;
}();

}  // namespace

}  // namespace yarv
