#pragma once
// The scene side of the homeland, a persistent component created at start-up under the boot
// object. It reads the map's fixed content (ground position, blocked areas, wastelands) once;
// when the homeland scene starts (the map content read then, the first time) it builds one Building per cached record, the blocked areas
// and the wastelands not yet reclaimed, all on the grid; it turns the homeland service's
// requests into requests of the homeland cache after checking the building and its state, and
// applies the cache's replies to the buildings, answering on the bus (CS2CSE_ keys).
//
// A building is in one place at a time: the active building (being placed, not on the grid),
// the buildings in progress, or the built ones (BS_BUILT or BS_MOVING). Buildings and
// wastelands are held by handles: one whose object was destroyed counts as absent. Before a
// scene is built every request is refused. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "frame/Singleton.h"
#include "social/homeland/Homeland.h"
#include "social/homeland/scene/Building.h"
#include "social/homeland/scene/InputControl.h"
#include "social/homeland/scene/UnsuableGrid.h"
#include "social/homeland/scene/Wasteland.h"

namespace yarv {

class BuildingManager : public SingletonComponent<BuildingManager> {
 public:
  static constexpr std::string_view kTypeName = "BuildingManager";
  using Record = Homeland::BuildingPtr;
  using GridPosition = Homeland::GridPosition;

  // One wasteland entry of the map table.
  struct WastelandInfo {
    std::string WastelandName;
    std::string WastelandResourceName;
    int32_t Position_x = 0;
    int32_t Position_y = 0;
    int32_t Shape_x = 0;
    int32_t Shape_y = 0;
  };

  void Initialize() override;
  // The map content of the "Homeland" row ("Load homeland mapinfo fail!" without it). Read once,
  // by the first scene build (a start-up without the homeland tables logs nothing).
  void LoadMapInfo();

  // The homeland scene started: builds it from the cached records.
  void InitHomelandSceneInfo(engine::SceneObject* buildingTemplate, engine::SceneObject* wastelandTemplate,
                             engine::SceneObject* gameView, engine::Camera* gameCamera, InputControl* inputControl,
                             engine::Color choiceColor);
  void OnDestroyHomelandScene();

  // The building replies, after the homeland cache's update: the server's result unchanged and
  // the cache's record (null unless the result is 0 and the cache holds the building).
  virtual void OnPlaceBulding(int32_t result, Record record);
  virtual void OnAcknowledgeBuilding(int32_t result, Record record);
  virtual void OnImmediatelyFinishBuilding(int32_t result, Record record);
  virtual void OnCollectBuilding(int32_t result, Record record);
  virtual void OnSpeedUpBuilding(int32_t result, Record record);
  virtual void OnCancelBuildingResult(int32_t result, Record record);
  virtual void OnUpgradeBuildingResult(int32_t result, Record record);
  virtual void OnRemoveBuildingResult(int32_t result, Record record);

  // The homeland service's requests. A bool answers whether the request was taken (a building
  // made for placing, a request sent, a move confirmed); false sends nothing.
  // A new building of the type under the finger (a terrain ray from the homeland camera).
  virtual bool CreateBuilding(int32_t id);
  virtual bool CheckPlaceCurrentActiveBuilding();
  // Drops the building being placed (`building` null: the active one).
  virtual void CanclePlaceBuilding(Building* building = nullptr);
  virtual void SendAcknowledgeBuilding(const std::string& uuid);
  virtual bool SendCancelBuilding(const std::string& uuid);
  virtual bool SendImmediatelyFinishBuilding(const std::string& uuid);
  virtual bool SendCollectBuilding(const std::string& uuid);
  virtual bool SendSpeedUpBuildingAtIndex(const std::string& uuid);
  virtual bool SendUpgradeBuilding(const std::string& uuid);
  virtual bool SendRemoveBuildingByIndex(const std::string& uuid);
  virtual bool SetTargetBuildingChangeToMoveState(const std::string& uuid);
  virtual bool ConfirmMoveBuilding(const std::string& uuid);
  virtual bool CancelMoveBuilding(const std::string& uuid);
  virtual bool ReclaimWasteland(const std::string& name);
  virtual void DisplayBuildingChoiceState(const std::string& uuid);
  virtual void HideBuildingChoiceState(const std::string& uuid);
  virtual void DisplayWastelandChoiceState(const std::string& name);
  virtual void HideWastelandChoiceState(const std::string& name);
  // The homeland panel opened / closed; the buildings are announced one frame after both the
  // scene build and the panel opening.
  virtual void InitUIData();
  virtual void OnCloseHomelandUI();

