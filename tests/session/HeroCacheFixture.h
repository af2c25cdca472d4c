#pragma once
// The session fixture logged in to the game run, with the hero and bag loads started by the
// login, item template rows of its own, and a record of the event-bus keys the caches send.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "net/ProtocolIds.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "tables/ItemTables.h"
#include "tests/session/SessionFixture.h"

namespace yarv::testing {

// The id of the card pages' reply, which the hero cache tests push.
inline constexpr uint16_t kGetCards = static_cast<uint16_t>(S2CProtocol::S2C_GetCards);

class HeroCacheTest : public SessionTest {
 public:
  static gorun::protobuf::CardInfo CardRecord(int32_t index, int32_t id, int32_t level = 1);
  static gorun::protobuf::ItemInfo ItemRecord(int32_t index, int32_t id, int32_t num, int32_t status = 0);

 protected:
  void BeforeBoot() override;
  void SetUp() override;
  void TearDown() override;

  // Starts the peer and logs in: the login requests the hero list and the bag.
  void StartAndLogin();
  // Pushes a message and waits until the pump has dispatched it (a day change after it).
  void Push(uint16_t id, const google::protobuf::MessageLite& message);
  int Sent(EEventKey key) const;
  // The bytes behind the id of the last request with that id (empty, with a failure, when none).
  std::vector<uint8_t> LastBody(C2SProtocol id);
  size_t CountOf(C2SProtocol id) const;
  std::vector<Value> ArgsOf(EEventKey key) const;
  // One template row of ItemTemplateSet.
  static void Template(int32_t id, int32_t type, int32_t quality);

  static gorun::protobuf::GSS2CGetCards CardPage(std::vector<gorun::protobuf::CardInfo> cards);
  static gorun::protobuf::GSS2CGetBag BagPage(std::vector<gorun::protobuf::ItemInfo> items);

  ClientCardsData* Cards() { return ClientCardsData::Instance(); }
  ClientBagData* Bag() { return ClientBagData::Instance(); }

  std::vector<std::pair<EEventKey, std::vector<Value>>> sent;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_keyHandlers;
};

}  // namespace yarv::testing
