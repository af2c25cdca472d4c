#pragma once
// The session fixture logged in to the game run on a peer that answers the task, daily, shop
// and VIP requests with its sample replies and pushes the player's own record, with a record of
// the event-bus keys (and their arguments) that the task, shop, VIP and attribute code sends.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/records.pb.h"
#include "tests/session/SessionFixture.h"

namespace yarv::testing {

class ProfileTest : public SessionTest {
 public:
  static gorun::protobuf::TaskInfo TaskRecord(int32_t id, int32_t kind, int32_t status, int32_t progress);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the sample peer and logs in to the game run; with `withPlayer` the player record
  // (level 1) is pushed and waited for.
  void StartAndLogin(bool withPlayer = true);
  // Waits for the full task refresh that the login started.
  void WaitForTasks();
  // Pushes a message and waits until the pump has dispatched it (a day change after it).
  void Push(uint16_t id, const google::protobuf::MessageLite& message);
  // The bodies of the game-logic requests of an id that the peer has received, in order.
  std::vector<std::vector<uint8_t>> Requests(uint16_t id) const;
  // Sends a request that the peer answers with a day change, and waits for it: every request
  // made before it has then reached the peer.
  void Marker();

  int Sent(EEventKey key) const;
  std::vector<Value> ArgsOf(EEventKey key, int nth = 0) const;
  // The keys sent, in order, among `only`.
  std::vector<EEventKey> Order(std::initializer_list<EEventKey> only) const;

  std::vector<std::pair<EEventKey, std::vector<Value>>> sent;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_keyHandlers;
};

}  // namespace yarv::testing
