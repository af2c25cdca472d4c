#pragma once
// Event-bus arguments read as text, as the panels and scripts send them: a number or a text
// that holds one.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/InvariantNumber.h"
#include "core/Value.h"

namespace yarv {

// The argument's text (its ToText form) as a decimal 32-bit integer, blanks around it allowed;
// empty when it holds no such number.
[[nodiscard]] inline std::optional<int32_t> ParseIntArg(const Value& v) {
  const std::string text = ToText(v);
  std::string_view t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  int32_t out = 0;
  const auto [end, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), out);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return out;
}

}  // namespace yarv
