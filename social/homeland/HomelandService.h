#pragma once
// The service of the homeland: turns the panel scripts' requests on the bus (L2CSE_ keys) into
// calls on the building manager, answering some at once (CS2LE_ keys), and relays the scene's
// results (CS2CSE_ keys) to the scripts under the matching CS2LE_ key with the very array it
// received. A refused request is answered through the same relay as a server failure. The
// service keeps no state; its 37 handlers stay from registerEvent to unregisterEvent.
//
// Element 0 of a request is read through its text form (a type id as a decimal integer); a
// request without it, or with a type id that is not one, is logged and answered as refused.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class HomelandService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.HomelandService";

  void registerEvent() override;
  void unregisterEvent() override;

  // Script requests.
  void OnCreateBuilding(Values args);
  void OnCheckPlaceBuilding(Values args);
  void OnCanclePlaceBuilding(Values args);
  void OnAcknowledgeBuilding(Values args);
  void OnCancleBuildOrUpgradeBuilding(Values args);
  void OnImmediatelyFinishBuilding(Values args);
  void OnCollectBuildingReward(Values args);
  void OnBuildingSpeedup(Values args);
  void OnRemoveBuilding(Values args);
  void OnUpgradeBuilding(Values args);
  void OnInitHomelandUI(Values args);
  void OnSetBuildingChangeToMoveState(Values args);
  void OnConfirmToMoveBuilding(Values args);
  void OnCancelMoveBuilding(Values args);
  void OnReclaimWasteland(Values args);
  void OnDisplayBuildingChoiceState(Values args);
  void OnHideBuildingChoiceState(Values args);
  void OnDisplayWastelandChoiceState(Values args);
  void OnHideWastelandChoiceState(Values args);
  void OnCloseHomelandUI(Values args);

  // Relays of scene results.
  void OnAcknowledgePlaceBuildingResult(Values args);
  void OnStartOrFinishBuildState(Values args);
  void OnUpdateBuildProgressInfo(Values args);
  void OnAcknowledgeBuildingResult(Values args);
  void OnUpdateWarehouseInfo(Values args);
  void OnWarehouseIsFullState(Values args);
  void OnBuildingInProgressClick(Values args);
  void OnHomelandBuildingClick(Values args);
  void OnCancleBuildOrUpgradeBuildingResult(Values args);
  void OnImmediatelyFinishBuildingResult(Values args);
  void OnCollectBuildingRewardResult(Values args);
  void OnBuildingSpeedupResult(Values args);
  void OnRemoveBuildingResult(Values args);
  void OnUpgradeBuildingResult(Values args);
  void OnInitBuildingItem(Values args);
  void OnHomelandStartMoveBuilding(Values args);
  void OnWastelandClick(Values args);
};

}  // namespace yarv::YarvGame
