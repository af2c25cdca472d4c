#pragma once
// Listeners of named animator states on a model.
//
// AnimatorEventDispatcher (a component on the model's object) keeps one listener per state
// (by short-name hash) and phase: enter, exit and update. A second registration for the same
// state and phase is refused with a logged error; the first listener stays.
// AnimatorEventBehaviour, attached to animator states, hands the animator's enter, exit and
// update calls to the dispatcher on the animator's object, when there is one (the layer index
// is not passed on).

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/Event.h"
#include "frame/GameModule.h"

namespace yarv {

class AnimatorEventDispatcher : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "AnimatorEventDispatcher";
  using EventDelegate = engine::Delegate<const engine::AnimatorStateInfo&>;

  // True when the listener was registered; false (logged) when the state and phase already
  // have one, or for an empty listener.
  bool ListenStateEnter(int32_t hashName, const EventDelegate& eventDelegate);
  bool ListenStateExit(int32_t hashName, const EventDelegate& eventDelegate);
  bool ListenStateUpdate(int32_t hashName, const EventDelegate& eventDelegate);

  // Call the listener of `stateInfo`'s state for that phase; nothing when there is none.
  void OnStateEnter(const engine::AnimatorStateInfo& stateInfo);
  void OnStateExit(const engine::AnimatorStateInfo& stateInfo);
  void OnUpdate(const engine::AnimatorStateInfo& stateInfo);

 protected:
  using GameMonoBehaviour::OnUpdate;  // the per-frame hook, which the dispatcher does not use

 private:
  using Listeners = std::unordered_map<int32_t, EventDelegate>;
  static bool Listen(Listeners& into, int32_t hashName, const EventDelegate& eventDelegate, const char* phase);
  static void Raise(const Listeners& from, const engine::AnimatorStateInfo& stateInfo);

  Listeners stateEnterEvents;
  Listeners stateExitEvents;
  Listeners stateUpdateEvents;
};

class AnimatorEventBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

namespace Game {
// Carries a number set in the animation assets; nothing in the client reads it.
class FSMPrioritySortLevel : public engine::StateMachineBehaviour {
 public:
  int priorityLevel = 0;
};
}  // namespace Game

}  // namespace yarv
