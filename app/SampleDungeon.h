#pragma once
// A dungeon entered through the chapter service: the formation step (RequireFroamation [ID,
// "story"]; the sample formation panel confirms at once), the start request, the server's start
// reply that switches to the dungeon state, which walks the dungeon's actions (the sample dungeon
// 1104 has one of every kind), then the finish report and its reply. Prints, each line beginning
// "dungeon: ", the game-run state and the fight step whenever they change, every step request on
// the event bus, the start and finish requests and replies, the result event, the stars and the
// rewards; the panels the state opens are printed by the run's own panel watch.
// A runner checkpoint's quick-time widget is answered by injected input (a once-click or swipe
// at three quarters of its life, quick taps otherwise), and each shown grade is printed. The
// giant-catch dungeons script their player: 1105 lets the first checkpoint run out (the giant
// holds the runner) and taps free, 1106 answers nothing and is eaten. A fight's quick-time events
// are answered by auto fight on the fight panel's quick-time layer; each grade is printed with
// the event's id and the layer that graded it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Enters `dungeonID` and steps the engine one frame at a time in real time, at the application's
// frame rate, until a few frames after the finish reply (a while after the result event when
// none comes), or for `maxFrames` frames. True when the server accepted the finish (its reply's
// ok 0); a finish refused with another code is printed with that code, and `missed` (when given)
// names it for the run's failure. Needs the game-run state current (its main city serves the
// switch); with any other main state it prints why and enters nothing.
bool RunSampleDungeon(engine::Engine& engine, int32_t dungeonID, const std::function<void(const std::string&)>& print,
                      int maxFrames, std::string* missed = nullptr);

// Closes a formation window left open (the main city reopens the windows a visit was entered
// from, so an earlier visit's formation can still be up), as its close button would, so that the
// next formation request opens it afresh with its own dungeon. Prints nothing: whether one is
// left depends on the timing of the replies, and two runs print the same lines.
void CloseLeftFormation();

// While the dungeon state shows a visit's result, leaves it as the result window's exit does
// (DungeonExitFromUI) and steps frames in real time until the main city is current; true at once
// in any other game-run state, false (printed through `out`) when the main city did not come.
bool LeaveDungeonResult(engine::Engine& engine, const std::function<void(const std::string&)>& out);

// The story chapter panel opened in the main city as the hub's script opens it: its strip of the
// chapter service's stages waited for, the focused stage printed and checked to be the one to
// play next, the strip swiped to the first stage and its start button tapped; the formation
// request it sends enters that stage as RunSampleDungeon does, and the visit is played the same
// way. Lines begin "story chapter: ". True when the server accepted the stage's finish.
bool RunSampleStoryChapter(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
