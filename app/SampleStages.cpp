/*
 * Plays the catalogue's stages one after another with a single cast and reports how each ended.
 * Two actor models are loaded asynchronously while the engine is stepped, then joined by the scene
 * camera if there is one. Each stage reports through callbacks while a loop steps the engine and
 * updates the timeline controller. The result is true only if no stage that was tried timed out or
 * was refused.
 */
#include "app/SampleStages.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "entity/Entity.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/TimeLineController.h"
#include "tables/HeroTables.h"

namespace yarv {

namespace {

// The cards whose models act the stages: a sample hero and a sample giant.
constexpr int32_t kHeroCard = 1001;
constexpr int32_t kGiantCard = 2001;
// Frames to wait for the models' loads.
constexpr int kLoadFrames = 120;

// Null entries are skipped without leaving a stray comma, and a list with nothing but nulls reads
// "none".
std::string Names(const ActorTimeLineStage::TaskList& tasks) {
  std::string s;
  for (const auto& t : tasks) {
    if (!t) continue;
    if (!s.empty()) s += ", ";
    s += t->Object()->Name();
  }
  return s.empty() ? "none" : s;
}

}  // namespace

// The frame limit applies to each stage separately: 3 stages with a limit of 300 may take 900
// steps, besides those spent on loading.
bool RunSampleStages(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  auto setting = ActorTimeLineStage::stageUsageSetting();
  if (!setting) {
    print("  stages: no catalogue");
    return false;
  }
  // The models load as a fight's do, each bound to its cards row (which gives its tags).
  auto* cards = DataBase::cards::Instance();
  const int32_t ids[] = {kHeroCard, kGiantCard};
  // Shared with the load callbacks, which may outlive a load that timed out.
  struct Loads {
    std::vector<engine::Ref<Game::Creature>> actors;
    int pending = 0;
  };
  auto loads = std::make_shared<Loads>();
  // Sized beforehand so that each callback fills its own slot, which keeps the hero first
  // whichever model arrives first.
  loads->actors.resize(std::size(ids));
  for (size_t k = 0; k < std::size(ids); ++k) {
    const int32_t id = ids[k];
    const auto row = cards ? cards->GetData(id) : nullptr;
    // A missing row is not counted as pending, so the wait below does not hang on it; its empty
    // slot then ends the run.
    if (!row) {
      print("  stages: no cards row " + std::to_string(id));
      continue;
    }
    ++loads->pending;
    ActorManager::Instance()->LoadActorResourceAsync(row->ModelPath, [loads, id, k](engine::SceneObject* model) {
      // Counted down before the model is examined, so a failed load also ends the wait and shows
      // only as an empty slot.
      --loads->pending;
      auto* creature = model ? model->GetComponent<Game::Creature>() : nullptr;
      if (!creature) return;
      creature->InitCardInfo(id);
      loads->actors[k] = engine::Ref<Game::Creature>(creature);
    });
  }
  // At most 120 steps of 1/30 second, which is 4 seconds of engine time.
  for (int i = 0; i < kLoadFrames && loads->pending > 0; ++i) engine.Step(1.0f / 30);
  const std::vector<engine::Ref<Game::Creature>>& loaded = loads->actors;
  if (std::any_of(loaded.begin(), loaded.end(), [](const auto& a) { return !a; })) {
    print("  stages: the actor models did not load");
    for (const auto& a : loaded)
      if (a) engine.Destroy(a->Object());
    return false;
  }
  ActorTimeLineStage::ActorList cast(loaded.begin(), loaded.end());
  // The scene camera, as the dungeon state gives it to its stages (none without a scene).
  if (Game::Creature* camera = ActorTimeLineStage::AutoGenCamera()) cast.emplace_back(camera);
  bool all = true;
  // Names and usages are matched by index, so the shorter list sets the count: 5 names and 3
  // usages give 3.
  const size_t count = std::min(setting->stageNames.size(), setting->stageUsages.size());
  for (size_t i = 0; i < count; ++i) {
    const StageUsage& usage = setting->stageUsages[i];
    if (usage.stageUsageTypes.empty()) continue;
    const std::string& type = usage.stageUsageTypes.front();
    const std::string map = usage.useToAllMap || usage.usageMaps.empty() ? "ALL" : usage.usageMaps.front();
    const std::string head = "  stage: " + type + " on " + map + ": ";
    bool ended = false, withStage = false;
    int frame = 0;
    // Each stage gets its own copy of the cast list, so changes it makes to the list do not reach
    // the next stage.
    ActorTimeLineStage::WrappedPlayStage(
        type, map, nullptr, {0, 0, 0}, engine::Quat::Identity(), std::make_shared<ActorTimeLineStage::ActorList>(cast),
        [&](ActorTimeLineStage* s) {
          print(head + "start " + s->Object()->Name() + " (parallel: " + Names(s->parallelTasks()) +
                "; sequence: " + Names(s->sequenceTasks()) + ")");
        },
        [&](ActorTimeLineStage*) { print(head + "coming curtain at frame " + std::to_string(frame)); },
        [&](ActorTimeLineStage* s) {
          // The end callback also comes with a null stage, which is reported as "not played" and
          // fails the run.
          ended = true;
          withStage = s != nullptr;
        });
    // The end is tested before stepping, so a stage that ends inside the call above reports 0
    // frames.
    for (; frame < maxFrames && !ended; ++frame) {
      engine.Step(1.0f / 30);
      TimeLineController::Instance()->Update();
    }
    print(head + (ended ? (withStage ? "ended" : "not played") : "NOT ended") + " after " + std::to_string(frame) +
          " frames");
    // A failure is remembered but the remaining stages are still played.
    all = all && ended && withStage;
  }
  // Only the loaded models are destroyed; the camera is in the cast but not in this list, so it
  // stays in the scene.
  for (const auto& a : loaded)
    if (a) engine.Destroy(a->Object());
  return all;
}

}  // namespace yarv
