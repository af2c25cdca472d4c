#pragma once
// The model display: an off-screen stage 5000 units below the origin, kept across scenes, whose
// camera renders one character model into a render texture that panels show in a raw image.
// It shows a hero dressed in the special equipment of the player's own copy of it, or the
// display model wearing two given special items in a pose. Made on first use; a game module
// that the module loop never updates.
//
// The load paths that dressing records accumulate over AddActorModel and AddSpeEquipModel and
// are given back by ChangeSpeEquipModel (before it dresses) and Clear.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class FittingRoom : public Singleton<FittingRoom> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FittingRoom";
  static constexpr std::string_view kDisplayModel = "DisplayModel";
  static constexpr int32_t kTextureWidth = 431, kTextureHeight = 642;

  engine::Ref<engine::Transform> mActorRoot;  // the stage's "Anchor"
  engine::Ref<engine::Camera> mCamera;        // the camera of the stage's "Camera"
  std::vector<std::string> m_loadAssetBundleList;

  // Builds the stage from the UI template "FittingRoom" (a bare stage, logged, when it does not
  // load).
  void Initialize() override;

  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void SetEnableUpdate(bool value);
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // Shows hero `id` (its `cards` model) at the offsets, dressed as the player's card of that hero
  // (undressed when the player has none); a hero without a `cards` row logs and shows nothing.
  void AddActorModel(engine::RawImage* rawImage, int32_t id, float offsetX, float offsetY, float offsetZ);
  // Shows the display model wearing the two items, posed by `actiontype` (1 standing, 2 attack,
  // 3 flying).
  void AddSpeEquipModel(engine::RawImage* rawImage, int32_t equipItem1, int32_t equipItem2, float offsetX,
                        float offsetY, float offsetZ, int32_t actiontype);
  // Re-dresses the current display model with two other items; pose and position stay.
  void ChangeSpeEquipModel(engine::RawImage* rawImage, int32_t equipItem1, int32_t equipItem2);
  // Destroys every model under the anchor and gives back every recorded load path.
  void Clear();
  // Activates the child named `modelePath` of `trans`, or loads it from the "model" pool, at the
  // offsets; none when it does not load. Every other child is deactivated.
  static engine::Transform* CreateModel(engine::Transform* trans, const std::string& modelePath, float offsetX,
                                        float offsetY, float offsetZ);

  engine::SceneObject* Stage() const { return m_stage.get(); }
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return m_renderTexture; }

 private:
  void ShowTexture(engine::RawImage* rawImage);
  static void BindRotation(engine::RawImage* rawImage, engine::Transform* model);

  engine::Ref<engine::SceneObject> m_stage;
  std::shared_ptr<engine::RenderTexture> m_renderTexture;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv::YarvGame
