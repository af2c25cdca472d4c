// Script exposure of the world boss's holder, records and enumerations, and of the material line
// the waking and refining records share (New(data, offset) reads one). The handlers' events are
// the client's; the two empty handlers' events, never raised, are declared here.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "legacy/LegacyScriptRead.h"
#include "legacy/MaterialInfo.h"
#include "legacy/WorldBossSystem.h"

namespace yarv {
namespace {

// The event of an empty handler: declared for scripts, never raised.
template <class H>
typename H::Event& WorldBossEmptyEvent(Client& client) {
  // The return type is H's own Event, so each reward event keeps the type its handler declares,
  // even though that handler's layout is Empty and reads no argument.
  return LegacyEvent<H>(client);
}

// Registers a record whose script-visible members are exactly its kLuaFields list. A type without
// that list, such as WorldBossRobotData, does not compile here and has to be registered by hand.
template <class R>
void WorldBossRecord(const char* name) {
  // Class<R> depends on R, so the template keyword is needed for Fields<...> to parse as a
  // template call and not as a less-than comparison.
  lua::Class<R>(name).template Fields<R::kLuaFields>();
}

// Namespace-scope object whose constructor receives the lambda during static initialization;
// nothing else in this file has to name it. A record or enumeration added to the header stays
// unknown to scripts until a line for it is added here.
const engine::lua::Registration kWorldBossExposed([] {
  using WB = WorldBossSystem;
  lua::Class<MaterialInfo>("MaterialInfo")
      .Fields<MaterialInfo::kLuaFields>()
      .Property<&MaterialInfo::LootDungeons>("LootDungeons")  // objects only: a dungeon has no table form
      .Static<&legacyscript::ReadRecord<MaterialInfo>>("New")
      .Method<&MaterialInfo::ToString>("ToString");
  // Script names begin with a capital On while the handlers' own names begin with on:
  // OnGetWorldBossIntegralReward against onGetWorldBossIntegralReward. They are separate literals,
  // so a rename has to touch both.
  lua::Class<Client>("Client")
      .Event<&WorldBossEmptyEvent<LegacyClient::PGetWorldBossHurtRankingReward>>("OnGetWorldBossHurtRankingReward")
      .Event<&WorldBossEmptyEvent<LegacyClient::PGetWorldBossIntegralReward>>("OnGetWorldBossIntegralReward");
  // Registered without members: the class holds just nested types and a name constant, and the
  // dotted names below repeat its name as their prefix.
  lua::Class<WB>("WorldBossSystem");
  // The string given for each record is the same text as kName in its layout::Of, but it is typed
  // separately in both places.
  WorldBossRecord<WB::HurtRankPlayerInfo>("WorldBossSystem.HurtRankPlayerInfo");
  WorldBossRecord<WB::WorldBossInspireInfo>("WorldBossSystem.WorldBossInspireInfo");
  WorldBossRecord<WB::WorldBossInfo>("WorldBossSystem.WorldBossInfo");
  WorldBossRecord<WB::WorldBossSettlement>("WorldBossSystem.WorldBossSettlement");
  // Team gets no property, so scripts see the name and the skills of a robot and nothing of its
  // team.
  lua::Class<WB::WorldBossRobotData>("WorldBossSystem.WorldBossRobotData")
      .Property<&WB::WorldBossRobotData::Name>("Name")
      .Property<&WB::WorldBossRobotData::Skills>("Skills");
  // The reward lists of this record and of the next two are absent from their kLuaFields, so
  // scripts get LuckyBossHP and Name here but no RewardSet.
  WorldBossRecord<WB::LuckyHurtPlayerInfo>("WorldBossSystem.LuckyHurtPlayerInfo");
  WorldBossRecord<WB::IntegralExchangeInfo>("WorldBossSystem.IntegralExchangeInfo");
  WorldBossRecord<WB::WorldbossHurtRankRewardsInfo>("WorldBossSystem.WorldbossHurtRankRewardsInfo");
  using R = WB::Result;
  // The table is kept by hand: 15 names for the values -1 to 13. A new enumerator needs its own
  // pair here to have a name in scripts.
  lua::Enumeration<R>("WorldBossSystem.Result", {{"R_Unknown", R::R_Unknown},
                                              {"R_Ok", R::R_Ok},
                                              {"R_NoEnoughGolds", R::R_NoEnoughGolds},
                                              {"R_NoEnoughGems", R::R_NoEnoughGems},
                                              {"R_NoEnoughChallengeNum", R::R_NoEnoughChallengeNum},
                                              {"R_ColdDown", R::R_ColdDown},
                                              {"R_BossDied", R::R_BossDied},
                                              {"R_ActivityFinish", R::R_ActivityFinish},
                                              {"R_ActivityInactive", R::R_ActivityInactive},
                                              {"R_RewardGot", R::R_RewardGot},
                                              {"R_NoEnoughWBIntegral", R::R_NoEnoughWBIntegral},
                                              {"R_NotInRankList", R::R_NotInRankList},
                                              {"R_InspireMax", R::R_InspireMax},
                                              {"R_MemberError", R::R_MemberError},
                                              {"R_NotInCD", R::R_NotInCD}});
  // Scripts must use these exact spellings, including the lower-case type name and BS_activate.
  lua::Enumeration<WB::bossStatus>("WorldBossSystem.bossStatus", {{"BS_Inactive", WB::bossStatus::BS_Inactive},
                                                               {"BS_activate", WB::bossStatus::BS_activate},
                                                               {"BS_Died", WB::bossStatus::BS_Died}});
  lua::Enumeration<WB::activityStatus>(
      "WorldBossSystem.activityStatus",
      {{"AS_Inactive", WB::activityStatus::AS_Inactive}, {"AS_activate", WB::activityStatus::AS_activate}});
  // The numbers come from the enumerators and not from the position in the table, so renumbering
  // in the header needs no edit here.
  lua::Enumeration<WB::hurtRewardStatus>("WorldBossSystem.hurtRewardStatus",
                                      {{"HRS_Cannot", WB::hurtRewardStatus::HRS_Cannot},
                                       {"HRS_Got", WB::hurtRewardStatus::HRS_Got},
                                       {"HRS_CanGet", WB::hurtRewardStatus::HRS_CanGet}});
  lua::Enumeration<WB::gameOverType>("WorldBossSystem.gameOverType", {{"GOT_BossDead", WB::gameOverType::GOT_BossDead},
                                                                   {"GOT_GameOver", WB::gameOverType::GOT_GameOver}});
  // IT_Count is handed out like the other two; as it equals 2, a script can use it as the
  // exclusive end of a loop over 0 and 1.
  lua::Enumeration<WB::inspireType>("WorldBossSystem.inspireType", {{"IT_Gold", WB::inspireType::IT_Gold},
                                                                 {"IT_Gem", WB::inspireType::IT_Gem},
                                                                 {"IT_Count", WB::inspireType::IT_Count}});
});

}  // namespace
}  // namespace yarv
