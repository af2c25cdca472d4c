/*
 * Keeps the homeland scene's buildings, obstacles and wastelands in step with the cache's records,
 * the placement grid and the UI. Scene start parses the map row once, fills the grid and clones a
 * template for each building that gets a cell. From then on a player action is checked here, sent
 * through the cache, and takes effect when its reply handler runs; moving and reclaiming act at
 * once on the cache's answer. A building sits in the built list, keyed by UUID, or in the
 * in-progress list, and handlers move it between them. Outcomes reach the UI as event-centre
 * notifications and as messages to the building's scene object.
 */
#include "social/homeland/scene/BuildingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/Physics.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "net/SysError.h"
#include "session/ClientPlayerData.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/scene/BuildingModeGrid.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingManager);

namespace {

using State = Homeland::BuildingState;
using TypeRow = Homeland::BuildingData::TypeRow;

// Without an event centre the notification is dropped silently. The Values object is built over
// the vector's storage, which lives until SendNotify returns.
void Raise(EEventKey key, std::vector<Value> values) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, Values(values.data(), values.size()));
}

// A failed reply, or one without its record: its refusal raised under `key`.
bool Refused(int32_t result, const Homeland::BuildingPtr& record, EEventKey key) {
  // Success needs both a zero result and a record, so once this returns false a handler can
  // dereference the record without a further check.
  if (result == 0 && record) return false;
  Raise(key, {Value(static_cast<SysError>(result))});
  return true;
}

// Callers use the results of Cache() and Grid() without a null check, so both singletons must
// exist before any scene work starts.
ClientHomelandData* Cache() { return ClientHomelandData::Instance(); }
BuildingModeGrid* Grid() { return BuildingModeGrid::Instance(); }

