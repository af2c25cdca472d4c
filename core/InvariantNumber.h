#pragma once
// Numbers read in the invariant culture: the one reader of decimal numbers that every parser of
// tables, scripts, preferences, server texts and level files goes through. It reads as
// std::from_chars does, which no locale changes:
//
//   integers  an optional '-' and decimal digits; no '+', no white space, no base prefix.
//   floats    an optional '-', then digits with an optional '.' and an optional exponent
//             ("1e3", "2.5E-2", ".5"), or "inf", "infinity", "nan" in any case; no '+', no
//             white space, no hexadecimal (unless `fmt` asks for it).
//
// The result: `ptr` is the first byte not read, so trailing bytes stay unread and the caller
// decides whether they may be there (compare it with `last`); `ec` is std::errc() on success,
// invalid_argument when no number starts at `first`, and result_out_of_range when the number
// does not fit T. On either failure `value` is left as it was.

#include <charconv>
#include <concepts>

namespace yarv {

template <std::integral T>
[[nodiscard]] std::from_chars_result InvariantFromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

template <std::floating_point T>
[[nodiscard]] std::from_chars_result InvariantFromChars(const char* first, const char* last, T& value,
                                                        std::chars_format fmt = std::chars_format::general) {
  return std::from_chars(first, last, value, fmt);
}

}  // namespace yarv
