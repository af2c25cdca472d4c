#pragma once
// Text layout over a font's metrics: UTF-8 in, one laid-out box per UTF-16 unit out. Rich text
// knows <b>, <i>, <size=N> and <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> with their
// closing tags; a tag is markup (neither drawn nor measured) when it is well formed and, for a
// closing tag, closes the innermost open tag of its kind; anything else is plain text. Invalid
// UTF-8 reads as U+FFFD, one unit per bad byte. Cost is linear in the text's length.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/UI.h"  // TextAnchor

namespace engine {

class Font;

// UTF-16 of UTF-8 text (invalid bytes become U+FFFD).
std::u16string Utf16FromUtf8(std::string_view utf8);
// The number of UTF-16 units of UTF-8 text, counted as Utf16FromUtf8 converts.
size_t Utf16Length(std::string_view utf8);

enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
  const Font* font = nullptr;  // null: Font::Default()
  float fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Color color{1, 1, 1, 1};
  // The box, in its rectangle's local space; wrapping and truncation read its size.
  Rect box;
};

// One UTF-16 unit as laid out. Markup, blanks, the second half of a surrogate pair and units of
// truncated lines have a zero-size box at their pen position.
struct TextUnit {
  Rect box;
  Color color;
  int32_t line = -1;  // -1: markup or truncated
  bool markup = false;
  bool bold = false, italic = false;
};

struct TextLine {
  int32_t firstUnit = 0;  // index of its first unit
  float width = 0;
  float height = 0;
  float y = 0;  // top edge
};

struct TextLayoutResult {
  std::vector<TextUnit> units;
  std::vector<TextLine> lines;  // the lines drawn (after truncation)
  int32_t wrappedLines = 0;     // lines before truncation
  float lineHeight = 0;         // the height of one line (scaled, times lineSpacing)
};

// Lays text out in settings.box.
void LayoutText(std::string_view text, const TextSettings& settings, TextLayoutResult& out);
// The width of text on one line (markup and line breaks not counted: the widest line).
float TextPreferredWidth(std::string_view text, const TextSettings& settings);
// The height of text wrapped at `width` (lines times line height).
float TextPreferredHeight(std::string_view text, const TextSettings& settings, float width);

}  // namespace engine
