#pragma once
// The buildings of the player's homeland, created at start-up under the boot object. A
// start-up skeleton: the homeland cache hands it every building reply after updating its
// records; the handlers do nothing yet.

#include <cstdint>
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
};

}  // namespace yarv
