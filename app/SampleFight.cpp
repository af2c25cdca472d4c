#include "app/SampleFight.h"

#include "app/WholeFight.h"

namespace yarv {

bool RunSampleFight(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  WholeFightOptions options;
  options.input = WholeFightOptions::Input::AutoFight;
  options.maxFrames = maxFrames;
  options.print = print;
  const WholeFightRecord record = RunWholeFight(engine, options);
  if (!record.failure.empty()) print("  fight: " + record.failure);
  print("  fight: " + std::to_string(record.actions.size()) + " actions, " + std::to_string(record.stages.size()) +
        " stages, " + std::to_string(record.grades.size()) + " grades");
  return record.failure.empty();
}

}  // namespace yarv
