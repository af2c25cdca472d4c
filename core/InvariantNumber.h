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
// InvariantFromCharsSigned reads the culture's number grammar, which takes one optional sign:
// a '+' or a '-' before what InvariantFromChars reads. "+5" is 5, "-5" is -5; a second sign
// ("+-5", "-+5", "++5", "--5") is no number. Readers of texts written for people or by the
// server (table cells, script arguments, tutorial and chat parameters) use it instead of
// stripping a '+' themselves; the white space around a number stays the caller's business.
//
// The result: `ptr` is the first byte not read, so trailing bytes stay unread and the caller
// decides whether they may be there (compare it with `last`); `ec` is std::errc() on success,
// invalid_argument when no number starts at `first` (`ptr` is then `first`), and
// result_out_of_range when the number does not fit T. On either failure `value` is left as it
// was.

#include <charconv>
#include <concepts>
#include <system_error>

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

namespace detail {
// Past one leading '+' that another sign does not follow; null when no number can start there.
inline const char* AfterPlus(const char* first, const char* last) {
  if (first == last || *first != '+') return first;
  const char* next = first + 1;
  return next != last && *next != '+' && *next != '-' ? next : nullptr;
}
}  // namespace detail

template <std::integral T>
[[nodiscard]] std::from_chars_result InvariantFromCharsSigned(const char* first, const char* last, T& value) {
  const char* begin = detail::AfterPlus(first, last);
  if (!begin) return {first, std::errc::invalid_argument};
  std::from_chars_result r = std::from_chars(begin, last, value);
  if (r.ec == std::errc::invalid_argument) r.ptr = first;
  return r;
}

template <std::floating_point T>
[[nodiscard]] std::from_chars_result InvariantFromCharsSigned(const char* first, const char* last, T& value,
                                                              std::chars_format fmt = std::chars_format::general) {
  const char* begin = detail::AfterPlus(first, last);
  if (!begin) return {first, std::errc::invalid_argument};
  std::from_chars_result r = std::from_chars(begin, last, value, fmt);
  if (r.ec == std::errc::invalid_argument) r.ptr = first;
  return r;
}

}  // namespace yarv
