#pragma once
// The service of friends: turns the panels' and scripts' friend requests on the bus (L2CSE_
// keys) into friend-cache calls, or, for recommendations and search, into client requests whose
// results it raises itself (394, 396: a one-element array holding the list); relays the cache's
// results (CS2CSE_) under their CS2LE_ keys with the very array received (392 with a new empty
// one). It also carries team invitations between players: 421 sends one, 423 starts receiving
// them on the current client, 424 prompts the player in the main city and, on Yes, opens the
// team rooms and raises JoinTeam with the index held at that moment.
//
// Recommendations, search and the invitation send each wait for their own reply (CountedOnce):
// two requests before the first reply give two results, one per reply. An invitation whose
// content is not a JSON object with the three numbers is logged and dropped. Invitations are
// accepted from any player; the inviter's name is escaped before it reaches the prompt.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv {
class Client;
}

namespace yarv::YarvGame {

class FriendService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.FriendService";

  void registerEvent() override;
  void unregisterEvent() override;

  // Requests.
  void OnL2CSEGetAllFriendInfo(Values args);
  void OnL2CSEGetFriendRecommendList(Values args);
  void OnL2CSEFindFriendByKeyName(Values args);
  void OnL2CSEGetFriendApplicationList(Values args);
  void OnL2CSESendFlowers(Values args);
  void OnL2CSEReceiveFlowers(Values args);
  void OnL2CSEAddToFriendList(Values args);
  void OnL2CSEAddToBlackList(Values args);
  void OnL2CSERemoveFromFriendList(Values args);
  void OnL2CSERemoveFromBlackList(Values args);
  void OnL2CSEProcessFriendApplication(Values args);

  // Relays of the cache's results.
  void OnCS2CSEGetAllFriendInfoResult(Values args);
  void OnCS2CSEGetFriendApplicationListResult(Values args);
  void OnCS2CSESendFlowersResult(Values args);
  void OnCS2CSEReceiveFlowersResult(Values args);
  void OnCS2CSEAddToFriendListResult(Values args);
  void OnCS2CSEAddToBlackListResult(Values args);
  void OnCS2CSERemoveFromFriendListResult(Values args);
  void OnCS2CSERemoveFromBlackListResult(Values args);
  void OnCS2CSEProcessFriendApplicationResult(Values args);

  // Team invitations: [uuid, game type, game id, team index]; none; [uuid, name, game type,
  // game id, team index].
  void sendHelperInfoToAnotherPlayer(Values args);
  void startGetHelperInfo(Values args);
  void showInvite(Values args);
  void AcceptInvite(bool yes);
  // The notice 193: the sender's uuid and name and the content bytes.
  void onHelperInfoFromAnotherPlayer(const std::string& uuid, const std::string& name, const std::vector<uint8_t>& data);

  [[nodiscard]] int32_t TeamIndex() const;

 private:
  int32_t teamIndex = 0;
  // The client that the standing invitation subscription was made on.
  Client* mInviteClient = nullptr;
};

}  // namespace yarv::YarvGame
