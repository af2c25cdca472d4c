#pragma once
// The sample search map of tools/run, played as a player would against the connector peer's
// sample map (peers/SampleSurvey.h) or another server's, by taps only, each target taken
// from the server's replies: the map opened with the main city's search button (seven
// stronghold infos, the search info, "SurveyUI"); the button of the first stronghold another
// player holds with nobody defending (won without a fight, its result panel at once, closed
// with its button; the map opened again when that left a fight still current); the button of
// the first free stronghold (fought headless on auto in the survey state against the stronghold
// dungeon's monsters to its result panel, whose button leaves the fight); and the button of the
// first open event point (the panel notes a fight and starts it there), fought and completed.
// A step the map has nothing left for (an earlier session won it) is skipped with a line
// saying so.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine one frame at a time in real time, at the application's frame rate, until
// the last result panel has opened (and a few frames after), or for `maxFrames` frames. True
// when every step of the run was answered. Needs the game-run state current.
bool RunSampleSurvey(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
