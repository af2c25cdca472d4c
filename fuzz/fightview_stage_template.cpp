// Feeds arbitrary bytes as the JSON of a stage template: parse, check, instantiate, play every
// stage of the tree on the timeline for a bounded number of frames, seek, stop, destroy. A
// template that fails the check is still instantiated (its bad components keep their
// defaults). Loads of other stages are left out (no bundles here).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateRef.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/RunTimeNode.h"
#include "fightview/TimeLineController.h"

namespace {

void DropLoads(engine::TemplateNode& node) {
  for (auto& c : node.components)
    if (c.type == "SwitchToNewStage" && c.fields.is_object()) c.fields.erase("newStageLoadPath");
  for (auto& child : node.children) DropLoads(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // one engine for the whole run
  std::string error;
  auto parsed =
      engine::ObjectTemplate::FromJson("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (parsed) {
    auto root = std::make_shared<engine::TemplateNode>(parsed->Root());
    DropLoads(*root);
    engine::ObjectTemplate tpl("Fuzz", root);
    (void)engine::ValidateTemplate(tpl.Root(), error);
    if (engine::SceneObject* obj = engine::Instantiate(tpl)) {
      yarv::TimeLineController* controller = yarv::TimeLineController::Instance();
      for (auto* stage : obj->GetComponentsInChildren<yarv::ActorTimeLineStage>(true)) {
        stage->autoDestroy = false;
        (void)stage->lifeTime();
        controller->AddTask(stage);
      }
      for (int i = 0; i < 40; ++i) controller->Update();
      for (auto* stage : obj->GetComponentsInChildren<yarv::ActorTimeLineStage>(true)) stage->PlayBackToTime(0.5f);
      controller->StopAllTasks();
      controller->Update();
      if (!obj->IsDestroyed()) engine->DestroyImmediate(obj);
      engine->Step(0.02f);
    }
  }
  engine->Log().Clear();
  return 0;
}
