#pragma once
// The search map's models, one per server reply: the map state (strongholds with their holders
// and placed giants, event points, buffs, the fog regions taken from the fog table), one
// stronghold's detail with the attacker's share of its output, the attack start handed to the
// survey state, and the occupation-time ranking with its chest flags. Built on the main thread in
// reply handling; each reply makes a new model, which changes later only through its setters and
// GetAttackReward.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "fight/ModeFightRecords.h"
#include "net/messages/records.pb.h"
#include "session/Reward.h"
#include "session/ServerTimeManager.h"

namespace gorun::protobuf {
class GSS2CGetSearchInfo;
class GSS2CGetStrongholdInfo;
}  // namespace gorun::protobuf

namespace yarv::Survey {

// The kinds of search-log entries (SearchLog.type).
enum class EnumSearchLogType : int32_t { ESLT_Attack = 0, ESLT_Receive = 1, ESLT_Count = 2 };
// What the event point being completed gives; 0 (none of them) until a panel writes one.
enum class FinishEventType : int32_t { Invalid = -1, Reward = 1, Buff = 2, Fight = 3 };

// Hero template id -> the local date and time at which that hero may attack again.
using CoolDownMap = std::map<int32_t, DateTime>;

// The local wall clock (the engine's, so tests can pin it) as a date.
[[nodiscard]] DateTime LocalNow();
// `cards` refilled from the cool-down records: now + timeLeft seconds per card, a later record
// for the same card replacing an earlier one.
void FillCoolDowns(CoolDownMap& cards, const google::protobuf::RepeatedPtrField<gorun::protobuf::AttackCoolDownCard>& list);

struct GetSearchInfo : Object {
  static constexpr std::string_view kTypeName = "Survey.GetSearchInfo";
  GetSearchInfo() = default;
  // From the reply: every fog of the fog table counts as unlocked (the reply's own list is not
  // used), and the survey cache's cool-down map is refilled from the reply's records.
  explicit GetSearchInfo(const gorun::protobuf::GSS2CGetSearchInfo& proto);

  int32_t Room = 0;
  std::vector<int32_t> UnlockFogs;  // descending
  std::vector<gorun::protobuf::StrongholdInfo> PublicStrongholdInfos;
  std::vector<gorun::protobuf::SearchEventPoint> EventPoints;
  std::vector<gorun::protobuf::SearchBuff> SearchBuff;
  int32_t CurNeedUnlockFogId = 1;
  int32_t CurUnlockToFogId = 0;
};

struct GetStrongholdInfo : Object {
  static constexpr std::string_view kTypeName = "Survey.GetStrongholdInfo";
  GetStrongholdInfo() = default;
  explicit GetStrongholdInfo(const gorun::protobuf::GSS2CGetStrongholdInfo& info);

  // The attacker's share of the output at a rate in units of 1/10000: per output reward the
  // single-precision product truncated toward zero, kept when 1 or more. The same list object
  // on every call, refilled.
  const std::vector<Reward>& GetAttackReward(int32_t SearchPlunderRate);

  int32_t StrongholdId = 0;
  bool IsOccupied = false;  // is_occupied exactly 1
  int32_t OccupiedAvatar = 0;
  int32_t OccupiedLevel = 0;
  std::string OccupiedName;
  std::string OccupiedUuid;
  int32_t OccupiedTime = 0;
  int32_t OutputTime = 0;
  int32_t ProtectTime = 0;
  std::vector<gorun::protobuf::PosTeamForBase> CardInfos;
  std::vector<Reward> Output;
  std::vector<int32_t> Buffs;

 private:
  std::vector<Reward> mAttackReward;
};

// The attack start record of the survey state, from the reply's fields (or, for an event-point
// fight, from the event point id and dungeon with empty sides): is_occupied true only at 1, one
// reward per plunder record (none without a list).
[[nodiscard]] std::shared_ptr<StartAttackStronghold> MakeStartAttackStronghold(
    int32_t strongholdId, int32_t dungeonId, PosTeamList offensiveSide, PosTeamList defensiveSide, int32_t is_occupied,
    const std::vector<gorun::protobuf::RewardInfo>* rewards);

struct GetOccupiedTimeInfo : Object {
  static constexpr std::string_view kTypeName = "Survey.GetOccupiedTimeInfo";
  GetOccupiedTimeInfo() = default;
  // One claimed flag per occupiedtimereward row (rows in ascending id order).
  GetOccupiedTimeInfo(int32_t rewardState, const std::vector<gorun::protobuf::OccupiedTimeInfo>& timeInfos);

  // Bit (chestindex mod 32) of the reward state; a negative index reads its remainder's bit
  // as a non-negative position.
  [[nodiscard]] bool getChestState(int32_t chestindex) const;

  std::vector<bool> IsReceiveReward;
  std::vector<gorun::protobuf::OccupiedTimeInfo> PointOccupiedTimeInfos;
  // The local player's own entry, set by the search service; empty until then.
  std::optional<gorun::protobuf::OccupiedTimeInfo> FirstOccupiedTimeInfo;

 private:
  uint32_t mRewardState = 0;
};

}  // namespace yarv::Survey
