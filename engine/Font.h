#pragma once
// A font: the metrics text layout needs, no glyph images. Bundles carry it as JSON:
//
//   {"type": "Font", "size": 16, "lineHeight": 20, "defaultAdvance": 8,
//    "advances": {"A": 10, "i": 4, "中": 16}}
//
// Sizes are at `size` (the design size) and scale with the drawn size. Each key of advances is
// one character (UTF-8); characters not listed advance by defaultAdvance. size and lineHeight
// are finite and positive, advances finite and from 0 to kMaxFontMetric, at most
// kMaxFontAdvances entries; anything else refuses the font.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Asset.h"

namespace engine {

inline constexpr float kMaxFontMetric = 4096;
inline constexpr size_t kMaxFontAdvances = 65536;

class Font final : public AssetOf<Font> {
 public:
  static constexpr std::string_view kTag = "Font";
  float size = 16;
  float lineHeight = 20;
  float defaultAdvance = 8;
  std::unordered_map<char32_t, float> advances;

  // The advance of a code point at the design size.
  float Advance(char32_t c) const {
    auto it = advances.find(c);
    return it == advances.end() ? defaultAdvance : it->second;
  }

  // The sum of the advances of UTF-8 text's characters at `fontSize` (no markup read, every
  // character counted, a surrogate pair or U+FFFD for a bad byte as one).
  float AdvanceWidth(std::string_view utf8, float fontSize) const;

  // Reads the JSON form; null with `error` for a refused one.
  [[nodiscard]] static std::shared_ptr<Font> FromJson(std::string name, std::string_view json, std::string& error);
  // The font texts use without one of their own: size 16, line height 20, every advance 8.
  static const std::shared_ptr<Font>& Default();
};

}  // namespace engine