// Drops spaces and tabs, plus the characters in `also`: "(1.5, 0, -3)" with "()" becomes
// "1.5,0,-3", ready for splitting.
std::string WithoutBlanks(std::string text, std::string_view also = {}) {
  std::erase_if(text, [also](char c) { return c == ' ' || c == '\t' || also.find(c) != std::string_view::npos; });
  return text;
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", "a;" gives "a" and "", and an empty text
// gives one empty piece. The result is therefore never an empty vector, and callers must expect
// blank entries.
std::vector<std::string> SplitText(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The whole text has to be the number. An empty text, a parse error or a leftover character, as in
// "12a", gives nullopt instead of a partial value.
std::optional<int32_t> Int(const std::string& text) {
  int32_t v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = InvariantFromCharsSigned(b, e, v);
  if (b == e || ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// Same strictness as Int: one character left after the number rejects the text.
std::optional<float> Float(const std::string& text) {
  float v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto [p, ec] = InvariantFromCharsSigned(b, e, v);
  if (b == e || ec != std::errc() || p != e) return std::nullopt;
  return v;
}

// A null component becomes a null pointer value, so event arguments keep their count and order.
Value ObjectOf(engine::Component* c) { return Value::Pointer(c ? c->Object() : nullptr); }

// Does nothing for a null component or one without a scene object, which lets callers pass a
// lookup result straight in.
void Tell(engine::Component* c, const std::string& method, const std::any& value = {}) {
  if (c && c->Object()) engine::SendMessage(*c->Object(), method, value);
}

}  // namespace

// --- map content and scene ---

void BuildingManager::Initialize() { YARV_HOTFIX_VOID("BuildingManager.Initialize", this); }

// Parses the map row into the ground position, the blocked cells and the wasteland list. A bad
// entry is logged and skipped, so one typo in the row does not cost the rest of the map.
void BuildingManager::LoadMapInfo() {
  YARV_HOTFIX_VOID("BuildingManager.LoadMapInfo", this);
  DataBase::homelandmapinfo::Row row = HomelandMapRow();
  if (!row) {
    LogUtils::LogError("Load homeland mapinfo fail!");
    return;
  }
  // Set before the parsing, so a malformed row is not parsed and logged again at the next scene
  // start. A missing row returns earlier and leaves the flag false, so the next start tries again.
  mMapInfoLoaded = true;
  const std::vector<std::string> view = SplitText(WithoutBlanks(row->GameViewPosition, "()"), ',');
  if (view.size() >= 3) {
    // The position changes only when all three parts parse; otherwise mGameviewPos keeps the value
    // it had.
    auto x = Float(view[0]), y = Float(view[1]), z = Float(view[2]);
    if (x && y && z)
      mGameviewPos = {*x, *y, *z};
    else
      LogUtils::LogErrorFormat("The homeland GameViewPosition \"{0}\" is not three numbers", row->GameViewPosition);
  }
  mUnsuableGridList.clear();
  for (const std::string& entry : SplitText(WithoutBlanks(row->ObstaclesInfo), ';')) {
    const std::vector<std::string> parts = SplitText(entry, ',');
    // Field 0 is not read here. "rock,3,4,2,2" blocks a 2 by 2 shape at cell (3, 4). Short
    // entries, such as the blank piece after a trailing ';', are passed over without a log line.
    if (parts.size() < 5) continue;
    auto x = Int(parts[1]), y = Int(parts[2]), w = Int(parts[3]), h = Int(parts[4]);
    if (!x || !y || !w || !h) {
      LogUtils::LogErrorFormat("The homeland obstacle \"{0}\" does not parse; skipped", entry);
      continue;
    }
    // The list owns these objects while the grid is handed raw pointers to them at scene start, so
    // the list must not be cleared while the grid still holds them.
    auto grid = std::make_shared<UnsuableGrid>();
    grid->SetPosition({*x, *y});
    grid->SetShape(GridPosition::CreateShaps(*w, *h));
    mUnsuableGridList.push_back(std::move(grid));
  }
  mWastelandInfo.clear();
  if (row->WastelandInfo.empty()) return;
  for (const std::string& entry : SplitText(WithoutBlanks(row->WastelandInfo), ';')) {
    if (entry.empty()) continue;
    const std::vector<std::string> parts = SplitText(entry, ',');
    WastelandInfo info;
    if (parts.size() >= 5) {
      auto x = Int(parts[1]), y = Int(parts[2]), w = Int(parts[3]), h = Int(parts[4]);
      if (!x || !y || !w || !h) {
        LogUtils::LogErrorFormat("The homeland wasteland \"{0}\" does not parse; skipped", entry);
        continue;
      }
      info.WastelandName = parts[0];
      // The resource name is the part before the first '-': "forest-2" gives "forest". Without a
      // '-', find returns npos and substr keeps the whole name.
      info.WastelandResourceName = parts[0].substr(0, parts[0].find('-'));
      // The right-hand side is built in full, with copies of both names, before it is assigned, so
      // reading info while replacing it is well defined.
      info = {info.WastelandName, info.WastelandResourceName, *x, *y, *w, *h};
    }
    mWastelandInfo.push_back(std::move(info));
  }
}

// Clones a template under the ground object's transform. Null comes back when the template, the
// ground or this manager's own scene object is gone, and callers treat that as nothing created.
engine::SceneObject* BuildingManager::NewChild(engine::SceneObject* original) const {
  YARV_HOTFIX("BuildingManager.NewChild", this, original);
  engine::SceneObject* ground = mGameView.get();
  if (!original || !ground || !Object()) return nullptr;
  return Object()->GetEngine().Instantiate(*original, ground->GetTransform());
}

// Destroys the component's whole scene object, not just the component. Take the component out of
// the grid and the lists first, as both are given pointers to it.
void BuildingManager::DestroyObject(engine::Component* component) {
  YARV_HOTFIX_VOID("BuildingManager.DestroyObject", this, component);
  if (component && component->Object() && Object()) Object()->GetEngine().Destroy(component->Object());
}

// Builds the scene from the map row and the cache. The order matters: references first, then
// blocked cells, placed buildings, buildings without a cell, wastelands, and last the announcement
// to the UI.
void BuildingManager::InitHomelandSceneInfo(engine::SceneObject* buildingTemplate, engine::SceneObject* wastelandTemplate,
                                            engine::SceneObject* gameView, engine::Camera* gameCamera,
                                            InputControl* inputControl, engine::Color choiceColor) {
  YARV_HOTFIX_VOID("BuildingManager.InitHomelandSceneInfo", this, buildingTemplate, wastelandTemplate, gameView,
                   gameCamera, inputControl, choiceColor);
  mBuildingTemplate = buildingTemplate;
  mWastelandTemplate = wastelandTemplate;
  mGameView = gameView;
  mGameCamera = gameCamera;
  mInputControl = inputControl;
  mBuildingChoiceStateColor = choiceColor;
  // The map row is parsed once per manager; later scene starts reuse the parsed lists.
  if (!mMapInfoLoaded) LoadMapInfo();
  mHomelandMapLoaded = true;
  // Only the references are dropped here; no scene object is destroyed by clearing these lists.
  mBuildings.clear();
  mBuildingsInProgress.clear();
  mObstacles.clear();
  if (gameView) gameView->GetTransform()->SetPosition(mGameviewPos);
  // Blocked cells go onto the grid before any building, so the search for free cells further down
  // runs with them in place.
  for (const auto& blocked : mUnsuableGridList) Grid()->AddObjectAtPosition(blocked.get(), blocked->Position());

  std::optional<std::vector<Record>> records = Cache()->GetAllBuildingDatas();
  if (!records) {
    LogUtils::LogError("Homeland is not inited!");
  } else {
    // Buildings without a cell wait for a second pass. By then every building with a known cell is
    // on the grid, so the search cannot hand one of those cells to a newcomer just because its
    // record came first.
    std::vector<Record> unplaced;
    for (const Record& record : *records) {
      if (!record) continue;
      // Both a missing position and the cell (-1, -1) count as unplaced.
      if (record->Position() == std::optional<GridPosition>(GridPosition(-1, -1)) || !record->Position())
        unplaced.push_back(record);
      else
        CreateAndLoadBuilding(record);
    }
    for (const Record& record : unplaced) {
      // The search returns a candidate and not a promise, which is why the cell is tested again
      // before it is used.
      std::optional<GridPosition> cell = Grid()->GetPositionByShapeCanBePlaced(record->GetShape());
      int32_t passed = 0;
      if (!cell || !Grid()->CanObjectBePlacedAtPosition(record->GetShape(), *cell, passed)) {
        // The best candidate does not fit: the building would overlap another one.
        LogUtils::LogErrorFormat("No free place for building {0}; it stays unplaced", record->BuildingUUID());
        continue;
      }
      // The found cell goes into the cache before the object is created. The record the cache
      // returns is preferred, with the original as the fallback when it returns none.
      Record stored = Cache()->AddHomelandBuildingInfo(record, cell->x, cell->y);
      CreateAndLoadBuilding(stored ? stored : record);
    }
  }
  mNotBeReclaimedWastelandDict.clear();
  for (const WastelandInfo& info : mWastelandInfo) {
    // Wastelands the player has already reclaimed get no scene object and take no cells.
    if (!Cache()->IsNotBeReclaimedState(info.WastelandName)) continue;
    Wasteland* waste = CreateWasteland(info);
    // Lookups by name return the first entry, so a name already filed is not added a second time.
    if (waste && !NotReclaimedWasteland(info.WastelandName))
      mNotBeReclaimedWastelandDict.emplace_back(info.WastelandName, waste);
  }
  // Runs last, so the lists are complete when the announcement reads them. It starts nothing if
  // the UI has not opened yet.
  DetectDisplayBuildingItem();
}

// Clones the template, hands it the record, files it by state and puts it on the grid. Expects a
// non-null record; returns null if the clone cannot be made or carries no Building.
Building* BuildingManager::CreateAndLoadBuilding(const Record& record) {
  YARV_HOTFIX("BuildingManager.CreateAndLoadBuilding", this, record);
  engine::SceneObject* obj = NewChild(mBuildingTemplate.get());
  Building* building = obj ? obj->GetComponent<Building>() : nullptr;
  if (!building) {
    LogUtils::LogError("BuildingManager", "the building template has no Building; " + record->BuildingUUID() + " not shown");
    return nullptr;
  }
  // The record has to be handed over before filing, because AddBuilding takes its key from the
  // building's own UUID.
  building->Init(record);
  // Every state other than BS_BUILT goes to the in-progress list, so a finished building still
  // waiting for its acknowledgement (BS_READY) is found there too.
  if (record->State() == State::BS_BUILT)
    AddBuilding(building);
  else
    mBuildingsInProgress.emplace_back(building);
  if (record->Position()) Grid()->AddObjectAtPosition(building, *record->Position());
  return building;
}

// The scene object is named after the wasteland. The cell and the shape both come from the map
// entry, and the object goes onto the grid at that cell.
Wasteland* BuildingManager::CreateWasteland(const WastelandInfo& info) {
  YARV_HOTFIX("BuildingManager.CreateWasteland", this, info.WastelandName);
  engine::SceneObject* obj = NewChild(mWastelandTemplate.get());
  if (!obj) return nullptr;
  obj->SetName(info.WastelandName);
  Wasteland* waste = obj->GetComponent<Wasteland>();
  if (!waste) return nullptr;
  waste->Init(info.WastelandName, info.WastelandResourceName, info.Position_x, info.Position_y, info.Shape_x,
              info.Shape_y);
  Grid()->AddObjectAtPosition(waste, {info.Position_x, info.Position_y});
  return waste;
}

// Closes the gate for announcements and empties the grid. The parsed map data stays, and
// mMapInfoLoaded with it, so the next scene start does not read the row again.
void BuildingManager::OnDestroyHomelandScene() {
  YARV_HOTFIX_VOID("BuildingManager.OnDestroyHomelandScene", this);
  mHomelandMapLoaded = false;
  Grid()->ClearData();
}

// --- announcement ---

void BuildingManager::InitUIData() {
  // Opens the UI half of the announcement gate; the scene half is set by InitHomelandSceneInfo.
  YARV_HOTFIX_VOID("BuildingManager.InitUIData", this);
  mHomelandUIOpened = true;
  DetectDisplayBuildingItem();
}

void BuildingManager::OnCloseHomelandUI() {
  YARV_HOTFIX_VOID("BuildingManager.OnCloseHomelandUI", this);
  mHomelandUIOpened = false;
}

// Called from both sides, as the scene and the UI may become ready in either order. The first call
// finds one flag still false and returns; the second finds both set and starts the announcement.
void BuildingManager::DetectDisplayBuildingItem() {
  YARV_HOTFIX_VOID("BuildingManager.DetectDisplayBuildingItem", this);
  if (!mHomelandMapLoaded || !mHomelandUIOpened || !Object()) return;
  Object()->GetEngine().Routines().Start(this, AnnounceNextFrame());
}

engine::Routine BuildingManager::AnnounceNextFrame() {
  YARV_HOTFIX_AS(engine::Routine, "BuildingManager.AnnounceNextFrame", this);
  return AnnounceSteps();
}

engine::Routine BuildingManager::AnnounceSteps() {
  // One wait separates the announcement from the call that started it, so new buildings are not
  // announced from inside the code that creates them.
  co_yield engine::Wait();
  HandleInitUIData();
}

void BuildingManager::HandleInitUIData() {
  YARV_HOTFIX_VOID("BuildingManager.HandleInitUIData", this);
  // GetAllBuildings returns its own vector, so a listener that causes a building to change lists
  // does not disturb this loop.
  for (Building* building : GetAllBuildings()) {
    // The item event goes first, then the state message, so the UI has been told of the building
    // before its view is asked to refresh.
    Raise(EEventKey::CS2CSE_InitBuildingItem, {ToValue(building->Data()), ObjectOf(building)});
    Tell(building, "UI_UpdateState");
    // Warehouse contents are refreshed for finished buildings only; one under construction or
    // upgrade gets just the state update.
    if (building->State() == State::BS_BUILT) Tell(building, "UI_UpdateWarehouse");
  }
}

// --- new buildings ---

std::optional<engine::Vec3> BuildingManager::GetNewestPlacePosition() {
  // Turns the current touch into a position relative to the ground object. Each missing piece
  // (camera, ground, input, touch, terrain under the finger) is logged on its own and gives
  // nullopt.
  YARV_HOTFIX_AS(std::optional<engine::Vec3>, "BuildingManager.GetNewestPlacePosition", this);
  engine::Camera* camera = mGameCamera.get();
  engine::SceneObject* ground = mGameView.get();
  if (!camera || !ground || !Object()) {
    LogUtils::LogError("BuildingManager", "no homeland camera or ground; no place under the finger");
    return std::nullopt;
  }
  InputControl* input = mInputControl.get();
  if (!input) {
    LogUtils::LogError("BuildingManager", "no homeland input component; no place under the finger");
    return std::nullopt;
  }
  const std::optional<engine::Vec3> touch = input->GetCurTouchScreenPosition();
  if (!touch) {
    LogUtils::LogError("BuildingManager", "no touch on the screen; no place under the finger");
    return std::nullopt;
  }
  const engine::Ray ray = camera->ScreenPointToRay(*touch);
  // The mask limits the ray to terrain, so a building under the finger does not stop it. The ray
  // reaches 10000 units.
  auto hit = engine::Physics::Raycast(ray.origin, ray.direction, 10000, CommonGlobal::UnitySetting::Mask_MainCityTerrain);
  if (!hit) {
    LogUtils::LogError("Couldn't find terrain, not able to place building.");
    return std::nullopt;
  }
  // Subtracting the ground's position gives an offset from it: a hit at (12, 0, 7) with the ground
  // at (10, 0, 5) gives (2, 0, 2). Only the translation is removed.
  return hit->point - ground->GetTransform()->Position();
}

void BuildingManager::NewBuildingViewInitIsDone(engine::SceneObject* targetObject) {
  YARV_HOTFIX_VOID("BuildingManager.NewBuildingViewInitIsDone", this, targetObject);
  InputControl* input = mInputControl.get();
  if (!input) return;
  // The touch state and the target are both set before the forced update, so that update already
  // works on the new building.
  input->SetIsForceTouchBeganState(true);
  input->SetTargetObject(targetObject);
  input->ForceToUpdate();
}

// Starts placing a new building of this type at level 1. Conditions, template, row and touch
// position are checked before the clone is made, so a refusal at those steps leaves nothing to
// undo. No request is sent from here.
bool BuildingManager::CreateBuilding(int32_t id) {
  YARV_HOTFIX("BuildingManager.CreateBuilding", this, id);
  if (!CanBuildBuilding(id)) {
    LogUtils::LogError("Tried to build unbuildable building");
    return false;
  }
  if (!mBuildingTemplate.get()) {
    LogUtils::LogError("BuildingManager", "CreateBuilding: no homeland scene (no building template)");
    return false;
  }
  TypeRow row = GetBuildingTypeData(id, 1);
  if (!row) {
    LogUtils::LogErrorFormat("Don't find the building template info by ID {0} at level 1", id);
    return false;
  }
  std::optional<engine::Vec3> at = GetNewestPlacePosition();
  if (!at) return false;
  engine::SceneObject* obj = NewChild(mBuildingTemplate.get());
  Building* building = obj ? obj->GetComponent<Building>() : nullptr;
  if (!building) {
    LogUtils::LogError("BuildingManager", "the building template has no Building");
    return false;
  }
  building->Init(row, *at);
  // From here the building is known only as the active one. It joins the in-progress list and the
  // grid in PlaceBuilding, once the server has accepted it.
  SetActiveBuilding(building);
  return true;
}

bool BuildingManager::CheckPlaceCurrentActiveBuilding() {
  YARV_HOTFIX("BuildingManager.CheckPlaceCurrentActiveBuilding", this);
  // The fit on the grid and the build conditions are tested again at confirmation, since the
  // building may have been dragged and the player's buildings may have changed since
  // CreateBuilding. True means the cache took the request, not that the building is placed.
  Building* active = _activeBuilding.get();
  if (!active || !Grid()->CanObjectBePlacedAtPosition(active, active->Position())) return false;
  if (!CanBuildBuilding(active->BuildingTypeUID())) return false;
  return Cache()->CreateBuilding(active->BuildingTypeUID(), active->Position());
}

void BuildingManager::OnPlaceBulding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnPlaceBulding", this, result, record);
  // A refusal leaves the active building as it is, so the player can try another cell or cancel.
  if (Refused(result, record, EEventKey::CS2CSE_AcknowledgePlaceBuildingResult)) return;
  Building* active = _activeBuilding.get();
  if (!active) {
    // The placing was cancelled meanwhile: the server's building shows with the next scene.
    LogUtils::LogErrorFormat("A placing reply for {0} came with no building being placed", record->BuildingUUID());
    return;
  }
  Value object = ObjectOf(active);
  PlaceBuilding(record);
  Raise(EEventKey::CS2CSE_AcknowledgePlaceBuildingResult, {Value(SysError::E_Ok), ToValue(record), object});
}

// Turns the active building into one under construction. An active building must exist;
// OnPlaceBulding checks this before calling.
void BuildingManager::PlaceBuilding(const Record& record) {
  YARV_HOTFIX_VOID("BuildingManager.PlaceBuilding", this, record);
  Building* active = _activeBuilding.get();
  // The server's record goes in before Place(), so the construction runs on that record. No
  // re-detection is asked for, because Place() itself sets the state and starts the build routine.
  active->UpdateBuildingData(record, false);
  active->Place();
  mBuildingsInProgress.emplace_back(active);
  // The position is read after the update, so the grid gets the cell of the accepted record.
  Grid()->AddObjectAtPosition(active, active->Position());
  _activeBuilding = nullptr;
}

// Passing null cancels the active building, and with no active building either the call does
// nothing.
void BuildingManager::CanclePlaceBuilding(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.CanclePlaceBuilding", this, building);
  if (!building) building = _activeBuilding.get();
  if (!building) return;
  // Only a building still being placed may go this way. One in any later state can be in a list
  // and on the grid, and neither is cleaned up here.
  if (building->State() != State::BS_PLACING && building->State() != State::BS_PLACING_INVALID) {
    LogUtils::LogError("CanclePlaceBuilding fail!");
    return;
  }
  if (building == _activeBuilding.get()) _activeBuilding = nullptr;
  DestroyObject(building);
}

Building* BuildingManager::ActiveBuilding() const {
  YARV_HOTFIX("BuildingManager.ActiveBuilding", this);
  return _activeBuilding.get();
}

void BuildingManager::SetActiveBuilding(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.SetActiveBuilding", this, building);
  // A building left in the middle of a move is put back and its move ended before another becomes
  // active; otherwise it would stay in BS_MOVING with nobody dragging it.
  if (Building* current = _activeBuilding.get(); current && current->State() == State::BS_MOVING) {
    current->ResetPosition();
    current->FinishMoving();
  }
  _activeBuilding = building;
}

// Builds an obstacle from its level 1 row, with no request to the server. It occupies the grid but
// is kept in mObstacles alone, so neither UUID lookups nor GetAllBuildings return it.
void BuildingManager::CreateObstacle(int32_t buildingTypeId, GridPosition pos) {
  YARV_HOTFIX_VOID("BuildingManager.CreateObstacle", this, buildingTypeId, pos);
  TypeRow row = GetBuildingTypeData(buildingTypeId, 1);
  if (!row) return;
  engine::SceneObject* obj = NewChild(mBuildingTemplate.get());
  Building* building = obj ? obj->GetComponent<Building>() : nullptr;
  if (!building) return;
  building->Init(row, pos);
  Grid()->AddObjectAtPosition(building, pos);
  building->Acknowledge();
  mObstacles.emplace_back(building);
}

// --- build conditions and lookups ---

Homeland::BuildingData::TypeRow BuildingManager::GetBuildingTypeData(int32_t id, int32_t buildingLevel) {
  YARV_HOTFIX_AS(TypeRow, "BuildingManager.GetBuildingTypeData", id, buildingLevel);
  return HomelandBuildingRow(id, buildingLevel);
}

// Checks the level 1 row: the player's level must reach PlayerLevel, and every building id in
// Condition must already be built. A type without a row cannot be built.
bool BuildingManager::CanBuildBuilding(int32_t buildingTypeId) const {
  YARV_HOTFIX("BuildingManager.CanBuildBuilding", this, buildingTypeId);
  TypeRow row = GetBuildingTypeData(buildingTypeId, 1);
  if (!row) return false;
  auto player = ClientPlayerData::Instance()->PlayerData();
  // With no player data the level counts as 0, so any row that asks for level 1 or more is
  // refused.
  const int32_t level = player ? player->Level : 0;
  // Reaching the level is enough: a row asking for 5 passes at level 5 and fails at 4.
  if (row->PlayerLevel > level) return false;
  if (row->Condition.empty()) return true;
  // "101, 205" needs both 101 and 205. A piece that is not a number, an empty one included,
  // refuses the building instead of being ignored.
  for (const std::string& part : SplitText(WithoutBlanks(row->Condition), ',')) {
    std::optional<int32_t> id = Int(part);
    if (!id) {
      LogUtils::LogError("Unknown building id: " + part);
      return false;
    }
    if (!PlayerHasBuilding(*id)) return false;
  }
  return true;
}

// Looks at the built list only. A building under construction does not count, nor does one being
// upgraded, since an upgrade moves it to the in-progress list.
bool BuildingManager::PlayerHasBuilding(int32_t id) const {
  YARV_HOTFIX("BuildingManager.PlayerHasBuilding", this, id);
  for (const auto& [uuid, ref] : mBuildings)
    if (Building* b = ref.get(); b && b->BuildingTypeData() && b->BuildingTypeData()->ID == id) return true;
  return false;
}

bool BuildingManager::CanBuildBuildingAtEnoughCost(const TypeRow& row) {
  YARV_HOTFIX("BuildingManager.CanBuildBuildingAtEnoughCost", row);
  return true;
}

// Built buildings come first, then those in progress, with dead references left out. The building
// being placed and the obstacles are not included.
std::vector<Building*> BuildingManager::GetAllBuildings() const {
  YARV_HOTFIX_AS(std::vector<Building*>, "BuildingManager.GetAllBuildings", this);
  std::vector<Building*> out;
  for (const auto& [uuid, ref] : mBuildings)
    if (Building* b = ref.get()) out.push_back(b);
  for (const auto& ref : mBuildingsInProgress)
    if (Building* b = ref.get()) out.push_back(b);
  return out;
}

// A linear search by key. An entry whose object is gone gives null, the same answer as an unknown
// UUID.
Building* BuildingManager::FindBuilt(const std::string& uuid) const {
  YARV_HOTFIX("BuildingManager.FindBuilt", this, uuid);
  for (const auto& [key, ref] : mBuildings)
    if (key == uuid) return ref.get();
  return nullptr;
}

// This list has no key, so each live building is asked for its own UUID.
Building* BuildingManager::FindInProgress(const std::string& uuid) const {
  YARV_HOTFIX("BuildingManager.FindInProgress", this, uuid);
  for (const auto& ref : mBuildingsInProgress)
    if (Building* b = ref.get(); b && b->UUID() == uuid) return b;
  return nullptr;
}

// With a null record this is a plain lookup. With a record it also changes the building: the state
// is forced to BS_READY and the building takes the record, which is what AcknowledgeBuilding needs
// to accept it.
Building* BuildingManager::GetInProgressStateBuilding(const std::string& buildingUUID, const Record& infodata) {
  YARV_HOTFIX("BuildingManager.GetInProgressStateBuilding", this, buildingUUID, infodata);
  Building* building = FindInProgress(buildingUUID);
  if (building && infodata) {
    infodata->SetState(State::BS_READY);
    // No re-detection, so this update does not start the activity of the ready state just before
    // the acknowledgement moves the building on.
    building->UpdateBuildingData(infodata, false);
  }
  return building;
}

// Covers both lists, in progress first. An empty UUID gives null at once.
engine::SceneObject* BuildingManager::GetBuildingObjByUUID(const std::string& buildingUUID) const {
  YARV_HOTFIX("BuildingManager.GetBuildingObjByUUID", this, buildingUUID);
  if (buildingUUID.empty()) return nullptr;
  if (Building* b = FindInProgress(buildingUUID)) return b->Object();
  if (Building* b = FindBuilt(buildingUUID)) return b->Object();
  return nullptr;
}

Wasteland* BuildingManager::NotReclaimedWasteland(const std::string& name) const {
  YARV_HOTFIX("BuildingManager.NotReclaimedWasteland", this, name);
  for (const auto& [key, ref] : mNotBeReclaimedWastelandDict)
    if (key == name) return ref.get();
  return nullptr;
}

engine::Vec3 BuildingManager::GameViewPosition() const {
  YARV_HOTFIX("BuildingManager.GameViewPosition", this);
  return mGameviewPos;
}

const std::vector<BuildingManager::WastelandInfo>& BuildingManager::WastelandInfos() const {
  YARV_HOTFIX_AS(const std::vector<WastelandInfo>&, "BuildingManager.WastelandInfos", this);
  return mWastelandInfo;
}

const std::vector<std::shared_ptr<UnsuableGrid>>& BuildingManager::UnsuableGrids() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<UnsuableGrid>>&, "BuildingManager.UnsuableGrids", this);
  return mUnsuableGridList;
}

