#pragma once
// The runner-stretch components of a dungeon map as the dungeon state drives them. The runner
// folder provides the real components (derived from these) and registers them under the names
// "ParkourScene" and "ParkourMapBuild"; the map carries them on "StartPoint" and
// "ParkourMapBuild".

#include <string>

#include "fight/FightTypes.h"
#include "frame/GameModule.h"

namespace yarv {

class ActorPerformance;

// The scene player of a scripted runner stretch (on the map's "StartPoint").
class ParkourSceneBase : public GameMonoBehaviour {
 public:
  // The runner may move; the per-frame work runs only while it is set.
  bool isStart = false;
  // The runner's presentation (owned by the runner's scene object).
  ActorPerformance* actor = nullptr;
  // Outcome of the stretch, read when it ends.
  yarv::FightResult FightResult = yarv::FightResult::Win;

  // One frame of the stretch (while isStart is set and there are actions and a runner).
  virtual void OnFixedUpdate() {}
  // Closes the stretch: stops its routines, removes its actions and monsters, hides the runner,
  // closes "QuickTimeEventUI" and "ParkourUI".
  virtual void OnParkourEnd() {}
};

// The level builder of a runner stretch (on the map's "ParkourMapBuild").
class ParkourMapBuildBase : public GameMonoBehaviour {
 public:
  // Builds the level `levelId` of "parkourmap" across frames, then requests Parkouring.
  virtual void LoadParkourMapRunTime(const std::string& levelId) { (void)levelId; }
};

}  // namespace yarv
