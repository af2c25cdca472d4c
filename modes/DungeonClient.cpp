/*
 * Sends the dungeon requests to the game server and turns the replies into events. A request
 * method only reports whether its message was sent; the answer comes later through a handler,
 * which decodes the body, builds the models and invokes the matching event of DungeonEvents for
 * that client. Handlers are tied to message ids by a table that is filled at load. The start and
 * finish replies also share Global::m_dungeonUUID: the start sets it, and a finish is announced
 * only if it carries the same value.
 */
#include "modes/DungeonClient.h"

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/Global.h"
#include "net/messages/records.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

// Like the other requests, it opens with YARV_HOTFIX, which is given the method's name and its
// arguments; both must follow when the signature changes.
bool Client::getDungeonGroups(int32_t type) {
  YARV_HOTFIX("Client.getDungeonGroups", this, type);
  pb::GSC2SGetDungeonGroups request;
  request.set_dungeon_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonGroups, request);
}

// The group comes first here, but the event of the reply gives the type first:
// getDungeonsByGroupID(3, 1) is answered by OnGetDungeonsByGroupID(1, 3, list). Both are plain
// integers, so the compiler does not notice a swap.
bool Client::getDungeonsByGroupID(int32_t groupID, int32_t type) {
  YARV_HOTFIX("Client.getDungeonsByGroupID", this, groupID, type);
  pb::GSC2SGetDungeons request;
  request.set_group_id(groupID);
  request.set_dungeon_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeons, request);
}

bool Client::getDungeonInfo(int32_t dungeonID) {
  YARV_HOTFIX("Client.getDungeonInfo", this, dungeonID);
  pb::GSC2SGetDungeonInfo request;
  request.set_dungeon_id(dungeonID);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonInfo, request);
}

// The card indexes go out in the given order, without a check for duplicates or for an empty list.
// The reply decides which battle the next finish reply must belong to.
bool Client::startDungeon(int32_t dungeonID, const std::vector<int32_t>& cardIndexes, const std::string& extraMemberUUID) {
  YARV_HOTFIX("Client.startDungeon", this, dungeonID, cardIndexes, extraMemberUUID);
  pb::GSC2SStartDungeon request;
  request.set_dungeon_id(dungeonID);
  for (int32_t index : cardIndexes) request.add_cards(index);
  return sendDataToLogic(C2SProtocol::C2S_StartDungeon, request);  // the extra member is not sent
}

// The reply is matched against the uuid of the last start reply and not against `battleUUID`, so a
// finish sent with another uuid can be accepted for sending and still never be announced.
bool Client::finishDungeon(int32_t id, bool win, int32_t conditionNum, const std::string& battleUUID, int32_t totalDamage,
                           int32_t totalRound, bool israid) {
  YARV_HOTFIX("Client.finishDungeon", this, id, win, conditionNum, battleUUID, totalDamage, totalRound, israid);
  pb::GSC2SFinishDungeon request;
  request.set_win(win);
  request.set_dungeon_id(id);
  request.set_star(conditionNum);
  request.set_uuid(battleUUID);
  request.set_raid(israid);
  request.set_damage(totalDamage);
  request.set_round(totalRound);
  const bool sent = sendDataToLogic(C2SProtocol::C2S_FinishDungeon, request);
  if (!sent) LogUtils::LogError("Client.finishDungeon", "the finish of dungeon " + std::to_string(id) + " was not sent");
  return sent;
}

// No event follows this request: its reply is parsed and dropped, so a caller must not wait for
// one.
bool Client::raidsDungeon(int32_t dungeonID) {
  YARV_HOTFIX("Client.raidsDungeon", this, dungeonID);
  pb::GSC2SRaidsDungeon request;
  request.set_dungeon_id(dungeonID);
  return sendDataToLogic(C2SProtocol::C2S_RaidsDungeon, request);
}

bool Client::getDungeonRefreshInfo(int32_t dungeonID) {
  YARV_HOTFIX("Client.getDungeonRefreshInfo", this, dungeonID);
  pb::GSC2SGetDungeonRefreshInfo request;
  request.set_dungeon_id(dungeonID);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonRefreshInfo, request);
}

bool Client::refreshDungeon(int32_t dungeonID) {
  YARV_HOTFIX("Client.refreshDungeon", this, dungeonID);
  pb::GSC2SRefreshDungeon request;
  request.set_dungeon_id(dungeonID);
  return sendDataToLogic(C2SProtocol::C2S_RefreshDungeon, request);
}

