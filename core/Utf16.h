#pragma once
// UTF-16 counts and cuts of UTF-8 text: lengths and substrings that the UI counts in UTF-16
// units. Invalid UTF-8 reads as U+FFFD, one unit per bad byte (as the text layout reads it), so
// a count here matches the quads a text element draws.

#include <cstddef>
#include <string>
#include <string_view>

namespace yarv {

// The UTF-16 units of UTF-8 text.
std::u16string ToUtf16(std::string_view utf8);
// UTF-8 of UTF-16 units; a lone surrogate becomes U+FFFD (still one unit when read back).
std::string ToUtf8(std::u16string_view utf16);
// Appends UTF-8 of UTF-16 units to `out` (the same conversion as ToUtf8).
void AppendUtf8(std::u16string_view utf16, std::string& out);
// The number of UTF-16 units of UTF-8 text.
size_t Utf16Count(std::string_view utf8);
// The first `units` UTF-16 units of UTF-8 text, as UTF-8 (all of it when shorter). A cut through
// a surrogate pair keeps the lone first half, drawn as U+FFFD.
std::string Utf16Prefix(std::string_view utf8, size_t units);

}  // namespace yarv
