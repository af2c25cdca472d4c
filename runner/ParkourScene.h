#pragma once
// The scene player of a scripted runner stretch, on the map's "StartPoint". It keeps the level's
// actions in playing order, each an object under the root "AutoPath" placed at its destination.
//
// Per frame (OnFixedUpdate, called by the dungeon state while the stretch plays; the engine's
// own fixed-step call does nothing here): with `isStart`, actions and a live runner, a head
// action not yet running is begun (the runner runs towards its destination) and the frame ends;
// a running one moves the runner by the frame's scaled time and ends when the runner's move of
// this frame comes within kArriveRadius of the destination. The closing action
// ("YarvGame.ParkourEnd") instead ends on its first driven frame and asks for the step
// ParkourEnd. A level that runs out of actions without one asks for ParkourEnd when its last
// action ends. The next head begins on the next drive, never inside the call that ended one.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "runner/ParkourLevel.h"
#include "states/modes/ParkourStretch.h"

namespace yarv {

class ParkourScene : public engine::Cloneable<ParkourScene, ParkourSceneBase> {
 public:
  static constexpr std::string_view kTypeName = "ParkourScene";
  static constexpr std::string_view kAutoPathName = "AutoPath";
  static constexpr float kArriveRadius = 1.0f;
  // Delay before an ended action's object (and, at the end, every remaining one) is destroyed.
  static constexpr float kDestroyDelay = 0.1f;

  struct Action {
    ParkourLevelAction data;
    engine::Ref<engine::SceneObject> object;
    bool isRun = false;
  };

  // The actions still to play; the head is the first.
  std::vector<Action> actionList;
  // The scene monsters of the level (the least level has none).
  std::vector<engine::Ref<engine::SceneObject>> monsterList;

  // Places this object at the level's start point, replaces the "AutoPath" root and the action
  // list by the level's actions (a type the runner does not play is logged as "<type> load
  // faild!" and left out) and clears the end request. Returns the number of actions kept.
  size_t SetLevel(const ParkourLevel& level);

  void OnFixedUpdate() override;
  // Stops the routines of this object, destroys every action and monster object 0.1 s later
  // (the lists stay as they are), hides the runner and closes "QuickTimeEventUI" and
  // "ParkourUI" when the window manager exists.
  void OnParkourEnd() override;

  // The head action ended: its object goes 0.1 s later, it leaves the list, and with the list
  // empty the runner stops (and the end is asked for when no closing action asked).
  void HandlerActionEnd();

  // Whether the step ParkourEnd has been asked for since the level was set.
  [[nodiscard]] bool EndRequested() const { return m_endRequested; }

 private:
  // The runner behind `actor`, or null when it is none of the live runners or its object is
  // gone (`actor` itself is a plain pointer that the dungeon state sets).
  ActorPerformance* Runner();
  void RequestEnd();

  ActorPerformance* m_actorSeen = nullptr;
  engine::Ref<ActorPerformance> m_actorRef;
  bool m_endRequested = false;
};

}  // namespace yarv
