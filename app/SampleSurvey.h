#pragma once
// The sample search map of tools/run, played as a player would against the connector peer's
// sample map (net/peer/SampleSurvey.h), by taps only: the map opened with the main city's
// search button (seven stronghold infos, the search info, "SurveyUI"), stronghold 4's button
// (held, undefended: won without a fight, its result panel at once, closed with its button; the
// map opened again when that left a fight still current),
// free stronghold 2's button (fought headless on auto in the survey state against the
// stronghold dungeon's monsters to its result panel, whose button leaves the fight), and event
// point 5's button (the panel notes a fight and starts it there) fought and completed.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time, at the application's frame rate, until
// the last result panel has opened (and a few frames after), or for `maxFrames` frames. True
// when every step of the run was answered. Needs the game-run state current.
bool RunSampleSurvey(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
