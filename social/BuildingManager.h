#pragma once
// The buildings of the player's homeland, created at start-up under the boot object. A
// start-up skeleton: the homeland cache hands it every building reply after updating its
// records, and the homeland service every script request. No homeland scene is built yet, so the
// requests are refused (false) and the replies and panel notices do nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "social/homeland/Homeland.h"

namespace yarv {

class BuildingManager : public SingletonComponent<BuildingManager> {
 public:
  static constexpr std::string_view kTypeName = "BuildingManager";
  using Record = Homeland::BuildingPtr;

  void Initialize() override;

  // The building replies, after the homeland cache's update: the server's result unchanged and
  // the cache's record (null unless the result is 0 and the cache holds the building).
  virtual void OnPlaceBulding(int32_t result, Record record);
  virtual void OnAcknowledgeBuilding(int32_t result, Record record);
  virtual void OnImmediatelyFinishBuilding(int32_t result, Record record);
  virtual void OnCollectBuilding(int32_t result, Record record);
  virtual void OnSpeedUpBuilding(int32_t result, Record record);
  virtual void OnCancelBuildingResult(int32_t result, Record record);
  virtual void OnUpgradeBuildingResult(int32_t result, Record record);

  // The homeland service's requests. A bool answers whether the request was taken (a building
  // made for placing, a request sent, a move confirmed).
  virtual bool CreateBuilding(int32_t id);
  virtual bool CheckPlaceCurrentActiveBuilding();
  // Drops the building being placed.
  virtual void CanclePlaceBuilding();
  virtual void SendAcknowledgeBuilding(const std::string& uuid);
  virtual bool SendCancelBuilding(const std::string& uuid);
  virtual bool SendImmediatelyFinishBuilding(const std::string& uuid);
  virtual bool SendCollectBuilding(const std::string& uuid);
  virtual bool SendSpeedUpBuildingAtIndex(const std::string& uuid);
  virtual bool SendUpgradeBuilding(const std::string& uuid);
  virtual bool SetTargetBuildingChangeToMoveState(const std::string& uuid);
  virtual bool ConfirmMoveBuilding(const std::string& uuid);
  virtual bool CancelMoveBuilding(const std::string& uuid);
  virtual bool ReclaimWasteland(const std::string& name);
  virtual void DisplayBuildingChoiceState(const std::string& uuid);
  virtual void HideBuildingChoiceState(const std::string& uuid);
  virtual void DisplayWastelandChoiceState(const std::string& name);
  virtual void HideWastelandChoiceState(const std::string& name);
  // The homeland panel opened / closed.
  virtual void InitUIData();
  virtual void OnCloseHomelandUI();
};

}  // namespace yarv
