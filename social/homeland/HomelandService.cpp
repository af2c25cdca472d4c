/*
 * Binds the homeland's bus keys to handlers through one table and passes requests on to the
 * building manager. A request handler reads element 0, looks up the manager and calls it;
 * depending on the request it then answers at once, stays silent, or leaves the answer to a later
 * result key. Result handlers forward their array to the scripts, and some request handlers call
 * them directly to report a refusal. Handlers run only between registerEvent and unregisterEvent,
 * and a request that finds no manager changes nothing.
 */
#include "social/homeland/HomelandService.h"

#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/ServiceArgs.h"
#include "net/SysError.h"
#include "social/homeland/scene/BuildingManager.h"

namespace yarv::YarvGame {

namespace {

using namespace service_args;

// With no event center the notification is dropped silently, so handlers can call this without
// checking for one.
void Raise(EEventKey key, Values args) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, args);
}

// Wraps a single value as a one-element array. The array is a local, so it exists only until Raise
// returns.
void Answer(EEventKey key, Value value) {
  const Value one[] = {std::move(value)};
  Raise(key, Values(one, 1));
}

// Looked up again on each use and never stored, because it can be null. Callers test the pointer
// before they use it and treat null like a refusal.
BuildingManager* Manager() { return BuildingManager::Instance(); }

// Element 0 as text; none (logged) when the request has none.
std::optional<std::string> TextAt0(Values args, std::string_view who) {
  // Only a missing element is refused here. The text itself is not checked, so whether a uuid or
  // name is known is left to the manager. The caller's name goes into the log to show which
  // request was at fault.
  if (args.empty()) {
    LogUtils::LogError("HomelandService", std::string(who) + ": the request carries no element 0; refused");
    return std::nullopt;
  }
  return ToText(args[0]);
}

// Registering and unregistering both walk this one table, so a row added here is covered by both.
// Requests carry L2CSE_ keys and scene results CS2CSE_ keys. Many results have a name close to
// that of their request, so check that the key and the method in a row agree.
constexpr KeyRow<HomelandService> kKeys[] = {
    {EEventKey::L2CSE_CreateBuilding, &KeyHandler<&HomelandService::OnCreateBuilding>},
    {EEventKey::L2CSE_CheckPlaceBuilding, &KeyHandler<&HomelandService::OnCheckPlaceBuilding>},
    {EEventKey::L2CSE_CanclePlaceBuilding, &KeyHandler<&HomelandService::OnCanclePlaceBuilding>},
    {EEventKey::CS2CSE_AcknowledgePlaceBuildingResult, &KeyHandler<&HomelandService::OnAcknowledgePlaceBuildingResult>},
    {EEventKey::CS2CSE_StartOrFinishBuildState, &KeyHandler<&HomelandService::OnStartOrFinishBuildState>},
    {EEventKey::CS2CSE_UpdateBuildProgressInfo, &KeyHandler<&HomelandService::OnUpdateBuildProgressInfo>},
    {EEventKey::L2CSE_AcknowledgeBuilding, &KeyHandler<&HomelandService::OnAcknowledgeBuilding>},
    {EEventKey::CS2CSE_AcknowledgeBuildingResult, &KeyHandler<&HomelandService::OnAcknowledgeBuildingResult>},
    {EEventKey::CS2CSE_UpdateWarehouseInfo, &KeyHandler<&HomelandService::OnUpdateWarehouseInfo>},
    {EEventKey::CS2CSE_WarehouseIsFullState, &KeyHandler<&HomelandService::OnWarehouseIsFullState>},
    {EEventKey::CS2CSE_HomelandBuildingClick, &KeyHandler<&HomelandService::OnHomelandBuildingClick>},
    {EEventKey::L2CSE_CancleBuildOrUpgradeBuilding, &KeyHandler<&HomelandService::OnCancleBuildOrUpgradeBuilding>},
    {EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult,
     &KeyHandler<&HomelandService::OnCancleBuildOrUpgradeBuildingResult>},
    {EEventKey::L2CSE_ImmediatelyFinishBuilding, &KeyHandler<&HomelandService::OnImmediatelyFinishBuilding>},
    {EEventKey::CS2CSE_ImmediatelyFinishBuildingResult, &KeyHandler<&HomelandService::OnImmediatelyFinishBuildingResult>},
    {EEventKey::L2CSE_CollectBuildingReward, &KeyHandler<&HomelandService::OnCollectBuildingReward>},
    {EEventKey::CS2CSE_CollectBuildingRewardResult, &KeyHandler<&HomelandService::OnCollectBuildingRewardResult>},
    {EEventKey::L2CSE_BuildingSpeedup, &KeyHandler<&HomelandService::OnBuildingSpeedup>},
    {EEventKey::CS2CSE_BuildingSpeedupResult, &KeyHandler<&HomelandService::OnBuildingSpeedupResult>},
    {EEventKey::L2CSE_RemoveBuilding, &KeyHandler<&HomelandService::OnRemoveBuilding>},
    {EEventKey::CS2CSE_RemoveBuildingResult, &KeyHandler<&HomelandService::OnRemoveBuildingResult>},
    {EEventKey::L2CSE_UpgradeBuilding, &KeyHandler<&HomelandService::OnUpgradeBuilding>},
    {EEventKey::CS2CSE_UpgradeBuildingResult, &KeyHandler<&HomelandService::OnUpgradeBuildingResult>},
    {EEventKey::L2CSE_InitHomelandUI, &KeyHandler<&HomelandService::OnInitHomelandUI>},
    {EEventKey::CS2CSE_InitBuildingItem, &KeyHandler<&HomelandService::OnInitBuildingItem>},
    {EEventKey::CS2CSE_BuildingInProgressClick, &KeyHandler<&HomelandService::OnBuildingInProgressClick>},
    {EEventKey::CS2CSE_HomelandStartMoveBuilding, &KeyHandler<&HomelandService::OnHomelandStartMoveBuilding>},
    {EEventKey::L2CSE_SetBuildingChangeToMoveState, &KeyHandler<&HomelandService::OnSetBuildingChangeToMoveState>},
    {EEventKey::L2CSE_ConfirmToMoveBuilding, &KeyHandler<&HomelandService::OnConfirmToMoveBuilding>},
    {EEventKey::L2CSE_CancelMoveBuilding, &KeyHandler<&HomelandService::OnCancelMoveBuilding>},
    {EEventKey::CS2CSE_WastelandClick, &KeyHandler<&HomelandService::OnWastelandClick>},
    {EEventKey::L2CSE_ReclaimWasteland, &KeyHandler<&HomelandService::OnReclaimWasteland>},
    {EEventKey::L2CSE_DisplayBuildingChoiceState, &KeyHandler<&HomelandService::OnDisplayBuildingChoiceState>},
    {EEventKey::L2CSE_HideBuildingChoiceState, &KeyHandler<&HomelandService::OnHideBuildingChoiceState>},
    {EEventKey::L2CSE_DisplayWastelandChoiceState, &KeyHandler<&HomelandService::OnDisplayWastelandChoiceState>},
    {EEventKey::L2CSE_HideWastelandChoiceState, &KeyHandler<&HomelandService::OnHideWastelandChoiceState>},
    {EEventKey::L2CSE_CloseHomelandUI, &KeyHandler<&HomelandService::OnCloseHomelandUI>},
};
// Adding or dropping a row stops the build until this number is changed too. It checks the count
// only: a key listed twice in place of another would still pass.
static_assert(std::size(kKeys) == 37);

}  // namespace

