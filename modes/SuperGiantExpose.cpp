// Script exposure of the giant challenge: its models, its cache and its client events (the
// challenge's screens are scripts).
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/LuaValue.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "modes/GiantTowerLadderClient.h"
#include "modes/ModeCacheExpose.h"

namespace yarv::giant_expose {
namespace {

using namespace SuperGiantChallenge;
using Events = GiantTowerLadderEvents;

// These three setters store a script's value as it comes, with no range check; they are passed as
// the second argument of the matching Property lines below.
void SetHpNum(GiantInfo& g, int32_t v) { g.HpNum = v; }
void SetCurTimes(GiantInfo& g, int32_t v) { g.CurTimes = v; }
void SetMaxTimes(GiantInfo& g, int32_t v) { g.MaxTimes = v; }

// The events belong to the GiantTowerLadder object found through the client, not to Client itself.
// Each accessor returns a reference, so a script subscribes to the very event that native code
// uses and not to a copy.
engine::Event<Events::GiantInfoPtr>& InfoEvent(Client& c) { return GiantTowerLadder(c).OnGetSuperGiantInfo; }
engine::Event<Events::StartPtr>& StartEvent(Client& c) { return GiantTowerLadder(c).OnStartSuperGiant; }
engine::Event<Events::FinishPtr>& FinishEvent(Client& c) { return GiantTowerLadder(c).OnFinishSuperGiant; }
engine::Event<Events::RewardPtr>& RewardEvent(Client& c) { return GiantTowerLadder(c).OnGetSuperGiantRewards; }
engine::Event<Events::RankPtr>& RankEvent(Client& c) { return GiantTowerLadder(c).OnGetSuperGiantRank; }

// A namespace-scope constant, so the registration object is built during static initialisation and
// needs no call from elsewhere.
const engine::lua::Registration kSuperGiantExposed([] {
  // The strings are the names scripts use. Spellings such as TotleDamage and RemainSecend
  // therefore have to stay, even if the C++ member is renamed.
  lua::Class<GiantInfo>("SuperGiantChallenge.GiantInfo")
      .Property<&GiantInfo::State>("State")
      .Property<&GiantInfo::BossId>("BossId")
      .Property<&GiantInfo::Hp>("Hp")
      .Property<&GiantInfo::HpNum, &SetHpNum>("HpNum")
      .Property<&GiantInfo::Buffs>("Buffs")
      .Property<&GiantInfo::CurTimes, &SetCurTimes>("CurTimes")
      .Property<&GiantInfo::MaxTimes, &SetMaxTimes>("MaxTimes")
      .Property<&GiantInfo::TotleDamage>("TotleDamage")
      .Property<&GiantInfo::RankPos>("RankPos")
      .Property<&GiantInfo::HistoryDamageSingle>("HistoryDamageSingle")
      .Property<&GiantInfo::DamageReward>("DamageReward")
      .Property<&GiantInfo::RankReward>("RankReward")
      .Property<&GiantInfo::RemainSecend>("RemainSecend")
      .Property<&GiantInfo::TotalHPNum>("TotalHPNum")
      .Property<&GiantInfo::PerTotalHp>("PerTotalHp")
      .Property<&GiantInfo::RankoneData>("RankoneData")
      .Property<&GiantInfo::SingleData>("SingleData")
      .Method<&GiantInfo::LifeLeftPercent>("LifeLeftPercent")
      .Method<&GiantInfo::LifeLeftText>("LifeLeftText")
      .Method<&GiantInfo::IsDamageRewardClaimed>("IsDamageRewardClaimed");
  // A Result of 0 means the fight may start; SuperGiantService sends RandSeed back when it reports
  // the fight's end.
  lua::Class<StartGiantInfo>("SuperGiantChallenge.StartGiantInfo")
      .Property<&StartGiantInfo::Result>("Result")
      .Property<&StartGiantInfo::RandSeed>("RandSeed")
      .Property<&StartGiantInfo::DungeonId>("DungeonId");
  lua::Class<FinishGiantInfo>("SuperGiantChallenge.FinishGiantInfo")
      .Property<&FinishGiantInfo::Result>("Result")
      .Property<&FinishGiantInfo::RandSeed>("RandSeed")
      .Property<&FinishGiantInfo::Damage>("Damage")
      .Property<&FinishGiantInfo::RankPos>("RankPos")
      .Property<&FinishGiantInfo::TotalDamage>("TotalDamage")
      .Property<&FinishGiantInfo::Rewards>("Rewards");
  // SuperGiantService treats Result 0 as a successful claim and then clears the red dot.
  lua::Class<GetGiantReward>("SuperGiantChallenge.GetGiantReward")
      .Property<&GetGiantReward::Result>("Result")
      .Property<&GetGiantReward::Type>("Type")
      .Property<&GetGiantReward::Value>("Value")
      .Property<&GetGiantReward::Rewards>("Rewards");
  lua::Class<GetGiantRank>("SuperGiantChallenge.GetGiantRank").Property<&GetGiantRank::Ranks>("Ranks");
  // Built in SuperGiantService::OnStartSuperGiant from the cached giant info and the start reply.
  // The info part can be null if no info reply was cached before the start.
  lua::Class<SuperGiantChallengeData>("SuperGiantChallenge.SuperGiantChallengeData")
      .Field<&SuperGiantChallengeData::GiantInfoData>("GiantInfoData")
      .Field<&SuperGiantChallengeData::StartGiantInfoData>("StartGiantInfoData");

  auto cache = lua::Class<ClientSuperGiantChallengeData>("ClientData.ClientSuperGiantChallengeData");
  // The members shared by the mode caches go in first, then one field per reply kind. The service
  // replaces a whole reply object each time, so a script that holds on to an earlier one keeps the
  // old values; a field can be null until its first reply.
  mode_expose::ModuleMembers(cache)
      .Field<&ClientSuperGiantChallengeData::GiantInfo>("GiantInfo")
      .Field<&ClientSuperGiantChallengeData::StartGiantInfo>("StartGiantInfo")
      .Field<&ClientSuperGiantChallengeData::FinishGiantInfo>("FinishGiantInfo")
      .Field<&ClientSuperGiantChallengeData::GetGiantReward>("GetGiantReward")
      .Field<&ClientSuperGiantChallengeData::GetGiantRank>("GetGiantRank");

  // Scripts see the five events as members of the client, while the accessors above fetch them
  // from GiantTowerLadder.
  lua::Class<Client>("Client")
      .Event<&InfoEvent>("OnGetSuperGiantInfo")
      .Event<&StartEvent>("OnStartSuperGiant")
      .Event<&FinishEvent>("OnFinishSuperGiant")
      .Event<&RewardEvent>("OnGetSuperGiantRewards")
      .Event<&RankEvent>("OnGetSuperGiantRank");
});

}  // namespace
}  // namespace yarv::giant_expose
