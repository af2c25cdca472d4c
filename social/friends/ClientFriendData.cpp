/*
 * Holds the friend relations in a uuid map and the open applications in a separate list, and keeps
 * both in step with the server's replies. StartNetwork binds the on... handlers to the client's
 * friend events; the request methods only send and change no data. When a reply comes, its handler
 * first applies a result of 0 to the cache and then raises the outcome on the event bus, so bus
 * listeners that query the cache see the new state. A full reply from GetAllFriendInfo replaces
 * the map, while single results edit it in place.
 */
#include "social/friends/ClientFriendData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientRedDotData.h"
#include "net/SysError.h"
#include "session/Friend.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "social/friends/FriendClient.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientFriendData);

namespace {

using FriendE = FriendClientEvents;

// The team room reads the online state of the cached good friends.
[[maybe_unused]] const bool kFriendSlotsFilled = [] {
  // Filled at program load, but the cache is looked up at each call, so it need not exist yet at
  // that time. Each record is reduced to uuid and online state, so the session side needs no
  // knowledge of this class.
  SessionSlots::Get().GoodFriendInfoList = [] {
    std::vector<Friend::FriendInfo> out;
    // With no live cache the answer is an empty list, the same as for a player without good
    // friends.
    if (auto* cache = LiveInstance<ClientFriendData>())
      for (const auto& info : cache->GetGoodFriendInfoList()) out.push_back({info->uuid(), info->IsOnline()});
    return out;
  };
  return true;
}();

// Without a live bus the result is dropped; the cache has already been updated by then.
void RaiseFriendResult(EEventKey key, std::initializer_list<Value> values) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, values);
}

void SetFriendDot(bool on) {
  if (auto* dots = LiveInstance<ClientRedDotData>()) dots->onNewNotifyRedDot(RedDotType::WCDT_Friend, on);
}

// Wraps the raw code as a SysError value, so listeners must read it as that type and not as an
// int32_t. The number isn't checked against the known codes.
Value FriendResultCode(int32_t result) { return Value(static_cast<SysError>(result)); }

}  // namespace

void ClientFriendData::Initialize() { YARV_HOTFIX_VOID("ClientFriendData.Initialize", this); }

void ClientFriendData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientFriendData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientFriendData", "StartNetwork: no game-server client");
    return;
  }
  // A second start first releases the earlier client, and must do so before mClient is
  // overwritten, as StopNetwork finds the old client there. Without this, starting twice on one
  // client would bind each handler twice, and one successful flower reply would raise
  // mSendFlowerNum by 2.
  if (mClient) StopNetwork();
  mClient = client;
  auto& e = FriendEvents(*client);
  // Each Add needs its counterpart in StopNetwork with the same method and object; a handler added
  // only here would stay bound to this cache after the stop.
  e.OnGetAllFriendInfo.Add(FriendE::PGetAllFriendInfo::Bind<&ClientFriendData::onGetAllFriendInfo>(this));
  e.OnSendFlowers.Add(FriendE::PSendFlowers::Bind<&ClientFriendData::onSendFlowers>(this));
  e.OnReceiveFlowers.Add(FriendE::PReceiveFlowers::Bind<&ClientFriendData::onReceiveFlowers>(this));
  e.OnAddToFriendList.Add(FriendE::PAddToFriendList::Bind<&ClientFriendData::onAddToFriendList>(this));
  e.OnAddToBlackList.Add(FriendE::PAddToBlackList::Bind<&ClientFriendData::onAddToBlackList>(this));
  e.OnRemoveFromFriendList.Add(FriendE::PRemoveFromFriendList::Bind<&ClientFriendData::onRemoveFromFriendList>(this));
  e.OnRemoveFromBlackList.Add(FriendE::PRemoveFromBlackList::Bind<&ClientFriendData::onRemoveFromBlackList>(this));
  e.OnProcessFriendApplication.Add(
      FriendE::PProcessFriendApplication::Bind<&ClientFriendData::onProcessFriendApplication>(this));
  e.OnGetFriendApplicationList.Add(
      FriendE::PGetFriendApplicationList::Bind<&ClientFriendData::onGetFriendApplicationList>(this));
}

