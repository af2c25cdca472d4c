/*
 * Turns an attribute value into text by a bounds-checked index into a constant array.
 */
#include "heroes/MagicAttributeConverter.h"

#include <array>

#include "core/HotFix.h"

namespace yarv {

namespace {
// Indexed by the attribute value.
constexpr std::array<std::string_view, 0> kNames{};
}  // namespace

std::string MagicAttributeConverter::convert(MagicAttribute attr) {
  YARV_HOTFIX("MagicAttributeConverter.convert", attr);
  const auto i = static_cast<int32_t>(attr);
  // With an empty list even 0 stops here, since 0 >= 0.
  if (i < 0 || static_cast<size_t>(i) >= kNames.size()) return {};
  return std::string(kNames[static_cast<size_t>(i)]);
}

}  // namespace yarv