// The rows are registered with this object as their target, so unregisterEvent has to run before
// the service goes away.
void HomelandService::registerEvent() {
  YARV_HOTFIX_VOID("HomelandService.registerEvent", this);
  BaseService::registerEvent();
  RegisterKeys(kKeys, this);
}

// Uses the same table and the same object as registerEvent, so exactly the rows added there are
// taken off.
void HomelandService::unregisterEvent() {
  YARV_HOTFIX_VOID("HomelandService.unregisterEvent", this);
  BaseService::unregisterEvent();
  UnregisterKeys(kKeys, this);
}

// --- script requests ---

void HomelandService::OnCreateBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCreateBuilding", this, args);
  // The && chain stops at the first failure, so the manager is called only with a valid id, and
  // one answer goes out in every case. Text "12" leads to CreateBuilding(12) and its result; an
  // empty request leaves id unset, and the answer is false.
  std::optional<int32_t> id = IntAt(args, 0, "HomelandService.OnCreateBuilding");
  const bool created = id && Manager() && Manager()->CreateBuilding(*id);
  Answer(EEventKey::CS2LE_CreateBuildingResult, Value(created));
}

// The request's own array is not read: the check concerns the building the manager currently holds
// as active. The bool tells only whether the manager accepted the check; the placement result
// reaches scripts under CS2LE_PlaceBuilding.
void HomelandService::OnCheckPlaceBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCheckPlaceBuilding", this, args);
  const bool sent = Manager() && Manager()->CheckPlaceCurrentActiveBuilding();
  Answer(EEventKey::CS2LE_CheckPlaceBuildingResult, Value(sent));
}

// Raises no answer, whether or not there is a manager.
void HomelandService::OnCanclePlaceBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCanclePlaceBuilding", this, args);
  if (BuildingManager* manager = Manager()) manager->CanclePlaceBuilding();
}