// The message id says everything, so the body is empty.
bool Client::getActivityDungeonTypeInfo() {
  YARV_HOTFIX("Client.getActivityDungeonTypeInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetActivityDungeonTypeInfo, std::span<const uint8_t>());
}

bool Client::getActivityDungeons(int32_t id) {
  YARV_HOTFIX("Client.getActivityDungeons", this, id);
  // Writes the id by hand as four bytes, lowest first, whatever the byte order of the machine: 258
  // becomes 02 01 00 00. The shifts work on the unsigned value, so a negative id keeps its bit
  // pattern and -1 becomes FF FF FF FF.
  const auto u = static_cast<uint32_t>(id);
  const uint8_t body[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                           static_cast<uint8_t>(u >> 24)};
  return sendDataToLogic(C2SProtocol::C2S_GetActivityDungeons, std::span<const uint8_t>(body));
}

bool Client::getDungeonStarRewardInfo(int32_t groupId, int32_t type) {
  YARV_HOTFIX("Client.getDungeonStarRewardInfo", this, groupId, type);
  pb::GSC2SGetDungeonStarRewardInfo request;
  request.set_group_id(groupId);
  request.set_dungeon_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonStarRewardInfo, request);
}

// All three parameters are integers in the order group, type, star, while the reply event lists
// type, group, star after its result.
bool Client::getDungeonStarReward(int32_t groupId, int32_t type, int32_t star) {
  YARV_HOTFIX("Client.getDungeonStarReward", this, groupId, type, star);
  pb::GSC2SGetDungeonStarReward request;
  request.set_star(star);
  request.set_group_id(groupId);
  request.set_dungeon_type(type);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonStarReward, request);
}

bool Client::getDungeonFirstRewards(int32_t dungeonId) {
  YARV_HOTFIX("Client.getDungeonFirstRewards", this, dungeonId);
  pb::GSC2SGetDungeonFirstRewards request;
  request.set_dungeon_id(dungeonId);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonFirstRewards, request);
}

// One message asks for all the ids together, and one OnGetPropDungeonInfo answers them. An empty
// list is still sent.
bool Client::getPropDungeonInfo(const std::vector<int32_t>& dungeonIds) {
  YARV_HOTFIX("Client.getPropDungeonInfo", this, dungeonIds);
  pb::GSC2SGetDungeonChallengeNum request;
  for (int32_t id : dungeonIds) request.add_info(id);
  return sendDataToLogic(C2SProtocol::C2S_GetDungeonChallengeNum, request);
}

// Carries only the cards; unlike startDungeon it names no dungeon.
bool Client::startGuildDungeon(const std::vector<int32_t>& cardIndexes) {
  YARV_HOTFIX("Client.startGuildDungeon", this, cardIndexes);
  pb::GSC2SStartGuildDungeon request;
  for (int32_t index : cardIndexes) request.add_cards(index);
  return sendDataToLogic(C2SProtocol::C2S_StartGuildDungeon, request);
}

// Damage and rounds are taken from the fight record, which must stay valid during the call.
// Without a record the method returns false, the same value as for a failed send, so only the log
// tells the two apart.
bool Client::finishGuildDungeon(int32_t id, bool win, int32_t conditionNum, const std::string& battleUUID,
                                const YarvGame::SendServerRecord* battleRecord) {
  YARV_HOTFIX("Client.finishGuildDungeon", this, id, win, conditionNum, battleUUID, battleRecord);
  // A lost report is logged as an error, never silently: the fight's outcome would leave no trace.
  if (!battleRecord) {
    LogUtils::LogError("Client.finishGuildDungeon", "the finish of guild dungeon " + std::to_string(id) +
                                                        " has no fight record; nothing is sent");
    return false;
  }
  pb::GSC2SFinishGuildDungeon request;
  request.set_win(win);
  request.set_dungeon_id(id);
  request.set_star(conditionNum);
  request.set_uuid(battleUUID);
  // A guild fight has no raid form in this method's parameters, so the flag is fixed.
  request.set_raid(false);
  request.set_damage(static_cast<int64_t>(battleRecord->totalDamage));
  request.set_round(battleRecord->totalRound);
  const bool sent = sendDataToLogic(C2SProtocol::C2S_FinishGuildDungeon, request);
  if (!sent)
    LogUtils::LogError("Client.finishGuildDungeon", "the finish of guild dungeon " + std::to_string(id) + " was not sent");
  return sent;
}

