/*
 * Turns ladder replies into models, working out rank and stars from the ladder_1 table. The main
 * number of a reply depends on its stage: a position on Highest, a running star total on Normal.
 * The constructors therefore pass Normal totals through GetOneStageStarData and take Highest
 * values as they come or capped. A lookup that fails returns no row, and the constructors then
 * leave the fields that need one untouched.
 */
#include "modes/LadderModels.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "net/messages/replies_b.pb.h"

namespace yarv::Ladder {

namespace {

namespace pb = gorun::protobuf;

constexpr std::string_view kWho = "Ladder.GetOneStageStarData";

// The whole key must be a number: "12a" stops before the end and is refused, as is an empty key.
std::optional<int32_t> KeyNumber(const std::string& key) {
  int32_t out = 0;
  const auto [p, ec] = InvariantFromChars(key.data(), key.data() + key.size(), out);
  if (ec != std::errc{} || p != key.data() + key.size() || key.empty()) return std::nullopt;
  return out;
}

}  // namespace

// Spends totalStar rank by rank. With ranks of 3, 3 and 4 stars, a total of 5 passes the first
// (sum 3), overshoots at the second (sum 6) and gives 5 - 3 = 2 stars there; a total of 6 meets
// the sum and gives the second rank full, with 3; a total of 11 runs off the end.
StageStar GetOneStageStarData(int32_t totalStar) {
  YARV_HOTFIX("Ladder.GetOneStageStarData", totalStar);
  StageStar out;
  auto* table = DataBase::ladder_1::Instance();
  const auto rows = table ? table->m_cachedDataTable : nullptr;
  if (!rows) {
    LogUtils::LogError(kWho, "the table ladder_1 holds no rows");
    return out;
  }
  std::vector<std::pair<int32_t, DataBase::ladder_1::Row>> ranks;
  for (const auto& [key, row] : *rows) {
    const auto n = KeyNumber(key);
    if (!n) {
      LogUtils::LogError(kWho, "ladder_1 key \"" + key + "\" is no number");
      return out;
    }
    ranks.emplace_back(*n, row);
  }
  // Sorted as numbers, since as text "9" would rank above "10". The walk below starts at the large
  // keys and ends at the smallest.
  std::sort(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (!ranks.empty()) ranks.erase(ranks.begin());  // the largest key is no rank of the normal stage
  // A total of zero takes the fixed row 25 and skips the walk, so renumbering the table means
  // changing this key too.
  if (totalStar == 0) {
    auto it = rows->find("25");
    if (it == rows->end() || !it->second) {
      LogUtils::LogError(kWho, "ladder_1 has no row of key 25");
      return out;
    }
    out.curData = it->second;
    return out;
  }
  int32_t sum = 0;
  for (const auto& [key, row] : ranks) {
    if (!row) {
      LogUtils::LogError(kWho, "ladder_1 row " + std::to_string(key) + " is empty");
      return StageStar{};
    }
    const int32_t before = sum;
    sum += row->Stars;
    if (sum == totalStar) {
      out.curStar = row->Stars;
      out.curData = row;
      return out;
    }
    if (totalStar - sum >= 0) continue;
    out.curStar = totalStar - before;
    out.curData = row;
    return out;
  }
  // Beyond every rank: the top rank, full.
  if (!ranks.empty()) {
    out.curData = ranks.back().second;
    out.curStar = out.curData->Stars;
  }
  return out;
}

LaddereInfoData::LaddereInfoData(const pb::GSS2CGetLadderInfo& m)
    : TotalStar(m.value()),
      MaxStar(m.season_value()),
      CurCombo(m.combo()),
      Stage(m.stage()),
      ChallengeCount(m.challenge_count()),
      ChallengeMaxCount(m.challenge_max()) {
  if (Stage == static_cast<int32_t>(LadderType::Highest)) {
    CurRankId = m.value();
    WeekMaxStar = m.week_value();
  } else if (Stage == static_cast<int32_t>(LadderType::Normal)) {
    const auto now = GetOneStageStarData(TotalStar);
    CurStar = now.curStar;
    if (now.curData) {
      CurMaxStar = now.curData->Stars;
      CurRankId = now.curData->Rank;
    }
    // On Normal, WeekMaxStar ends up as a rank, not a number of stars.
    const auto week = GetOneStageStarData(m.week_value());
    if (week.curData) WeekMaxStar = week.curData->Rank;
  } else {
    WeekMaxStar = m.week_value();
  }
}

LadderRankData::LadderRankData(const pb::GSS2CGetLadderRank& m) : LadderRanks(m.ranks().begin(), m.ranks().end()) {
  std::sort(LadderRanks.begin(), LadderRanks.end(),
            [](const pb::LadderRankInfo& a, const pb::LadderRankInfo& b) { return a.rank() < b.rank(); });
}

LadderFinishData::LadderFinishData(const pb::GSS2CLadderFinish& m)
    : IsWin(m.battle_result() == 1), CurCombo(m.combo()), Stage(m.stage()) {
  for (const auto& info : m.rewards()) Rewards.emplace_back(info.type(), info.value());
  if (Stage == static_cast<int32_t>(LadderType::Highest)) {
    // Any position beyond kMaxPosition is stored as kMaxPosition.
    CurRankId = std::min(m.value(), kMaxPosition);
  } else if (Stage == static_cast<int32_t>(LadderType::Normal)) {
    const auto now = GetOneStageStarData(m.value());
    CurStar = now.curStar;
    if (now.curData) {
      CurMaxStar = now.curData->Stars;
      CurRankId = now.curData->Rank;
    }
  }
}

}  // namespace yarv::Ladder
