#pragma once
// The cache of the player's friend relations: every known player by id with his relation and
// flower counts, the pending friend applications and the server's two counts. It sends the
// friend requests for the friend service, applies each successful result to its data (a failed
// one changes nothing), sets the friend dot (WCDT_Friend) on flower receipts and answered
// applications, and raises every result on the bus under its CS2CSE_ key.
//
// The records are the reply's objects, shared with the reply's other subscribers; the cache
// changes their relation and flower counts in place. Lists it returns are new lists of the
// cached records, in the order the players were added. Receiving more flowers than a record
// shows drives its count below 0 (the server's count wins at the next full reply).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"
#include "social/friends/Friend.h"

namespace yarv {

class Client;

class ClientFriendData : public Singleton<ClientFriendData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientFriendData";
  using RelationType = social::Friend::RelationType;
  using FriendInfoPtr = social::FriendInfoPtr;
  using FriendInfoList = std::vector<FriendInfoPtr>;

  void Initialize() override;
  // Subscribes the nine result handlers on the current game-server client, in order.
  void StartNetwork() override;
  // Removes them in the same order; the data stays. Then raises NetworkStopped when it had a
  // client.
  void StopNetwork() override;

  // Raised by StopNetwork: no result of a request made before comes any more. The event does not
  // keep its handlers' targets alive: remove a handler before its target goes.
  engine::Event<> NetworkStopped;
  void UpdateAllInfo() override;
  // Drops the full record, sets the application count to 0 and empties the map; the sent-flower
  // count and the application list stay.
  void ClearDataOnLogout();

  [[nodiscard]] int32_t ApplicationNum() const;
  [[nodiscard]] int32_t SendFlowerNum() const;

  // Requests on the current client (nothing without one).
  void GetAllFriendInfo();
  void SendFlowers(const std::string& uuid, int32_t count);
  void ReceiveFlowers(const std::string& uuid);
  void AddToFriendList(const std::string& uuid);
  void AddToBlackList(const std::string& uuid);
  void RemoveFromFriendList(const std::string& uuid);
  void RemoveFromBlackList(const std::string& uuid);
  void ProcessFriendApplication(const std::string& uuid, int32_t processType);
  void GetFriendApplicationList();

  // Queries.
  [[nodiscard]] bool IsGoodFriendByUUID(const std::string& uuid);
  [[nodiscard]] bool IsBlackListFriend(const std::string& uuid);
  [[nodiscard]] FriendInfoPtr GetFriendInfoByUUID(const std::string& uuid);
  [[nodiscard]] FriendInfoList GetFriendInfoListByRelationType(RelationType targetRelationType);
  [[nodiscard]] FriendInfoList GetFriendInfoListByRelationID(int32_t relationID);
  [[nodiscard]] FriendInfoList GetStrangerFriendInfoList();
  [[nodiscard]] FriendInfoList GetGoodFriendInfoList();
  [[nodiscard]] FriendInfoList GetBlackFriendInfoList();
  [[nodiscard]] int32_t GetGoodFriendNum();
  [[nodiscard]] int32_t GetBlacklistNum();
  // Sums over the cached records (not the server's SendFlowerNum).
  [[nodiscard]] int32_t GetSendFlowerNum();
  [[nodiscard]] int32_t GetReceiveFlowerNum();
  [[nodiscard]] FriendInfoList GetAllFriendList();
  // The pending applications of the last application-list reply, less those answered since.
  [[nodiscard]] const FriendInfoList& CurApplicationFriendInfoList() const;

 private:
  [[nodiscard]] bool DetectTargetRelation(const std::string& uuid, RelationType targetRelationType);
  [[nodiscard]] int32_t GetTargetRelationFriendNum(RelationType targetRelationType);

  void AddFriendInfoToDict(const FriendInfoPtr& friendInfo);
  void RemoveFriendInfoInDictByUUID(const std::string& uuid);
  void ChangeFriendInfoRelationByUUID(const std::string& uuid, RelationType targetRelationType);
  void HandleSendFlowerToDict(const std::string& uuid);
  void HandleReceiveFlowerToDict(const std::string& uuid, int32_t receiveFlowerNum);
  void HandleAddToFriend(const std::string& uuid);
  void HandleRomveFriendOrBlackList(const std::string& uuid);

  void onGetAllFriendInfo(std::shared_ptr<social::Friend> friendData);
  void onSendFlowers(const std::string& uuid, int32_t result);
  void onReceiveFlowers(const std::string& uuid, int32_t count, int32_t result);
  void onAddToFriendList(const std::string& uuid, int32_t result);
  void onAddToBlackList(const std::string& uuid, int32_t result);
  void onRemoveFromFriendList(const std::string& uuid, int32_t result);
  void onRemoveFromBlackList(const std::string& uuid, int32_t result);
  void onProcessFriendApplication(const std::string& uuid, int32_t processtype, int32_t result);
  void onGetFriendApplicationList(social::FriendInfoListPtr friendinfos);

  [[nodiscard]] FriendInfoPtr Find(const std::string& uuid) const;

  std::shared_ptr<social::Friend> mFriendData;
  int32_t mApplicationNum = 0;
  int32_t mSendFlowerNum = 0;
  // By uuid, in the order the players were added.
  std::vector<std::pair<std::string, FriendInfoPtr>> mFriendInfoDict;
  FriendInfoList mCurApplicationFriendInfoList;
  Client* mClient = nullptr;
};

}  // namespace yarv
