// The LZW decoder fed one payload on a fresh dictionary and on a warmed one (a few frames of
// text-like data already decoded, the code space close to its first rebuild), then the same
// payload again on the dictionary it left. Last, the input round-trips as four frames through
// one compressor and one decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "net/Compress.h"
#include "net/Frame.h"

namespace {

std::vector<uint8_t>& Out() {
  static std::vector<uint8_t> out(yarv::Frame::MaxPacket);
  return out;
}

// A dictionary that decoded a few frames of text-like data, its code space close to its first
// rebuild; built once, copied for each input.
const yarv::Compress& Warmed() {
  static const yarv::Compress warmed = [] {
    yarv::Compress sender;
    yarv::Compress receiver;
    uint32_t r = 1;
    const char* words[] = {"card", "item", "guild", "level", "reward", "\"id\":", ",", "0", "17", "\x08\x01"};
    for (int frames = 0; sender.NextCode() < 3900 && frames < 200; ++frames) {
      std::vector<uint8_t> data;
      while (data.size() < 300) {
        r = r * 1103515245u + 12345u;
        const char* w = words[(r >> 16) % 10];
        data.insert(data.end(), w, w + std::strlen(w));
      }
      std::vector<uint8_t> payload(data.size() * 2 + 16);
      payload.resize(static_cast<size_t>(sender.compress(data, payload)));
      if (receiver.decompress(payload, Out()) <= 0) __builtin_trap();
    }
    return receiver;
  }();
  return warmed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // libFuzzer runs the empty input once, first, and discards what it covers: the dictionaries
  // are built on the first input that is not empty.
  if (size == 0) return 0;
  static yarv::Compress fresh;
  static yarv::Compress warmed;
  const std::span<const uint8_t> input(data, size);
  auto& out = Out();

  fresh.reset();
  const int32_t n = fresh.decompress(input, out);
  if (n > static_cast<int32_t>(out.size()) || (n < 0 && !fresh.OutOfStep())) __builtin_trap();

  warmed = Warmed();
  if (warmed.decompress(input, out) >= 0) warmed.decompress(input, out);

  if (size > 4096) return 0;
  yarv::Compress& sender = fresh;
  yarv::Compress& receiver = warmed;
  sender.reset();
  receiver.reset();
  std::vector<uint8_t> payload(size * 2 + 16);
  for (int frame = 0; frame < 4; ++frame) {
    const int32_t p = sender.compress(input, payload);
    if (p < 0) __builtin_trap();
    const int32_t d = receiver.decompress({payload.data(), static_cast<size_t>(p)}, out);
    if (d != static_cast<int32_t>(size) || std::memcmp(out.data(), data, size) != 0) __builtin_trap();
    if (sender.NextCode() != receiver.NextCode()) __builtin_trap();
  }
  return 0;
}
