/*
 * Gives each homeland building request, reply and panel notice a native body that does nothing but
 * call its hot-fix hook. A method hands the hook its own name as text, then the object and the
 * arguments it was called with. The bool methods then answer false, and the others simply end.
 * Nothing is stored between calls, so no call here depends on an earlier one. The hook names must
 * stay in step with the method names, because a text is not checked by the compiler when a method
 * is renamed.
 */
#include "social/BuildingManager.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingManager);

void BuildingManager::Initialize() { YARV_HOTFIX_VOID("BuildingManager.Initialize", this); }

// The result and the record go to the hook unchecked, here and in the six replies that follow.
// Code behind a hook has to test the result first, since a failed reply comes with a null record.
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

// The false after the hook says that no building was made for placing. A native body would have to
// return true only once one exists.
bool BuildingManager::CreateBuilding(int32_t id) {
  YARV_HOTFIX("BuildingManager.CreateBuilding", this, id);
  return false;
}

bool BuildingManager::CheckPlaceCurrentActiveBuilding() {
  YARV_HOTFIX("BuildingManager.CheckPlaceCurrentActiveBuilding", this);
  return false;
}

void BuildingManager::CanclePlaceBuilding() { YARV_HOTFIX_VOID("BuildingManager.CanclePlaceBuilding", this); }

// Unlike the other Send methods this one returns nothing, so a caller cannot learn from it whether
// a request went out.
void BuildingManager::SendAcknowledgeBuilding(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.SendAcknowledgeBuilding", this, uuid);
}

bool BuildingManager::SendCancelBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendCancelBuilding", this, uuid);
  return false;
}

bool BuildingManager::SendImmediatelyFinishBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendImmediatelyFinishBuilding", this, uuid);
  return false;
}

bool BuildingManager::SendCollectBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendCollectBuilding", this, uuid);
  return false;
}

bool BuildingManager::SendSpeedUpBuildingAtIndex(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendSpeedUpBuildingAtIndex", this, uuid);
  return false;
}

bool BuildingManager::SendUpgradeBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendUpgradeBuilding", this, uuid);
  return false;
}

bool BuildingManager::SetTargetBuildingChangeToMoveState(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SetTargetBuildingChangeToMoveState", this, uuid);
  return false;
}

// Like its counterpart CancelMoveBuilding, this takes the building's uuid on each call. No
// building being moved is remembered here from SetTargetBuildingChangeToMoveState.
bool BuildingManager::ConfirmMoveBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.ConfirmMoveBuilding", this, uuid);
  return false;
}

bool BuildingManager::CancelMoveBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.CancelMoveBuilding", this, uuid);
  return false;
}

// Wasteland is addressed by name, whereas buildings are addressed by uuid; both are plain strings,
// so the compiler will not catch a mix-up.
bool BuildingManager::ReclaimWasteland(const std::string& name) {
  YARV_HOTFIX("BuildingManager.ReclaimWasteland", this, name);
  return false;
}

void BuildingManager::DisplayBuildingChoiceState(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.DisplayBuildingChoiceState", this, uuid);
}

void BuildingManager::HideBuildingChoiceState(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.HideBuildingChoiceState", this, uuid);
}

void BuildingManager::DisplayWastelandChoiceState(const std::string& name) {
  YARV_HOTFIX_VOID("BuildingManager.DisplayWastelandChoiceState", this, name);
}

void BuildingManager::HideWastelandChoiceState(const std::string& name) {
  YARV_HOTFIX_VOID("BuildingManager.HideWastelandChoiceState", this, name);
}

void BuildingManager::InitUIData() { YARV_HOTFIX_VOID("BuildingManager.InitUIData", this); }

void BuildingManager::OnCloseHomelandUI() { YARV_HOTFIX_VOID("BuildingManager.OnCloseHomelandUI", this); }

}  // namespace yarv