void ClientFriendData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientFriendData.StopNetwork", this);
  Client* client = mClient;
  // Cleared before the handlers are removed, so another StopNetwork call, even one made from a
  // NetworkStopped handler, finds no client and returns without raising the event again.
  mClient = nullptr;
  if (!client) return;
  auto& e = FriendEvents(*client);
  e.OnGetAllFriendInfo.Remove(FriendE::PGetAllFriendInfo::Bind<&ClientFriendData::onGetAllFriendInfo>(this));
  e.OnSendFlowers.Remove(FriendE::PSendFlowers::Bind<&ClientFriendData::onSendFlowers>(this));
  e.OnReceiveFlowers.Remove(FriendE::PReceiveFlowers::Bind<&ClientFriendData::onReceiveFlowers>(this));
  e.OnAddToFriendList.Remove(FriendE::PAddToFriendList::Bind<&ClientFriendData::onAddToFriendList>(this));
  e.OnAddToBlackList.Remove(FriendE::PAddToBlackList::Bind<&ClientFriendData::onAddToBlackList>(this));
  e.OnRemoveFromFriendList.Remove(FriendE::PRemoveFromFriendList::Bind<&ClientFriendData::onRemoveFromFriendList>(this));
  e.OnRemoveFromBlackList.Remove(FriendE::PRemoveFromBlackList::Bind<&ClientFriendData::onRemoveFromBlackList>(this));
  e.OnProcessFriendApplication.Remove(
      FriendE::PProcessFriendApplication::Bind<&ClientFriendData::onProcessFriendApplication>(this));
  e.OnGetFriendApplicationList.Remove(
      FriendE::PGetFriendApplicationList::Bind<&ClientFriendData::onGetFriendApplicationList>(this));
  // Raised last, when the result handlers are already off the client.
  NetworkStopped.Invoke();
}

// Only sends the request; the cached data stays readable until the reply reaches
// onGetAllFriendInfo.
void ClientFriendData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientFriendData.UpdateAllInfo", this);
  GetAllFriendInfo();
}

// Also the first step of onGetAllFriendInfo, not just of a logout. It drops this cache's
// references only: records that others still hold live on.
void ClientFriendData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientFriendData.ClearDataOnLogout", this);
  mFriendData.reset();
  mApplicationNum = 0;
  mFriendInfoDict.clear();
}

// The number from the last full reply, not the size of the application list; answering an
// application doesn't change it.
int32_t ClientFriendData::ApplicationNum() const {
  YARV_HOTFIX("ClientFriendData.ApplicationNum", this);
  return mApplicationNum;
}

// The number from the last full reply plus one for each successful send since then to a player in
// the map. GetSendFlowerNum computes its own sum from the records instead.
int32_t ClientFriendData::SendFlowerNum() const {
  YARV_HOTFIX("ClientFriendData.SendFlowerNum", this);
  return mSendFlowerNum;
}

// --- requests ---

namespace {

// Looks up the current client for each request instead of using mClient, so a request can go out
// even when StartNetwork hasn't run. Its result reaches this cache only if the handlers are bound
// to that same client. The argument who is used for the log line alone.
Client* FriendRequestClient(std::string_view who) {
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) LogUtils::LogError("ClientFriendData", std::string(who) + ": no game-server client; nothing is sent");
  return client;
}

}  // namespace

void ClientFriendData::GetAllFriendInfo() {
  YARV_HOTFIX_VOID("ClientFriendData.GetAllFriendInfo", this);
  // The send result is discarded here and in the other requests, so callers learn the outcome from
  // the bus event.
  if (Client* c = FriendRequestClient("GetAllFriendInfo")) (void)c->getAllFriendInfo();
}

// The count is passed on as given, and no record is marked until onSendFlowers gets result 0.
void ClientFriendData::SendFlowers(const std::string& uuid, int32_t count) {
  YARV_HOTFIX_VOID("ClientFriendData.SendFlowers", this, uuid, count);
  if (Client* c = FriendRequestClient("SendFlowers")) (void)c->sendFlowers(uuid, count);
}

void ClientFriendData::ReceiveFlowers(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.ReceiveFlowers", this, uuid);
  if (Client* c = FriendRequestClient("ReceiveFlowers")) (void)c->receiveFlowers(uuid);
}

void ClientFriendData::AddToFriendList(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.AddToFriendList", this, uuid);
  if (Client* c = FriendRequestClient("AddToFriendList")) (void)c->addToFriendList(uuid);
}

