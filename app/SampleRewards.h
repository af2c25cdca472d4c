#pragma once
// The sample reward claims of the tour, played as a player would against the connector peer's
// sample tasks (peers/SampleTasks.h) and sample activities (peers/SampleActivities.h).
//
// The task reward: the first finished task of the daily list, else of the growth list, claimed
// with the receive button of its row in the task panel ("TaskUI" opened on its kind); the claim
// is through when the cache holds the task as claimed (Over), the reward is counted in the
// player's record, the kind's badge is out and the reward pop-up is open (then closed with the
// panel).
//
// The activity claim: the free day of the open daily login activity, claimed through its cache;
// through when the cache holds the day as claimed, the activity's server red dot and its
// group's dot are out and the reward pop-up is open (then closed).

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Each steps the engine one frame at a time in real time, at the application's frame rate,
// until its claim is through (and a few frames after), or for `maxFrames` frames. True when the
// claim went through. Needs the game-run state current; prints "tasks: frame N: ..." and
// "activities: frame N: ..." lines, the last naming what was claimed and paid.
bool RunSampleTaskReward(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);
bool RunSampleActivityClaim(engine::Engine& engine, const std::function<void(const std::string&)>& print,
                            int maxFrames);

}  // namespace yarv
