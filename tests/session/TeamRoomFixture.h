#pragma once
// The dungeon fixture with the team-dungeon share: the room keys recorded with their values,
// the chat and friend slots filled by the test (the channel joins and exits recorded, the
// friends and the chat game id given), teamgames rows set in place, and room records built
// for the replies.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modes/ClientTeamDungeonData.h"
#include "modes/TeamDungeonClient.h"
#include "net/messages/records.pb.h"
#include "session/SessionSlots.h"
#include "tests/session/DungeonFixture.h"

namespace yarv::testing {

class TeamRoomTest : public DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override;
  std::vector<engine::PackedBundle> ExtraBundles() override;
  void SetUp() override;
  void TearDown() override;

  // A member of a room record: uuid, seat, ready state, selected card uuids.
  struct Seat {
    std::string uuid;
    int32_t position = 0;
    int32_t state = 0;
    std::vector<std::string> cards;
  };
  static gorun::protobuf::TeamInfo Room(int32_t index, int32_t game, int32_t low, int32_t high,
                                        const std::vector<Seat>& seats);
  // The room in the cache's current-room slot, as the info reply builds it.
  void SetRoom(const gorun::protobuf::TeamInfo& room);
  // A teamgames row under (type, id), replacing one there.
  static void TeamGame(int32_t type, int32_t id, int32_t dungeon, const std::string& condition);

  // The chat slots back to their owner's (social/'s ChatManager), for runs against a chat peer.
  void UseChatManager();

  ClientTeamDungeonData* Teams() { return ClientTeamDungeonData::Instance(); }
  TeamDungeonClientEvents& TeamEvents() { return TeamDungeonEvents(*C()); }

  std::vector<int32_t> channelJoins;
  int channelExits = 0;
  std::vector<Friend::FriendInfo> friends;
  int32_t chatGameId = 77;

 private:
  SessionSlots mSaved;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> mRecorders;
};

}  // namespace yarv::testing
