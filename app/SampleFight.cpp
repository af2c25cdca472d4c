/*
 * Plays one fixed dungeon visit and then returns to the main city, with success only when both
 * worked.
 */
#include "app/SampleFight.h"

#include "app/SampleDungeon.h"

namespace yarv {

bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("dungeon: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  const bool played = RunSampleDungeon(engine, kSampleFightDungeon, print, maxFrames);
  // LeaveDungeonResult stands first so that a failed visit is left too.
  return LeaveDungeonResult(engine, out) && played;
}

}  // namespace yarv