// One entry per UUID: filing the same UUID again points the existing entry at the new building and
// keeps its place in the list.
void BuildingManager::AddBuilding(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.AddBuilding", this, building);
  const std::string uuid = building->UUID();
  for (auto& [key, ref] : mBuildings)
    if (key == uuid) {
      ref = building;
      return;
    }
  mBuildings.emplace_back(uuid, building);
}

// Entries are matched by UUID and not by pointer, so the building must still be alive and hold its
// record when this is called.
void BuildingManager::RemoveBuilding(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.RemoveBuilding", this, building);
  const std::string uuid = building->UUID();
  std::erase_if(mBuildings, [&uuid](const auto& entry) { return entry.first == uuid; });
}

// Matches the stored pointer itself and never asks the listed buildings for anything, so dead
// entries in the list do no harm here.
void BuildingManager::RemoveInProgress(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.RemoveInProgress", this, building);
  std::erase_if(mBuildingsInProgress, [building](const auto& ref) { return ref.Raw() == building; });
}

// Moves a ready building to the built list. The state check makes a repeated call harmless: after
// the first, the state is no longer BS_READY and the call returns false.
bool BuildingManager::AcknowledgeBuilding(Building* building) {
  YARV_HOTFIX("BuildingManager.AcknowledgeBuilding", this, building);
  if (!building || building->State() != State::BS_READY) return false;
  building->Acknowledge();
  AddBuilding(building);
  RemoveInProgress(building);
  return true;
}

