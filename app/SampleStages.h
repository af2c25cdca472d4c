#pragma once
// The sample performance stages played once each: every stage of the sample catalogue
// ("settings/StageUsageSetting") through the wrapped play, for its first usage type and map,
// acted by the models of a sample hero's and a sample giant's cards rows (loaded through the
// actor manager, tagged by their rows) and the scene camera when the scene has one. Each play
// prints its start (with its children), its coming-curtain and end callbacks and the frames it
// took.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine and the timeline controller one frame at a time (at most `maxFrames` per
// stage); true when every stage reached its end callback with its stage. `print` gets the lines.
bool RunSampleStages(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
