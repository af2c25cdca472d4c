#pragma once
// The battle controllers of the models on a fight stage: a hero's shows its jet smoke (played
// once through the effect manager, then only shown and hidden, never released by it); a giant's
// keeps one-shot death callbacks that its death animation fires.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Animation.h"
#include "engine/TemplateFields.h"
#include "fightview/BattleUI.h"
#include "fightview/MonsterEx.h"
#include "fightview/QuickTimeEventDefine.h"
#include "entity/ActorActionDefine.h"
#include "entity/Entity.h"

namespace yarv {

class GiantBattleController;

class HeroBattleController : public engine::Cloneable<HeroBattleController, Game::Human> {
 public:
  static constexpr std::string_view kTypeName = "HeroBattleController";

  HeroBattleController() = default;
  // A copy (the stage copies a card model) is a new controller with the settings and none of
  // the fight's state: no card, machine, jet, target or QTE of the original.
  HeroBattleController(const HeroBattleController& other);
  static constexpr const char* jetEffectRootPath = "Bip001/Bip001 Pelvis/Bip001 Spine";

  // The cached smoke root; looked up again (and cached) while none is found.
  engine::Transform* jetSmokeRoot();
  // A jet played before is shown again; otherwise, with a smoke root, it is played there,
  // following the root.
  void PlayJetEffect() override;
  // Hides a played jet that still exists.
  void StopJetEffect() override;
  // The jet and its children move to the render layer.
  void LayerJetEffect(int layer);
  GiantBattleController* targetGiantBattleController();
  void set_targetGiantBattleController(GiantBattleController* value);

  // The model's jet smoke and career, set in its template (dressing may change the jet).
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("jetEffectLoadPath", &HeroBattleController::jetEffectLoadPath),
                           engine::TemplateField("carrer", &HeroBattleController::carrer));
  }

  std::string jetEffectLoadPath = "effects/Ardu_drag_01";
  bool qteStarted = false;
  bool IsHit = false;
  int32_t jetEffectID = -1;
  std::function<void(bool)> attackComplete;
  PerformanceType performtype = PerformanceType::Performance_Bad;
  ActorActionDefine::Career carrer = ActorActionDefine::Career::Giant;
  // Made with the controller for the script layer; the client itself never drives it.
  std::shared_ptr<BattleQTE> qte = std::make_shared<BattleQTE>();

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::Transform> _jetSmokeRoot;
  engine::Ref<GiantBattleController> _targetGiantBattleController;
};

class GiantBattleController : public Game::Gorun {
 public:
  static constexpr std::string_view kTypeName = "GiantBattleController";
  using StateCallBack = DeadCallBack;

  void SetDeadCallBacks(DeadCallBack deadCallBack, DeadCallBack smokeCallBack) override;
  // "deadEnd" fires the death callback once, "deadSmoke" the smoke callback once; other names
  // are ignored.
  void HandlerEvent(const std::string& eventName);

  // The giant's follow objects, set by the fight presentation.
  engine::Ref<MonsterEx> exInfo;
  StateCallBack deathCallback;
  StateCallBack smokeCallBack;

 protected:
  // A death still waiting for its animation completes.
  void OnDestroyed() override;
};

}  // namespace yarv

template <>
struct engine::TemplateEnumNames<yarv::ActorActionDefine::Career> {
  using E = yarv::ActorActionDefine::Career;
  static constexpr std::pair<std::string_view, E> kNames[] = {{"Giant", E::Giant}, {"Ardu", E::Ardu}, {"Soravi", E::Soravi}};
};
