/*
 * Keeps the client's copy of the homeland and carries traffic between the game-server client and
 * the building manager. Requests pass through SendingClient, which yields a client only between
 * StartNetwork and StopNetwork. OnGetHomeland replaces the whole cache, while a building reply
 * first updates the uuid index and then hands its result code and record to the manager. The index
 * starts out sharing its record objects with the homeland's building list, but later replies
 * replace only the index entry, so read current records from the index. Reclaiming and moving are
 * tried on a layout copy and kept once queued; additions and removals change the layout first and
 * send it afterwards.
 */
#include "social/homeland/ClientHomelandData.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "session/GameUpdate.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/HomelandClient.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientHomelandData);

namespace {

using Record = ClientHomelandData::Record;
using HomelandEvent = engine::Delegate<std::shared_ptr<Homeland>>;
using LayoutEvent = engine::Delegate<const std::optional<std::string>&>;
using CreateEvent = engine::Delegate<int32_t, Record, int32_t, int32_t>;
using RecordEvent = engine::Delegate<int32_t, Record>;

// Each reply handler below tests this for null before forwarding, so the cached records are
// updated whether or not there is a manager.
BuildingManager* Manager() { return BuildingManager::Instance(); }

}  // namespace

// --- BuildingDict ---

Record ClientHomelandData::BuildingDict::Find(const std::string& uuid) const {
  YARV_HOTFIX("ClientHomelandData.BuildingDict.Find", this, uuid);
  auto it = m_index.find(uuid);
  // The index holds positions, not pointers, so growth of the vector does not invalidate it. A
  // null answer can mean a missing uuid or a stored null record; Contains tells them apart.
  return it == m_index.end() ? nullptr : m_entries[it->second].second;
}

bool ClientHomelandData::BuildingDict::Contains(const std::string& uuid) const {
  YARV_HOTFIX("ClientHomelandData.BuildingDict.Contains", this, uuid);
  return m_index.contains(uuid);
}

void ClientHomelandData::BuildingDict::Set(const std::string& uuid, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.BuildingDict.Set", this, uuid, record);
  auto it = m_index.find(uuid);
  // A known uuid keeps its position, so the order of Entries does not change when a reply replaces
  // a record.
  if (it != m_index.end()) {
    m_entries[it->second].second = std::move(record);
    return;
  }
  // The size before the append is the position of the new entry: with two entries stored, the
  // third is indexed as 2. Appending first would index it as 3, past the end.
  m_index.emplace(uuid, m_entries.size());
  m_entries.emplace_back(uuid, std::move(record));
}

bool ClientHomelandData::BuildingDict::Remove(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.BuildingDict.Remove", this, uuid);
  auto it = m_index.find(uuid);
  if (it == m_index.end()) return false;
  // The position is copied because erasing the index entry ends the life of it->second.
  const size_t at = it->second;
  m_index.erase(it);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
  // Erasing from the vector moves the later entries down by one, so their positions must follow:
  // removing b from a:0, b:1, c:2 leaves a:0, c:1. Without this, Find would return a neighbour's
  // record.
  for (auto& [key, index] : m_index)
    if (index > at) --index;
  return true;
}

int32_t ClientHomelandData::BuildingDict::Count() const {
  YARV_HOTFIX("ClientHomelandData.BuildingDict.Count", this);
  return static_cast<int32_t>(m_entries.size());
}

// The reference is to the live list. Adding a new uuid or removing one can invalidate iterators
// into it, so copy the list before changing the dictionary in a loop.
const std::vector<std::pair<std::string, Record>>& ClientHomelandData::BuildingDict::Entries() const {
  using EntryList = std::vector<std::pair<std::string, Record>>;
  YARV_HOTFIX_AS(const EntryList&, "ClientHomelandData.BuildingDict.Entries", this);
  return m_entries;
}

// --- lifecycle ---

void ClientHomelandData::Initialize() { YARV_HOTFIX_VOID("ClientHomelandData.Initialize", this); }