void HomelandService::OnAcknowledgeBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnAcknowledgeBuilding", this, args);
  // The uuid is declared inside the if, and it is dereferenced only after both it and the manager
  // have been tested. The handlers below that use this form rely on the same order.
  if (auto uuid = TextAt0(args, "OnAcknowledgeBuilding"); uuid && Manager()) Manager()->SendAcknowledgeBuilding(*uuid);
}

void HomelandService::OnCancleBuildOrUpgradeBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCancleBuildOrUpgradeBuilding", this, args);
  auto uuid = TextAt0(args, "OnCancleBuildOrUpgradeBuilding");
  // True means the request is on its way and its result will come later through the relay, so
  // answering here as well would give the script two results. Every other case falls through to
  // the refusal: no element 0, no manager, or a no from the manager.
  if (uuid && Manager() && Manager()->SendCancelBuilding(*uuid)) return;
  const Value refused[] = {Value(SysError::E_Cannot)};
  // Calls the relay as a plain method and does not raise the CS2CSE_ key. Scripts see the same
  // CS2LE_ key as for a real result, with one element holding the code, while other listeners on
  // the CS2CSE_ key are not told.
  OnCancleBuildOrUpgradeBuildingResult(Values(refused, 1));
}

void HomelandService::OnImmediatelyFinishBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnImmediatelyFinishBuilding", this, args);
  if (auto uuid = TextAt0(args, "OnImmediatelyFinishBuilding"); uuid && Manager())
    (void)Manager()->SendImmediatelyFinishBuilding(*uuid);
}

void HomelandService::OnCollectBuildingReward(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCollectBuildingReward", this, args);
  auto uuid = TextAt0(args, "OnCollectBuildingReward");
  // Same contract as the cancel request: return in silence when the manager has sent it, otherwise
  // report E_Cannot through the result relay.
  if (uuid && Manager() && Manager()->SendCollectBuilding(*uuid)) return;
  const Value refused[] = {Value(SysError::E_Cannot)};
  OnCollectBuildingRewardResult(Values(refused, 1));
}

void HomelandService::OnBuildingSpeedup(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnBuildingSpeedup", this, args);
  auto uuid = TextAt0(args, "OnBuildingSpeedup");
  if (uuid && Manager() && Manager()->SendSpeedUpBuildingAtIndex(*uuid)) return;
  // The code here is E_Already, not the E_Cannot of the neighbouring requests, and it is used for
  // every refusal, including a missing uuid or manager.
  const Value refused[] = {Value(SysError::E_Already)};
  OnBuildingSpeedupResult(Values(refused, 1));
}

void HomelandService::OnRemoveBuilding(Values args) { YARV_HOTFIX_VOID("HomelandService.OnRemoveBuilding", this, args); }

void HomelandService::OnUpgradeBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnUpgradeBuilding", this, args);
  auto uuid = TextAt0(args, "OnUpgradeBuilding");
  // On success nothing is raised here. The result arrives later as CS2CSE_UpgradeBuildingResult
  // and goes out through OnUpgradeBuildingResult, the method that the refusal below calls
  // directly.
  if (uuid && Manager() && Manager()->SendUpgradeBuilding(*uuid)) return;
  const Value refused[] = {Value(SysError::E_Cannot)};
  OnUpgradeBuildingResult(Values(refused, 1));
}

void HomelandService::OnInitHomelandUI(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnInitHomelandUI", this, args);
  // Fills the panel through the manager; without one the request has no effect and no answer.
  if (BuildingManager* manager = Manager()) manager->InitUIData();
}

void HomelandService::OnSetBuildingChangeToMoveState(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnSetBuildingChangeToMoveState", this, args);
  // The cast to void drops the manager's result on purpose, so a script gets no answer from this
  // handler when the building cannot be moved.
  if (auto uuid = TextAt0(args, "OnSetBuildingChangeToMoveState"); uuid && Manager())
    (void)Manager()->SetTargetBuildingChangeToMoveState(*uuid);
}

void HomelandService::OnConfirmToMoveBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnConfirmToMoveBuilding", this, args);
  auto uuid = TextAt0(args, "OnConfirmToMoveBuilding");
  // Always answers with exactly one bool; false covers a missing uuid and a missing manager as
  // well as a refused move.
  const bool moved = uuid && Manager() && Manager()->ConfirmMoveBuilding(*uuid);
  Answer(EEventKey::CS2LE_ConfirmToMoveBuildingResult, Value(moved));
}

void HomelandService::OnCancelMoveBuilding(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCancelMoveBuilding", this, args);
  // Cancelling a move has no answer of its own: the result is dropped, unlike in
  // OnConfirmToMoveBuilding.
  if (auto uuid = TextAt0(args, "OnCancelMoveBuilding"); uuid && Manager()) (void)Manager()->CancelMoveBuilding(*uuid);
}