// --- moving ---

bool BuildingManager::SetTargetBuildingChangeToMoveState(const std::string& uuid) {
  // Only a finished building can start to move; one in progress is not in the built list and is
  // refused. The grid is left untouched until the move is confirmed.
  YARV_HOTFIX("BuildingManager.SetTargetBuildingChangeToMoveState", this, uuid);
  Building* b = FindBuilt(uuid);
  if (!b || b->State() != State::BS_BUILT) return false;
  b->StartMoving();
  return true;
}

bool BuildingManager::ConfirmMoveBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.ConfirmMoveBuilding", this, uuid);
  Building* b = FindBuilt(uuid);
  // False covers an unknown building, one that is not moving, a cell that does not fit and a
  // layout that was not saved. In the last two cases the building stays in BS_MOVING.
  return b && b->State() == State::BS_MOVING && MoveBuilding(b);
}

// Commits a move. Going from (2, 3) to (5, 3), the building leaves the grid, its record takes (5,
// 3), it returns to the grid there, and the cache is asked to save. If saving fails, record and
// grid go back to (2, 3) while the drag position stays at (5, 3).
bool BuildingManager::MoveBuilding(Building* building) {
  YARV_HOTFIX("BuildingManager.MoveBuilding", this, building);
  if (!Grid()->CanObjectBePlacedAtPosition(building, building->MovePosition())) return false;
  const GridPosition from = building->Position();
  const GridPosition to = building->MovePosition();
  // Taken off the grid while its record still holds the old cell, and added again only after the
  // record has changed, so grid and record agree whenever the building is on the grid.
  Grid()->RemoveObject(building);
  building->SetPosition(to);
  Grid()->AddObjectAtPosition(building, to);
  // The cache receives the building's record, which must already hold the new cell at this point.
  if (Cache()->MoveHomelandBuilding(building->Data())) {
    building->FinishMoving();
    return true;
  }
  // The layout was not saved: the building keeps its cell and stays in BS_MOVING where it was
  // dragged, as when it does not fit.
  Grid()->RemoveObject(building);
  building->SetPosition(from);
  // SetPosition also overwrites MovePosition, so the dragged cell has to be written back after it;
  // without this line the drag would jump back to the old cell.
  building->SetMovePosition(to);
  Grid()->AddObjectAtPosition(building, from);
  return false;
}