void ClientFriendData::AddToBlackList(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.AddToBlackList", this, uuid);
  if (Client* c = FriendRequestClient("AddToBlackList")) (void)c->addToBlackList(uuid);
}

void ClientFriendData::RemoveFromFriendList(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.RemoveFromFriendList", this, uuid);
  if (Client* c = FriendRequestClient("RemoveFromFriendList")) (void)c->removeFromFriendList(uuid);
}

void ClientFriendData::RemoveFromBlackList(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.RemoveFromBlackList", this, uuid);
  if (Client* c = FriendRequestClient("RemoveFromBlackList")) (void)c->removeFromBlackList(uuid);
}

// The value of processType is sent as given; when the reply brings it back,
// onProcessFriendApplication takes a number above 0 as acceptance.
void ClientFriendData::ProcessFriendApplication(const std::string& uuid, int32_t processType) {
  YARV_HOTFIX_VOID("ClientFriendData.ProcessFriendApplication", this, uuid, processType);
  if (Client* c = FriendRequestClient("ProcessFriendApplication")) (void)c->processFriendApplication(uuid, processType);
}

void ClientFriendData::GetFriendApplicationList() {
  YARV_HOTFIX_VOID("ClientFriendData.GetFriendApplicationList", this);
  if (Client* c = FriendRequestClient("GetFriendApplicationList")) (void)c->getFriendApplicationList();
}

// --- queries ---

ClientFriendData::FriendInfoPtr ClientFriendData::Find(const std::string& uuid) const {
  // A linear search, which keeps the map in insertion order at the cost of time growing with its
  // size. It returns a shared pointer, so the caller's record survives even when its entry is
  // erased afterwards. An empty uuid matches nothing.
  YARV_HOTFIX("ClientFriendData.Find", this, uuid);
  if (uuid.empty()) return nullptr;
  for (const auto& [id, info] : mFriendInfoDict)
    if (id == uuid) return info;
  return nullptr;
}

// An unknown player gives false for every relation, RT_Stranger included: being absent from the
// map is not the same as being cached as a stranger.
bool ClientFriendData::DetectTargetRelation(const std::string& uuid, RelationType targetRelationType) {
  YARV_HOTFIX("ClientFriendData.DetectTargetRelation", this, uuid, targetRelationType);
  const FriendInfoPtr info = Find(uuid);
  return info && info->Relation() == targetRelationType;
}

bool ClientFriendData::IsGoodFriendByUUID(const std::string& uuid) {
  YARV_HOTFIX("ClientFriendData.IsGoodFriendByUUID", this, uuid);
  return DetectTargetRelation(uuid, RelationType::RT_Good);
}

bool ClientFriendData::IsBlackListFriend(const std::string& uuid) {
  YARV_HOTFIX("ClientFriendData.IsBlackListFriend", this, uuid);
  return DetectTargetRelation(uuid, RelationType::RT_Black);
}

ClientFriendData::FriendInfoPtr ClientFriendData::GetFriendInfoByUUID(const std::string& uuid) {
  YARV_HOTFIX("ClientFriendData.GetFriendInfoByUUID", this, uuid);
  return Find(uuid);
}

ClientFriendData::FriendInfoList ClientFriendData::GetFriendInfoListByRelationType(RelationType targetRelationType) {
  YARV_HOTFIX("ClientFriendData.GetFriendInfoListByRelationType", this, targetRelationType);
  FriendInfoList out;
  // No null check is needed on the records, because AddFriendInfoToDict refuses null ones and
  // nothing else adds to the map.
  for (const auto& entry : mFriendInfoDict)
    if (entry.second->Relation() == targetRelationType) out.push_back(entry.second);
  return out;
}

// The id is cast without a range check; a number that no record has as its relation gives an empty
// list.
ClientFriendData::FriendInfoList ClientFriendData::GetFriendInfoListByRelationID(int32_t relationID) {
  YARV_HOTFIX("ClientFriendData.GetFriendInfoListByRelationID", this, relationID);
  return GetFriendInfoListByRelationType(static_cast<RelationType>(relationID));
}

ClientFriendData::FriendInfoList ClientFriendData::GetStrangerFriendInfoList() {
  YARV_HOTFIX("ClientFriendData.GetStrangerFriendInfoList", this);
  return GetFriendInfoListByRelationType(RelationType::RT_Stranger);
}

