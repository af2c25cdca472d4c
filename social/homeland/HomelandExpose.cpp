// Script exposure of the homeland model (its cells, building records and layout), the homeland
// cache and the homeland events of the game-server client. A cell reaches scripts as an object
// with x and y (Homeland.GridPosition.New(x, y) makes one).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "social/SocialExpose.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/Homeland.h"
#include "social/homeland/HomelandClient.h"

namespace yarv {
namespace {

using GridPosition = Homeland::GridPosition;
using BuildingData = Homeland::BuildingData;
using HomelandLayout = Homeland::HomelandLayout;

// Makes the cell on the heap under a shared pointer, the form in which PositionOf and
// SetPositionOf also pass cells to and from scripts.
std::shared_ptr<GridPosition> NewGridPosition(int32_t x, int32_t y) { return std::make_shared<GridPosition>(x, y); }

// The cell of a placed building; nil while it has none.
std::shared_ptr<GridPosition> PositionOf(const BuildingData& b) {
  // The script gets a fresh copy of the cell, not the one in the record. Writing x on the returned
  // object leaves the building where it was; a script has to assign the changed cell back to
  // Position.
  const auto& p = b.Position();
  return p ? std::make_shared<GridPosition>(*p) : nullptr;
}
// Assigning nil clears the cell, after which PositionOf returns nil again. Otherwise the value is
// copied in, so later changes to the script's object do not reach the record.
void SetPositionOf(BuildingData& b, std::shared_ptr<GridPosition> p) {
  b.SetPosition(p ? std::optional<GridPosition>(*p) : std::nullopt);
}
// Takes the cell by reference and so has no "no cell" form; clearing a cell goes through
// SetPositionOf.
void UpdateBuildingGridPositionOf(BuildingData& b, const GridPosition& p) { b.UpdateBuildingGridPosition(p); }

void DeSerializeOf(HomelandLayout& l, const std::string& text) { l.DeSerialize(text); }
// The layout's own bool goes back to the script unchanged, so a script can tell whether the cell
// was added.
bool AddBuildingGridPositionOf(HomelandLayout& l, const std::string& uuid, const GridPosition& p) {
  return l.AddBuildingGridPosition(uuid, p);
}
// Named apart from UpdateBuildingGridPositionOf above: these functions are passed as template
// arguments by address, and an overloaded name would be ambiguous there.
bool UpdateLayoutGridPositionOf(HomelandLayout& l, const std::string& uuid, const GridPosition& p) {
  return l.UpdateBuildingGridPosition(uuid, p);
}
// The buildings' cells by uuid.
std::map<std::string, GridPosition> BuildingPositionDictOf(const HomelandLayout& l) {
  // Builds a new map on each read, sorted by uuid. It is a snapshot: changing it does not change
  // the layout, and a script that loops over it should read the property once and keep the result.
  std::map<std::string, GridPosition> out;
  for (const auto& [uuid, p] : l.BuildingPositionDict()) out.emplace(uuid, p);
  return out;
}

// Passes the script's cell by reference to the cache together with the building type id, and
// returns the cache's bool as it is.
bool CreateBuildingOf(ClientHomelandData& c, int32_t id, const GridPosition& p) { return c.CreateBuilding(id, p); }

// The events live in the client's extension and are not members of Client, so each needs a free
// function for the Event rows at the end of this file. The return type is auto& so that a
// subscription lands on the client's own event and not on a copy of it.
auto& GetHomelandEvent(Client& client) { return HomelandEvents(client).OnGetHomeland; }
auto& HomelandLayoutEvent(Client& client) { return HomelandEvents(client).OnHomelandLayout; }
auto& CreateBuildingEvent(Client& client) { return HomelandEvents(client).OnCreateBuilding; }
auto& CancelBuildingEvent(Client& client) { return HomelandEvents(client).OnCancelBuilding; }
auto& UpgradeBuildingEvent(Client& client) { return HomelandEvents(client).OnUpgradeBuilding; }
auto& FinishBuildingEvent(Client& client) { return HomelandEvents(client).OnFinishBuilding; }
auto& InvokeBuildingEvent(Client& client) { return HomelandEvents(client).OnInvokeBuilding; }
auto& GainBuildingEvent(Client& client) { return HomelandEvents(client).OnGainBuilding; }
auto& SpeedUpProduceEvent(Client& client) { return HomelandEvents(client).OnSpeedUpProduce; }

// The layout lives in its homeland: it reaches scripts with a share of it.
std::shared_ptr<Homeland::HomelandLayout> LayoutOf(const std::shared_ptr<Homeland>& h) {
  // This is the aliasing constructor of shared_ptr: the result points at the layout but counts as
  // an owner of the homeland. A script that holds only the layout therefore keeps the whole
  // homeland alive, and the pointer cannot dangle.
  return h ? std::shared_ptr<Homeland::HomelandLayout>(h, &h->HomelandLayoutData()) : nullptr;
}
// Takes the homeland as a shared pointer because LayoutOf needs an owner to share; a plain
// reference to the homeland could not give one.
std::shared_ptr<Homeland::HomelandLayout> LayoutOfHomeland(std::shared_ptr<Homeland> h) { return LayoutOf(h); }
std::shared_ptr<Homeland::HomelandLayout> CacheLayout(const ClientHomelandData& d) {
  // Nil when the cache has no layout, and through LayoutOf also nil when it has no homeland. A
  // layout already handed out stays valid even if the cache lets go of its homeland.
  return d.HomelandLayoutData() ? LayoutOf(d.HomelandData()) : nullptr;
}

// A namespace-scope object, so it is constructed during the program's static initialization and no
// function has to be called to set up these bindings.
const engine::lua::Registration kHomelandExposed([] {
  // A Property with one function can only be read; a second function makes it writable. All three
  // of Homeland's are read-only.
  lua::Class<Homeland>("Homeland")
      .Property<&Homeland::OpenLevel>("OpenLevel")
      .Property<&LayoutOfHomeland>("HomelandLayoutData")
      .Property<&Homeland::Buildings>("Buildings");
  using BT = Homeland::BuildingType;
  // The pairs are written by hand, so a new enumerator stays unknown to scripts until it is added
  // here. The text is the name scripts use.
  lua::Enumeration<BT>("Homeland.BuildingType",
                       {{"T_Unknown", BT::T_Unknown}, {"T_Main", BT::T_Main}, {"T_Depot", BT::T_Depot},
                        {"T_TrainingCamp", BT::T_TrainingCamp}, {"T_StationedCamp", BT::T_StationedCamp},
                        {"T_House", BT::T_House}, {"T_GorunRestraint", BT::T_GorunRestraint}, {"T_Count", BT::T_Count}});
  using BS = Homeland::BuildingState;
  // Scripts have to use the enum's own spelling, such as BS_UnKnown beside BS_PLACING.
  lua::Enumeration<BS>("Homeland.BuildingState",
                       {{"BS_UnKnown", BS::BS_UnKnown}, {"BS_PLACING", BS::BS_PLACING},
                        {"BS_PLACING_INVALID", BS::BS_PLACING_INVALID}, {"BS_IN_PROGRESS", BS::BS_IN_PROGRESS},
                        {"BS_READY", BS::BS_READY}, {"BS_BUILT", BS::BS_BUILT}, {"BS_MOVING", BS::BS_MOVING}});

  // Unlike the properties, x and y are bound as fields, so a script reads and writes them directly
  // on the object it holds.
  lua::Class<GridPosition>("Homeland.GridPosition")
      .Static<&NewGridPosition>("New")
      .Static<&GridPosition::CreateShaps>("CreateShaps")
      .Field<&GridPosition::x>("x")
      .Field<&GridPosition::y>("y");

  // State, Position and StoredResourcesTimesNum are the writable properties here; the others have
  // no setter.
  lua::Class<BuildingData>("Homeland.BuildingData")
      .Property<&BuildingData::BuildingUUID>("BuildingUUID")
      .Property<&BuildingData::BuildingTypeUID>("BuildingTypeUID")
      .Property<&BuildingData::BuildingTypeInfo>("BuildingTypeInfo")
      .Property<&BuildingData::BuildingLevel>("BuildingLevel")
      .Property<&BuildingData::State, &BuildingData::SetState>("State")
      .Property<&PositionOf, &SetPositionOf>("Position")
      .Property<&BuildingData::CanUpgrade>("CanUpgrade")
      .Property<&BuildingData::CanGain>("CanGain")
      .Property<&BuildingData::CompleteTime>("CompleteTime")
      .Property<&BuildingData::StoredResourcesTimesNum, &BuildingData::SetStoredResourcesTimesNum>(
          "StoredResourcesTimesNum")
      .Method<&BuildingData::UpdateOutputInfo>("UpdateOutputInfo")
      .Method<&UpdateBuildingGridPositionOf>("UpdateBuildingGridPosition");

  // The functions ending in Of stand in where a member is not bound directly; the other rows name
  // the member itself. Cells change through the methods, since BuildingPositionDict returns a
  // copy.
  lua::Class<HomelandLayout>("Homeland.HomelandLayout")
      .Method<&DeSerializeOf>("DeSerialize")
      .Method<&HomelandLayout::Serialize>("Serialize")
      .Method<&HomelandLayout::IsExistBuildingPositionByUUID>("IsExistBuildingPositionByUUID")
      .Method<&AddBuildingGridPositionOf>("AddBuildingGridPosition")
      .Method<&UpdateLayoutGridPositionOf>("UpdateBuildingGridPosition")
      .Method<&HomelandLayout::GetBuildingGridPosition>("GetBuildingGridPosition")
      .Method<&HomelandLayout::RemoveBuildingGridPosition>("RemoveBuildingGridPosition")
      .Method<&HomelandLayout::ReclaimeTargetWasteland>("ReclaimeTargetWasteland")
      .Method<&HomelandLayout::IsBeReclaimedTargetWasteland>("IsBeReclaimedTargetWasteland")
      .Property<&BuildingPositionDictOf>("BuildingPositionDict")
      .Property<&HomelandLayout::WastelandLayoutList>("WastelandLayoutList");

  // Gives scripts lookup and count only. Records are added, updated and removed through the
  // cache's own methods, such as AddHomelandBuildingInfo.
  lua::Class<ClientHomelandData::BuildingDict>("ClientHomelandData.BuildingDict")
      .Method<&ClientHomelandData::BuildingDict::Find>("Find")
      .Method<&ClientHomelandData::BuildingDict::Contains>("Contains")
      .Property<&ClientHomelandData::BuildingDict::Count>("Count");

  // The builder is kept in a variable so that CacheMembers can add its members to it first; the
  // chain then goes on from what CacheMembers returns.
  auto cache = lua::Class<ClientHomelandData>("ClientHomelandData");
  social::expose::CacheMembers(cache)
      .Method<&ClientHomelandData::ClearDataOnLogout>("ClearDataOnLogout")
      .Method<&ClientHomelandData::GetHomeland>("GetHomeland")
      .Property<&ClientHomelandData::HomelandOpenLevel>("HomelandOpenLevel")
      .Property<&CacheLayout>("HomelandLayoutData")
      .Property<&ClientHomelandData::BuildingDataDict>("BuildingDataDict")
      .Property<&ClientHomelandData::HomelandData>("HomelandData")
      .Method<&ClientHomelandData::GetAllBuildingDatas>("GetAllBuildingDatas")
      .Method<&ClientHomelandData::IsNotBeReclaimedState>("IsNotBeReclaimedState")
      .Method<&ClientHomelandData::SendLayoutDataInfoToServer>("SendLayoutDataInfoToServer")
      .Method<&ClientHomelandData::ReclaimWasteland>("ReclaimWasteland")
      .Method<&ClientHomelandData::MoveHomelandBuilding>("MoveHomelandBuilding")
      .Method<&ClientHomelandData::AddHomelandBuildingInfo>("AddHomelandBuildingInfo")
      .Method<&ClientHomelandData::UpdateHomelandBuildingInfo>("UpdateHomelandBuildingInfo")
      .Method<&ClientHomelandData::RemoveHomelandBuildingInfo>("RemoveHomelandBuildingInfo")
      .Method<&CreateBuildingOf>("CreateBuilding")
      .Method<&ClientHomelandData::InvokeBuilding>("InvokeBuilding")
      .Method<&ClientHomelandData::FinishBuilding>("FinishBuilding")
      .Method<&ClientHomelandData::GainBuilding>("GainBuilding")
      .Method<&ClientHomelandData::SpeedUpProduce>("SpeedUpProduce")
      .Method<&ClientHomelandData::CancelBuilding>("CancelBuilding")
      .Method<&ClientHomelandData::UpgradeBuilding>("UpgradeBuilding");

  // Adds only the homeland events to the Client class. Each row pairs an accessor from above with
  // the name of the matching field in HomelandClientEvents.
  lua::Class<Client>("Client")
      .Event<&GetHomelandEvent>("OnGetHomeland")
      .Event<&HomelandLayoutEvent>("OnHomelandLayout")
      .Event<&CreateBuildingEvent>("OnCreateBuilding")
      .Event<&CancelBuildingEvent>("OnCancelBuilding")
      .Event<&UpgradeBuildingEvent>("OnUpgradeBuilding")
      .Event<&FinishBuildingEvent>("OnFinishBuilding")
      .Event<&InvokeBuildingEvent>("OnInvokeBuilding")
      .Event<&GainBuildingEvent>("OnGainBuilding")
      .Event<&SpeedUpProduceEvent>("OnSpeedUpProduce");
});

}  // namespace
}  // namespace yarv
