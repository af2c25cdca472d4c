#pragma once
// Shows one homeland building: loads its model ("building/" + the type row's ModelResource),
// sizes the touch box to the footprint, tints the mesh parts by state, follows a drag cell by
// cell with a green or red tint, answers taps and long presses on the event bus and shows the
// choice outline. Messages come from the building on the same object, from the building
// manager and from the input component. Main thread only.

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JavaBridge.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "social/homeland/scene/UIDraggableGridObject.h"

namespace yarv {

class Building;

class BuildingView : public engine::Cloneable<BuildingView, UIDraggableGridObject>, public engine::MessageReceiver {
 public:
  static constexpr std::string_view kTypeName = "BuildingView";
  static constexpr engine::Color kValidColor{0.25f, 1.0f, 0.25f, 1.0f};
  static constexpr engine::Color kInvalidColor{1.0f, 0.25f, 0.25f, 1.0f};

  BuildingView() = default;
  BuildingView(const BuildingView& other) : Cloneable(other), engine::MessageReceiver() {}

  // True exactly while the building is being placed or moved; writes are ignored.
  [[nodiscard]] bool CanDrag() const override;
  void SetCanDrag(bool value) override;
  // Records the cell in the building (MovePosition while moving, Position otherwise) and tints.
  void PostDrag(GridPosition pos) override;

  void UI_Init(Building* building);
  void UI_CreateBuildingInitPosition(engine::Vec3 position);
  // Re-centres the footprint under the finger (the manager's newest place position).
  void UpdatePosition();
  void OnDrag(engine::Vec3 position);
  void SetColor(GridPosition cell);
  void UI_UpdateState();
  void UI_UpdateProgress(const std::any& activity);
  void UI_UpdateWarehouse();
  void UI_StoreFull();
  void OnClick();
  void OnEntryExtendedPressState();
  void DisplayChoiceState(engine::Color color);
  void HideChoiceState();

  [[nodiscard]] Building* GetBuilding() const;
  // The mesh parts in name order and the model's particle effects.
  [[nodiscard]] std::vector<engine::SceneObject*> Components() const;
  [[nodiscard]] std::vector<engine::ParticleSystem*> ParticleSystems() const;
  [[nodiscard]] engine::Transform* BuildingViewObjTrans() const;

  bool OnMessage(const std::string& method, const std::string& text) override;
  bool OnObjectMessage(const std::string& method, const std::any& value) override;

 private:
  // The dragged position becomes `position`, snapped and recorded.
  void DragTo(engine::Vec3 position);
  [[nodiscard]] engine::Vec3 BoxCentre() const;
  void Tint(engine::Color color, bool show);

  engine::Ref<Building> mBuilding;
  std::vector<engine::Ref<engine::SceneObject>> components;
  std::vector<engine::Ref<engine::ParticleSystem>> mParticleSystem;
  engine::Ref<engine::Transform> mBuildingViewObjTrans;
};

}  // namespace yarv