ClientFriendData::FriendInfoList ClientFriendData::GetGoodFriendInfoList() {
  YARV_HOTFIX("ClientFriendData.GetGoodFriendInfoList", this);
  return GetFriendInfoListByRelationType(RelationType::RT_Good);
}

ClientFriendData::FriendInfoList ClientFriendData::GetBlackFriendInfoList() {
  YARV_HOTFIX("ClientFriendData.GetBlackFriendInfoList", this);
  return GetFriendInfoListByRelationType(RelationType::RT_Black);
}

int32_t ClientFriendData::GetTargetRelationFriendNum(RelationType targetRelationType) {
  YARV_HOTFIX("ClientFriendData.GetTargetRelationFriendNum", this, targetRelationType);
  // Uses the same test as GetFriendInfoListByRelationType, so the number equals that list's size
  // without building the list.
  return static_cast<int32_t>(std::count_if(mFriendInfoDict.begin(), mFriendInfoDict.end(), [&](const auto& entry) {
    return entry.second->Relation() == targetRelationType;
  }));
}

int32_t ClientFriendData::GetGoodFriendNum() {
  YARV_HOTFIX("ClientFriendData.GetGoodFriendNum", this);
  return GetTargetRelationFriendNum(RelationType::RT_Good);
}

int32_t ClientFriendData::GetBlacklistNum() {
  YARV_HOTFIX("ClientFriendData.GetBlacklistNum", this);
  return GetTargetRelationFriendNum(RelationType::RT_Black);
}

int32_t ClientFriendData::GetSendFlowerNum() {
  YARV_HOTFIX("ClientFriendData.GetSendFlowerNum", this);
  // Summed in 64 bits so that adding can't overflow; only the final result is narrowed to int32_t.
  // Records with 1, 0 and 1 give 2.
  int64_t sum = 0;
  for (const auto& entry : mFriendInfoDict) sum += entry.second->Sendflower();
  return static_cast<int32_t>(sum);
}

int32_t ClientFriendData::GetReceiveFlowerNum() {
  YARV_HOTFIX("ClientFriendData.GetReceiveFlowerNum", this);
  // Records below 0 lower the total: counts of 3 and -1 give 2.
  int64_t sum = 0;
  for (const auto& entry : mFriendInfoDict) sum += entry.second->NumofFlower();
  return static_cast<int32_t>(sum);
}

ClientFriendData::FriendInfoList ClientFriendData::GetAllFriendList() {
  YARV_HOTFIX("ClientFriendData.GetAllFriendList", this);
  FriendInfoList out;
  out.reserve(mFriendInfoDict.size());
  for (const auto& entry : mFriendInfoDict) out.push_back(entry.second);
  return out;
}

// Returns the live list, unlike the other list getters. The next application reply or answered
// application changes it and can invalidate iterators, so copy it before doing anything that may
// bring such a change.
const ClientFriendData::FriendInfoList& ClientFriendData::CurApplicationFriendInfoList() const {
  YARV_HOTFIX_AS(const FriendInfoList&, "ClientFriendData.CurApplicationFriendInfoList", this);
  return mCurApplicationFriendInfoList;
}

// --- map operations ---

void ClientFriendData::AddFriendInfoToDict(const FriendInfoPtr& friendInfo) {
  YARV_HOTFIX_VOID("ClientFriendData.AddFriendInfoToDict", this, friendInfo);
  if (!friendInfo) return;
  // The key is taken from the record once and copied into the entry; Find compares against that
  // key and not against the record.
  const std::string& id = friendInfo->uuid();
  for (const auto& entry : mFriendInfoDict)
    if (entry.first == id) return;  // the first record of an id stays
  mFriendInfoDict.emplace_back(id, friendInfo);
}

// Erasing one entry is enough, since AddFriendInfoToDict never lets a uuid in twice. The order of
// the remaining players is kept.
void ClientFriendData::RemoveFriendInfoInDictByUUID(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.RemoveFriendInfoInDictByUUID", this, uuid);
  if (uuid.empty()) return;
  const auto it = std::find_if(mFriendInfoDict.begin(), mFriendInfoDict.end(), [&](const auto& e) { return e.first == uuid; });
  if (it != mFriendInfoDict.end()) mFriendInfoDict.erase(it);
}

