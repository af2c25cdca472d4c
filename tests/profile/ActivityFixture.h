#pragma once
// The activity code without a network: the event bus, the timed-call manager under a boot
// object, the server clock on an injected wall clock, and a record of the activity keys sent.
// Advance() moves the wall clock and the engine's unscaled time together.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "net/messages/records.pb.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {

class ActivityTest : public ClientTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Seconds of wall clock and unscaled time, stepped in frames of at most one second.
  void Advance(double seconds);
  // Recorded keys: how many times, the arguments of the nth, and the order among `only`.
  int Said(EEventKey key) const;
  std::vector<Value> ArgsOf(EEventKey key, int nth = 0) const;
  std::vector<EEventKey> Order(std::initializer_list<EEventKey> only) const;
  // The texts of the DoSpActivityAction requests, in order ("<id> <text>").
  std::vector<std::string> SpRequests() const;
  // Some logged error holds the text.
  bool Logged(const std::string& text) const;

  static gorun::protobuf::ActivityInfo Act(int32_t id, int32_t type, int32_t group, int32_t status, int64_t begin,
                                           int64_t end, int32_t sortorder = 0);

  double now = 1'700'000'000.0;  // the device's UTC clock; the server clock agrees with it
  std::vector<std::pair<EEventKey, std::vector<Value>>> said;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

}  // namespace yarv::testing
