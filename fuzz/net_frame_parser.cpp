// The frame parser fed an arbitrary byte stream in pieces of varying size (the first byte picks
// the piece sizes): every frame ends in a packet, a drop or a failure, never out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // libFuzzer runs the empty input once, first, and discards what it covers: the parser is
  // built on the first input that is not empty.
  if (size == 0) return 0;
  static yarv::FrameParser parser;
  parser.reset();
  uint32_t pieces = data[0] | 1u;
  std::span<const uint8_t> rest(data + 1, size - 1);
  static volatile uint32_t sink = 0;
  while (!rest.empty()) {
    pieces = pieces * 1103515245u + 12345u;
    const size_t piece = std::min<size_t>(rest.size(), 1 + (pieces >> 16) % 64);
    std::span<const uint8_t> chunk = rest.first(piece);
    rest = rest.subspan(piece);
    while (!chunk.empty()) {
      const auto step = parser.Feed(chunk);
      if (step.event == yarv::FrameParser::Event::Failed) return 0;
      if (step.consumed > chunk.size()) __builtin_trap();
      if (step.event == yarv::FrameParser::Event::Packet) {
        const auto packet = parser.Packet();
        if (packet.empty() || packet.size() > static_cast<size_t>(yarv::Frame::MaxPacket)) __builtin_trap();
        sink = sink + packet.front() + packet.back();
      }
      chunk = chunk.subspan(step.consumed);
    }
  }
  return 0;
}