// Only changes a record that is already cached. For an unknown uuid nothing is created, so a newly
// blacklisted player who wasn't in the map is missing until a full reply brings him.
void ClientFriendData::ChangeFriendInfoRelationByUUID(const std::string& uuid, RelationType targetRelationType) {
  YARV_HOTFIX_VOID("ClientFriendData.ChangeFriendInfoRelationByUUID", this, uuid, targetRelationType);
  if (const FriendInfoPtr info = Find(uuid)) info->SetRelation(targetRelationType);
}

// The record's count is set to 1, not raised, so a repeated send leaves it at 1, while the total
// goes up each time: from 4 to 5, then to 6. A player who isn't in the map changes neither.
void ClientFriendData::HandleSendFlowerToDict(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.HandleSendFlowerToDict", this, uuid);
  const FriendInfoPtr info = Find(uuid);
  if (!info) return;
  info->SetSendflower(1);
  // Added in 64 bits because signed 32-bit overflow would be undefined behaviour.
  mSendFlowerNum = static_cast<int32_t>(static_cast<int64_t>(mSendFlowerNum) + 1);
}

// Takes the received flowers off the record: 5 less 2 leaves 3, and 1 less 3 leaves -2. An unknown
// uuid is ignored.
void ClientFriendData::HandleReceiveFlowerToDict(const std::string& uuid, int32_t receiveFlowerNum) {
  YARV_HOTFIX_VOID("ClientFriendData.HandleReceiveFlowerToDict", this, uuid, receiveFlowerNum);
  // No floor at 0: the next full reply brings the server's count.
  if (const FriendInfoPtr info = Find(uuid))
    info->SetNumofFlower(static_cast<int32_t>(static_cast<int64_t>(info->NumofFlower()) - receiveFlowerNum));
}

// A successful request to add a player removes his stranger record and leaves records of other
// relations alone. It doesn't make him a good friend; RT_Good is set here only in
// onProcessFriendApplication, or comes with the records of a full reply.
void ClientFriendData::HandleAddToFriend(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.HandleAddToFriend", this, uuid);
  const FriendInfoPtr info = Find(uuid);
  if (info && info->Relation() == RelationType::RT_Stranger) RemoveFriendInfoInDictByUUID(uuid);
}

// Serves both removals, from the friend list and from the blacklist. A record with flowers still
// on it is kept as a stranger, so its counts stay visible: NumofFlower 2 and Sendflower 0 keeps
// it, while 0 and 0 erases it. A count below 0 is treated like 0.
void ClientFriendData::HandleRomveFriendOrBlackList(const std::string& uuid) {
  YARV_HOTFIX_VOID("ClientFriendData.HandleRomveFriendOrBlackList", this, uuid);
  const FriendInfoPtr info = Find(uuid);
  if (!info) return;
  if (info->NumofFlower() > 0 || info->Sendflower() > 0) info->SetRelation(RelationType::RT_Stranger);
  else RemoveFriendInfoInDictByUUID(uuid);
}

// --- results ---

void ClientFriendData::onGetAllFriendInfo(std::shared_ptr<social::Friend> friendData) {
  YARV_HOTFIX_VOID("ClientFriendData.onGetAllFriendInfo", this, friendData);
  // A null reply leaves the old data in place and raises nothing.
  if (!friendData) return;
  // Must come before the loop: AddFriendInfoToDict keeps the first record of an id, so without the
  // clearing, old records would win over the new ones and removed players would stay.
  ClearDataOnLogout();
  mFriendData = friendData;
  mApplicationNum = friendData->ApplicationNum();
  // ClearDataOnLogout leaves this count alone, so it is overwritten here, which also discards the
  // local additions made since the last full reply.
  mSendFlowerNum = friendData->SendFlowerNum();
  for (const auto& info : friendData->FriendInfos()) AddFriendInfoToDict(info);
  // Carries no values; listeners read the new state from the cache.
  RaiseFriendResult(EEventKey::CS2CSE_GetAllFriendInfoResult, {});
}

void ClientFriendData::onSendFlowers(const std::string& uuid, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onSendFlowers", this, uuid, result);
  // The reply names the player but brings no flower count, so the update works from the uuid
  // alone.
  if (result == 0) HandleSendFlowerToDict(uuid);
  RaiseFriendResult(EEventKey::CS2CSE_SendFlowersResult, {Value(uuid), FriendResultCode(result)});
}