bool BuildingManager::CancelMoveBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.CancelMoveBuilding", this, uuid);
  Building* b = FindBuilt(uuid);
  if (!b || b->State() != State::BS_MOVING) return false;
  CancleMoveBuilding(b);
  return true;
}

void BuildingManager::CancleMoveBuilding(Building* building) {
  YARV_HOTFIX_VOID("BuildingManager.CancleMoveBuilding", this, building);
  if (!building || building->State() != State::BS_MOVING) {
    LogUtils::LogError("CancleMoveBuilding fail!");
    return;
  }
  building->ResetPosition();
  // The record's cell was never changed during the drag, so it is the place to return to, and the
  // grid needs no update.
  building->SetMovePosition(building->Position());
  building->FinishMoving();
}

// --- requests on a building ---

void BuildingManager::SendAcknowledgeBuilding(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.SendAcknowledgeBuilding", this, uuid);
  // Sent only for a building in the in-progress list; an unknown UUID is ignored. Nothing changes
  // on the scene until OnAcknowledgeBuilding runs.
  if (FindInProgress(uuid)) (void)Cache()->InvokeBuilding(uuid);
}

bool BuildingManager::SendCancelBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendCancelBuilding", this, uuid);
  Building* b = FindInProgress(uuid);
  // The building must still be in BS_IN_PROGRESS; once it is ready there is nothing left to cancel
  // and no request goes out.
  return b && b->State() == State::BS_IN_PROGRESS && Cache()->CancelBuilding(uuid);
}