void ClientHomelandData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientHomelandData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  // Returning before m_client is touched leaves an earlier subscription as it was.
  if (!client) {
    LogUtils::LogError("ClientHomelandData", "StartNetwork: no game-server client");
    return;
  }
  // A repeated start detaches first. Otherwise m_client would name the new client and StopNetwork
  // could no longer reach the handlers left on the old one.
  if (m_client) StopNetwork();
  m_client = client;
  auto& events = HomelandEvents(*client);
  // Each Add here needs its Remove in StopNetwork with the same method and object. The delegates
  // are bound to the plain this pointer, so a handler left behind could be called after this
  // object is gone.
  events.OnGetHomeland.Add(HomelandEvent::Bind<&ClientHomelandData::OnGetHomeland>(this));
  events.OnHomelandLayout.Add(LayoutEvent::Bind<&ClientHomelandData::OnHomelandLayout>(this));
  events.OnCreateBuilding.Add(CreateEvent::Bind<&ClientHomelandData::OnCreateBuilding>(this));
  events.OnInvokeBuilding.Add(RecordEvent::Bind<&ClientHomelandData::OnInvokeBuilding>(this));
  events.OnFinishBuilding.Add(RecordEvent::Bind<&ClientHomelandData::OnFinishBuilding>(this));
  events.OnCancelBuilding.Add(RecordEvent::Bind<&ClientHomelandData::OnCancelBuilding>(this));
  events.OnSpeedUpProduce.Add(RecordEvent::Bind<&ClientHomelandData::OnSpeedUpProduce>(this));
  events.OnGainBuilding.Add(RecordEvent::Bind<&ClientHomelandData::OnGainBuilding>(this));
  events.OnUpgradeBuilding.Add(RecordEvent::Bind<&ClientHomelandData::OnUpgradeBuilding>(this));
}

void ClientHomelandData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientHomelandData.StopNetwork", this);
  Client* client = m_client;
  // Cleared before the handlers are removed, so SendingClient refuses requests from here on and a
  // second stop returns at the next check.
  m_client = nullptr;
  if (!client) return;
  auto& events = HomelandEvents(*client);
  // These are newly bound delegates, not kept handles; the method and the object together identify
  // the handler to remove.
  events.OnGetHomeland.Remove(HomelandEvent::Bind<&ClientHomelandData::OnGetHomeland>(this));
  events.OnHomelandLayout.Remove(LayoutEvent::Bind<&ClientHomelandData::OnHomelandLayout>(this));
  events.OnCreateBuilding.Remove(CreateEvent::Bind<&ClientHomelandData::OnCreateBuilding>(this));
  events.OnInvokeBuilding.Remove(RecordEvent::Bind<&ClientHomelandData::OnInvokeBuilding>(this));
  events.OnFinishBuilding.Remove(RecordEvent::Bind<&ClientHomelandData::OnFinishBuilding>(this));
  events.OnCancelBuilding.Remove(RecordEvent::Bind<&ClientHomelandData::OnCancelBuilding>(this));
  events.OnSpeedUpProduce.Remove(RecordEvent::Bind<&ClientHomelandData::OnSpeedUpProduce>(this));
  events.OnGainBuilding.Remove(RecordEvent::Bind<&ClientHomelandData::OnGainBuilding>(this));
  events.OnUpgradeBuilding.Remove(RecordEvent::Bind<&ClientHomelandData::OnUpgradeBuilding>(this));
}

void ClientHomelandData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientHomelandData.UpdateAllInfo", this);
  GetHomeland();
}

// The two pointers go together because the index is built from the homeland. The handlers stay
// attached, so a homeland reply that arrives later fills the cache again.
void ClientHomelandData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientHomelandData.ClearDataOnLogout", this);
  mHomelandData = nullptr;
  mBuildingDataDict = nullptr;
}

void ClientHomelandData::GetHomeland() {
  YARV_HOTFIX_VOID("ClientHomelandData.GetHomeland", this);
  // Whether the request was queued is not reported. The old data stays in place until
  // OnGetHomeland runs.
  if (Client* client = SendingClient("GetHomeland")) (void)client->getHomeland();
}

// The common gate of the requests. The name in what goes into the log message, so callers need
// only test the pointer and need not log a stopped network themselves.
Client* ClientHomelandData::SendingClient(std::string_view what) const {
  YARV_HOTFIX("ClientHomelandData.SendingClient", this, std::string(what));
  if (!m_client) LogUtils::LogError("ClientHomelandData", std::string(what) + ": the network is not started; nothing sent");
  return m_client;
}

// --- queries ---

int32_t ClientHomelandData::HomelandOpenLevel() const {
  YARV_HOTFIX("ClientHomelandData.HomelandOpenLevel", this);
  return mHomelandData ? mHomelandData->OpenLevel() : 0;
}

