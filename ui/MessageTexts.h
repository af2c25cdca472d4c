#pragma once
// The text forms the message service and its callers pass around: decimal numbers, vectors
// "(x, y, z)" (parentheses and blanks optional) and reward texts "type,value;type,value".

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/InvariantNumber.h"
#include "engine/Math.h"
#include "session/Reward.h"

namespace yarv::messagetext {

// A finite decimal number, blanks around allowed; nullopt otherwise.
inline std::optional<float> ParseNumber(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  float out = 0;
  auto [end, ec] = InvariantFromCharsSigned(t.data(), t.data() + t.size(), out);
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

// The reward text's pairs: pieces are split at ';', a piece of exactly two ','-fields is a pair
// of whole decimal int32s, other pieces are skipped. False (with `bad` the piece) when a pair
// does not read; `out` then holds the pairs before it.
inline bool ParseRewardPairs(std::string_view text, std::vector<Reward>& out, std::string_view& bad) {
  auto whole = [](std::string_view t, int32_t& v) {
    if (t.empty()) return false;
    auto [end, ec] = InvariantFromChars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size();
  };
  size_t start = 0;
  for (;;) {
    const size_t semi = text.find(';', start);
    const std::string_view piece = text.substr(start, semi == std::string_view::npos ? std::string_view::npos
                                                                                     : semi - start);
    const size_t comma = piece.find(',');
    if (comma != std::string_view::npos && piece.find(',', comma + 1) == std::string_view::npos) {
      int32_t type = 0, value = 0;
      if (!whole(piece.substr(0, comma), type) || !whole(piece.substr(comma + 1), value)) {
        bad = piece;
        return false;
      }
      out.emplace_back(type, value);
    }
    if (semi == std::string_view::npos) return true;
    start = semi + 1;
  }
}

}  // namespace yarv::messagetext