namespace {

// A template, because it serves the repeated fields of several reply types. Order is kept and
// nothing is merged: two infos of the same type give two rewards, not one sum.
template <class List>
std::vector<Reward> RewardsOf(const List& infos) {
  std::vector<Reward> out;
  out.reserve(static_cast<size_t>(infos.size()));
  for (const auto& info : infos) out.emplace_back(info.type(), info.value());
  return out;
}

// The pattern of most handlers: decode first, so that a bad body is noticed even with no listener,
// then stop before building models nobody would receive. The subscribers all get the same list, so
// a change made by one is seen by the others.
void onGetDungeonGroups(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonGroups>(message);
  auto& event = DungeonEvents(client).OnGetDungeonGroups;
  if (!reply || event.Empty()) return;
  auto groups = std::make_shared<DungeonClientEvents::Groups>();
  for (const auto& info : reply->infos()) groups->push_back(std::make_shared<Dungeon::DungeonGroup>(info));
  event.Invoke(reply->dungeon_type(), groups);
}

void onGetDungeons(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeons>(message);
  auto& event = DungeonEvents(client).OnGetDungeonsByGroupID;
  if (!reply || event.Empty()) return;
  auto dungeons = std::make_shared<DungeonClientEvents::MetaDataList>();
  for (const auto& info : reply->infos()) dungeons->push_back(std::make_shared<Dungeon::MetaData>(info));
  // Type and group come from the reply itself, so a listener can tell which of several requests is
  // being answered.
  event.Invoke(reply->dungeon_type(), reply->group_id(), dungeons);
}

void onGetDungeonInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonInfo>(message);
  auto& event = DungeonEvents(client).OnGetDungeonInfo;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<Dungeon::Detail>(*reply));
}

void onGetPropDungeonInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonChallengeNum>(message);
  auto& event = DungeonEvents(client).OnGetPropDungeonInfo;
  if (!reply || event.Empty()) return;
  DungeonClientEvents::ChallengeNums infos;
  // Each info is copied out because the reply ends with this handler; a listener may keep the
  // shared records, but must copy the vector around them.
  for (const auto& info : reply->info()) infos.push_back(std::make_shared<const pb::DungeonChallengeNumInfo>(info));
  event.Invoke(infos);
}

void onStartDungeon(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CStartDungeon>(message);
  if (!reply) return;
  // Stored before the check for subscribers. If it came after, a start without listeners would
  // leave the old uuid in place and the finish of this battle would be taken for another's.
  Global::m_dungeonUUID = reply->uuid();  // whatever the result
  auto& event = DungeonEvents(client).OnStartDungeon;
  if (event.Empty()) return;
  Dungeon::StarConditionList conditions;
  conditions.reserve(static_cast<size_t>(reply->conds_size()));
  for (const auto& cond : reply->conds()) conditions.emplace_back(cond);
  std::shared_ptr<ClientCore::BattleData> battle;
  // The battle record is decoded from the same message, in a second pass from the start of the
  // body, and only for an accepted start.
  if (reply->result() == 0) {
    int32_t offset = ProxyData::BodyOffset;
    battle = std::make_shared<ClientCore::BattleData>(message, offset);
  }
  // A refused start is announced as well, with a null battle, so a listener has to look at the
  // result before it touches the record.
  event.Invoke(reply->result(), reply->dungeon_id(), reply->time_limit(), conditions, battle);
}

void onFinishDungeon(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CFinishDungeon>(message);
  if (!reply) return;
  // After a start reply with uuid A, a finish for B is dropped and A stays pending; the finish for
  // A passes and clears the value, so a repeat of it no longer matches. A newer start replaces A,
  // and from then on A's finish is dropped too.
  if (reply->uuid() != Global::m_dungeonUUID) return;  // another battle's finish
  // Cleared before the event, so that a uuid set while the listeners run is not wiped afterwards.
  Global::m_dungeonUUID.clear();
  auto& event = DungeonEvents(client).OnFinishDungeon;
  if (event.Empty()) return;
  const auto firstRewards = RewardsOf(reply->firstrewards());
  const auto fixedRewards = RewardsOf(reply->infos());
  // Taken from the reply, since the global value has just been emptied.
  const std::string uuid = reply->uuid();
  event.Invoke(reply->ok(), reply->win(), uuid, reply->star(), std::shared_ptr<Dungeon::Settlement>(), firstRewards,
               fixedRewards, reply->dungeon_id(), reply->is_first_finish());
}

// The row stays registered although nothing is raised, so a malformed body is still logged.
void onRaidsDungeon(Client&, std::span<const uint8_t> message) {
  (void)ReadReply<pb::GSS2CRaidsDungeon>(message);  // parsed; a raid result is not announced
}