// Points into mHomelandData and lets callers change the layout even through a const object. Do not
// keep the pointer across OnGetHomeland or ClearDataOnLogout, which can destroy that homeland.
Homeland::HomelandLayout* ClientHomelandData::HomelandLayoutData() const {
  YARV_HOTFIX("ClientHomelandData.HomelandLayoutData", this);
  return mHomelandData ? &mHomelandData->HomelandLayoutData() : nullptr;
}

// This refers to the member itself, which a later reply or logout resets. Copy the shared pointer
// to hold on to one particular index.
const std::shared_ptr<ClientHomelandData::BuildingDict>& ClientHomelandData::BuildingDataDict() const {
  YARV_HOTFIX_AS(const std::shared_ptr<BuildingDict>&, "ClientHomelandData.BuildingDataDict", this);
  return mBuildingDataDict;
}

const std::shared_ptr<Homeland>& ClientHomelandData::HomelandData() const {
  YARV_HOTFIX_AS(const std::shared_ptr<Homeland>&, "ClientHomelandData.HomelandData", this);
  return mHomelandData;
}

// A missing index gives nullopt, while an index without buildings gives an empty vector. The
// vector is a copy but its records are shared, so a change made through one shows in the cache.
std::optional<std::vector<Record>> ClientHomelandData::GetAllBuildingDatas() const {
  YARV_HOTFIX_AS(std::optional<std::vector<Record>>, "ClientHomelandData.GetAllBuildingDatas", this);
  if (!mBuildingDataDict) return std::nullopt;
  std::vector<Record> out;
  out.reserve(mBuildingDataDict->Entries().size());
  for (const auto& [uuid, record] : mBuildingDataDict->Entries()) out.push_back(record);
  return out;
}

bool ClientHomelandData::IsNotBeReclaimedState(const std::string& name) const {
  YARV_HOTFIX("ClientHomelandData.IsNotBeReclaimedState", this, name);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  // Also true before the first homeland and for an empty name, since no layout reports either as
  // reclaimed.
  return !(layout && layout->IsBeReclaimedTargetWasteland(name));
}

// --- layout changes ---

bool ClientHomelandData::SendLayoutDataInfoToServer() {
  YARV_HOTFIX("ClientHomelandData.SendLayoutDataInfoToServer", this);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  if (!layout) {
    LogUtils::LogError("ClientHomelandData", "SendLayoutDataInfoToServer: no homeland yet; nothing sent");
    return false;
  }
  return SendLayout(*layout, "SendLayoutDataInfoToServer");
}

// Takes the layout as a parameter so that a changed copy can be sent before it is stored. The text
// is written before the client is fetched, so a refused layout ends here without a network message
// in the log.
bool ClientHomelandData::SendLayout(const Homeland::HomelandLayout& layout, std::string_view what) {
  YARV_HOTFIX("ClientHomelandData.SendLayout", this, std::string(what));
  std::optional<std::string> text = layout.Serialize();
  if (!text) return false;
  Client* client = SendingClient(what);
  return client && client->homelandLayout(*text);
}

bool ClientHomelandData::ReclaimWasteland(const std::string& name) {
  YARV_HOTFIX("ClientHomelandData.ReclaimWasteland", this, name);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  if (!layout) return false;
  // The change is made on a copy and kept only once its text is sent.
  Homeland::HomelandLayout changed = *layout;
  if (!changed.ReclaimeTargetWasteland(name)) return false;
  // A name holding ',', ';' or '|' is accepted by the step above but refused by the serializer, so
  // it ends here and the copy is thrown away.
  if (!SendLayout(changed, "ReclaimWasteland")) {
    LogUtils::LogErrorFormat("The layout with the wasteland {0} reclaimed was not sent; the layout is unchanged", name);
    return false;
  }
  *layout = std::move(changed);
  return true;
}

bool ClientHomelandData::MoveHomelandBuilding(const Record& record) {
  YARV_HOTFIX("ClientHomelandData.MoveHomelandBuilding", this, record);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  // The target cell is read from the record, so the caller sets mGridPosition first. When this
  // method answers false, the record still holds the position it came with; putting it back is up
  // to the caller.
  if (!layout || !record || !record->mGridPosition) return false;
  Homeland::HomelandLayout changed = *layout;
  // Only a uuid already in the layout can be moved, so a move never adds a building to it.
  if (!changed.UpdateBuildingGridPosition(record->BuildingUUID(), *record->mGridPosition)) return false;
  if (!SendLayout(changed, "MoveHomelandBuilding")) {
    LogUtils::LogErrorFormat("The layout with the building {0} moved was not sent; the layout is unchanged",
                             record->BuildingUUID());
    return false;
  }
  *layout = std::move(changed);
  // The index ends up with the very object the caller passed, not a copy of it.
  if (mBuildingDataDict) mBuildingDataDict->Set(record->BuildingUUID(), record);
  return true;
}

