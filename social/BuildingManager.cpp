#include "social/BuildingManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingManager);

void BuildingManager::Initialize() { YARV_HOTFIX_VOID("BuildingManager.Initialize", this); }

void BuildingManager::OnPlaceBulding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnPlaceBulding", this, result, record);
}

void BuildingManager::OnAcknowledgeBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnAcknowledgeBuilding", this, result, record);
}

void BuildingManager::OnImmediatelyFinishBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnImmediatelyFinishBuilding", this, result, record);
}

void BuildingManager::OnCollectBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnCollectBuilding", this, result, record);
}

void BuildingManager::OnSpeedUpBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnSpeedUpBuilding", this, result, record);
}

void BuildingManager::OnCancelBuildingResult(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnCancelBuildingResult", this, result, record);
}

void BuildingManager::OnUpgradeBuildingResult(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnUpgradeBuildingResult", this, result, record);
}

}  // namespace yarv
