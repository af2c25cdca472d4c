#pragma once
// A bounds-checked little-endian reader over a byte span, for bodies that come from outside
// (the server's hand-written binary records, packed table rows). Every read checks the bytes
// left first and throws ByteReadError without moving the offset when they do not suffice;
// nothing is allocated by a count or a length before the bytes it stands for are present.
// The reader borrows the span: the bytes must outlive it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace yarv {

// A read past the end of the data (or a negative length, or an offset outside it).
struct ByteReadError : std::out_of_range {
  explicit ByteReadError(const std::string& message) : std::out_of_range(message) {}
};

class ByteReader {
 public:
  // Starts at `offset`; an offset beyond the data throws ByteReadError.
  explicit ByteReader(std::span<const uint8_t> data, size_t offset = 0) : m_data(data), m_offset(offset) {
    if (offset > data.size()) [[unlikely]]
      ThrowBadOffset();
  }

  [[nodiscard]] size_t Offset() const { return m_offset; }
  [[nodiscard]] size_t Size() const { return m_data.size(); }
  [[nodiscard]] size_t Remaining() const { return m_data.size() - m_offset; }

  // Each read returns the value and moves past it (Skip moves without reading).
  // One byte, unsigned.
  [[nodiscard]] uint8_t ReadByte() { return *Take(1); }
  // One byte: true only when it equals 1.
  [[nodiscard]] bool ReadFlag() { return ReadByte() == 1; }
  // One byte as a signed enumeration value: 0 to 128 as they are, 129 to 255 minus 256.
  [[nodiscard]] int32_t ReadByteWrapped() {
    const int32_t b = ReadByte();
    return b > 128 ? b - 256 : b;
  }
  [[nodiscard]] int16_t ReadInt16() {
    const uint8_t* p = Take(2);
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
  }
  [[nodiscard]] int32_t ReadInt32() {
    const uint8_t* p = Take(4);
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
  }
  // IEEE 754 single precision.
  [[nodiscard]] float ReadFloat() { return std::bit_cast<float>(ReadInt32()); }
  // `length` bytes of UTF-8 (0 gives the empty text; a negative length throws); ill-formed
  // sequences become U+FFFD, one per maximal ill-formed subpart.
  [[nodiscard]] std::string ReadUtf8(int32_t length);
  // The next `count` bytes; the span points into the reader's data.
  [[nodiscard]] std::span<const uint8_t> ReadBytes(size_t count) { return {Take(count), count}; }
  void Skip(size_t count) { (void)Take(count); }

  // Well-formed UTF-8 of `bytes`, ill-formed subparts replaced by U+FFFD.
  static std::string DecodeUtf8(std::string_view bytes);

 private:
  const uint8_t* Take(size_t count) {
    if (count > Remaining()) [[unlikely]]
      ThrowShort(count);
    const uint8_t* p = m_data.data() + m_offset;
    m_offset += count;
    return p;
  }
  [[noreturn]] void ThrowShort(size_t count) const;
  [[noreturn]] void ThrowBadOffset() const;

  std::span<const uint8_t> m_data;
  size_t m_offset = 0;
};

}  // namespace yarv
