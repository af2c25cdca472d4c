/*
 * Packs the giant-challenge, endless-tower and ladder requests into protobuf messages and turns
 * their replies into events on the client. Each request method hands its message to
 * sendDataToLogic and returns that call's result unchanged. Replies take another road: a row
 * registered at load ties a protocol id to a handler, which reads the bytes and raises the
 * matching event of GiantTowerLadderEvents. Replies with a model go through two delivery
 * templates; the endless-tower, record and challenge-list replies are raised by hand. Nothing here
 * ties a reply to its request, which is left to the counted waits on the events.
 */
#include "modes/GiantTowerLadderClient.h"

#include <exception>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/FeatureReplies.h"

namespace yarv {

namespace pb = gorun::protobuf;

// --- giant challenge ---

bool Client::GetSuperGiantInfo() {
  // What Client calls SuperGiant travels under the BrennorGorun message names, in requests and
  // replies alike; the events use the SuperGiant names again.
  YARV_HOTFIX("Client.GetSuperGiantInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetBrennorGorunInfo, pb::GSC2SGetBrennorGorunInfo());
}

bool Client::StartSuperGiant() {
  YARV_HOTFIX("Client.StartSuperGiant", this);
  return sendDataToLogic(C2SProtocol::C2S_StartBrennorGorun, pb::GSC2SStartBrennorGorun());
}

// Three numbers of one type, so a swapped pair still compiles: callers pass damage, round, seed,
// while the setters below start with the seed. The order of the setters has no effect on the
// message.
bool Client::FinishSuperGiant(int32_t totalDamage, int32_t totalRound, int32_t randSeed) {
  YARV_HOTFIX("Client.FinishSuperGiant", this, totalDamage, totalRound, randSeed);
  pb::GSC2SFinishBrennorGorun request;
  request.set_rand_seed(randSeed);
  request.set_damage(totalDamage);
  request.set_round(totalRound);
  return sendDataToLogic(C2SProtocol::C2S_FinishBrennorGorun, request);
}

bool Client::GetSuperGiantReward(int32_t type, int32_t value) {
  YARV_HOTFIX("Client.GetSuperGiantReward", this, type, value);
  pb::GSC2SGetBrennorGorunReward request;
  request.set_type(type);
  request.set_value(value);
  return sendDataToLogic(C2SProtocol::C2S_GetBrennorGorunReward, request);
}

bool Client::GetSuperGiantRank() {
  YARV_HOTFIX("Client.GetSuperGiantRank", this);
  return sendDataToLogic(C2SProtocol::C2S_GetBrennorGorunRank, pb::GSC2SGetBrennorGorunRank());
}

// --- endless-tower team ---

bool Client::getEndlessTeam() {
  YARV_HOTFIX("Client.getEndlessTeam", this);
  return sendDataToLogic(C2SProtocol::C2S_GetEndlessTeam, pb::GSC2SGetEndlessTeam());
}

bool Client::setEndlessTeam(int32_t card_index, int32_t slot_index) {
  YARV_HOTFIX("Client.setEndlessTeam", this, card_index, slot_index);
  pb::GSC2SSetEndlessTeam request;
  request.set_card_index(card_index);
  request.set_slot_index(slot_index);
  return sendDataToLogic(C2SProtocol::C2S_SetEndlessTeam, request);
}

// --- ladder ---

bool Client::getLadderInfo() {
  YARV_HOTFIX("Client.getLadderInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetLadderInfo, pb::GSC2SGetLadderInfo());
}

bool Client::getLadderRank() {
  YARV_HOTFIX("Client.getLadderRank", this);
  return sendDataToLogic(C2SProtocol::C2S_GetLadderRank, pb::GSC2SGetLadderRank());
}

bool Client::getLadderRecord() {
  YARV_HOTFIX("Client.getLadderRecord", this);
  return sendDataToLogic(C2SProtocol::C2S_GetLadderRecord, pb::GSC2SGetLadderRecord());
}

bool Client::ladderAttack(int32_t rank) {
  YARV_HOTFIX("Client.ladderAttack", this, rank);
  pb::GSC2SLadderAttack request;
  request.set_rank(rank);
  return sendDataToLogic(C2SProtocol::C2S_LadderAttack, request);
}

// The two sides are identified differently: defensive cards by number, offensive cards by uuid
// string. The four leading numbers share one type, so callers must keep to their order.
bool Client::ladderFinish(int32_t battleResult, int32_t isRobot, int32_t rank, int32_t round,
                          const std::vector<int32_t>& defensiveCards, const std::vector<std::string>& offensiveCards,
                          const std::vector<pb::CardInfoForBattle>& defensiveCardInfos) {
  YARV_HOTFIX("Client.ladderFinish", this, battleResult, isRobot, rank, round, defensiveCards, offensiveCards);
  pb::GSC2SLadderFinish request;
  request.set_battle_result(battleResult);
  request.set_rank(rank);
  request.set_battle_round(round);
  // The add_ calls append, so the message keeps the order of each vector, and an empty vector
  // leaves its list empty.
  for (int32_t card : defensiveCards) request.add_defensive_cards(card);
  for (const auto& uuid : offensiveCards) request.add_offensive_cards(uuid);
  // add_defensive_card_infos returns a new element inside the request; assigning through it copies
  // the record, and the caller's vector is left as it was.
  for (const auto& info : defensiveCardInfos) *request.add_defensive_card_infos() = info;
  request.set_is_robot(isRobot);
  return sendDataToLogic(C2SProtocol::C2S_LadderFinish, request);
}

bool Client::getLadderChallengeList() {
  YARV_HOTFIX("Client.getLadderChallengeList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetLadderChallengeList, pb::GSC2SGetLadderChallengeList());
}

namespace {

// T is the model, M the message, and E is deduced from the event passed in, so a model that does
// not fit the event fails to compile at Invoke. Subscribers share one model object: a change made
// by one is seen by the others.
template <class T, class M, class E>
void Deliver(std::span<const uint8_t> message, E& event, std::string_view who) {
  auto reply = ReadReply<M>(message);
  if (!reply) return;
  auto model = BuildReplyModel<T>(*reply, who);
  // A model that could not be built raises nothing, so subscribers need not expect a null one.
  if (!model || event.Empty()) return;
  event.Invoke(model);
}

// A reply row takes a plain function of client and bytes. This handler and its neighbours only fix
// the types and pick the event; the template does the rest.
void onGetBrennorGorunInfo(Client& client, std::span<const uint8_t> message) {
  Deliver<SuperGiantChallenge::GiantInfo, pb::GSS2CGetBrennorGorunInfo>(
      message, GiantTowerLadder(client).OnGetSuperGiantInfo, "Client.onGetBrennorGorunInfo");
}
void onStartBrennorGorun(Client& client, std::span<const uint8_t> message) {
  Deliver<SuperGiantChallenge::StartGiantInfo, pb::GSS2CStartBrennorGorun>(
      message, GiantTowerLadder(client).OnStartSuperGiant, "Client.onStartBrennorGorun");
}
void onFinishBrennorGorun(Client& client, std::span<const uint8_t> message) {
  Deliver<SuperGiantChallenge::FinishGiantInfo, pb::GSS2CFinishBrennorGorun>(
      message, GiantTowerLadder(client).OnFinishSuperGiant, "Client.onFinishBrennorGorun");
}
void onGetBrennorGorunReward(Client& client, std::span<const uint8_t> message) {
  Deliver<SuperGiantChallenge::GetGiantReward, pb::GSS2CGetBrennorGorunReward>(
      message, GiantTowerLadder(client).OnGetSuperGiantRewards, "Client.onGetBrennorGorunReward");
}
void onGetBrennorGorunRank(Client& client, std::span<const uint8_t> message) {
  Deliver<SuperGiantChallenge::GetGiantRank, pb::GSS2CGetBrennorGorunRank>(
      message, GiantTowerLadder(client).OnGetSuperGiantRank, "Client.onGetBrennorGorunRank");
}

// Raised as parsed, with no model between. The event passes a reference to the message held by the
// local reply, so it is valid only during Invoke; a subscriber that needs the data later has to
// copy it.
void onGetEndlessTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetEndlessTeam>(message);
  auto& event = GiantTowerLadder(client).OnGetEndlessTeam;
  if (!reply || event.Empty()) return;
  event.Invoke(*reply);
}
void onSetEndlessTeam(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CSetEndlessTeam>(message);
  auto& event = GiantTowerLadder(client).OnSetEndlessTeam;
  if (!reply || event.Empty()) return;
  event.Invoke(*reply);
}

// The same steps as Deliver, with the reply's result put in front of the model. The result is not
// tested here: a failed request raises the event too, with the model built from its reply, so
// subscribers must look at the result first. M must have a result() member, or the template does
// not compile.
template <class T, class M, class E>
void DeliverWithResult(std::span<const uint8_t> message, E& event, std::string_view who) {
  auto reply = ReadReply<M>(message);
  if (!reply) return;
  auto model = BuildReplyModel<T>(*reply, who);
  if (!model || event.Empty()) return;
  event.Invoke(reply->result(), model);
}

void onGetLadderInfo(Client& client, std::span<const uint8_t> message) {
  DeliverWithResult<Ladder::LaddereInfoData, pb::GSS2CGetLadderInfo>(message, GiantTowerLadder(client).OnGetLadderInfo,
                                                                     "Client.onGetLadderInfo");
}
void onGetLadderRank(Client& client, std::span<const uint8_t> message) {
  Deliver<Ladder::LadderRankData, pb::GSS2CGetLadderRank>(message, GiantTowerLadder(client).OnGetLadderRank,
                                                          "Client.onGetLadderRank");
}
void onGetLadderRecord(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetLadderRecord>(message);
  auto& event = GiantTowerLadder(client).OnGetLadderRecord;
  if (!reply || event.Empty()) return;
  // The records are copied out of the reply, which dies when this handler returns, so subscribers
  // can keep the shared vector. A reply without records gives an empty vector, not null. As the
  // copy comes after the Empty() test, it costs nothing when nobody listens.
  event.Invoke(std::make_shared<std::vector<pb::LadderRecord>>(reply->records().begin(), reply->records().end()));
}
void onLadderAttack(Client& client, std::span<const uint8_t> message) {
  DeliverWithResult<Ladder::LadderAttackData, pb::GSS2CLadderAttack>(message, GiantTowerLadder(client).OnLadderAttack,
                                                                     "Client.onLadderAttack");
}
void onLadderFinish(Client& client, std::span<const uint8_t> message) {
  DeliverWithResult<Ladder::LadderFinishData, pb::GSS2CLadderFinish>(message, GiantTowerLadder(client).OnLadderFinish,
                                                                     "Client.onLadderFinish");
}
void onGetLadderChallengeList(Client& client, std::span<const uint8_t> message) {
  auto reply = ReadReply<pb::GSS2CGetLadderChallengeList>(message);
  // The event is spelt OnGetLadderChallengeLis here, in the wait and in the script exposure, and
  // scripts subscribe by that name, so a rename has to reach them all.
  auto& event = GiantTowerLadder(client).OnGetLadderChallengeLis;
  if (!reply || event.Empty()) return;
  event.Invoke(std::make_shared<std::vector<pb::LadderMemInfo>>(reply->members().begin(), reply->members().end()));
}

// The flag's value is of no use; its initialiser matters, as it adds the rows at load. It may run
// before the globals of other source files are set up, so the store behind RegisterFeatureReply
// has to work that early. A handler above without a row here is never called.
[[maybe_unused]] const bool kLadderRowsRegistered = [] {
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBrennorGorunInfo, &onGetBrennorGorunInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_StartBrennorGorun, &onStartBrennorGorun);
  Client::RegisterFeatureReply(S2CProtocol::S2C_FinishBrennorGorun, &onFinishBrennorGorun);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBrennorGorunReward, &onGetBrennorGorunReward);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetBrennorGorunRank, &onGetBrennorGorunRank);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetEndlessTeam, &onGetEndlessTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_SetEndlessTeam, &onSetEndlessTeam);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetLadderInfo, &onGetLadderInfo);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetLadderRank, &onGetLadderRank);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetLadderRecord, &onGetLadderRecord);
  Client::RegisterFeatureReply(S2CProtocol::S2C_LadderAttack, &onLadderAttack);
  Client::RegisterFeatureReply(S2CProtocol::S2C_LadderFinish, &onLadderFinish);
  Client::RegisterFeatureReply(S2CProtocol::S2C_GetLadderChallengeList, &onGetLadderChallengeList);
  return true;
}();

}  // namespace

}  // namespace yarv
