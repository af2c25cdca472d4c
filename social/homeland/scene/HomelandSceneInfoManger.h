#pragma once
// The homeland scene's info component: its settings are the scene objects of the homeland.
// When it starts it hands them to the building manager, which builds the scene; when it is
// destroyed the manager forgets the scene.

#include <string_view>
#include <tuple>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class InputControl;

class HomelandSceneInfoManger : public engine::Cloneable<HomelandSceneInfoManger, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "HomelandSceneInfoManger";

  engine::Ref<engine::SceneObject> mBuildingTemplate;
  engine::Ref<engine::SceneObject> mWastelandTemplate;
  engine::Ref<engine::SceneObject> mGameView;
  engine::Ref<engine::Camera> mGameCamera;
  engine::Ref<InputControl> mInputControl;
  engine::Color mBuildingChoiceStateColor{1.0f, 0.9216f, 0.0157f, 1.0f};

  // All set in the scene.
  static auto TemplateFields() {
    using S = HomelandSceneInfoManger;
    return std::make_tuple(engine::TemplateField("mBuildingTemplate", &S::mBuildingTemplate),
                           engine::TemplateField("mWastelandTemplate", &S::mWastelandTemplate),
                           engine::TemplateField("mGameView", &S::mGameView),
                           engine::TemplateField("mGameCamera", &S::mGameCamera),
                           engine::TemplateField("mInputControl", &S::mInputControl),
                           engine::TemplateField("mBuildingChoiceStateColor", &S::mBuildingChoiceStateColor));
  }

  void InitBuildingManager();

 protected:
  void OnStart() override;
  void OnDestroyed() override;
};

}  // namespace yarv