bool BuildingManager::SendImmediatelyFinishBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendImmediatelyFinishBuilding", this, uuid);
  Building* b = FindInProgress(uuid);
  return b && b->State() == State::BS_IN_PROGRESS && Cache()->FinishBuilding(uuid);
}

bool BuildingManager::SendSpeedUpBuildingAtIndex(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendSpeedUpBuildingAtIndex", this, uuid);
  Building* b = FindBuilt(uuid);
  // A building whose output is already sped up is refused here, so a second tap sends no second
  // request.
  return b && b->Data() && !b->Data()->IsCurSpeedUpState() && Cache()->SpeedUpProduce(uuid);
}

bool BuildingManager::SendCollectBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendCollectBuilding", this, uuid);
  Building* b = FindBuilt(uuid);
  // Needs at least one stored output, so an empty building costs no request.
  return b && b->StoredResourcesTimesNum() > 0 && Cache()->GainBuilding(uuid);
}

bool BuildingManager::SendUpgradeBuilding(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendUpgradeBuilding", this, uuid);
  Building* b = FindBuilt(uuid);
  return b && b->State() == State::BS_BUILT && Cache()->UpgradeBuilding(uuid);
}

bool BuildingManager::SendRemoveBuildingByIndex(const std::string& uuid) {
  YARV_HOTFIX("BuildingManager.SendRemoveBuildingByIndex", this, uuid);
  Building* b = FindBuilt(uuid);
  // Uses the same cache call as SendCancelBuilding. What differs is the list searched and the
  // state required: here a finished building, there one under construction.
  return b && b->State() == State::BS_BUILT && Cache()->CancelBuilding(uuid);
}

