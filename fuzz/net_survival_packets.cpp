// Feeds hostile packets to the survival-training link as if its socket had queued them: the id
// and length check, dispatch by id, every handler's parse, and the events raised to a subscriber
// of each that reads what it got.
//
// Input: [packet]... with each packet as [length, 16-bit little-endian][bytes]. One link (with
// its dispatch table) serves every input and never connects, so the ping answers go nowhere.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/LogUtils.h"
#include "net/STClient.h"

namespace {
volatile int64_t gSink = 0;

yarv::SurvivalTraining::STClient& Link() {
  // Never destroyed: its socket thread outlives the statics it could log to at exit.
  static auto& client = []() -> yarv::SurvivalTraining::STClient& {
    auto* c = new yarv::SurvivalTraining::STClient("127.0.0.1", 0);
    c->initProtocols();
    using C = yarv::SurvivalTraining::STClient;
    c->OnSTLogin.Add(C::POnSTLogin::Lambda([](int32_t r) { gSink = gSink + r; }));
#define YARV_ST_REPLY(id, handler, event, delegate, message) \
    c->event.Add(C::delegate::Lambda([](const gorun::protobuf::message& m) { gSink = gSink + static_cast<int64_t>(m.ByteSizeLong()); }));
#include "net/STClientReplies.inc"
#undef YARV_ST_REPLY
    return *c;
  }();
  return client;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto& client = Link();
  size_t at = 0;
  std::vector<uint8_t> packet;
  while (size - at >= 2) {
    const size_t n = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    at += 2;
    packet.assign(data + at, data + at + n);
    at += n;
    // The pump's guard: a handler that throws drops its packet.
    try {
      client.InvokeProto(packet);
    } catch (...) {
      yarv::LogUtils::LogCurrentException();
    }
  }
  yarv::LogUtils::Sink().Clear();
  return 0;
}
