#pragma once
// Composite formatting: "{0}", "{1,5}", "{0:D2}", "{0:F2}", "{0:N2}", "{0:P1}" (0.5 -> "50.0 %"),
// "{0:X}" with "{{" and "}}" escapes,
// numbers in the invariant culture. A placeholder whose index has no argument is left as it
// stands and the error is logged, rather than thrown.

#include <array>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

std::string FormatValues(std::string_view format, Values args);

template <class... A>
std::string Format(std::string_view format, A&&... args) {
  const std::array<Value, sizeof...(A)> values{ToValue(std::forward<A>(args))...};
  return FormatValues(format, Values(values.data(), values.size()));
}

}  // namespace yarv
