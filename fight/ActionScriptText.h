#pragma once
// The small text steps the fight-data loaders share when they read a dungeon's action script.

#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/InvariantNumber.h"

namespace yarv::actionscript {

// A whole decimal integer (an optional leading '+'), as the table texts write them; false (and
// `out` unchanged) for anything else, an out-of-range number included.
inline bool ParseInt(std::string_view text, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

// The pieces of `text` between any of the separators, empty pieces kept; they view `text`, so
// they live as long as it does.
inline std::vector<std::string_view> Split(std::string_view text, std::string_view seps) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find_first_of(seps, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// The characters an action script drops before it is split: blanks, quotes and ')'.
inline bool IsDropped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == ')'; }

}  // namespace yarv::actionscript
