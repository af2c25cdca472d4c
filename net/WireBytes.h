/*
 * Builds and splits integers byte by byte with shifts, so the result depends neither on the host's
 * byte order nor on the alignment of the pointer. The signed and float forms reuse the unsigned
 * 32-bit ones and keep the bit pattern.
 */
#pragma once
// Little-endian reads and writes of the wire's fixed-width fields. Callers check the bounds.

#include <bit>
#include <cstdint>

namespace yarv::wire {

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Bytes are widened before the shift because p[3] << 24 as an int could reach the sign bit. The
// bytes 01 02 00 00 read as 1 + 512 = 513.
inline uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

inline int32_t ReadI32(const uint8_t* p) { return static_cast<int32_t>(ReadU32(p)); }

inline float ReadF32(const uint8_t* p) { return std::bit_cast<float>(ReadU32(p)); }

inline void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

inline void WriteI32(uint8_t* p, int32_t v) { WriteU32(p, static_cast<uint32_t>(v)); }

inline void WriteF32(uint8_t* p, float v) { WriteU32(p, std::bit_cast<uint32_t>(v)); }

}  // namespace yarv::wire
