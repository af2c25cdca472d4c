#include "app/SampleFight.h"

#include <memory>
#include <vector>

#include "fight/ActorData.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "tables/DungeonTables.h"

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

// The sample dungeon: its fixed team (cards 1001 and 1003) and a fight area of two giants.
constexpr int32_t kSampleDungeon = 1103;

}  // namespace

bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  CoroutineTool::Instance();
  FightStateManager::Instance();
  FightSkillManager::Instance();
  if (!FightModeSlots::ActivityDungeonId()) FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
  if (!FightModeSlots::ExtraBuff()) FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  DungeonFightRecord::Instance()->InitData();

  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(kSampleDungeon) : nullptr;
  if (!row) {
    print("  fight: no sample dungeon " + std::to_string(kSampleDungeon));
    return false;
  }
  auto* data = engine.CreateObject(std::string(FightData::kObjectName))->AddComponent<FightData>();
  DungeonFightDataLoad::Instance()->FillFightData(*data, *row);
  std::shared_ptr<Dungeon::DAFightArea> area;
  for (const auto& action : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{}))
    if ((area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action))) break;
  if (!area) {
    print("  fight: the sample dungeon has no fight area");
    return false;
  }

  bool ended = false;
  auto onStep = EventCenter::EventHandler::Lambda([&](Values) { ended = true; });
  EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, onStep);

  ConsoleDungeonFight session(print);
  session.Open();
  session.OnGetFightData(data->heroes, area, std::nullopt, 30, -1, -1);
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
