#pragma once
// The fight stage: a row of hero slots seen by their own camera, where a copy of each hero's card
// model stands in a pose (ready, stunned, dead, victorious). FightStage sits on the stage object,
// FightStageAnimationReceive on each slot, FightStageActor on each stage copy.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/ClipAnimation.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/GameModule.h"

namespace yarv {

// A stage slot: plays its own clip (the slot's movement) and drives the animator of its model.
class FightStageAnimationReceive : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightStageAnimationReceive";

  // Finds what is missing: the first animator below the slot, the slot's clip animation (whose
  // automatic play is switched off).
  void SetComponent();
  // Finds both again.
  void ReSetComponent();
  void SetActor(engine::SceneObject* actor);
  void PlayStageAnimation();
  void PlayActor(const std::string& state);
  void ChangeParam(const std::string& param);

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animation> _Animation;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("animator", &FightStageAnimationReceive::animator),
                           engine::TemplateField("_Animation", &FightStageAnimationReceive::_Animation));
  }

 protected:
  void OnStart() override;
};

// A stage copy of a hero's card model and its poses.
class FightStageActor : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightStageActor";
  static constexpr const char* headBonePath =
      "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head";
  static constexpr const char* stunEffectPath = "effects/Hurt_hunmi";

  // A copy of the card model without its fight logic, running `controller`.
  static engine::SceneObject* CloneAndCreateStageActor(engine::SceneObject* inactor,
                                                       std::shared_ptr<const engine::AnimatorController> controller);
  void SetActor(engine::SceneObject* actor);
  void PlayActor(const std::string& state);
  void ChangeParam(const std::string& param);
  void HandlerEvent(const std::string& param);
  void PlayVictoryStatus();
  // The stun mark on the head bone (one at a time) and the trigger "stand_01".
  void PlayStun();
  // Stops the stun mark; the trigger "idle_02".
  void PlayReadyToFight();
  // Hides the model on the stealth layer and stops the stun mark.
  void OnDeadStatus();

  engine::Vec3 effectOffset{-1, 0, 0};
  int32_t playedStunEffecId = -1;
  engine::Ref<engine::Animator> animator;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("effectOffset", &FightStageActor::effectOffset),
                           engine::TemplateField("animator", &FightStageActor::animator));
  }

 protected:
  void OnStart() override;

 private:
  void StopStun();
};

class FightStage : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightStage";

  class HeroModle {
   public:
    HeroModle(engine::SceneObject* go, std::shared_ptr<FightUnit> data)
        : gameObject(go), unit(std::move(data)) {}
    engine::Ref<engine::SceneObject> gameObject;
    std::shared_ptr<FightUnit> unit;
  };

  // Puts the scene camera on the stage and a copy of each present hero in its slot; every slot
  // ends active.
  void FirstShow(const std::vector<engine::Ref<engine::SceneObject>>& herosInfo,
                 const std::vector<std::shared_ptr<FightUnit>>& herosData,
                 std::shared_ptr<const engine::AnimatorController> stageRuntimeAnimatorController,
                 std::vector<engine::Ref<engine::SceneObject>>& list);
  // An entering hero's copy on slot `index` (an index outside the slots is logged and ignored).
  void HeroesRescue(int32_t index, engine::SceneObject* herosInfo, std::shared_ptr<FightUnit> herosData,
                    std::shared_ptr<const engine::AnimatorController> stageRuntimeAnimatorController);
  // Swaps the models of two slots; false for equal or out-of-range slots.
  bool ImplementHeroReFormation(int32_t oriIndex, int32_t desIndex);
  void ImplementHeroDeadStatus(int32_t heroIndex);
  // Plays the slot movement of every hero that is not stunned.
  void ReadyToFight();
  void VictoryStatus();
  void ActorStun(int32_t fightUnitIndex);
  void ActorReadyToFight(int32_t fightUnitIndex);
  void HideAllHero();
  void ShowAllHero();
  engine::SceneObject* GetActorGameObject(int32_t fightUnitIndex);
  std::shared_ptr<FightUnit> GetFightUnit(engine::SceneObject* go);
  bool IsHaveState(const std::shared_ptr<FightUnit>& unit, FightStateFlag flag);
  // Destroys every model; the entries stay.
  void Clear();
  void RegEvent();
  void UnRegEvent();
  void UpdateHerosFromData();
  void OnPlayActorAnimation();
  void HeroAppear();

  engine::Ref<engine::Transform> stageCamera;
  engine::Vec3 SeeGiantOffset{0, 0, 0};
  std::vector<engine::Ref<engine::Transform>> positions;
  std::vector<HeroModle> heroes;
  bool isRegEvent = false;

  // The authored fields: the stage camera's anchor and the hero slots are objects of the fight
  // area's template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("stageCamera", &FightStage::stageCamera),
                           engine::TemplateField("SeeGiantOffset", &FightStage::SeeGiantOffset),
                           engine::TemplateField("positions", &FightStage::positions));
  }

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  FightStageAnimationReceive* Receiver(engine::Transform* slot);
  void SetLayer(int32_t layer);
};

}  // namespace yarv
