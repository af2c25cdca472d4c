/*
 * Converts between UTF-8 and UTF-16: decoding and counting are left to the engine, while the way
 * back is written out here in AppendUtf8, on which ToUtf8 and through it Utf16Prefix rest.
 */
#include "core/Utf16.h"

#include "engine/TextLayout.h"

namespace yarv {

std::u16string ToUtf16(std::string_view utf8) { return engine::Utf16FromUtf8(utf8); }

void AppendUtf8(std::u16string_view u, std::string& out) {
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      // Each half of a pair carries ten bits above the first 0x10000 code points: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // The lead byte holds the top four bits and two more bytes hold six each: U+20AC becomes E2
      // 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  AppendUtf8(utf16, out);
  return out;
}

size_t Utf16Count(std::string_view utf8) { return engine::Utf16Length(utf8); }

std::string Utf16Prefix(std::string_view utf8, size_t units) {
  const std::u16string u = ToUtf16(utf8);
  // Even uncut text makes the round trip, so invalid bytes come out as U+FFFD here too.
  if (units >= u.size()) return ToUtf8(u);
  return ToUtf8(std::u16string_view(u).substr(0, units));
}

}  // namespace yarv
