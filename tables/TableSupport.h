#pragma once
// Small records and helpers shared by several tables.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/InvariantNumber.h"
#include "core/Value.h"
#include "engine/lua/LuaConvert.h"

namespace yarv::DataBase {

// A reward as the reward lists of the tables hold it: its kind and its amount.
struct RewardRecord : Object {
  int32_t type = 0;
  int32_t value = 0;
  static constexpr auto kLuaFields =
      engine::lua::Fields(ENGINE_LUA_FIELD(RewardRecord, type), ENGINE_LUA_FIELD(RewardRecord, value));
};

// EnumTraits of a key enumeration whose values run from 0 without gaps and whose names are the
// row keys of its table. A value without a name reads as its decimal digits; Parse takes an
// exact name or a decimal integer.
template <class E, const auto& Names>
struct KeyEnumTraits {
  static constexpr bool kHasNames = true;
  static std::string_view Name(E e) {
    const auto v = static_cast<int64_t>(e);
    return v >= 0 && v < static_cast<int64_t>(Names.size()) ? Names[static_cast<size_t>(v)] : std::string_view();
  }
  static std::string ToText(E e) {
    const std::string_view n = Name(e);
    return n.empty() ? std::to_string(static_cast<int64_t>(e)) : std::string(n);
  }
  static std::optional<E> Parse(std::string_view text) {
    for (size_t i = 0; i < Names.size(); ++i)
      if (!Names[i].empty() && Names[i] == text) return static_cast<E>(i);
    int32_t v = 0;
    auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return static_cast<E>(v);
  }
};

}  // namespace yarv::DataBase
