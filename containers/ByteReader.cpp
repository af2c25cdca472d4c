#include "containers/ByteReader.h"

#include <bit>

namespace yarv {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed sequence at `i`, or 0 with `bad` set to the length of the maximal
// ill-formed subpart there (at least 1).
size_t SequenceAt(std::string_view s, size_t i, size_t& bad) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t lead = b(i);
  bad = 1;
  if (lead < 0x80) return 1;
  size_t need = 0;
  uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;  // no overlong forms
    if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    if (i + k >= s.size()) {
      bad = k;
      return 0;
    }
    const uint8_t c = b(i + k);
    const uint8_t min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
    if (c < min || c > max) {
      bad = k;
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

ByteReader::ByteReader(std::span<const uint8_t> data, size_t offset) : m_data(data), m_offset(offset) {
  if (offset > data.size())
    throw ByteReadError("offset " + std::to_string(offset) + " is past the end of " + std::to_string(data.size()) +
                        " bytes");
}

const uint8_t* ByteReader::Take(size_t count) {
  if (count > Remaining())
    throw ByteReadError("read of " + std::to_string(count) + " bytes at offset " + std::to_string(m_offset) +
                        " is past the end of " + std::to_string(m_data.size()) + " bytes");
  const uint8_t* p = m_data.data() + m_offset;
  m_offset += count;
  return p;
}

uint8_t ByteReader::ReadByte() { return *Take(1); }

bool ByteReader::ReadFlag() { return ReadByte() == 1; }

int32_t ByteReader::ReadByteWrapped() {
  const int32_t b = ReadByte();
  return b > 128 ? b - 256 : b;
}

int16_t ByteReader::ReadInt16() {
  const uint8_t* p = Take(2);
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int32_t ByteReader::ReadInt32() {
  const uint8_t* p = Take(4);
  const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(u);
}

float ByteReader::ReadFloat() { return std::bit_cast<float>(ReadInt32()); }

std::string ByteReader::ReadUtf8(int32_t length) {
  if (length < 0)
    throw ByteReadError("negative text length " + std::to_string(length) + " at offset " + std::to_string(m_offset));
  const auto bytes = ReadBytes(static_cast<size_t>(length));
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::span<const uint8_t> ByteReader::ReadBytes(size_t count) {
  const uint8_t* p = Take(count);
  return {p, count};
}

void ByteReader::Skip(size_t count) { Take(count); }

std::string ByteReader::DecodeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    size_t bad = 1;
    const size_t n = SequenceAt(bytes, i, bad);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

}  // namespace yarv