Record ClientHomelandData::AddHomelandBuildingInfo(const Record& record, int32_t grid_x, int32_t grid_y) {
  YARV_HOTFIX("ClientHomelandData.AddHomelandBuildingInfo", this, record, grid_x, grid_y);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  if (!record || !mBuildingDataDict || !layout) return nullptr;
  const std::string& uuid = record->BuildingUUID();
  (void)layout->AddBuildingGridPosition(uuid, GridPosition(grid_x, grid_y));
  // The cell is read back from the layout, not taken from the arguments, because a known uuid
  // keeps its cell: adding at (5, 6) a uuid held at (2, 3) gives the record (2, 3).
  record->UpdateBuildingGridPosition(layout->GetBuildingGridPosition(uuid));
  // Stored before the layout is sent, and the outcome of the send is dropped: the building stays
  // in the cache even if its layout text was not queued.
  mBuildingDataDict->Set(uuid, record);
  (void)SendLayoutDataInfoToServer();
  return record;
}

Record ClientHomelandData::UpdateHomelandBuildingInfo(const Record& record) {
  YARV_HOTFIX("ClientHomelandData.UpdateHomelandBuildingInfo", this, record);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  // Unlike an addition, an unknown uuid is refused, so a late reply about a removed building
  // cannot bring it back.
  if (!record || !mBuildingDataDict || !layout || !mBuildingDataDict->Contains(record->BuildingUUID())) return nullptr;
  // The BuildingData constructors set no cell, so the layout supplies it each time a record is
  // replaced.
  record->UpdateBuildingGridPosition(layout->GetBuildingGridPosition(record->BuildingUUID()));
  mBuildingDataDict->Set(record->BuildingUUID(), record);
  return record;
}

// Pass a pointer the caller holds, not an element of Entries: removing the entry shifts that list
// while the record and its uuid are still in use here.
Record ClientHomelandData::RemoveHomelandBuildingInfo(const Record& record) {
  YARV_HOTFIX("ClientHomelandData.RemoveHomelandBuildingInfo", this, record);
  Homeland::HomelandLayout* layout = HomelandLayoutData();
  if (!record || !mBuildingDataDict || !layout || !mBuildingDataDict->Contains(record->BuildingUUID())) return nullptr;
  const std::string& uuid = record->BuildingUUID();
  // The cell must be read before the layout entry goes. Afterwards the lookup gives (-1, -1), and
  // the receiver of the record could not tell where the building stood.
  record->UpdateBuildingGridPosition(layout->GetBuildingGridPosition(uuid));
  (void)layout->RemoveBuildingGridPosition(uuid);
  (void)mBuildingDataDict->Remove(uuid);
  (void)SendLayoutDataInfoToServer();
  return record;
}

// --- requests ---

bool ClientHomelandData::CreateBuilding(int32_t id, GridPosition targetGridPosition) {
  YARV_HOTFIX("ClientHomelandData.CreateBuilding", this, id, targetGridPosition);
  Client* client = SendingClient("CreateBuilding");
  // True covers the queuing only. The building enters the cache when OnCreateBuilding gets result
  // 0.
  return client && client->createBuilding(id, targetGridPosition.x, targetGridPosition.y);
}

bool ClientHomelandData::InvokeBuilding(const std::string& uuid) {
  // This and the following uuid requests do not look the uuid up in the index; it is sent as
  // given, and the cached record stays as it is until the reply.
  YARV_HOTFIX("ClientHomelandData.InvokeBuilding", this, uuid);
  Client* client = SendingClient("InvokeBuilding");
  return client && client->invokeBuilding(uuid);
}

bool ClientHomelandData::FinishBuilding(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.FinishBuilding", this, uuid);
  Client* client = SendingClient("FinishBuilding");
  return client && client->finishBuilding(uuid);
}

bool ClientHomelandData::GainBuilding(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.GainBuilding", this, uuid);
  Client* client = SendingClient("GainBuilding");
  return client && client->gainBuilding(uuid);
}

bool ClientHomelandData::SpeedUpProduce(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.SpeedUpProduce", this, uuid);
  Client* client = SendingClient("SpeedUpProduce");
  return client && client->speedUpProduce(uuid);
}

