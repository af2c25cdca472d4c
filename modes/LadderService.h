#pragma once
// The service of the ladder: the bus requests become the six ladder requests, the replies go to
// ClientLadderData and are announced; a challenge is handed to the arena state (3) and its end is
// reported.
//
// Numbers are read through their text (service_args::IntAt); a reply is awaited through a
// counted wait of the client (one answer per request sent); a request that could not be sent
// awaits nothing.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ModeFightRecords.h"
#include "modes/LadderModels.h"
#include "net/messages/records.pb.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class LadderService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.LadderService";

  void registerEvent() override;
  void unregisterEvent() override;

  void onGetLadderInfo(Values values);
  void onGetLadderRank(Values values);
  void onGetLadderRecord(Values values);
  void onGetLadderChallengeList(Values values);
  void onLadderAttack(Values values);  // [opponent rank]
  // Without a cached attack reply nothing happens.
  void onLadderChallengeStart(Values values);
  // [result, rank, round] re-raised as LadderFinish with a negative result made 0.
  void onLadderAttackEnd(Values values);
  // [result, rank, round]: the finish report. Without a cached attack reply nothing is sent
  // (logged).
  void onLadderFinish(Values values);

  // A refused info is announced and toasted, but the stored standing is kept.
  void GetLadderInfo(int32_t result, std::shared_ptr<Ladder::LaddereInfoData> info);
  void GetLadderRank(std::shared_ptr<Ladder::LadderRankData> info);
  void GetLadderRecord(std::shared_ptr<std::vector<gorun::protobuf::LadderRecord>> records);
  void LadderAttack(int32_t result, std::shared_ptr<Ladder::LadderAttackData> info);
  // Stored sorted by rank and announced with the rank of the last member as received (-1 for
  // an empty list).
  void GetLadderChallengeList(std::shared_ptr<std::vector<gorun::protobuf::LadderMemInfo>> members);
  void LadderFinish(int32_t result, std::shared_ptr<Ladder::LadderFinishData> info);
};

}  // namespace yarv::YarvGame
