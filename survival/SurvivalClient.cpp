/*
 * Builds the game-server requests of survival training and hands each to sendDataToLogic, whose
 * bool goes straight back to the caller. No reply is handled here: SurvivalWaits gives the caller
 * the one-shot waits on the client's reply events. SurvivalTrainService sends a request first and
 * sets the matching wait only when the result was true.
 */
#include "survival/SurvivalClient.h"

#include "core/HotFix.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace SurvivalTraining {

namespace {
// Made lazily: Client::Extension builds its state without arguments.
struct WaitsHolder {
  std::optional<SurvivalClientWaits> waits;
};
}  // namespace

SurvivalClientWaits& SurvivalWaits(Client& client) {
  auto& holder = client.Extension<WaitsHolder>();
  // Later calls for the same client return this same object, so a cancel through it reaches waits
  // set by earlier calls.
  if (!holder.waits) holder.waits.emplace(client);
  return *holder.waits;
}

}  // namespace SurvivalTraining

bool Client::GetSurvivalTrainingBaseInfo() {
  YARV_HOTFIX("Client.GetSurvivalTrainingBaseInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSurvivalBaseInfo, pb::GSC2SGetSurvivalBaseInfo());
}

// Carries the same empty message as GetSurvivalTrainingBaseInfo; only the protocol id tells the
// two requests apart.
bool Client::GetSurvivalTrainingBaseInfoAtAreanUI() {
  YARV_HOTFIX("Client.GetSurvivalTrainingBaseInfoAtAreanUI", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSurvivalBaseInfoAtArenaUI, pb::GSC2SGetSurvivalBaseInfo());
}

// The indexes go out in the order given, with no check or filtering; an empty list still sends a
// request.
bool Client::GetSurvivalTrainingStart(const std::vector<int32_t>& cardsindex) {
  YARV_HOTFIX("Client.GetSurvivalTrainingStart", this, cardsindex);
  pb::GSC2SStartSurvival request;
  for (int32_t index : cardsindex) request.add_indexs(index);
  return sendDataToLogic(C2SProtocol::C2S_StartSurvival, request);
}

bool Client::GetSurvivalTrainingResetMap() {
  YARV_HOTFIX("Client.GetSurvivalTrainingResetMap", this);
  return sendDataToLogic(C2SProtocol::C2S_ResetSurvival, pb::GSC2SResetSurvival());
}

bool Client::GetSurvivalTrainingExit(int32_t floor, int32_t score) {
  YARV_HOTFIX("Client.GetSurvivalTrainingExit", this, floor, score);
  pb::GSC2SExitSurvival request;
  request.set_floor(floor);
  request.set_score(score);
  return sendDataToLogic(C2SProtocol::C2S_ExitSurvival, request);
}

bool Client::getSurvivalRankRwardInfo() {
  YARV_HOTFIX("Client.getSurvivalRankRwardInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetSurvivalRankRewardInfo, pb::GSC2SGetSurvivalRankRewardInfo());
}

}  // namespace yarv
