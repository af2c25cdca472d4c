#pragma once
// Argument reading for the hero services: event-bus values read through their text, as the
// panels and scripts send numbers as numbers or as text.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Value.h"
#include "session/SessionSlots.h"

namespace yarv::YarvGame::service_args {

// The whole text of a value as a decimal number of type T (blanks around allowed); none otherwise.
template <class T>
std::optional<T> Number(const Value& v) {
  const std::string text = ToText(v);
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == '+') return std::nullopt;
  T out{};
  const auto [p, ec] = InvariantFromChars(t.data(), t.data() + t.size(), out);
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return out;
}

// The integer at `i`, or none with an error naming the handler.
inline std::optional<int32_t> IntAt(Values values, size_t i, std::string_view who) {
  std::optional<int32_t> n = i < values.size() ? Number<int32_t>(values[i]) : std::nullopt;
  if (!n)
    LogUtils::LogError(std::string(who), "argument " + std::to_string(i) + " is missing or not an integer; nothing is sent");
  return n;
}

inline void ErrorNotice(int32_t code) {
  SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", code);
}

}  // namespace yarv::YarvGame::service_args
