#pragma once
// The scene component of one homeland building: it stands on the grid, wraps the building's
// record (shared with the homeland cache), keeps the record's state in step with the map, runs
// the construction and output routines, and tells its view what to show by component messages
// to its own scene object ("UI_Init", "UI_CreateBuildingInitPosition", "SetPosition",
// "UI_UpdateState", "UI_Upgrade", "UI_AcknowledgeActivity", "UI_StartActivity",
// "UI_UpdateProgress", "UI_UpdateWarehouse", "UI_StoreFull"; a view is optional).
//
// Routines run on this component and end with it; completion and output follow the server
// clock, their waits the game time. Every re-initialisation stops the routines first. Main
// thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "frame/GameModule.h"
#include "social/homeland/scene/IGridObject.h"

namespace yarv {

class Building : public engine::Cloneable<Building, GameMonoBehaviour>, public IGridObject {
 public:
  static constexpr std::string_view kTypeName = "Building";
  using GridPosition = Homeland::GridPosition;
  using Record = Homeland::BuildingPtr;
  using TypeRow = Homeland::BuildingData::TypeRow;
  using ActivityPtr = Homeland::ActivityPtr;

  // IGridObject: the record's shape and cell ((-1, -1) without one).
  [[nodiscard]] const std::vector<GridPosition>& Shape() const override;
  [[nodiscard]] GridPosition Position() const override;
  // Sets the record's cell and MovePosition.
  void SetPosition(GridPosition position) override;

  // The record; null before an Init.
  [[nodiscard]] virtual const Record& Data() const;
  virtual void SetData(Record data);
  [[nodiscard]] virtual std::string UUID() const;
  [[nodiscard]] virtual int32_t BuildingTypeUID() const;
  [[nodiscard]] virtual bool IsObstacle() const;
  [[nodiscard]] virtual int32_t BuildingTypeInfo() const;
  [[nodiscard]] virtual TypeRow BuildingTypeData() const;
  [[nodiscard]] virtual Homeland::BuildingState State() const;
  virtual void SetState(Homeland::BuildingState state);
  [[nodiscard]] virtual GridPosition MovePosition() const;
  virtual void SetMovePosition(GridPosition position);
  [[nodiscard]] virtual ActivityPtr CurrentActivity() const;
  virtual void SetCurrentActivity(ActivityPtr activity);
  [[nodiscard]] virtual ActivityPtr AutoActivity() const;
  virtual void SetAutoActivity(ActivityPtr activity);
  [[nodiscard]] virtual ActivityPtr CompletedActivity() const;
  virtual void SetCompletedActivity(ActivityPtr activity);
  [[nodiscard]] virtual int32_t StoredResourcesTimesNum() const;
  virtual void SetStoredResourcesTimesNum(int32_t count);
  [[nodiscard]] virtual bool IsActivityInProgress() const;
  // The row has a non-empty Output and a MaxOutputNumber above 0.
  [[nodiscard]] virtual bool IsNeedOutputReward() const;
  [[nodiscard]] virtual bool IsStoreFull() const;
  // At least MaxOutputNumber / 2 (truncated) stored.
  [[nodiscard]] virtual bool IsShowOutputState() const;
  [[nodiscard]] virtual bool IsCurCanSpeedUpProduce() const;

  // A new building to place: a record from the row, state BS_PLACING, then
  // "UI_CreateBuildingInitPosition" with the ground position.
  virtual void Init(const TypeRow& row, engine::Vec3 groundPosition);
  // A building from a row at a known cell, then "SetPosition" with it.
  virtual void Init(const TypeRow& row, GridPosition position);
  // A building loaded from its record: starts DoInit.
  virtual void Init(Record data);
  void DoInitByDataTemplate(const TypeRow& row);
  // Takes the record; with re-detection the routines stop, the activities clear and the
  // activity that fits the record's state starts.
  virtual void UpdateBuildingData(Record dataInfo, bool redetectBuildingState);
  // Stops the routines, clears the activities, "UI_Upgrade", then Init(data).
  virtual void UpgradeBuildingOrCancle(Record data);
  // The server accepted the placing: BS_IN_PROGRESS and the build routine.
  virtual void Place();
  // BS_READY -> BS_BUILT and the output routine.
  virtual void Acknowledge();
  virtual void SpeedUp();
  virtual void ResetPosition();
  virtual void StartMoving();
  virtual void FinishMoving();
  virtual void Collect();
  // Starts the output routine when the row's MaxOutputNumber is above 0 and its OutputInterval
  // is above 0 (an interval of 0 or less is logged with the type id).
  virtual void StartAutomaticActivity();
  virtual void CompleteBuild();

  // The routines (not started: the caller starts them on this component).
  engine::Routine DoInit(Record data);
  engine::Routine BuildActivity();
  engine::Routine AutomaticActivity();

 private:
  engine::Routine DoInitSteps(Record data);
  engine::Routine BuildActivitySteps();
  engine::Routine AutomaticActivitySteps();
  void Send(const std::string& method, const std::any& value = {});
  void StartRoutine(engine::Routine routine);
  void StopRoutines();
  void ClearActivities();
  // Starts what fits the record's state (DoInit's last step).
  void StartActivityOfState();

  engine::Ref<engine::SceneObject> view;
  Record mData;
  GridPosition mMovePosition{-1, -1};
};

}  // namespace yarv
