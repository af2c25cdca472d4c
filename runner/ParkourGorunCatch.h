#pragma once
// The giant catch of a runner stretch: a giant by the route reaches for the runner. The first
// checkpoint ("baseQte") decides at `firstMoveTarget` whether the grab misses (a grade other than
// Faild: the runner veers to its escape target, may strike once `attackDelay` seconds of game
// time later, then goes on to the action's position) or hits (Faild or no answer: the runner
// flies into the grab point). On the giant's "caught" the runner is held at the hand point plus
// `caughtActorOffset` each frame; on "catchEnd" the escape checkpoint ("exQte") descends onto
// the runner over its `timeLimit` seconds of real time and opens when within its start distance.
// An escape grade other than Faild frees the runner towards `escapeFromHand` and on to the
// action's position; Faild leaves it in the hand, marks the stretch Faild and lets the giant eat:
// its "eatEnd" asks the dungeon state for AllEnd (the action itself never ends then).
//
// The giant is grabbed by its animation events (MonsterPerfomance); `caughtType` indexes the
// four per-grab arrays, which keep the template's length. In PMT_Run the grab animation's speed
// is the runner's speed over its distance to the grab point. Wall-running modes give the runner
// no move commands.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fightview/MonsterPerfomance.h"
#include "runner/ParkourActions.h"

namespace yarv {

class ParkourGorunCatch : public engine::Cloneable<ParkourGorunCatch, ParkourFlight> {
 public:
  static constexpr std::string_view kTypeName = "ParkourGorunCatch";
  enum class PlayerMoveType : int32_t { PMT_Run = 0, PMT_RunOnWall_Left = 1, PMT_RunOnWall_Right = 2, PMT_Fly = 3 };
  enum class CaughtPoint : int32_t { High = 0, Middle = 1, Low = 2 };
  enum class StateStep : int32_t {
    SS_None = 0,
    SS_Gorun_Wait = 1,
    SS_Gorun_Hit = 2,
    SS_Gorun_Miss = 3,
    SS_BeCaught = 4,
    SS_Escape_From_Hand = 5,
    SS_Dead = 6,
    SS_Move_To_Final = 7,
  };

  int32_t attackParam = 0;
  float attackDelay = 0;
  float attackPlayTime = 0;
  engine::Ref<engine::Transform> bloodEffectPos;
  std::string bloodEffectPath = "effects/Ardu_Blood_SJ";
  float distanceFromFirstmoveToActiveGorun = 50;
  PlayerMoveType moveType = PlayerMoveType::PMT_Fly;
  CaughtPoint caughtType = CaughtPoint::Middle;
  engine::Ref<engine::Collider> firstMoveTarget;
  std::vector<engine::Ref<engine::Collider>> escapeTargets;
  engine::Ref<engine::Collider> escapeFromHand;
  std::vector<engine::Ref<engine::Transform>> caughtPoints;
  std::vector<float> caughtAnimaSpeeds;
  std::vector<std::string> caughtAnimaName;
  engine::Ref<MonsterPerfomance> monster;
  engine::Ref<QTETrigger> caughtqteData;
  engine::Vec3 caughtActorOffset{0, -3, 0};
  StateStep currentState = StateStep::SS_None;
  bool isGorunAction = false;
  EQuickTimeEventResult firstResult = EQuickTimeEventResult::QTE_Faild;

  static auto TemplateFields() {
    return std::tuple_cat(
        ParkourAction::TemplateFields(),
        std::make_tuple(engine::TemplateField("isDown", &ParkourGorunCatch::isDown),
                        engine::TemplateField("attackParam", &ParkourGorunCatch::attackParam),
                        engine::TemplateField("attackDelay", &ParkourGorunCatch::attackDelay),
                        engine::TemplateField("bloodEffectPos", &ParkourGorunCatch::bloodEffectPos),
                        engine::TemplateField("bloodEffectPath", &ParkourGorunCatch::bloodEffectPath),
                        engine::TemplateField("distanceFromFirstmoveToActiveGorun",
                                              &ParkourGorunCatch::distanceFromFirstmoveToActiveGorun),
                        engine::TemplateField("moveType", &ParkourGorunCatch::moveType),
                        engine::TemplateField("caughtType", &ParkourGorunCatch::caughtType),
                        engine::TemplateField("firstMoveTarget", &ParkourGorunCatch::firstMoveTarget),
                        engine::TemplateField("escapeTargets", &ParkourGorunCatch::escapeTargets),
                        engine::TemplateField("escapeFromHand", &ParkourGorunCatch::escapeFromHand),
                        engine::TemplateField("caughtPoints", &ParkourGorunCatch::caughtPoints),
                        engine::TemplateField("caughtAnimaSpeeds", &ParkourGorunCatch::caughtAnimaSpeeds),
                        engine::TemplateField("caughtAnimaName", &ParkourGorunCatch::caughtAnimaName),
                        engine::TemplateField("monster", &ParkourGorunCatch::monster),
                        engine::TemplateField("caughtqteData", &ParkourGorunCatch::caughtqteData),
                        engine::TemplateField("caughtActorOffset", &ParkourGorunCatch::caughtActorOffset)));
  }

  std::string_view TypeName() const override { return "YarvGame.ParkourGorunCatch"; }
  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void Action(ParkourScene* scene, ActorPerformance* runner) override;
  void SetQuickTimeEventResult(EQuickTimeEventResult result) override;
  void HandlerEvent(const std::string& param) override;
  void UpdateCall() override;
  void CollisionDetection(engine::Ray moveRay, float moveDistance) override;
  void OnArrived() override;

  void ActorMoveTo(engine::Transform* target, bool noShot);
  void MoveCheck();
  void CheckAndBeginGorunAction();
  void GorunAction(const std::string& animaName, engine::Vec3 caughtPoint, float animaSpeed);
  void CaughtPosition();
  void ChangeState(StateStep nextStep);
  void SS_Gorun_Wait_To_Hit();
  void SS_Gorun_Wait_To_Miss();
  void ToFinalPosition();
  void EscapeFromHand();
  void ToDead();
  void HandlerMonsterEvent(std::string param);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  template <class J>
  bool Read(const J& json);
  // The grab's index into the four arrays, or -1 when one of them lacks it (logged once).
  int32_t GrabIndex();
  bool m_listening = false;
  bool m_grabLogged = false;
};

}  // namespace yarv