// --- replies ---

void BuildingManager::RaiseCollected(Building* building, const std::string& uuid) {
  // Reports the stored output as collected. Handlers call this before they give the building the
  // reply's record, because that record brings its own count and the old one would be lost.
  YARV_HOTFIX_VOID("BuildingManager.RaiseCollected", this, building, uuid);
  building->Collect();
  const int32_t stored = building->StoredResourcesTimesNum();
  // With nothing stored no event is raised, so an upgrade or removal of an empty building does not
  // announce a reward.
  if (stored > 0) Raise(EEventKey::CS2CSE_CollectBuildingRewardResult, {Value(SysError::E_Ok), Value(uuid), Value(stored)});
}

void BuildingManager::OnCancelBuildingResult(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnCancelBuildingResult", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult)) return;
  const std::string uuid = record->BuildingUUID();
  // The null record keeps this a pure lookup; passing the reply's record would force its state to
  // BS_READY.
  Building* b = GetInProgressStateBuilding(uuid, nullptr);
  if (!b) return;
  const int32_t level = record->BuildingLevel();
  // A negative level means no building is left: a cancelled first construction is taken off the
  // scene. With a level of 0 or more the building remains and is set up again from the record.
  if (level < 0) {
    // Grid and list let go of the building before its object is destroyed, so neither keeps a
    // pointer to it.
    Grid()->RemoveObject(b);
    RemoveInProgress(b);
    DestroyObject(b);
    Raise(EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult, {Value(SysError::E_Ok), Value(uuid), Value(level)});
    return;
  }
  b->UpgradeBuildingOrCancle(record);
  if (record->State() == State::BS_BUILT) {
    // A cancelled upgrade is built again: filed back among the built buildings.
    RemoveInProgress(b);
    AddBuilding(b);
  }
  Raise(EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult,
        {Value(SysError::E_Ok), Value(uuid), Value(level), ToValue(record), ObjectOf(b)});
}

void BuildingManager::OnImmediatelyFinishBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnImmediatelyFinishBuilding", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_ImmediatelyFinishBuildingResult)) return;
  // Re-detection stops the running build routine and starts what fits the new state. The building
  // stays in the in-progress list until it is acknowledged.
  if (Building* b = GetInProgressStateBuilding(record->BuildingUUID(), nullptr)) b->UpdateBuildingData(record, true);
  Raise(EEventKey::CS2CSE_ImmediatelyFinishBuildingResult, {Value(SysError::E_Ok), Value(record->BuildingUUID())});
}