  // A new building's view put it under the finger: the touch in progress goes on as a touch
  // that begins on it, so the finger keeps dragging it.
  void NewBuildingViewInitIsDone(engine::SceneObject* targetObject);
  // The ground position under the finger (relative to the ground); empty without the input
  // component, a touch, a camera or a terrain hit (logged).
  [[nodiscard]] std::optional<engine::Vec3> GetNewestPlacePosition();
  // A building of the type at a cell, built at once; not filed under a uuid (it has none).
  void CreateObstacle(int32_t buildingTypeId, GridPosition pos);

  [[nodiscard]] static Homeland::BuildingData::TypeRow GetBuildingTypeData(int32_t id, int32_t buildingLevel);
  // The level-1 row exists, the player's level suffices and every type of Condition has a built
  // building ("Unknown building id: " and false for a part that is not a number).
  [[nodiscard]] bool CanBuildBuilding(int32_t buildingTypeId) const;
  [[nodiscard]] bool PlayerHasBuilding(int32_t id) const;
  // Always true: the server enforces costs.
  [[nodiscard]] static bool CanBuildBuildingAtEnoughCost(const Homeland::BuildingData::TypeRow& row);
  // The built buildings in their order, then the buildings in progress.
  [[nodiscard]] std::vector<Building*> GetAllBuildings() const;
  // The first building in progress of that uuid; with a record, the record is set BS_READY and
  // given to it.
  Building* GetInProgressStateBuilding(const std::string& buildingUUID, const Record& infodata);
  [[nodiscard]] engine::SceneObject* GetBuildingObjByUUID(const std::string& buildingUUID) const;
  [[nodiscard]] Building* ActiveBuilding() const;
  void SetActiveBuilding(Building* building);
  [[nodiscard]] engine::Vec3 GameViewPosition() const;
  [[nodiscard]] const std::vector<WastelandInfo>& WastelandInfos() const;
  [[nodiscard]] const std::vector<std::shared_ptr<UnsuableGrid>>& UnsuableGrids() const;
  [[nodiscard]] Wasteland* NotReclaimedWasteland(const std::string& name) const;

 private:
  Building* FindBuilt(const std::string& uuid) const;
  Building* FindInProgress(const std::string& uuid) const;
  void AddBuilding(Building* building);
  void RemoveBuilding(Building* building);
  void RemoveInProgress(Building* building);
  bool AcknowledgeBuilding(Building* building);
  bool MoveBuilding(Building* building);
  void CancleMoveBuilding(Building* building);
  void PlaceBuilding(const Record& record);
  Building* CreateAndLoadBuilding(const Record& record);
  Wasteland* CreateWasteland(const WastelandInfo& info);
  void DetectDisplayBuildingItem();
  void HandleInitUIData();
  engine::Routine AnnounceNextFrame();
  engine::Routine AnnounceSteps();
  // Raises the collect result when the building held stored output.
  void RaiseCollected(Building* building, const std::string& uuid);
  engine::SceneObject* NewChild(engine::SceneObject* original) const;
  void DestroyObject(engine::Component* component);

  engine::Ref<engine::SceneObject> mBuildingTemplate;
  engine::Ref<engine::SceneObject> mWastelandTemplate;
  engine::Ref<engine::SceneObject> mGameView;
  engine::Ref<engine::Camera> mGameCamera;
  engine::Ref<InputControl> mInputControl;
  engine::Color mBuildingChoiceStateColor{1.0f, 0.9216f, 0.0157f, 1.0f};
  std::vector<std::pair<std::string, engine::Ref<Building>>> mBuildings;
  std::vector<engine::Ref<Building>> mBuildingsInProgress;
  std::vector<engine::Ref<Building>> mObstacles;
  engine::Ref<Building> _activeBuilding;
  std::vector<std::shared_ptr<UnsuableGrid>> mUnsuableGridList;
  std::vector<std::pair<std::string, engine::Ref<Wasteland>>> mNotBeReclaimedWastelandDict;
  std::vector<WastelandInfo> mWastelandInfo;
  engine::Vec3 mGameviewPos;
  bool mMapInfoLoaded = false;
  bool mHomelandMapLoaded = false;
  bool mHomelandUIOpened = false;
};

}  // namespace yarv