bool ClientHomelandData::CancelBuilding(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.CancelBuilding", this, uuid);
  Client* client = SendingClient("CancelBuilding");
  // The reply may lead to a removal or to an update; OnCancelBuilding decides by the level it
  // brings.
  return client && client->cancelBuilding(uuid);
}

bool ClientHomelandData::UpgradeBuilding(const std::string& uuid) {
  YARV_HOTFIX("ClientHomelandData.UpgradeBuilding", this, uuid);
  Client* client = SendingClient("UpgradeBuilding");
  return client && client->upgradeBuilding(uuid);
}

// --- replies ---

void ClientHomelandData::OnGetHomeland(std::shared_ptr<Homeland> homeland) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnGetHomeland", this, homeland);
  mHomelandData = std::move(homeland);
  // The old index goes before the null test, so a null homeland leaves no index of buildings that
  // belonged to the previous one.
  mBuildingDataDict = nullptr;
  if (!mHomelandData) return;
  auto dict = std::make_shared<BuildingDict>();
  for (const Record& record : mHomelandData->Buildings()) {
    if (!record) continue;
    // The first record of a repeated uuid wins. Without this test Set would silently replace it
    // with the last.
    if (dict->Contains(record->BuildingUUID())) {
      LogUtils::LogErrorFormat("duplicate building uuid: {0}", record->BuildingUUID());
      continue;
    }
    dict->Set(record->BuildingUUID(), record);
  }
  // A homeland without buildings still gets an index, an empty one. AddHomelandBuildingInfo needs
  // it, as it refuses to add when the index is null.
  mBuildingDataDict = std::move(dict);
}

void ClientHomelandData::OnHomelandLayout(const std::optional<std::string>& bytes) {
  // The payload is not applied: the cached layout is changed by the methods above and replaced as
  // a whole by OnGetHomeland.
  YARV_HOTFIX_VOID("ClientHomelandData.OnHomelandLayout", this, bytes);
}

void ClientHomelandData::OnCreateBuilding(int32_t result, Record record, int32_t grid_x, int32_t grid_y) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnCreateBuilding", this, result, record, grid_x, grid_y);
  // Result 0 is success; any other code goes on with a null record. The record can be null with
  // result 0 too, for instance before the first homeland, so the receiver must test both.
  record = result == 0 && record ? AddHomelandBuildingInfo(record, grid_x, grid_y) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnPlaceBulding(result, std::move(record));
}

void ClientHomelandData::OnInvokeBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnInvokeBuilding", this, result, record);
  // A null record needs no test here, as UpdateHomelandBuildingInfo answers null for it.
  record = result == 0 ? UpdateHomelandBuildingInfo(record) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnAcknowledgeBuilding(result, std::move(record));
}

void ClientHomelandData::OnFinishBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnFinishBuilding", this, result, record);
  record = result == 0 ? UpdateHomelandBuildingInfo(record) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnImmediatelyFinishBuilding(result, std::move(record));
}

void ClientHomelandData::OnCancelBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnCancelBuilding", this, result, record);
  // In a successful reply a level below 0 means the building is gone: -1 removes it from layout
  // and index, while 0 or 2 only replaces the record. The null test comes first because the level
  // is read from the record.
  if (result != 0 || !record)
    record = nullptr;
  else
    record = record->BuildingLevel() < 0 ? RemoveHomelandBuildingInfo(record) : UpdateHomelandBuildingInfo(record);
  if (BuildingManager* manager = Manager()) manager->OnCancelBuildingResult(result, std::move(record));
}

void ClientHomelandData::OnSpeedUpProduce(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnSpeedUpProduce", this, result, record);
  record = result == 0 ? UpdateHomelandBuildingInfo(record) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnSpeedUpBuilding(result, std::move(record));
}

void ClientHomelandData::OnGainBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnGainBuilding", this, result, record);
  // The reply's record takes the place of the old object, so a pointer kept from before the reply
  // still shows the old gain time and stored count.
  record = result == 0 ? UpdateHomelandBuildingInfo(record) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnCollectBuilding(result, std::move(record));
}

void ClientHomelandData::OnUpgradeBuilding(int32_t result, Record record) {
  YARV_HOTFIX_VOID("ClientHomelandData.OnUpgradeBuilding", this, result, record);
  record = result == 0 ? UpdateHomelandBuildingInfo(record) : nullptr;
  if (BuildingManager* manager = Manager()) manager->OnUpgradeBuildingResult(result, std::move(record));
}

}  // namespace yarv
