#pragma once
// Display names of attribute identifiers.

#include <string>
#include <string_view>

#include "heroes/Item.h"

namespace yarv {

class MagicAttributeConverter {
 public:
  static constexpr std::string_view kTypeName = "MagicAttributeConverter";
  // The display name of an attribute from the fixed name list; the list holds no names yet,
  // so every value gives the empty text.
  static std::string convert(MagicAttribute attr);
};

}  // namespace yarv
