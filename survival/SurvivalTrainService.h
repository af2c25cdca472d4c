#pragma once
// The service of survival training on the game server: the bus keys of the manager and the
// panels become the entry requests (base info 214, its arena form 213, start 215, reset 216,
// exit 217) and their replies go to SurvivalTrainingManager. The rank-reward request (244) is
// sent by the rank window itself and answered through ClientPlayerData.
//
// Each request sent awaits its reply through a counted wait of the client (one handler per
// request, oldest first), so two base-info requests in flight are answered once each, each by
// the handler its own request chose. A request that could not be sent awaits nothing. The start
// opens the loading panel "DownLoadingWaitUI" and sends the prepared team (team type 8) in
// position order.

#include <string_view>

#include "core/Value.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "session/BaseService.h"

namespace yarv::SurvivalTraining {

class SurvivalTrainService final : public YarvGame::BaseService {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.SurvivalTrainService";
  static constexpr int32_t kLoadingKind = 10;

  void registerEvent() override;
  void unregisterEvent() override;

  // [] or a first value other than 0: the reply opens the mode; [0]: the reply is only stored.
  void GetSurvivalBaseInfo(Values args);
  void GetSurvivalBaseInfoAtArenaUI(Values args);
  void StartSurvivalTrain(Values args);
  void ResetSurvivalTrain(Values args);
  // [floor]: a floor that does not read as a decimal integer sends nothing.
  void ExitSurvivalTrain(Values args);

  void OnGetSurvivalBaseInfo_AndOpen(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& msg);
  void OnGetSuvivalBaseInfo(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& msg);
  void OnGetSurvivalBaseInfoAtArenaUI(const gorun::protobuf::GSS2CGetSurvivalBaseInfo& msg);
  void OnStartSurvival(const gorun::protobuf::GSS2CStartSurvival& msg);
  void OnResetSurvivalTrain(int32_t result);
  void OnExitSurvivalTrain(int32_t result);
};

}  // namespace yarv::SurvivalTraining
