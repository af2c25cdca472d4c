// Packing and unpacking a full team-battle round record (six heroes, five giants of five parts,
// sixty states, forty actions with children two deep, quick-time results and history), against
// encoding and decoding the same values as a protobuf message. Both image sizes are reported as
// counters.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/fight_records.pb.h"
#include "bench/support/Ratio.h"
#include "fight/BinarySerialization.h"
#include "fight/FightPerformanceActionRecordManager.h"
#include "tests/fight/RoundRecordFixture.h"

namespace yarv {
namespace {

// Turns one full round record into a protobuf message and times both formats on the same values.
// ToMessage walks the record and hands units, actors and states to the Fill overloads, which copy
// field by field. Round supplies a single shared record to the four benchmarks, so none of them
// may change it. The protobuf pair converts before its timed loop, leaving only encoding or
// decoding in the measurement. A field added to the record has to be added to the message and its
// Fill as well, or the two sides stop carrying equal data.
void Fill(bench::Unit& m, const FightUnit& u) {
  m.set_mplayeruuid(u.mPlayerUUID);
  m.set_id(u.ID);
  m.set_index(u.index);
  m.set_pos(static_cast<int32_t>(u.pos));
  m.set_unitname(u.unitName);
  m.set_uniqueid(u.UniqueID);
  m.set_maxpower(u.maxPower);
  m.set_powerpool(u.powerPool);
  m.set_groupid(u.groupID);
  m.set_groupindex(u.groupIndex);
  m.set_bodypart(static_cast<int32_t>(u.bodyPart));
  m.set_level(u.level);
  m.set_posindex(u.PosIndex);
  m.set_life(u.life);
  m.set_power(u.power);
  m.set_maxlife(u.maxLife);
  m.set_attack(u.attack);
  m.set_defence(u.defence);
  m.set_speed(u.speed);
  m.set_spirituality(u.Spirituality);
  m.set_strength(u.Strength);
  m.set_agility(u.Agility);
  m.set_intellect(u.Intellect);
  m.set_increasedamage(u.IncreaseDamage);
  m.set_reducedamage(u.ReduceDamage);
  m.set_skillincreasedamage(u.SkillIncreaseDamage);
  m.set_skillreducedamage(u.SkillReduceDamage);
  m.set_feedbackdamage(u.FeedbackDamage);
  m.set_liferesponse(u.LifeResponse);
  m.set_executelimit(u.ExecuteLimit);
  m.set_will(u.Will);
  m.set_concentration(u.Concentration);
  m.set_critical(u.Critical);
  m.set_anticriticalrate(u.AntiCriticalRate);
  m.set_criticaldamage(u.CriticalDamage);
  m.set_healingrate(u.HealingRate);
  m.set_physique(u.Physique);
  m.set_normalattack(u.normalAttack);
  m.set_powerskill(u.powerSkill);
  // The three skill and equipment lists may be null. A null list and an empty one both leave the
  // repeated field without elements, so the message does not keep that difference.
  if (u.passiveSkill) for (int32_t v : *u.passiveSkill) m.add_passiveskill(v);
  if (u.itemSpecEquips) for (int32_t v : *u.itemSpecEquips) m.add_itemspecequips(v);
  if (u.SpecEquipSkills) for (int32_t v : *u.SpecEquipSkills) m.add_specequipskills(v);
  m.set_taunttargetindex(u.TauntTargetIndex);
  m.set_isactioncompleted(u.isActionCompleted);
  m.set_ispowerskillactioncompleted(u.isPowerSkillActionCompleted);
  m.set_gethurt(u.getHurt);
  m.set_totaldamage(u.totalDamage);
  m.set_totalgethurt(u.totalGetHurt);
  m.set_totalgetheal(u.totalGetHeal);
  m.set_isexecuted(u.isExecuted);
}

void Fill(bench::Actor& m, const ActorData& a) {
  m.set_id(a.ID);
  m.set_serverindex(a.serverIndex);
  m.set_life(a.life);
  m.set_maxlife(a.maxLife);
  m.set_attack(a.attack);
  m.set_defence(a.defence);
  m.set_speed(a.speed);
  m.set_power(a.power);
  m.set_maxpower(a.maxPower);
  m.set_level(a.level);
  m.set_normalattack(a.normalAttack);
  m.set_powerskill(a.powerSkill);
  // As with units, a null list adds nothing to the message.
  if (a.passiveSkill) for (int32_t v : *a.passiveSkill) m.add_passiveskill(v);
  if (a.itemSpecEquips) for (int32_t v : *a.itemSpecEquips) m.add_itemspecequips(v);
  if (a.SpecEquipSkills) for (int32_t v : *a.SpecEquipSkills) m.add_specequipskills(v);
  m.set_spirituality(a.Spirituality);
  m.set_strength(a.Strength);
  m.set_agility(a.Agility);
  m.set_intellect(a.Intellect);
  m.set_increasedamage(a.IncreaseDamage);
  m.set_reducedamage(a.ReduceDamage);
  m.set_will(a.Will);
  m.set_concentration(a.Concentration);
  m.set_critical(a.Critical);
  m.set_anticriticalrate(a.AntiCriticalRate);
  m.set_criticaldamage(a.CriticalDamage);
  m.set_healingrate(a.HealingRate);
  m.set_physique(a.Physique);
  m.set_skillincreasedamage(a.SkillIncreaseDamage);
  m.set_skillreducedamage(a.SkillReduceDamage);
  m.set_feedbackdamage(a.FeedbackDamage);
  m.set_liferesponse(a.LifeResponse);
  m.set_executelimit(a.ExecuteLimit);
  m.set_isaction(a.isAction);
  m.set_pos(static_cast<int32_t>(a.pos));
  m.set_bodypart(static_cast<int32_t>(a.bodyPart));
  m.set_unitname(a.unitName);
  m.set_uniqueid(a.UniqueID);
}

void Fill(bench::StateRecord& m, const FightStateTeamDungeonRecord& s) {
  m.set_fightunitindex(s.FightUnitIndex);
  m.set_stateuniqueid(s.StateUniqueID);
  m.set_stateid(s.StateID);
  m.set_lifecounter(s.LifeCounter);
  m.set_exdata1(s.ExData1);
  m.set_exdata2(s.ExData2);
  m.set_exdata3(s.ExData3);
  m.set_exdata4(s.ExData4);
  for (int32_t v : s.stateFlags) m.add_stateflags(v);
}

// The record's own lists and maps are dereferenced without a test, so each must be set, even if
// empty. Null is accepted only for a packed action image, for a slot in m_TeamPlayer, and for the
// optional lists inside units and actors.
bench::Round ToMessage(const FightRoundData& r) {
  bench::Round m;
  m.set_m_playeruuid(r.m_PlayerUUID);
  m.set_m_randomseed(r.m_RandomSeed);
  m.set_m_timelinetask_id(r.m_TimeLineTask_id);
  // A null image becomes an empty string instead of being skipped, which keeps the positions:
  // images A, null, B give three entries with the second empty.
  for (const auto& image : *r.m_FightPerformanceActionSerializedData)
    m.add_m_fightperformanceactionserializeddata(image ? std::string(image->begin(), image->end()) : std::string());
  for (const auto& q : *r.m_QTEOperationResultLSActionList) {
    auto* qm = m.add_m_qteoperationresultlsactionlist();
    qm->set_mqtetagid(q->mQTETagID);
    qm->set_mresultperformancetype(static_cast<int32_t>(q->mResultPerformanceType));
  }
  // The entry is added before the null test, so an empty slot still takes its place. Slots hero,
  // null, hero give three messages, the middle one with default fields.
  for (const auto& u : *r.m_TeamPlayer) {
    auto* um = m.add_m_teamplayer();
    if (u) Fill(*um, *u);
  }
  // Enemy entries get no null test, so each pointer in m_TeamEnemy must be set.
  for (const auto& u : *r.m_TeamEnemy) Fill(*m.add_m_teamenemy(), *u);
  // Indexing a protobuf map creates a default entry for a new key and returns a reference to it,
  // so the group is filled in place without a temporary copy.
  for (const auto& [key, g] : *r.m_GroupDict) {
    auto& gm = (*m.mutable_m_groupdict())[key];
    gm.set_gorungroupindex(g->GorunGroupIndex);
    gm.set_groupid(g->GroupID);
    // Body parts become int32 keys, since a protobuf map cannot have an enum as its key. Protobuf
    // promises no order for map entries, so compare encoded images by size or by parsed content,
    // not byte by byte.
    for (const auto& [part, a] : g->bodys) Fill((*gm.mutable_bodys())[static_cast<int32_t>(part)], *a);
  }
  m.set_statecouter(r.StateCouter);
  // A protobuf map value cannot be a repeated field, so each unit's states sit in a small message
  // that holds the list. A unit with no states still gets its key, with an empty list.
  for (const auto& [unit, list] : *r.m_FightState) {
    auto& lm = (*m.mutable_m_fightstate())[unit];
    for (const auto& s : list) Fill(*lm.add_states(), s);
  }
  for (int32_t d : *r.m_DeadList) m.add_m_deadlist(d);
  m.set_m_groupindex(r.m_GroupIndex);
  m.set_m_serverindex(r.m_ServerIndex);
  m.set_m_round(r.m_Round);
  m.set_mcombatround(r.mCombatRound);
  m.set_isselfherodead(r._IsSelfHeroDead);
  m.set_isactiveskill(r._IsActiveSkill);
  m.set_isinstantkill(r._IsInstantKill);
  for (auto q : *r._QTEResultsInTheBattle) m.add_qteresultsinthebattle(static_cast<int32_t>(q));
  return m;
}

// The record is built on the first call and kept until the program ends; later calls return the
// same pointer.
const std::shared_ptr<FightRoundData>& Round() {
  static const auto round = testing::FullRound();
  return round;
}

void BM_PackRound(benchmark::State& state) {
  // Declared outside the loop because each image is released at the end of its iteration, while
  // the counter is set after the last one.
  size_t size = 0;
  for (auto _ : state) {
    auto image = FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(Round());
    size = image->size();
    // Makes the result count as used, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(image);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PackRound);

void BM_UnpackRound(benchmark::State& state) {
  // Packed once ahead of the loop, so only reading back is timed, and each iteration reads the
  // same bytes.
  const auto image = FightPerformanceActionRecordManager::SerializeFightRoundDataToByteArray(Round());
  for (auto _ : state) {
    auto round = FightPerformanceActionRecordManager::DeserializeFightRoundData(image);
    // A null result marks the run as failed, so a broken reader cannot pass for a fast one.
    if (!round) state.SkipWithError("the image did not read back");
    benchmark::DoNotOptimize(round);
  }
  state.counters["bytes"] = static_cast<double>(image->size());
}
BENCHMARK(BM_UnpackRound);

void BM_ProtobufEncode(benchmark::State& state) {
  // A new buffer for each image, as the record's packing makes one.
  const bench::Round message = ToMessage(*Round());
  size_t size = 0;
  for (auto _ : state) {
    std::string out = message.SerializeAsString();
    size = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ProtobufEncode);

void BM_ProtobufDecode(benchmark::State& state) {
  // The message made by ToMessage is a temporary that is gone after this statement; the loop needs
  // only its bytes.
  const std::string bytes = ToMessage(*Round()).SerializeAsString();
  for (auto _ : state) {
    // A new message for each pass, so building and freeing its fields is part of the time, as
    // making a new record is in BM_UnpackRound.
    bench::Round message;
    if (!message.ParseFromString(bytes)) state.SkipWithError("the message did not parse");
    benchmark::DoNotOptimize(message);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ProtobufDecode);

}  // namespace
}  // namespace yarv

// Each entry names a benchmark, the one it is compared with, and the ratio for the pair. The names
// are strings that repeat the function names BENCHMARK registers, so a renamed function must be
// renamed here too.
YARV_BENCH_MAIN({{"BM_PackRound", "BM_ProtobufEncode", 4.0}, {"BM_UnpackRound", "BM_ProtobufDecode", 4.0}})
