#pragma once
// The fight panel as far as the engine needs it: the class-wide morale values that the engine
// writes each time it sets the morale and the panel draws when it opens.

#include <cstdint>
#include <string_view>

#include "core/Value.h"

namespace yarv {

class FightUI : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightUI";
  // Class-wide; back to these values between tests (and, later, when the panel closes).
  static inline int32_t tmpCurMorale = 0;
  static inline int32_t tmpMaxMorale = 100;
};

}  // namespace yarv
