#pragma once
// The ladder's models, each built from one game-server reply, and the star arithmetic that maps
// a normal-stage star total to a rank of the ladder_1 table. (The attack model, which the arena
// fight reads, lives with the fight records: fight/ModeFightRecords.h.)
//
// A ladder_1 key that is no number, or a row the arithmetic needs and the table lacks, is logged
// naming the table and the key; the model is then built without the row (its rank and star
// fields 0) and still delivered.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fight/ModeFightRecords.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"
#include "tables/DungeonTables.h"

namespace gorun::protobuf {
class GSS2CGetLadderInfo;
class GSS2CGetLadderRank;
class GSS2CLadderFinish;
}  // namespace gorun::protobuf

namespace yarv::Ladder {

enum class LadderType : int32_t { Invalid = 0, Normal = 1, Highest = 2 };

// The rank a normal-stage star total reaches: the stars within it and its ladder_1 row. A total
// beyond the stars of every rank reads as the top rank, full (the row of the top rank and its
// Stars). Row null only when the table cannot answer (logged).
struct StageStar {
  int32_t curStar = 0;
  DataBase::ladder_1::Row curData;
};
[[nodiscard]] StageStar GetOneStageStarData(int32_t totalStar);

// The player's ladder standing (reply 74). Stage 2: the position; stage 1: the rank of the star
// total and the week's best as a rank.
struct LaddereInfoData : Object {
  static constexpr std::string_view kTypeName = "Ladder.LaddereInfoData";
  LaddereInfoData() = default;
  explicit LaddereInfoData(const gorun::protobuf::GSS2CGetLadderInfo& message);
  int32_t CurRankId = 0;
  int32_t TotalStar = 0;
  int32_t CurStar = 0;
  int32_t CurMaxStar = 0;
  int32_t MaxStar = 0;
  int32_t CurCombo = 0;
  int32_t WeekMaxStar = 0;
  int32_t Stage = 0;
  int32_t ChallengeCount = 0;
  int32_t ChallengeMaxCount = 0;
};

// The ranking (reply 75), sorted by rank, smallest first.
struct LadderRankData : Object {
  static constexpr std::string_view kTypeName = "Ladder.LadderRankData";
  LadderRankData() = default;
  explicit LadderRankData(const gorun::protobuf::GSS2CGetLadderRank& message);
  std::vector<gorun::protobuf::LadderRankInfo> LadderRanks;
};

// The outcome of a ladder fight (reply 78); a stage-2 position is capped at 10000.
struct LadderFinishData : Object {
  static constexpr std::string_view kTypeName = "Ladder.LadderFinishData";
  static constexpr int32_t kMaxPosition = 10000;
  LadderFinishData() = default;
  explicit LadderFinishData(const gorun::protobuf::GSS2CLadderFinish& message);
  bool IsWin = false;
  int32_t CurRankId = 0;
  int32_t TotalStar = 0;  // not filled by the reply
  int32_t CurStar = 0;
  int32_t CurMaxStar = 0;
  int32_t CurCombo = 0;
  int32_t Stage = 0;
  std::vector<Reward> Rewards;
};

}  // namespace yarv::Ladder
