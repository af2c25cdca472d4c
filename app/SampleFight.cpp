#include "app/SampleFight.h"

#include <memory>
#include <vector>

#include "fight/ActorData.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"

namespace yarv {

namespace {

std::string UnitOf(const PerformanceUnitPtr& u) { return u ? std::to_string(u->index) : std::string("-"); }

std::string Describe(const FightPerformanceAction& a) {
  std::string s = a.GetActionType();
  if (auto* c = dynamic_cast<const FPACastSkill*>(&a)) {
    s += " unit " + UnitOf(c->actionUnit) + " skill " + std::to_string(c->skillID);
  } else if (auto* c = dynamic_cast<const FPAChangeAttribute*>(&a)) {
    s += " unit " + UnitOf(c->target) + " attribute " + std::to_string(static_cast<int>(c->attribute)) + " by " +
         std::to_string(c->showValue) + " to " + std::to_string(c->curValue) + (c->isCritical ? " critical" : "");
  } else if (auto* c = dynamic_cast<const FPANewRound*>(&a)) {
    s += " " + std::to_string(c->round);
  } else if (auto* c = dynamic_cast<const FPAFightResult*>(&a)) {
    s += " " + std::to_string(c->fightResult);
  } else if (auto* c = dynamic_cast<const FPAActorLeave*>(&a)) {
    s += " unit " + UnitOf(c->actionUnit);
  } else if (auto* c = dynamic_cast<const FPAAddState*>(&a)) {
    s += " unit " + UnitOf(c->target) + " state " + std::to_string(c->stateID);
  } else if (auto* c = dynamic_cast<const FPARemoveState*>(&a)) {
    s += " unit " + UnitOf(c->target) + " state " + std::to_string(c->stateID);
  }
  return s;
}

// Prints what it is handed; the end of playing is reported on the next frame.
class ConsoleFightClient : public DungeonFightClient {
 public:
  explicit ConsoleFightClient(std::function<void(const std::string&)> out) : print(std::move(out)) {}
  void OnReciveParseAction(const PerformanceActionPtr& action) override {
    Print(*action, "  fight: ");
    last = action->GetActionType();
    pending = true;
  }
  void Execute() override {
    if (!pending) return;
    pending = false;
    OnOneActionEnd(last);
  }
  // An action and, indented below it, the children it keeps.
  void Print(const FightPerformanceAction& action, const std::string& indent) {
    print(indent + Describe(action));
    for (const auto& child : action.childActions)
      if (child) Print(*child, indent + "  ");
  }
  std::function<void(const std::string&)> print;
  std::string last;
  bool pending = false;
};

class ConsoleDungeonFight : public DungeonFight {
 public:
  explicit ConsoleDungeonFight(std::function<void(const std::string&)> out) {
    fightClient = std::make_shared<ConsoleFightClient>(std::move(out));
  }
};

std::shared_ptr<ActorData> Actor(int32_t card, int32_t serverIndex, int32_t life, int32_t attack, int32_t defence,
                                 int32_t normalAttack, int32_t powerSkill) {
  auto a = std::make_shared<ActorData>();
  a->ID = card;
  a->serverIndex = serverIndex;
  a->life = a->maxLife = life;
  a->attack = attack;
  a->defence = defence;
  a->maxPower = 100;
  a->normalAttack = normalAttack;
  a->powerSkill = powerSkill;
  a->Critical = 3000;
  a->level = 1;
  return a;
}

std::shared_ptr<Dungeon::DAFightArea> SampleArea() {
  auto area = std::make_shared<Dungeon::DAFightArea>();
  int32_t group = 1;
  for (const auto& head : {Actor(2001, 10, 1500, 400, 50, 901, -1), Actor(2002, 20, 1300, 250, 40, 902, -1)}) {
    auto gorun = std::make_shared<GorunData>();
    gorun->GroupID = group++;
    gorun->bodys[GorunBody::HeadAndNeck] = head;
    head->Critical = 0;
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->Monster = gorun;
    area->mMonsterInfos.push_back(info);
  }
  return area;
}

}  // namespace

bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  CoroutineTool::Instance();
  FightStateManager::Instance();
  FightSkillManager::Instance();
  if (!FightModeSlots::ActivityDungeonId()) FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
  if (!FightModeSlots::ExtraBuff()) FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  DungeonFightRecord::Instance()->InitData();

  bool ended = false;
  auto onStep = EventCenter::EventHandler::Lambda([&](Values) { ended = true; });
  EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, onStep);

  ConsoleDungeonFight session(print);
  session.Open();
  session.OnGetFightData({Actor(1001, 1, 1200, 180, 90, 101, 102), Actor(1002, 2, 900, 140, 70, 111, 112),
                          Actor(1003, 3, 1400, 120, 110, 121, 122)},
                         SampleArea(), std::nullopt, 30, -1, -1);
  session.FightPrepare();
  session.FightStartFighting();
  int frame = 0;
  for (; frame < maxFrames && !ended; ++frame) {
    engine.Step(1.0f / 30);
    session.Update();
    // The player taps as soon as the session waits for input: a full bar casts the power skill.
    if (ended || session.isPerformance || session.IsAutoFight() || !session.core) continue;
    for (const auto& u : session.core->teamPlayer) {
      if (!u || !session.core->IsLiveAndNotYetAction(u->index)) continue;
      if (!(u->IsPowerSkillCanCast() && session.OnUICastSkill(u->index, -1))) (void)session.OnUIAttackTarget();
      break;
    }
  }
  EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, onStep);
  const FightResult result = session.GetFightResult();
  print("  fight: ended after " + std::to_string(frame) + " frames, result " + std::string(FightResultName(result)));
  session.Close();
  return ended && result != FightResult::StillFight;
}

}  // namespace yarv