void HomelandService::OnReclaimWasteland(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnReclaimWasteland", this, args);
  // Wastelands are addressed by name, not by uuid, here and in the two wasteland choice handlers
  // below.
  auto name = TextAt0(args, "OnReclaimWasteland");
  const bool reclaimed = name && Manager() && Manager()->ReclaimWasteland(*name);
  // The answer is a SysError code and not a bool as for creating or moving a building, so scripts
  // have to compare it with E_Ok.
  Answer(EEventKey::CS2LE_ReclaimWastelandResult, Value(reclaimed ? SysError::E_Ok : SysError::E_Cannot));
}

void HomelandService::OnDisplayBuildingChoiceState(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnDisplayBuildingChoiceState", this, args);
  // Showing and hiding the choice state are separate requests, each with its own uuid; this
  // handler does not hide a choice shown earlier for another building.
  if (auto uuid = TextAt0(args, "OnDisplayBuildingChoiceState"); uuid && Manager())
    Manager()->DisplayBuildingChoiceState(*uuid);
}

void HomelandService::OnHideBuildingChoiceState(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnHideBuildingChoiceState", this, args);
  if (auto uuid = TextAt0(args, "OnHideBuildingChoiceState"); uuid && Manager()) Manager()->HideBuildingChoiceState(*uuid);
}

void HomelandService::OnDisplayWastelandChoiceState(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnDisplayWastelandChoiceState", this, args);
  // Mirrors the building version, with the wasteland's name in place of the uuid.
  if (auto name = TextAt0(args, "OnDisplayWastelandChoiceState"); name && Manager())
    Manager()->DisplayWastelandChoiceState(*name);
}

void HomelandService::OnHideWastelandChoiceState(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnHideWastelandChoiceState", this, args);
  if (auto name = TextAt0(args, "OnHideWastelandChoiceState"); name && Manager())
    Manager()->HideWastelandChoiceState(*name);
}

void HomelandService::OnCloseHomelandUI(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnCloseHomelandUI", this, args);
  // Closing the panel when there is no manager is a valid case and does nothing.
  if (BuildingManager* manager = Manager()) manager->OnCloseHomelandUI();
}

// --- relays: the very array received ---

#define YARV_HOMELAND_RELAY(Method, Key)                    \
  void HomelandService::Method(Values args) {               \
    YARV_HOTFIX_VOID("HomelandService." #Method, this, args); \
    Raise(EEventKey::Key, args);                            \
  }

// Each line defines one handler that forwards its array unchanged, whatever its length. The method
// name is also pasted into the hotfix name, so renaming a method changes that name too. The
// outgoing key is written by hand and does not always follow the method: this first one goes out
// as CS2LE_PlaceBuilding.
YARV_HOMELAND_RELAY(OnAcknowledgePlaceBuildingResult, CS2LE_PlaceBuilding)
YARV_HOMELAND_RELAY(OnStartOrFinishBuildState, CS2LE_StartOrFinishBuildState)
YARV_HOMELAND_RELAY(OnUpdateBuildProgressInfo, CS2LE_UpdateBuildProgressInfo)
YARV_HOMELAND_RELAY(OnAcknowledgeBuildingResult, CS2LE_AcknowledgeBuildingResult)
YARV_HOMELAND_RELAY(OnUpdateWarehouseInfo, CS2LE_UpdateWarehouseInfo)
YARV_HOMELAND_RELAY(OnWarehouseIsFullState, CS2LE_WarehouseIsFullState)
YARV_HOMELAND_RELAY(OnBuildingInProgressClick, CS2LE_BuildingInProgressClick)
YARV_HOMELAND_RELAY(OnHomelandBuildingClick, CS2LE_HomelandBuildingClick)
YARV_HOMELAND_RELAY(OnCancleBuildOrUpgradeBuildingResult, CS2LE_CancleBuildOrUpgradeBuildingResult)
YARV_HOMELAND_RELAY(OnImmediatelyFinishBuildingResult, CS2LE_ImmediatelyFinishBuildingResult)
YARV_HOMELAND_RELAY(OnCollectBuildingRewardResult, CS2LE_CollectBuildingRewardResult)
YARV_HOMELAND_RELAY(OnBuildingSpeedupResult, CS2LE_BuildingSpeedupResult)
YARV_HOMELAND_RELAY(OnUpgradeBuildingResult, CS2LE_UpgradeBuildingResult)
YARV_HOMELAND_RELAY(OnInitBuildingItem, CS2LE_InitBuildingItem)
YARV_HOMELAND_RELAY(OnHomelandStartMoveBuilding, CS2LE_HomelandStartMoveBuilding)
YARV_HOMELAND_RELAY(OnWastelandClick, CS2LE_WastelandClick)

#undef YARV_HOMELAND_RELAY

void HomelandService::OnRemoveBuildingResult(Values args) {
  YARV_HOTFIX_VOID("HomelandService.OnRemoveBuildingResult", this, args);
}

}  // namespace yarv::YarvGame
