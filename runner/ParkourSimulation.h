#pragma once
// The level simulation: plays what the scene player on its own object holds, in a bare scene.
// When it starts it needs `_ParkourBase` (the runner object with its ActorPerformance) and
// `_ParkourModle` (the model put into it; logged errors and nothing else without them), sets the
// target frame rate to 30, the first time creates the managers a stretch needs under a "root"
// object (bundles, object pools, resources, sprites, audio, windows, the event bus, the
// scheduler) and opens "QuickTimeEventUI", then builds the runner under "StartPoint" and starts
// the scene player. Each frame it drives the scene player; when it goes, it closes the panel and
// destroys the managers it made.

#include <string_view>
#include <tuple>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "fightview/SceneCamera.h"
#include "frame/GameModule.h"
#include "runner/ParkourScene.h"

namespace yarv {

class UIBase;

class ParkourSimulation : public engine::Cloneable<ParkourSimulation, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ParkourSimulation";
  static constexpr int kTargetFrameRate = 30;

  engine::Ref<SceneCamera> _sceneCamera;
  engine::Ref<engine::SceneObject> _ParkourBase;
  engine::Ref<engine::SceneObject> _ParkourModle;
  engine::Ref<ParkourScene> parkourScene;
  bool GameInited = false;
  engine::Ref<UIBase> _quickTimeEventUI;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("_sceneCamera", &ParkourSimulation::_sceneCamera),
                           engine::TemplateField("_ParkourBase", &ParkourSimulation::_ParkourBase),
                           engine::TemplateField("_ParkourModle", &ParkourSimulation::_ParkourModle));
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void CreateManagers();
  engine::Ref<engine::SceneObject> m_root;
};

}  // namespace yarv
