#include "app/SampleStages.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "fightview/ActorTimeLineStage.h"
#include "fightview/TimeLineController.h"
#include "entity/Entity.h"

namespace yarv {

namespace {

std::string Names(const ActorTimeLineStage::TaskList& tasks) {
  std::string s;
  for (const auto& t : tasks) {
    if (!t) continue;
    if (!s.empty()) s += ", ";
    s += t->Object()->Name();
  }
  return s.empty() ? "none" : s;
}

Game::Creature* SampleActor(engine::Engine& engine, const std::string& name, const std::string& tag) {
  auto* c = engine.CreateObject(name)->AddComponent<Game::Creature>();
  c->creatureDefine.insert(tag);
  return c;
}

}  // namespace

bool RunSampleStages(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  auto setting = ActorTimeLineStage::stageUsageSetting();
  if (!setting) {
    print("  stages: no catalogue");
    return false;
  }
  const ActorTimeLineStage::ActorList cast{SampleActor(engine, "SampleHero", "Hero"),
                                           SampleActor(engine, "SampleGiant", "Giant"),
                                           SampleActor(engine, "SampleCamera", "Camera")};
  bool all = true;
  const size_t count = std::min(setting->stageNames.size(), setting->stageUsages.size());
  for (size_t i = 0; i < count; ++i) {
    const StageUsage& usage = setting->stageUsages[i];
    if (usage.stageUsageTypes.empty()) continue;
    const std::string& type = usage.stageUsageTypes.front();
    const std::string map = usage.useToAllMap || usage.usageMaps.empty() ? "ALL" : usage.usageMaps.front();
    const std::string head = "  stage: " + type + " on " + map + ": ";
    bool ended = false, withStage = false;
    int frame = 0;
    ActorTimeLineStage::WrappedPlayStage(
        type, map, nullptr, {0, 0, 0}, engine::Quat::Identity(), std::make_shared<ActorTimeLineStage::ActorList>(cast),
        [&](ActorTimeLineStage* s) {
          print(head + "start " + s->Object()->Name() + " (parallel: " + Names(s->parallelTasks()) +
                "; sequence: " + Names(s->sequenceTasks()) + ")");
        },
        [&](ActorTimeLineStage*) { print(head + "coming curtain at frame " + std::to_string(frame)); },
        [&](ActorTimeLineStage* s) {
          ended = true;
          withStage = s != nullptr;
        });
    for (; frame < maxFrames && !ended; ++frame) {
      engine.Step(1.0f / 30);
      TimeLineController::Instance()->Update();
    }
    print(head + (ended ? (withStage ? "ended" : "not played") : "NOT ended") + " after " + std::to_string(frame) +
          " frames");
    all = all && ended && withStage;
  }
  for (const auto& a : cast)
    if (a) engine.Destroy(a->Object());
  return all;
}

}  // namespace yarv
