#pragma once
// The tutorial's first guided steps for a role that has finished no guide yet, as a player taps
// them: the sample tutorial follows the hub menu's hero button with a copy; the copy is tapped
// (the button's own handler opens the hero panel), then the copy that follows the panel's
// upgrade button, which ends the guide: the tutorial saves it and sends its step, and the
// connector's answer to the save (read off the received packets: no client handler decodes it)
// must carry the saved data. Prints each step, beginning "tutorial: frame N: ". The panels the
// steps opened are closed at the end.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time for at most `maxFrames` frames. True once both steps passed, the
// tutorial saved the guide and the connector answered with it, no step starting again; `outcome`
// says which steps passed, which was saved and what the connector kept.
bool RunSampleTutorial(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames,
                       std::string& outcome);

}  // namespace yarv
