/*
 * Answers the arena requests, sorts and numbers the world ranking, packs a battle record into
 * bytes and lists the arena's handler row. Each request offers its arguments to a hot-fix slot
 * first and otherwise returns false. Sorting and packing have slots too, ahead of their built-in
 * work.
 */
#include "legacy/ArenaSystem.h"

#include <algorithm>
#include <bit>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

bool Arena::arenaMatch(Client& client, int32_t diffRank, const std::vector<int32_t>& buffIds) {
  YARV_HOTFIX("Client.arenaMatch", &client, diffRank, buffIds);
  return false;
}
bool Arena::arenaCancel(Client& client) {
  YARV_HOTFIX("Client.arenaCancel", &client);
  return false;
}
bool Arena::getArenaInfo(Client& client) {
  YARV_HOTFIX("Client.getArenaInfo", &client);
  return false;
}
bool Arena::arenaFinishAttack(Client& client, bool isFinish, int32_t times, int32_t score,
                              const std::vector<uint8_t>& details) {
  YARV_HOTFIX("Client.arenaFinishAttack", &client, isFinish, times, score, details);
  return false;
}
bool Arena::getArenaTeam(Client& client) {
  YARV_HOTFIX("Client.getArenaTeam", &client);
  return false;
}
bool Arena::setArenaTeam(Client& client, const std::vector<int32_t>& cardIndexList) {
  YARV_HOTFIX("Client.setArenaTeam", &client, cardIndexList);
  return false;
}
bool Arena::getArenaTopTeams(Client& client) {
  YARV_HOTFIX("Client.getArenaTopTeams", &client);
  return false;
}

void Ranking::AllRankingData::SortRankData() {
  YARV_HOTFIX_VOID("Ranking.AllRankingData.SortRankData", this);
  if (!WorldRanks) {
    LogUtils::LogError("Ranking.AllRankingData.SortRankData", "no world ranking to sort");
    return;
  }
  // The sort runs over the row pointers, so it reorders pointers and does not copy whole messages.
  auto* rows = WorldRanks->mutable_rankinfos();
  // A stable sort gives the insertion sort's order without its quadratic cost; rows without a
  // value go last, in their order, so the last row tells whether there were any.
  std::stable_sort(rows->pointer_begin(), rows->pointer_end(),
                   [](const gorun::protobuf::RankInfo* a, const gorun::protobuf::RankInfo* b) {
                     // This keeps values(0) from being read on an empty row. Two empty rows
                     // compare equal, as a strict weak ordering requires.
                     if (a->values_size() == 0 || b->values_size() == 0) return b->values_size() == 0 && a->values_size() != 0;
                     return a->values(0) > b->values(0);
                   });
  if (!rows->empty() && rows->rbegin()->values_size() == 0)
    LogUtils::LogError("Ranking.AllRankingData.SortRankData", "rows without a value sort last");
  int32_t rank = 1;
  // Equal values still get different ranks: 50, 70, 70 becomes 70, 70, 50 with ranks 1, 2, 3.
  for (auto& row : *rows) row.set_rank(rank++);
}

BattleRecord::BattleRecord(int32_t startTime) : StartTime(startTime), EndTime(startTime) {}

std::vector<uint8_t> BattleRecord::toBytes() const {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "BattleRecord.toBytes", this);
  std::vector<uint8_t> out;
  // Four header values and five per actor, 4 bytes each: three actors take 76.
  out.reserve(16 + 20 * Actors.size());
  auto put = [&out](int32_t v) {
    // The lowest byte goes first: 0x01020304 is written 04 03 02 01.
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
  };
  put(StartTime);
  put(EndTime);
  // The float's bits are kept, not its rounded value: 1.0f is written 00 00 80 3F.
  put(std::bit_cast<int32_t>(DeltaTime));
  put(static_cast<int32_t>(Actors.size()));
  for (const ActorInfo& a : Actors) {
    put(a.mCardID);
    put(a.mAttack);
    put(a.mPhysicsDefense);
    put(a.mMagicDefense);
    put(a.mLife);
  }
  return out;
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> ArenaHandlers() {
  // Static storage keeps the rows alive after the returned span leaves the function.
  static constexpr LegacyHandlerRow kArenaHandlerRows[] = {LegacyRow<PArenaRaids>()};
  return kArenaHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
