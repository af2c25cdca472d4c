#pragma once
// The text forms of numbers and vectors that panels pass around: "(x, y, z)" with optional
// parentheses and blanks, and decimal numbers.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace yarv::vectortext {

// A finite decimal number, blanks around allowed; nullopt otherwise.
inline std::optional<float> ParseNumber(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  float out = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(out)) return std::nullopt;
  return out;
}

// Three numbers separated by ',' once the parentheses are removed; nullopt otherwise.
inline std::optional<engine::Vec3> ParseVector3(std::string_view text) {
  std::string plain;
  for (char c : text)
    if (c != '(' && c != ')') plain += c;
  float v[3] = {0, 0, 0};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t comma = plain.find(',', start);
    if ((i < 2) == (comma == std::string::npos)) return std::nullopt;
    auto n = ParseNumber(std::string_view(plain).substr(start, comma == std::string::npos ? std::string::npos
                                                                                          : comma - start));
    if (!n) return std::nullopt;
    v[i] = *n;
    start = comma + 1;
  }
  return engine::Vec3{v[0], v[1], v[2]};
}

}  // namespace yarv::vectortext
