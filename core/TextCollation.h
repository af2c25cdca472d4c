#pragma once
// The one order of display names that sorts by name use: the texts compared as sequences of
// UTF-16 code units (the unit the UI counts text in), shorter prefix first. It is ordinal: no
// case folding, no locale, the same on every machine. Ill-formed UTF-8 compares as its
// replacement characters do.

#include <string_view>

namespace yarv {

// -1 when `a` sorts before `b`, 1 when after, 0 when equal.
[[nodiscard]] int CompareNames(std::string_view a, std::string_view b);

}  // namespace yarv
