#pragma once
// A whole dungeon fight played headless on the sample data: the fight data of a dungeons row (its
// fixed team against the giants of its action script's first fight area), a `DungeonFight`
// session, its client, the presentation that a mode's fight-ready step makes for the fight area
// (with its stages), the timeline stepped once a frame, and the result window. The player's part
// is played either by taps (the panel's requests on the event bus, answered by the client as if
// tapped; each quick-time prompt tapped in its perfect window) or by the client's auto fight alone
// (the prompts then answered by the QTE layer itself, or left to time out). The QTE layer is the
// fight panel's ("FightUI", which the presentation opens), ticked by the panel after the timeline
// step of its frame. What a mode state does around the fight (entering the map, the battle-over
// data the server's answer brings) is done here in its place.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "fight/FightTypes.h"

namespace yarv {

class FightData;

struct WholeFightOptions {
  enum class Input { Taps, AutoFight };
  Input input = Input::AutoFight;
  int32_t dungeonId = 1103;
  // The seed of the fight's generator (the engine's and the stages' draws).
  int32_t seed = 1;
  // Frames stepped at most, each of `delta` seconds of scaled time.
  int maxFrames = 20000;
  float delta = 1.0f / 30;
  // Gets one line per dealt action, stage, grade and the result; may be empty.
  std::function<void(const std::string&)> print;
  // A mode's loader in place of the dungeons row of `dungeonId` (Global::curDungeonID is then
  // left as the caller set it).
  std::function<void(FightData&)> fill;
  // The session: a dungeon fight, or a survival battle (its own life write-back at the end).
  enum class Session { Dungeon, Survival };
  Session session = Session::Dungeon;
  // Called once the fight ended, in place of the dungeon state's battle-over data (the mode's
  // report to its server); its answer opens one of `resultWindows` (empty: the dungeon's).
  std::function<void(FightResult)> onEnded;
  std::vector<std::string> resultWindows;
  // False: the result window stays open for the caller.
  bool closeResultWindow = true;
};

struct WholeFightRecord {
  // Each action as the presentation dealt it ("FPACastSkill unit 1 skill 101", ...).
  std::vector<std::string> actions;
  // Each stage started: "<usage type> <stage object>".
  std::vector<std::string> stages;
  // Each QTE grade the QTE layer announced.
  std::vector<int32_t> grades;
  // The window the fight's result opened, empty when none opened.
  std::string resultWindow;
  // The session's result name ("Win", "Faild", ...).
  std::string result;
  int frames = 0;
  // Why the run stopped short of the result window; empty when it got there.
  std::string failure;
};

// Plays the fight on `engine` (whose asset, resource, window and script managers are up, with the
// sample bundles and tables) until its result window opens or `maxFrames` pass. The scene "map001"
// is loaded when the fight area is not in the scene yet.
WholeFightRecord RunWholeFight(engine::Engine& engine, const WholeFightOptions& options);

}  // namespace yarv
