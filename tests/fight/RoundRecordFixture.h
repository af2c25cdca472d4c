/*
 * Builds object graphs whose field values are computed from an index, so a test can tell from the
 * number alone what must come back after a round trip. Small builders make units, body parts and
 * light unit references; the action list wires them into actions, and the full round combines all
 * of these. The helpers keep no state, so separate calls never share objects, but within one full
 * round a listed action becomes the child of several casts.
 */
#pragma once
// Round-record graphs for the record tests and benchmarks: a full turn of a team battle and one
// action of each recorded class.

#include <memory>
#include <string>
#include <vector>

#include "fight/ActorData.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightRoundData.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/LSAction.h"

namespace yarv::testing {

// Index 5 gives pos 2, bodyPart 5, Physique -5 and passive skills 15 and 25, which the tests check
// by hand. The negative and large values exercise sign and width.
inline std::shared_ptr<FightUnit> RecordUnit(int32_t index) {
  auto u = std::make_shared<FightUnit>();
  u->mPlayerUUID = "player-" + std::to_string(index % 3);
  u->ID = 1000 + index;
  u->index = index;
  u->pos = static_cast<FightPosition>(index % 3);
  u->unitName = "Unit " + std::to_string(index);
  u->UniqueID = 5000 + index;
  u->bodyPart = static_cast<GorunBody>(index % 6);
  u->life = 900 + index;
  u->maxLife = 1000;
  u->attack = 120;
  u->Strength = 7 * index;
  u->Physique = -index;
  u->passiveSkill = std::vector<int32_t>{10 + index, 20 + index};
  // Odd indexes hold a list that is present but empty and even ones hold none, because the two
  // states must stay distinct after reading.
  if (index % 2) u->itemSpecEquips = std::vector<int32_t>{};
  u->TauntTargetIndex = -1;
  u->isPowerSkillActionCompleted = index % 2 == 0;
  u->totalDamage = 1 << 20;
  return u;
}

inline std::shared_ptr<ActorData> RecordBody(int32_t serverIndex, GorunBody part) {
  auto a = std::make_shared<ActorData>();
  a->ID = 9000 + serverIndex;
  a->serverIndex = serverIndex;
  a->life = a->maxLife = 5000;
  a->passiveSkill = std::vector<int32_t>{7};
  a->ExecuteLimit = 3;
  a->pos = FightPosition::BackRow;
  a->bodyPart = part;
  a->unitName = "Part";
  return a;
}

inline std::shared_ptr<FightPerformanceUnit> RecordRef(int32_t index) {
  auto p = std::make_shared<FightPerformanceUnit>();
  p->index = index;
  p->unitName = "Unit " + std::to_string(index);
  if (index % 2) p->mPlayerUUID = "player-1";
  return p;
}

// One action of every recorded class, in a fixed order, with members away from their defaults.
inline std::vector<PerformanceActionPtr> OneOfEachAction() {
  // Tests pick entries by position: 1 is the player enter, 2 the gorun enter, 5 the actor turn and
  // 10 the added state. Put a new class at the end, or those picks shift to another class.
  std::vector<PerformanceActionPtr> out;
  auto support = std::make_shared<FPASupportHero>();
  support->cardID = 1001;
  support->cardLife = 50;
  out.push_back(support);
  auto enter = std::make_shared<FPAPlayerEnter>();
  enter->posIndex = 2;
  enter->actionUnit = RecordUnit(1);
  out.push_back(enter);
  auto gorun = std::make_shared<FPAGorunEnter>();
  gorun->posIndex = 1;
  gorun->gorundata = std::make_shared<GorunData>();
  gorun->gorundata->GorunGroupIndex = 1;
  gorun->gorundata->GroupID = 90;
  gorun->gorundata->bodys[GorunBody::LeftArm] = RecordBody(21, GorunBody::LeftArm);
  gorun->bodys = {RecordUnit(21), nullptr};
  gorun->m_isSummon = true;
  out.push_back(gorun);
  auto leave = std::make_shared<FPAActorLeave>();
  leave->actionUnit = RecordRef(3);
  out.push_back(leave);
  auto revive = std::make_shared<FPAActorRevive>();
  revive->actionUnit = RecordRef(4);
  revive->life = 10;
  revive->isActionCompleted = true;
  out.push_back(revive);
  auto turn = std::make_shared<FPAActorTurn>();
  turn->actionUnit = RecordRef(5);
  out.push_back(turn);
  auto cast = std::make_shared<FPACastSkill>();
  cast->actionUnit = RecordRef(1);
  // The two nulls side by side form a run between real targets, so a lost null would move the last
  // target away from place 3.
  cast->targets = {RecordRef(21), nullptr, nullptr, RecordRef(22)};
  cast->skillID = 12;
  cast->skillLevel = 3;
  cast->SetReadFlag(true);
  out.push_back(cast);
  auto change = std::make_shared<FPAChangeAttribute>();
  change->target = RecordRef(21);
  change->attribute = Attribute::Life;
  change->showValue = -300;
  change->value = -300;
  change->isCritical = true;
  change->curValue = 4700;
  out.push_back(change);
  auto state = std::make_shared<FPAActionState>();
  state->actionUnit = RecordRef(2);
  state->isActionCompleted = true;
  out.push_back(state);
  auto power = std::make_shared<FPAPowerSkillActionState>();
  power->actionUnit = RecordRef(2);
  out.push_back(power);
  auto add = std::make_shared<FPAAddState>();
  add->target = RecordRef(6);
  add->stateID = 301;
  add->stateUniqueID = 17;
  out.push_back(add);
  auto remove = std::make_shared<FPARemoveState>();
  remove->target = RecordRef(6);
  remove->stateID = 301;
  remove->stateUniqueID = 17;
  out.push_back(remove);
  auto life = std::make_shared<FPAStateLifeCounterChange>();
  life->stateID = 302;
  life->lifeConter = 2;
  out.push_back(life);
  auto special = std::make_shared<FPAStateSpecialAdd>();
  special->stateID = 303;
  special->flag = FightStateFlag::Stun;
  out.push_back(special);
  auto star = std::make_shared<FPAStateStarRatingAdd>();
  star->stateID = 304;
  out.push_back(star);
  return out;
}

// A full turn: six heroes (one slot empty), five giants of five parts, sixty states, forty
// actions with children two deep, quick-time results and history.
inline std::shared_ptr<FightRoundData> FullRound() {
  auto r = std::make_shared<FightRoundData>("player-0", 0, 4711);
  r->m_TeamPlayer = std::make_shared<FightRoundData::UnitList>();
  // Slot 3 is stored as a null entry and not skipped, so later heroes keep a slot equal to their
  // index.
  for (int32_t i = 0; i < 7; ++i) r->m_TeamPlayer->push_back(i == 3 ? nullptr : RecordUnit(i));
  r->m_TeamEnemy = std::make_shared<FightRoundData::UnitList>();
  r->m_GroupDict = std::make_shared<FightRoundData::GroupDict>();
  for (int32_t g = 0; g < 5; ++g) {
    auto giant = std::make_shared<GorunData>();
    giant->GorunGroupIndex = g;
    giant->GroupID = 90 + g;
    for (int32_t p = 0; p < 5; ++p) {
      // Body and enemy unit share this number: group 4, part 4 gives 100 + 4 * 5 + 4 = 124. The
      // range 100 to 124 stays clear of the hero indexes 0 to 6.
      const int32_t index = 100 + g * 5 + p;
      giant->bodys[static_cast<GorunBody>(p)] = RecordBody(index, static_cast<GorunBody>(p));
      r->m_TeamEnemy->push_back(RecordUnit(index));
    }
    (*r->m_GroupDict)[g] = giant;
  }
  r->m_FightState = std::make_shared<StateRecordMap>();
  for (int32_t s = 0; s < 60; ++s) {
    FightStateTeamDungeonRecord rec;
    rec.FightUnitIndex = s % 12;
    rec.StateUniqueID = s + 1;
    rec.StateID = 300 + s % 7;
    rec.LifeCounter = s % 4;
    rec.ExData1 = s;
    rec.ExData4 = -s;
    // The two flags lie five apart modulo 18 and so never coincide; s = 17 gives 17 and 4.
    rec.stateFlags = {s % 18, (s + 5) % 18};
    (*r->m_FightState)[rec.FightUnitIndex].push_back(rec);
  }
  // One past the last StateUniqueID, 60. The group and server indexes below likewise sit one past
  // the last group, 4, and the last body index, 124.
  r->StateCouter = 61;
  r->m_DeadList = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{4, 101, 102});
  r->m_GroupIndex = 5;
  r->m_ServerIndex = 125;
  r->m_Round = 3;
  r->mCombatRound = 7;
  r->_IsActiveSkill = true;
  r->_QTEResultsInTheBattle = std::make_shared<std::vector<PerformanceType>>(
      std::vector<PerformanceType>{PerformanceType::Performance_Perfect, PerformanceType::Performance_None});
  // q - 1 starts at -1, the value of Performance_None, so a negative enumeration value is covered
  // too.
  for (int32_t q = 0; q < 4; ++q)
    r->m_QTEOperationResultLSActionList->push_back(
        std::make_shared<QTEOperationResultLSAction>(q + 1, static_cast<PerformanceType>(q - 1)));
  const auto each = OneOfEachAction();
  for (int32_t a = 0; a < 40; ++a) {
    auto cast = std::make_shared<FPACastSkill>();
    cast->actionUnit = RecordRef(a % 6);
    cast->targets = {RecordRef(100 + a % 25)};
    cast->skillID = a;
    // Fifteen actions serve forty casts, so casts 0, 15 and 30 hold the same child object.
    auto child = each[static_cast<size_t>(a) % each.size()];
    auto grandChild = std::make_shared<FPAChangeAttribute>();
    grandChild->target = RecordRef(100 + a % 25);
    // The negated cast number lets a test prove the order of the actions after reading.
    grandChild->value = -a;
    auto middle = std::make_shared<FPAActorTurn>();
    middle->actionUnit = RecordRef(a % 6);
    middle->AddChilcAction(grandChild);
    // The nested turn goes in first because the test looks for it at child 0. Both children must
    // be attached before AddPerformanceAction, which turns the cast into bytes.
    cast->AddChilcAction(middle);
    cast->AddChilcAction(child);
    r->AddPerformanceAction(cast);
  }
  return r;
}

}  // namespace yarv::testing
