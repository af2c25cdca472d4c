/*
 * Copies server replies into the entry records that the mode states and fight loaders read, and
 * answers a few questions about the challenge giant. The records own their lists, so they can
 * outlive the reply they were built from. Result codes are stored without being judged; whoever
 * receives a record has to look at them. GiantInfo goes furthest, turning the reward lists into
 * table rows found by id and deriving the remaining life and the claimed rewards from raw numbers.
 */
#include "fight/ModeFightRecords.h"

#include <cstdio>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Json.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "tables/DungeonTables.h"

namespace yarv {

namespace pb = gorun::protobuf;

Ladder::LadderAttackData::LadderAttackData(const pb::GSS2CLadderAttack& message)
    : IsRobot(message.is_robot() == 1),
      Cards(message.cards().begin(), message.cards().end()),
      CardInfoForBattles(message.card_infos().begin(), message.card_infos().end()),
      Rank(message.rank()),
      Result(message.result()) {}

// Delegates to the field constructor, which takes the defensive side before the offensive one.
// Both have the same type, so swapping them would compile and silently exchange attackers and
// defenders.
Guild::StartGuildWar::StartGuildWar(const pb::GSS2CStartGuildWar& message)
    : StartGuildWar(message.playeruuid(), message.dungeon_id(), static_cast<SysError>(message.result()),
                    PosTeamList(message.defensive_side().begin(), message.defensive_side().end()),
                    PosTeamList(message.offensive_side().begin(), message.offensive_side().end())) {}

Guild::GetGuildDungeonStartInfo::GetGuildDungeonStartInfo(const pb::GSS2CStartGuildDungeon& message)
    : UUID(message.uuid()) {}

namespace EndlessTower {

std::string WipeBuff::Serialize() const {
  YARV_HOTFIX("WipeBuff.Serialize", this);
  engine::JsonValue j = engine::JsonValue::object();
  j["type"] = type;
  j["num"] = num;
  return j.dump();
}

}  // namespace EndlessTower

namespace SuperGiantChallenge {

namespace {
// Makes new reward records in the order of the reply. The callers copy the returned vector into
// their row; that copies the pointers, so the records themselves are not duplicated.
std::shared_ptr<std::vector<std::shared_ptr<DataBase::RewardRecord>>> Records(
    const google::protobuf::RepeatedPtrField<pb::RewardInfo>& infos) {
  auto out = std::make_shared<std::vector<std::shared_ptr<DataBase::RewardRecord>>>();
  for (const auto& info : infos) {
    auto r = std::make_shared<DataBase::RewardRecord>();
    r->type = info.type();
    r->value = info.value();
    out->push_back(std::move(r));
  }
  return out;
}
}  // namespace

GiantInfo::GiantInfo(const pb::GSS2CGetBrennorGorunInfo& m)
    : State(m.status()),
      BossId(m.boss_id()),
      Hp(m.hp()),
      HpNum(m.hp_num()),
      Buffs(m.buffs().begin(), m.buffs().end()),
      CurTimes(m.cur_times()),
      MaxTimes(m.max_times()),
      TotleDamage(m.total_damage()),
      RankPos(m.rank_pos()),
      HistoryDamageSingle(m.history_damage_single()),
      DamageReward(m.damage_reward()),
      RankReward(m.rank_reward()),
      RemainSecend(m.count_down()),
      TotalHPNum(m.hp_num_max()),
      PerTotalHp(m.hp_single()) {
  for (const auto& bracket : m.rank_rewards()) {
    auto row = std::make_shared<DataBase::rankone_LocalDataTable>();
    row->ID = bracket.id();
    row->Place = bracket.rank();
    row->Rewards = *Records(bracket.rewards());
    row->Describe = bracket.desc();
    // emplace leaves an existing entry alone and reports false, which is how the first bracket
    // wins. It takes a copy of the pointer, so row can still be read for the message.
    if (!RankoneData.emplace(row->ID, row).second)
      LogUtils::LogError("SuperGiantChallenge.GiantInfo",
                         "rank bracket " + std::to_string(row->ID) + " comes twice; the first is kept");
  }
  for (const auto& reward : m.damage_rewards()) {
    auto row = std::make_shared<DataBase::single_LocalDataTable>();
    row->Sequence = reward.id();
    row->Damage = reward.damage();
    row->Rewards = *Records(reward.rewards());
    if (!SingleData.emplace(row->Sequence, row).second)
      LogUtils::LogError("SuperGiantChallenge.GiantInfo",
                         "damage reward " + std::to_string(row->Sequence) + " comes twice; the first is kept");
  }
}

float GiantInfo::LifeLeftPercent() const {
  YARV_HOTFIX("GiantInfo.LifeLeftPercent", this);
  // A reply without bars, or with bars of no life, reads as nothing left rather than as a
  // division by zero.
  if (TotalHPNum <= 0) return 0.0f;
  // Full bars and the current bar are added as shares of all bars. With 10 bars of 200 life, HpNum
  // 4 and Hp 50 give 4/10 + 0.25 * 1/10 = 0.425, so 42.5 percent. The casts come before the
  // divisions because integer division would drop the fractions.
  const float bars = static_cast<float>(TotalHPNum);
  const float current = PerTotalHp > 0 ? static_cast<float>(Hp) / static_cast<float>(PerTotalHp) : 0.0f;
  const float share = static_cast<float>(HpNum) / bars + current * (1.0f / bars);
  return share * 100.0f;
}

std::string GiantInfo::LifeLeftText() const {
  YARV_HOTFIX("GiantInfo.LifeLeftText", this);
  char buf[64];
  // A share of 42.5 becomes "42.50%"; the doubled percent sign in the format prints one. Even the
  // largest finite float fits into the 64 characters.
  std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(LifeLeftPercent()));
  return buf;
}

bool GiantInfo::IsDamageRewardClaimed(int32_t sequence) const {
  YARV_HOTFIX("GiantInfo.IsDamageRewardClaimed", this, sequence);
  // Keeps the shift below within 0 to 31, as shifting a 32-bit value by more is undefined. The
  // cast to unsigned makes the sign bit an ordinary flag for sequence 32. A DamageReward of 5,
  // binary 101, means that sequences 1 and 3 are claimed and 2 is not.
  if (sequence < 1 || sequence > 32) return false;
  return ((static_cast<uint32_t>(DamageReward) >> (sequence - 1)) & 1u) != 0;
}

StartGiantInfo::StartGiantInfo(const pb::GSS2CStartBrennorGorun& m)
    : Result(m.result()), RandSeed(m.rand_seed()), DungeonId(m.dungeon_id()) {}

FinishGiantInfo::FinishGiantInfo(const pb::GSS2CFinishBrennorGorun& m)
    : Result(m.result()),
      RandSeed(m.rand_seed()),
      Damage(m.damage()),
      RankPos(m.rank_pos()),
      TotalDamage(m.total_damage()),
      mRewards(m.rewards().begin(), m.rewards().end()) {}

// The raw reply records stay in mRewards and are converted on each call, so changing the returned
// list does not alter this object.
std::vector<Reward> FinishGiantInfo::Rewards() const {
  YARV_HOTFIX("FinishGiantInfo.Rewards", this);
  std::vector<Reward> out;
  out.reserve(mRewards.size());
  for (const auto& info : mRewards) out.emplace_back(info.type(), info.value());
  return out;
}

GetGiantReward::GetGiantReward(const pb::GSS2CGetBrennorGorunReward& m)
    : Result(m.result()), Type(m.type()), Value(m.value()), Rewards(m.rewards().begin(), m.rewards().end()) {}

GetGiantRank::GetGiantRank(const pb::GSS2CGetBrennorGorunRank& m) : Ranks(m.ranks().begin(), m.ranks().end()) {}

}  // namespace SuperGiantChallenge

}  // namespace yarv
