// The text codec fed arbitrary bytes: decoding never fails and always yields well-formed UTF-8,
// well-formed input decodes to itself, and decoded text encodes back to the same bytes. Text
// handed to the encoder as raw bytes also comes out well-formed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/EncodingDefine.h"

namespace {

// RFC 3629 well-formedness, written out independently of the codec.
bool WellFormed(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b = c(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0) {
      n = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;  // truncated
    for (size_t k = 1; k <= n; ++k) {
      if ((c(i + k) & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c(i + k) & 0x3F);
    }
    const uint32_t min = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n + 1;
  }
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const yarv::EncodingDefine codec;
  const std::span<const uint8_t> input(data, size);
  const std::string_view raw(reinterpret_cast<const char*>(data), size);

  const std::string text = codec.GetString(input);
  Check(WellFormed(text));
  if (WellFormed(raw)) Check(text == raw);

  const std::vector<uint8_t> bytes = codec.GetBytes(text);
  Check(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()) == text);
  Check(codec.GetString(&bytes) == text);

  const std::vector<uint8_t> fromRaw = codec.GetBytes(raw);
  Check(WellFormed(std::string_view(reinterpret_cast<const char*>(fromRaw.data()), fromRaw.size())));
  Check(codec.GetString(nullptr).empty());
  return 0;
}
