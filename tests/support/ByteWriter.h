#pragma once
// Builds little-endian byte fixtures for the binary record readers.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace yarv::testing {

class ByteWriter {
 public:
  ByteWriter& Byte(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteWriter& Int16(int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    return Byte(static_cast<uint8_t>(u)).Byte(static_cast<uint8_t>(u >> 8));
  }
  ByteWriter& Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) Byte(static_cast<uint8_t>(u >> s));
    return *this;
  }
  ByteWriter& Float(float v) { return Int32(std::bit_cast<int32_t>(v)); }
  ByteWriter& Text(std::string_view s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // `count` copies of one byte (unused fields, padding).
  ByteWriter& Repeat(uint8_t v, size_t count) {
    bytes.insert(bytes.end(), count, v);
    return *this;
  }
  // A text with its int32 length in front.
  ByteWriter& Text32(std::string_view s) { return Int32(static_cast<int32_t>(s.size())).Text(s); }
  std::vector<uint8_t> bytes;
};

}  // namespace yarv::testing
