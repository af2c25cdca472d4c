#pragma once
// The survival-training share of the game-server client: the waits of SurvivalTrainService on the
// entry replies, kept per client (Client::Extension). The requests are Client's own methods
// (net/ClientRequests.inc, bodies in SurvivalClient.cpp); the reply events are Client's rows
// (net/ClientReplies.inc).

#include <cstdint>
#include <optional>

#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"

namespace yarv::SurvivalTraining {

struct SurvivalClientWaits {
  using BaseInfo = gorun::protobuf::GSS2CGetSurvivalBaseInfo;
  explicit SurvivalClientWaits(Client& client)
      : baseInfo(client.OnGetSurvivalTrainBaseInfo),
        baseInfoAtArenaUI(client.OnGetSurvivalTrainBaseInfoAtArenaUI),
        start(client.OnStartSurvival),
        reset(client.OnResetSurvivalTrain),
        exit(client.OnExitSurvivalTrain) {}

  void cancel() {
    baseInfo.cancel();
    baseInfoAtArenaUI.cancel();
    start.cancel();
    reset.cancel();
    exit.cancel();
  }

  CountedOnce<const BaseInfo&> baseInfo;
  CountedOnce<const BaseInfo&> baseInfoAtArenaUI;
  CountedOnce<const gorun::protobuf::GSS2CStartSurvival&> start;
  CountedOnce<int32_t> reset;
  CountedOnce<int32_t> exit;
};

// The waits of a client, made on first use; they go with the client.
SurvivalClientWaits& SurvivalWaits(Client& client);

}  // namespace yarv::SurvivalTraining