void BuildingManager::OnAcknowledgeBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnAcknowledgeBuilding", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_AcknowledgeBuildingResult)) return;
  // Passing the record sets the building to BS_READY first, so AcknowledgeBuilding accepts it even
  // if the local build routine had not finished yet.
  if (Building* b = GetInProgressStateBuilding(record->BuildingUUID(), record)) (void)AcknowledgeBuilding(b);
  Raise(EEventKey::CS2CSE_AcknowledgeBuildingResult, {Value(SysError::E_Ok), Value(record->BuildingUUID())});
}

void BuildingManager::OnSpeedUpBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnSpeedUpBuilding", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_BuildingSpeedupResult)) return;
  const std::string uuid = record->BuildingUUID();
  Building* b = FindBuilt(uuid);
  if (!b) return LogUtils::LogErrorFormat("Current BuildingDict had not UUID:{0}", uuid);
  // The new record goes in first, so SpeedUp() works with the server's data and comes after the
  // routines have been restarted.
  b->UpdateBuildingData(record, true);
  b->SpeedUp();
  Raise(EEventKey::CS2CSE_BuildingSpeedupResult, {Value(SysError::E_Ok), Value(uuid)});
}

void BuildingManager::OnCollectBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnCollectBuilding", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_CollectBuildingRewardResult)) return;
  const std::string uuid = record->BuildingUUID();
  Building* b = FindBuilt(uuid);
  if (!b) return LogUtils::LogErrorFormat("Current BuildingDict had not uuid:{0}", uuid);
  // Must come before the update, which replaces the record the stored count is read from.
  RaiseCollected(b, uuid);
  b->UpdateBuildingData(record, true);
}

void BuildingManager::OnUpgradeBuildingResult(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnUpgradeBuildingResult", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_UpgradeBuildingResult)) return;
  const std::string uuid = record->BuildingUUID();
  Building* b = FindBuilt(uuid);
  if (!b) return LogUtils::LogErrorFormat("Current BuildingDict had not uuid:{0}", uuid);
  // Output stored before the upgrade is reported while the old record is still in place.
  RaiseCollected(b, uuid);
  // During the upgrade the building is filed as in progress. FindBuilt no longer returns it, so
  // move, collect, speed-up and removal requests are refused until it is acknowledged or the
  // upgrade is cancelled.
  RemoveBuilding(b);
  mBuildingsInProgress.emplace_back(b);
  b->UpgradeBuildingOrCancle(record);
  Raise(EEventKey::CS2CSE_UpgradeBuildingResult, {Value(SysError::E_Ok), Value(uuid), ToValue(record), ObjectOf(b)});
}

void BuildingManager::OnRemoveBuildingResult(int32_t result, Record record) {
  YARV_HOTFIX_VOID("BuildingManager.OnRemoveBuildingResult", this, result, record);
  if (Refused(result, record, EEventKey::CS2CSE_RemoveBuildingResult)) return;
  const std::string uuid = record->BuildingUUID();
  Building* b = FindBuilt(uuid);
  if (!b) return LogUtils::LogErrorFormat("Current BuildingDict had not uuid:{0}", uuid);
  RaiseCollected(b, uuid);
  // The object is destroyed last, since RemoveObject is given the building and RemoveBuilding
  // reads its UUID.
  Grid()->RemoveObject(b);
  RemoveBuilding(b);
  DestroyObject(b);
  Raise(EEventKey::CS2CSE_RemoveBuildingResult, {Value(SysError::E_Ok), Value(uuid)});
}

// --- wastelands and highlighting ---

bool BuildingManager::ReclaimWasteland(const std::string& name) {
  YARV_HOTFIX("BuildingManager.ReclaimWasteland", this, name);
  Wasteland* waste = name.empty() ? nullptr : NotReclaimedWasteland(name);
  // The cache decides first; if it refuses, the wasteland keeps its object, its cells and its
  // entry.
  if (!waste || !Cache()->ReclaimWasteland(name)) return false;
  Grid()->RemoveObject(waste);
  std::erase_if(mNotBeReclaimedWastelandDict, [&name](const auto& entry) { return entry.first == name; });
  DestroyObject(waste);
  return true;
}

void BuildingManager::DisplayWastelandChoiceState(const std::string& name) {
  YARV_HOTFIX_VOID("BuildingManager.DisplayWastelandChoiceState", this, name);
  // Wastelands share the buildings' highlight colour. It travels inside a std::any, so the
  // receiver must take it out with exactly the type stored here. An unknown or reclaimed name
  // sends nothing.
  Tell(NotReclaimedWasteland(name), "DisplayChoiceState", std::any(mBuildingChoiceStateColor));
}

void BuildingManager::HideWastelandChoiceState(const std::string& name) {
  YARV_HOTFIX_VOID("BuildingManager.HideWastelandChoiceState", this, name);
  Tell(NotReclaimedWasteland(name), "HideChoiceState");
}

void BuildingManager::DisplayBuildingChoiceState(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.DisplayBuildingChoiceState", this, uuid);
  // Works for built and in-progress buildings alike. One still being placed is in neither list and
  // is not highlighted through this call.
  if (engine::SceneObject* obj = GetBuildingObjByUUID(uuid))
    engine::SendMessage(*obj, "DisplayChoiceState", std::any(mBuildingChoiceStateColor));
}

void BuildingManager::HideBuildingChoiceState(const std::string& uuid) {
  YARV_HOTFIX_VOID("BuildingManager.HideBuildingChoiceState", this, uuid);
  if (engine::SceneObject* obj = GetBuildingObjByUUID(uuid)) engine::SendMessage(*obj, "HideChoiceState");
}

}  // namespace yarv
