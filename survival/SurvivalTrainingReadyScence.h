#pragma once
// The ready scene's component (on the root of "map203"): the prepared survival team (team type
// 8) as hero models on the eight stands "actorpos1" .. "actorpos8", each model under its stand's
// "Actor" node. The first placement comes 0.5 s of unscaled time after the component starts;
// every EEventKey_ChangeSurvivalTeamOnReadyScene then plays the leave animation on the stands
// whose hero changed, waits 1 s of scaled time and re-arranges the models (a model that only
// moved is reused) with enter animations. A change that arrives while a re-arrangement waits
// restarts that one routine, so two changes never run two re-arrangements side by side. Each
// created model's bundle is released once when the component is destroyed. Main thread only.
//
// SurvivalIdle sits on the stands' idle states "survival_Idle1" .. "survival_Idle8": on the
// global frames that are multiples of 420 + 90 (i - 1) it plays the variant "survival_Idle<i>_F".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/EventCenter.h"
#include "fightview/FightStage.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"

namespace yarv::YarvGame {

class SurvivalIdle : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurvivalIdle";
  static constexpr int32_t kStands = 8;

  // Frames between two variants of stand i (1 .. 8).
  [[nodiscard]] static int64_t Interval(int32_t stand) { return 420 + 90 * (static_cast<int64_t>(stand) - 1); }
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) override;
  // Puts one SurvivalIdle on every idle state "survival_Idle<i>" the animator has (once per
  // animator): the stand-in for behaviours that authored controllers carry.
  static void AttachTo(engine::Animator* animator);
};

class SurvivalTrainingReadyScence : public engine::Cloneable<SurvivalTrainingReadyScence, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SurvivalTrainingReadyScence";
  static constexpr int32_t kStands = 8;
  static constexpr float kFirstShowDelay = 0.5f;  // unscaled seconds after the start
  static constexpr float kChangeDelay = 1.0f;     // scaled seconds between leave and re-arrangement

  // The animator states of one stand.
  struct AnimationInfo {
    std::string enter;
    std::string goaway;
    std::string idle;
    static auto TemplateFields() {
      return std::make_tuple(engine::TemplateField("enter", &AnimationInfo::enter),
                             engine::TemplateField("goaway", &AnimationInfo::goaway),
                             engine::TemplateField("idle", &AnimationInfo::idle));
    }
  };
  // What one slot shows; the model reads as gone once its object is destroyed.
  struct HeroModle {
    engine::Ref<engine::SceneObject> gameObject;
    std::shared_ptr<Card> card;
    int32_t pos = 0;
    [[nodiscard]] bool HasModel() const { return gameObject.get() != nullptr; }
  };

  std::vector<engine::Ref<engine::Transform>> positions;
  std::vector<AnimationInfo> posAnimation;
  std::vector<HeroModle> heroes;
  std::vector<std::string> m_loadAssetBundleList;
  bool isRegEvent = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("posAnimation", &SurvivalTrainingReadyScence::posAnimation));
  }

  SurvivalTrainingReadyScence() = default;
  // A copy keeps the stand animations only; it finds its stands when it is created.
  SurvivalTrainingReadyScence(const SurvivalTrainingReadyScence& other);

  void RegEvent();
  void UnRegEvent();
  // The prepared team's hero ids (-1 for an empty slot or an index that names no hero), then
  // FirstShow.
  void Show();
  // First placement: activates stand i for each entry and shows the owned hero of id
  // cardidlist[i] there with its enter animation.
  void FirstShow(const std::vector<int32_t>& cardidlist);
  // A model of the hero's `cards` row under `setposObjecct` (zero position, identity rotation,
  // unit scale), named after the row; null without a row or model. The model's bundle is noted
  // for release (also when no model came).
  engine::SceneObject* CreateRoleModel(int32_t cardID, engine::Transform* setposObjecct);
  // The team-change routine: leave animations, 1 s, re-arrangement.
  engine::Routine onChange();
  // Starts the re-arrangement of onChange, over again when one is waiting.
  void OnTeamChanged(Values args);
  // Destroys every model; the entries stay.
  void Clear();
  void HideAllHero();
  void ShowAllHero();
  // The running re-arrangement routine (empty when none runs).
  [[nodiscard]] const engine::Routine& ChangeRoutine() const { return m_change; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void FindStands();
  void PlayAllGoAwayAnimation();
  void RealChangeAndPlayEnterAnimation();
  bool FindAndSwapHero(int32_t cardid, int32_t srcPos, std::vector<HeroModle>& cacheOldHero);
  // The stand's relay, added when missing (null without the stand).
  FightStageAnimationReceive* Relay(int32_t slot);
  void PlayEnter(int32_t slot, bool rebind);
  engine::Transform* ActorNode(int32_t slot);
  void SetLayerOfAll(std::string_view layerName);

  EventCenter::EventHandler m_onTeamChanged;
  engine::Routine m_change;
};

}  // namespace yarv::YarvGame