void ClientFriendData::onReceiveFlowers(const std::string& uuid, int32_t count, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onReceiveFlowers", this, uuid, count, result);
  if (result == 0) {
    HandleReceiveFlowerToDict(uuid, count);
    SetFriendDot(false);
  }
  // Looked up after the update and also on failure. The fourth value tells the listener the
  // flowers sent to this player, or 0 if he isn't in the map.
  const FriendInfoPtr info = Find(uuid);
  RaiseFriendResult(EEventKey::CS2CSE_ReceiveFlowersResult,
                    {Value(uuid), Value(count), FriendResultCode(result), Value(info ? info->Sendflower() : 0)});
}

void ClientFriendData::onAddToFriendList(const std::string& uuid, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onAddToFriendList", this, uuid, result);
  // On failure the cache stays as it was, yet the bus event below still goes out with the error
  // code, as in the other result handlers.
  if (result == 0) HandleAddToFriend(uuid);
  RaiseFriendResult(EEventKey::CS2CSE_AddToFriendListResult, {Value(uuid), FriendResultCode(result)});
}

void ClientFriendData::onAddToBlackList(const std::string& uuid, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onAddToBlackList", this, uuid, result);
  // The record stays in the map and moves from one relation list to another, because those lists
  // are filtered from the map at each call.
  if (result == 0) ChangeFriendInfoRelationByUUID(uuid, RelationType::RT_Black);
  RaiseFriendResult(EEventKey::CS2CSE_AddToBlackListResult, {Value(uuid), FriendResultCode(result)});
}

void ClientFriendData::onRemoveFromFriendList(const std::string& uuid, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onRemoveFromFriendList", this, uuid, result);
  // The player may remain in the map as a stranger afterwards, so listeners should ask for the
  // relation and not for mere presence.
  if (result == 0) HandleRomveFriendOrBlackList(uuid);
  RaiseFriendResult(EEventKey::CS2CSE_RemoveFromFriendListResult, {Value(uuid), FriendResultCode(result)});
}

void ClientFriendData::onRemoveFromBlackList(const std::string& uuid, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onRemoveFromBlackList", this, uuid, result);
  if (result == 0) HandleRomveFriendOrBlackList(uuid);
  RaiseFriendResult(EEventKey::CS2CSE_RemoveFromBlackListResult, {Value(uuid), FriendResultCode(result)});
}

void ClientFriendData::onProcessFriendApplication(const std::string& uuid, int32_t processtype, int32_t result) {
  YARV_HOTFIX_VOID("ClientFriendData.onProcessFriendApplication", this, uuid, processtype, result);
  // A failed result or an empty uuid leaves the list and the dot untouched.
  if (result == 0 && !uuid.empty()) {
    auto& list = mCurApplicationFriendInfoList;
    // Tests for null because the list is copied from the reply without filtering.
    const auto same = [&](const FriendInfoPtr& info) { return info && info->uuid() == uuid; };
    if (processtype > 0) {
      if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) {
        // Holds its own reference to the record, independent of the list entry that is erased
        // below.
        FriendInfoPtr accepted = *it;
        accepted->SetRelation(RelationType::RT_Good);
        AddFriendInfoToDict(accepted);
        list.erase(it);
      }
    }
    // Removes a refused application, which the branch above doesn't handle. After an acceptance it
    // normally finds nothing, unless the list holds the same uuid a second time.
    if (auto it = std::find_if(list.begin(), list.end(), same); it != list.end()) list.erase(it);
    // Set after the removal, so the dot shows what is left: answering one of two applications
    // keeps it on, answering the last turns it off.
    SetFriendDot(!list.empty());
  }
  RaiseFriendResult(EEventKey::CS2CSE_ProcessFriendApplicationResult,
                    {Value(uuid), Value(processtype), FriendResultCode(result)});
}

void ClientFriendData::onGetFriendApplicationList(social::FriendInfoListPtr friendinfos) {
  YARV_HOTFIX_VOID("ClientFriendData.onGetFriendApplicationList", this, friendinfos);
  mCurApplicationFriendInfoList.clear();
  // Copies the vector but shares the records. Erasing an answered application later therefore
  // doesn't shorten the list object handed to the bus below, whereas a changed relation shows in
  // both. A null reply leaves the cached list empty, and the event is still raised.
  if (friendinfos) mCurApplicationFriendInfoList = friendinfos->Items;
  RaiseFriendResult(EEventKey::CS2CSE_GetFriendApplicationListResult, {Value(friendinfos)});
}

}  // namespace yarv
