#pragma once
// Text from other players (names, chat lines, invitations) made safe for a rich-text element:
// a zero-width space (U+200B) goes after every '<' that does not open a kept tag, so that no tag
// of the text layout or of the localized texts (<b>, <size=...>, <shaketxt1>, <a href=...>, ...)
// can form, while the text reads as typed. Linear in the text's length; any bytes are accepted
// (invalid UTF-8 passes through unchanged).

#include <string>
#include <string_view>

namespace yarv {

enum class RichTextKeep {
  None,            // every tag shown as text
  Colour,          // <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and </color> kept
  ColourAndLinks,  // also a link <a href=TARGET>...</a> whose closing tag follows (TARGET: printable
                   // ASCII without '<', '>' or a space); links do not nest
};

[[nodiscard]] std::string EscapeRichText(std::string_view text, RichTextKeep keep = RichTextKeep::None);

}  // namespace yarv
