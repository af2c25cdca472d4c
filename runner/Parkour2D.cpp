/*
 * Builds the runner league's models by copying fields out of server replies, and derives the prop
 * levels from the abilities. An ability's type and value select a row of the two-level parkour_ui
 * map, and that row's Param text is split into further pairs. The constructor and SetSkills both
 * finish with CreateRealSkill, so the derived list follows the ability list. Code that edits
 * abilities through the mutable Skills() must call CreateRealSkill itself.
 */
#include "runner/Parkour2D.h"

#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "tables/RunnerTables.h"
#include "ui/UIComponents.h"

namespace yarv::ClientCore {

namespace {

namespace pb = gorun::protobuf;

// Returns a view into the caller's text, so it must not outlive that text. Blanks inside are kept.
std::string_view Trim(std::string_view t) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

// A decimal int32 with an optional sign and blanks around it.
std::optional<int32_t> Int(std::string_view text) {
  std::string_view t = Trim(text);
  int32_t out = 0;
  const auto [p, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), out);
  // The number must use up the whole trimmed text: " 12 " gives 12, but "12x" stops at the x and
  // gives nothing.
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return out;
}

}  // namespace

Parkour2D::ParkourInfo::Rewards::Rewards(const pb::GSC2ParkourRewardsInfo& info)
    : mstartScore(info.startscore()),
      mendScore(info.endscore()),
      mwinrewards(info.winrewards().begin(), info.winrewards().end()),
      mfailrewards(info.failrewards().begin(), info.failrewards().end()) {}

Parkour2D::ParkourInfo::ParkourInfo(const pb::GSS2CGetParkourInfo& m)
    : mCombo(m.combo()),
      mParkourScore(m.parkour_score()),
      mParkourSeason(m.parkour_season()),
      mParkourRank(m.parkour_rank()),
      mRewardNum(m.reward_num()),
      mRewardMaxNum(m.reward_max_num()),
      mSeasonLeftTime(m.curseason_timeleft()) {
  // Abilities go in first, because CreateRealSkill reads mSkills.
  for (const auto& repair : m.repairs()) mSkills.emplace_back(repair.key(), repair.value());
  CreateRealSkill();
  for (const auto& band : m.singlebattlerewards()) msingleBattleRewards.emplace_back(band);
  for (const auto& band : m.seasonrewards()) mseasonRewards.emplace_back(band);
}

void Parkour2D::ParkourInfo::SetSkills(std::vector<Skill> skills) {
  YARV_HOTFIX_VOID("Parkour2D.ParkourInfo.SetSkills", this);
  mSkills = std::move(skills);
  CreateRealSkill();
}

void Parkour2D::ParkourInfo::CreateRealSkill() {
  YARV_HOTFIX_VOID("Parkour2D.ParkourInfo.CreateRealSkill", this);
  // Cleared before the table is checked, so a missing table leaves the list empty instead of
  // keeping levels from the earlier abilities.
  mRealSkills.clear();
  auto* table = DataBase::parkour_ui::Instance();
  const auto rows = table ? table->m_cachedDataTable : nullptr;
  if (!rows) return;
  for (const Skill& skill : mSkills) {
    const auto outer = rows->find(skill.Type());
    if (outer == rows->end()) continue;
    // The value is the key inside the type's own map: skill (2, 3) reads row 3 under type 2. A
    // null row counts as absent.
    const auto inner = outer->second.find(skill.Value());
    if (inner == outer->second.end() || !inner->second) continue;
    const std::string row = "parkour_ui (" + std::to_string(skill.Type()) + ", " + std::to_string(skill.Value()) + ")";
    // Pairs are appended without merging, so two abilities that grant the same prop type leave two
    // entries.
    for (Skill& pair : ParsePairs(inner->second->Param, row)) mRealSkills.push_back(pair);
  }
}

std::vector<Parkour2D::ParkourInfo::Skill> Parkour2D::ParsePairs(const std::string& param, std::string_view row) {
  YARV_HOTFIX_AS(std::vector<ParkourInfo::Skill>, "Parkour2D.ParsePairs", param, row);
  std::vector<ParkourInfo::Skill> out;
  for (const std::string& pair : UIComponents::SplitString(param, ";")) {
    const auto pieces = UIComponents::SplitString(pair, ",");
    const auto type = pieces.size() >= 2 ? Int(pieces[0]) : std::nullopt;
    // Read only when the first piece was a number, so level is set only if both are. For "1,3;2,x"
    // the result is (1, 3), and "2,x" is logged.
    const auto level = type ? Int(pieces[1]) : std::nullopt;
    if (!level) {
      LogUtils::LogError("Parkour2D", std::string(row) + ": the Param pair \"" + pair + "\" is no pair of integers; skipped");
      continue;
    }
    out.emplace_back(*type, *level);
  }
  return out;
}

Parkour2D::ParkourMatchInfo::ParkourMatchInfo(const pb::GSS2CParkourMatch& m)
    : mIpAddress(m.ip_address()), mPort(m.port()) {}

Parkour2D::MyFinishParkour2DInfo::MyFinishParkour2DInfo(const pb::GSS2CFinishParkourMatch& m)
    : mBattleResult(m.battle_result()), mCombo(m.combo()), mCurScore(m.parkour_score()) {
  for (const auto& info : m.rewards()) mRewards.emplace_back(info.type(), info.value());
}

}  // namespace yarv::ClientCore