void onGetDungeonStarRewardInfo(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonStarRewardInfo>(message);
  auto& event = DungeonEvents(client).OnGetDungeonStarRewardInfo;
  if (!reply || event.Empty()) return;
  // The listeners get a reference to this local copy, which is valid only during the call.
  const std::vector<pb::DungeonStarRewardInfo> infos(reply->infos().begin(), reply->infos().end());
  event.Invoke(infos);
}

void onGetDungeonStarReward(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonStarReward>(message);
  // A reply without a reward message raises nothing, whatever its result says. A reward message
  // that is present but empty is announced with an empty list.
  if (!reply || !reply->has_reward()) return;
  auto& event = DungeonEvents(client).OnGetDungeonStarReward;
  if (event.Empty()) return;
  event.Invoke(reply->result(), reply->dungeon_type(), reply->group_id(), reply->star(),
               RewardsOf(reply->reward().rewards()));
}

void onGetDungeonFirstRewards(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetDungeonFirstRewards>(message);
  auto& event = DungeonEvents(client).OnGetDungeonFirstRewards;
  if (!reply || event.Empty()) return;
  // The records are passed on as received, not converted to Reward as in the star reward handler.
  const std::vector<pb::RewardInfo> rewards(reply->rewards().begin(), reply->rewards().end());
  event.Invoke(reply->result(), reply->dungeon_id(), rewards);
}

void onGetDungeonRefreshInfo(Client& client, std::span<const uint8_t> message) {
  // This body is no protobuf message but four consecutive integers. All are read before the event
  // is looked at, so a short body raises nothing instead of passing on partly filled values.
  int32_t values[4] = {};
  try {
    ByteReader reader(message, ProxyData::BodyOffset);
    for (auto& v : values) v = reader.ReadInt32();
  } catch (const ByteReadError& e) {
    LogUtils::LogError("Client.onGetDungeonRefreshInfo", std::string("short body: ") + e.what());
    return;
  }
  auto& event = DungeonEvents(client).OnGetDungeonRefreshInfo;
  if (event.Empty()) return;
  event.Invoke(values[0], values[1], values[2], values[3]);
}

void onRefreshDungeon(Client& client, std::span<const uint8_t> message) {
  int32_t result = 0;
  try {
    ByteReader reader(message, ProxyData::BodyOffset);
    // A single byte is the whole answer; it is widened to the integer the event carries.
    result = reader.ReadByte();
  } catch (const ByteReadError& e) {
    LogUtils::LogError("Client.onRefreshDungeon", std::string("short body: ") + e.what());
    return;
  }
  auto& event = DungeonEvents(client).OnRefreshDungeon;
  if (event.Empty()) return;
  event.Invoke(result);
}

// The parsed reply is handed on by reference and ends with the handler, so a listener copies what
// it wants to keep. Guild fights neither set nor check Global::m_dungeonUUID.
void onStartGuildDungeon(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CStartGuildDungeon>(message);
  auto& event = DungeonEvents(client).OnStartGuildDungeon;
  if (!reply || event.Empty()) return;
  event.Invoke(*reply);
}

void onFinishGuildDungeon(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CFinishGuildDungeon>(message);
  auto& event = DungeonEvents(client).OnFinishGuildDungeon;
  if (!reply || event.Empty()) return;
  event.Invoke(*reply);
}

// The lambda runs while the program loads; the flag exists only to have an initializer that makes
// the calls. A new handler needs its row here, or its message never reaches it.
[[maybe_unused]] const bool kDungeonClientRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonGroups, &onGetDungeonGroups);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeons, &onGetDungeons);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonInfo, &onGetDungeonInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_StartDungeon, &onStartDungeon);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishDungeon, &onFinishDungeon);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RaidsDungeon, &onRaidsDungeon);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonRefreshInfo, &onGetDungeonRefreshInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_RefreshDungeon, &onRefreshDungeon);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonStarRewardInfo, &onGetDungeonStarRewardInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonStarReward, &onGetDungeonStarReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonFirstRewards, &onGetDungeonFirstRewards);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetDungeonChallengeNum, &onGetPropDungeonInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_StartGuildDungeon, &onStartGuildDungeon);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishGuildDungeon, &onFinishGuildDungeon);
  return true;
}();

}  // namespace

// The events live inside the client, so the reference must not be kept beyond it. Two clients have
// separate events, and a subscription on one hears nothing of the other.
DungeonClientEvents& DungeonEvents(Client& client) { return client.Extension<DungeonClientEvents>(); }

}  // namespace yarv
