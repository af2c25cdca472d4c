/*
 * Supplies the out-of-line parts of the reader: its error throws and its UTF-8 decoding. A text
 * read passes the bounds check first, then decodes in one forward pass that copies each
 * well-formed sequence and replaces each bad stretch. Ill-formed text is thus repaired, while a
 * bad length throws.
 */
#include "containers/ByteReader.h"


namespace yarv {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed sequence at `i`, or 0 with `bad` set to the length of the maximal
// ill-formed subpart there (at least 1).
size_t SequenceAt(std::string_view s, size_t i, size_t& bad) {
  // Plain char may be signed; unconverted, bytes from 0x80 up could compare as negative.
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
    // Stray continuation bytes, C0, C1 and F5 to FF end here, with bad still 1.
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
      // The offending byte is left for the next call: in E2 82 41, bad becomes 2 and 41 then
      // decodes as a letter.
      bad = k;
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

void ByteReader::ThrowBadOffset() const {
  throw ByteReadError("offset " + std::to_string(m_offset) + " is past the end of " + std::to_string(m_data.size()) +
                      " bytes");
}

void ByteReader::ThrowShort(size_t count) const {
  throw ByteReadError("read of " + std::to_string(count) + " bytes at offset " + std::to_string(m_offset) +
                      " is past the end of " + std::to_string(m_data.size()) + " bytes");
}

std::string ByteReader::ReadUtf8(int32_t length) {
  // Checked before the cast, which would turn -1 into a huge count.
  if (length < 0)
    throw ByteReadError("negative text length " + std::to_string(length) + " at offset " + std::to_string(m_offset));
  const auto bytes = ReadBytes(static_cast<size_t>(length));
  return DecodeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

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
      // bad is at least 1, so the loop always advances.
      i += bad;
    }
  }
  return out;
}

}  // namespace yarv
