/*
 * Carries state changes from an animator to the code that registered for a state's hash. A
 * behaviour call finds the dispatcher through the animator, which picks the map of that phase and
 * calls the listener stored there, if one is. Registration and delivery each go through one static
 * helper that is told which map to use, so the three phases follow the same rules.
 */
#include "entity/AnimatorEventDispatcher.h"

#include "core/LogUtils.h"
#include "engine/SceneObject.h"

namespace yarv {

namespace {
// Looked up again on each call, so the dispatcher may be added to or taken off the object while
// the animator runs. Null means there is no one to tell.
AnimatorEventDispatcher* DispatcherOf(engine::Animator& animator) {
  engine::SceneObject* object = animator.Object();
  return object ? object->GetComponent<AnimatorEventDispatcher>() : nullptr;
}
}  // namespace

bool AnimatorEventDispatcher::Listen(Listeners& into, int32_t hashName, const EventDelegate& eventDelegate,
                                     const char* phase) {
  if (!eventDelegate) {
    LogUtils::LogErrorFormat("AnimatorEventDispatcher: an empty {0} listener for state {1}", phase, hashName);
    return false;
  }
  // emplace leaves an existing entry untouched and reports false, so the duplicate check and the
  // insertion are a single step.
  if (!into.emplace(hashName, eventDelegate).second) {
    LogUtils::LogErrorFormat("AnimatorEventDispatcher: state {0} already has a {1} listener", hashName, phase);
    return false;
  }
  return true;
}

void AnimatorEventDispatcher::Raise(const Listeners& from, const engine::AnimatorStateInfo& stateInfo) {
  // The key is the hash of the state's short name; a listener registered under the hash of a full
  // state path is not found.
  auto it = from.find(stateInfo.shortNameHash);
  if (it == from.end()) return;
  const EventDelegate listener = it->second;  // the listener may change the map
  listener(stateInfo);
}

bool AnimatorEventDispatcher::ListenStateEnter(int32_t hashName, const EventDelegate& eventDelegate) {
  return Listen(stateEnterEvents, hashName, eventDelegate, "enter");
}
bool AnimatorEventDispatcher::ListenStateExit(int32_t hashName, const EventDelegate& eventDelegate) {
  return Listen(stateExitEvents, hashName, eventDelegate, "exit");
}
bool AnimatorEventDispatcher::ListenStateUpdate(int32_t hashName, const EventDelegate& eventDelegate) {
  return Listen(stateUpdateEvents, hashName, eventDelegate, "update");
}

void AnimatorEventDispatcher::OnStateEnter(const engine::AnimatorStateInfo& stateInfo) {
  Raise(stateEnterEvents, stateInfo);
}
void AnimatorEventDispatcher::OnStateExit(const engine::AnimatorStateInfo& stateInfo) {
  Raise(stateExitEvents, stateInfo);
}
void AnimatorEventDispatcher::OnUpdate(const engine::AnimatorStateInfo& stateInfo) {
  Raise(stateUpdateEvents, stateInfo);
}

void AnimatorEventBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                          int) {
  if (AnimatorEventDispatcher* d = DispatcherOf(animator)) d->OnStateEnter(stateInfo);
}
void AnimatorEventBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                           int) {
  if (AnimatorEventDispatcher* d = DispatcherOf(animator)) d->OnUpdate(stateInfo);
}
void AnimatorEventBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                         int) {
  if (AnimatorEventDispatcher* d = DispatcherOf(animator)) d->OnStateExit(stateInfo);
}

}  // namespace yarv
