/*
 * Copies server replies into models that no longer depend on the messages. GetSearchInfo also
 * reaches beyond itself: it reads the fog table and refills the cool-down map in ClientSurveyData
 * with times based on LocalNow. GetStrongholdInfo keeps the output that GetAttackReward scales
 * later, and GetOccupiedTimeInfo unpacks a bit mask into one flag per reward row. The tables have
 * to be loaded before these models are built, since a missing table gives an empty list and no
 * error.
 */
#include "modes/Survey.h"

#include <algorithm>
#include <functional>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "modes/ClientSurveyData.h"
#include "net/messages/replies_b.pb.h"
#include "tables/RunnerTables.h"

namespace yarv::Survey {

YARV_REGISTER_TYPE(GetSearchInfo);
YARV_REGISTER_TYPE(GetStrongholdInfo);
YARV_REGISTER_TYPE(GetOccupiedTimeInfo);

namespace pb = gorun::protobuf;

DateTime LocalNow() {
  YARV_HOTFIX("Survey.LocalNow");
  auto& wall = engine::Engine::Current().Wall();
  const engine::WallClock system = engine::WallClock::System();
  // Each clock function falls back to the system clock on its own, so a test may pin the time, the
  // offset or both.
  const double utc = wall.utcNow ? wall.utcNow() : system.utcNow();
  const int64_t offset = wall.localOffset ? wall.localOffset() : system.localOffset();
  // The offset is added to the seconds themselves, so the result is local time and not a true Unix
  // time: UTC 1000 with an offset of 3600 gives 4600. Compare it only with other local dates.
  return DateTime::FromUnix(static_cast<int64_t>(utc) + offset);
}

void FillCoolDowns(CoolDownMap& cards, const google::protobuf::RepeatedPtrField<pb::AttackCoolDownCard>& list) {
  YARV_HOTFIX_VOID("Survey.FillCoolDowns", &cards);
  // Cleared before the test for an empty list, so a reply without cool-downs also removes the old
  // ones.
  cards.clear();
  if (list.empty()) return;
  // Read once for the whole list, so cards with the same time left get the same end time; 90
  // seconds left gives now + 90.
  const DateTime now = LocalNow();
  for (const auto& card : list) cards[card.cardid()] = DateTime::FromUnix(now.seconds + card.timeleft());
}

GetSearchInfo::GetSearchInfo(const pb::GSS2CGetSearchInfo& proto) {
  YARV_HOTFIX_VOID("GetSearchInfo.ctor", this, &proto);
  Room = proto.room();
  // Every fog region of the table counts as unlocked; the ids the server sent are not used.
  if (auto* fogs = DataBase::fog::Instance(); fogs && fogs->m_cachedDataTable)
    for (const auto& [key, row] : *fogs->m_cachedDataTable)
      if (row) UnlockFogs.push_back(row->id);
  // The descending order puts the highest id in front, which the code below relies on. Ids 1, 2
  // and 3 give 3 as the region unlocked so far and 4 as the next; an empty list gives 0 and 1.
  std::sort(UnlockFogs.begin(), UnlockFogs.end(), std::greater<>());
  PublicStrongholdInfos.assign(proto.strongholds().begin(), proto.strongholds().end());
  EventPoints.assign(proto.event_points().begin(), proto.event_points().end());
  SearchBuff.assign(proto.buffs().begin(), proto.buffs().end());
  if (UnlockFogs.empty()) {
    CurNeedUnlockFogId = 1;
    CurUnlockToFogId = 0;
  } else {
    CurUnlockToFogId = UnlockFogs.front();
    CurNeedUnlockFogId = CurUnlockToFogId + 1;
  }
  // A side effect on the shared cache: building this model replaces its cool-downs. Without a
  // cache the records are dropped.
  if (auto* cache = ClientSurveyData::Instance()) FillCoolDowns(cache->AttackCoolDownCards, proto.cooldowncards());
}

GetStrongholdInfo::GetStrongholdInfo(const pb::GSS2CGetStrongholdInfo& info) {
  YARV_HOTFIX_VOID("GetStrongholdInfo.ctor", this, &info);
  StrongholdId = info.stronghold_id();
  IsOccupied = info.is_occupied() == 1;
  OccupiedAvatar = info.occupied_avatar();
  OccupiedLevel = info.occupied_level();
  OccupiedName = info.occupied_name();
  OccupiedUuid = info.occupied_uuid();
  OccupiedTime = info.occupied_time();
  OutputTime = info.output_time();
  ProtectTime = info.protect_time();
  CardInfos.assign(info.card_infos().begin(), info.card_infos().end());
  Output.reserve(static_cast<size_t>(info.output_size()));
  for (const auto& r : info.output()) Output.emplace_back(r.type(), r.value());
  Buffs.assign(info.buffs().begin(), info.buffs().end());
}

// The reference points at a member that the next call rewrites, so a caller that needs the shares
// for longer has to copy them.
const std::vector<Reward>& GetStrongholdInfo::GetAttackReward(int32_t SearchPlunderRate) {
  YARV_HOTFIX_AS(const std::vector<Reward>&, "GetStrongholdInfo.GetAttackReward", this, SearchPlunderRate);
  mAttackReward.clear();
  // At a rate of 2500 the factor is 0.25: an output of 10 gives 2.5 and is kept as 2, while an
  // output of 3 gives 0.75 and is left out.
  const float rate = static_cast<float>(SearchPlunderRate) / 10000.0f;
  for (const Reward& r : Output) {
    const float product = rate * static_cast<float>(r.Value);
    // Truncation toward zero; a product beyond the int range is no share the server gives.
    if (!(product >= 1.0f) || product >= 2147483648.0f) continue;
    // The test above keeps this cast defined. Its upper bound is 2 to the power 31, because
    // 2147483647 has no exact float.
    mAttackReward.emplace_back(r.Type, static_cast<int32_t>(product));
  }
  return mAttackReward;
}

std::shared_ptr<StartAttackStronghold> MakeStartAttackStronghold(int32_t strongholdId, int32_t dungeonId,
                                                                 PosTeamList offensiveSide, PosTeamList defensiveSide,
                                                                 int32_t is_occupied,
                                                                 const std::vector<pb::RewardInfo>* rewards) {
  YARV_HOTFIX("Survey.MakeStartAttackStronghold", strongholdId, dungeonId, offensiveSide, defensiveSide, is_occupied);
  auto out = std::make_shared<StartAttackStronghold>();
  out->StrongholdId = strongholdId;
  out->DungeonId = dungeonId;
  // The sides are moved out of the parameters, so this has to come after the hot-fix hook, which
  // still reads them.
  out->OffensiveSide = std::move(offensiveSide);
  out->DefensiveSide = std::move(defensiveSide);
  out->IsOccupied = is_occupied == 1;
  if (rewards)
    for (const auto& r : *rewards) out->AttackRewards.emplace_back(r.type(), r.value());
  return out;
}

// The state is held unsigned so that shifting it right brings in zeros. It is set before the body
// runs, because getChestState reads it there.
GetOccupiedTimeInfo::GetOccupiedTimeInfo(int32_t rewardState, const std::vector<pb::OccupiedTimeInfo>& timeInfos)
    : PointOccupiedTimeInfos(timeInfos), mRewardState(static_cast<uint32_t>(rewardState)) {
  YARV_HOTFIX_VOID("GetOccupiedTimeInfo.ctor", this, rewardState);
  size_t rows = 0;
  if (auto* table = DataBase::occupiedtimereward::Instance(); table && table->m_cachedDataTable)
    rows = table->m_cachedDataTable->size();
  // The flag goes by row position, not by row id: state 5 (binary 101) over three rows gives true,
  // false, true. Position 32 would read bit 0 again.
  for (size_t i = 0; i < rows; ++i) IsReceiveReward.push_back(getChestState(static_cast<int32_t>(i)));
}

bool GetOccupiedTimeInfo::getChestState(int32_t chestindex) const {
  YARV_HOTFIX("GetOccupiedTimeInfo.getChestState", this, chestindex);
  // Keeps the shift within 0 to 31, as a negative or larger shift is undefined. Index 33 reads bit
  // 1; index -1 leaves remainder -1, becomes 31 and reads bit 31.
  const int32_t bit = ((chestindex % 32) + 32) % 32;
  return ((mRewardState >> bit) & 1u) != 0;
}

}  // namespace yarv::Survey
