#include "core/RichTextEscape.h"

#include <cstddef>

namespace yarv {
namespace {

constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
constexpr size_t kMaxColourName = 16;

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length of a colour opening tag at text[i], or 0.
size_t ColourTag(std::string_view text, size_t i) {
  constexpr std::string_view open = "<color=";
  if (text.substr(i, open.size()) != open) return 0;
  const size_t v = i + open.size();
  size_t n = 0;
  if (v < text.size() && text[v] == '#') {
    while (v + 1 + n < text.size() && n < 8 && IsHex(text[v + 1 + n])) ++n;
    if (n != 6 && n != 8) return 0;
    ++n;  // the '#'
  } else {
    while (v + n < text.size() && n <= kMaxColourName && IsLetter(text[v + n])) ++n;
    if (n == 0 || n > kMaxColourName) return 0;
  }
  return v + n < text.size() && text[v + n] == '>' ? open.size() + n + 1 : 0;
}

// The length of a link opening tag at text[i], or 0: a target of printable ASCII without a space,
// '<' or '>'.
size_t LinkTag(std::string_view text, size_t i) {
  constexpr std::string_view open = "<a href=";
  if (text.substr(i, open.size()) != open) return 0;
  size_t j = i + open.size();
  while (j < text.size() && text[j] > ' ' && text[j] < 0x7F && text[j] != '>' && text[j] != '<') ++j;
  if (j == i + open.size() || j >= text.size() || text[j] != '>') return 0;
  return j + 1 - i;
}

}  // namespace

std::string EscapeRichText(std::string_view text, RichTextKeep keep) {
  constexpr std::string_view closeColour = "</color>";
  constexpr std::string_view closeLink = "</a>";
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Where the closing tag of the open link starts; npos outside a link.
  size_t linkClose = std::string_view::npos;
  // The last "</a>" of the text: a link opening after it has no closing tag.
  const size_t lastClose = keep == RichTextKeep::ColourAndLinks ? text.rfind(closeLink) : std::string_view::npos;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      out += text[i++];
      continue;
    }
    size_t kept = 0;
    if (keep != RichTextKeep::None) {
      if (const size_t n = ColourTag(text, i)) kept = n;
      else if (text.substr(i, closeColour.size()) == closeColour) kept = closeColour.size();
    }
    if (!kept && keep == RichTextKeep::ColourAndLinks) {
      if (i == linkClose) {
        kept = closeLink.size();
        linkClose = std::string_view::npos;
      } else if (linkClose == std::string_view::npos && lastClose != std::string_view::npos) {
        const size_t n = LinkTag(text, i);
        if (n && i + n <= lastClose) {
          kept = n;
          linkClose = text.find(closeLink, i + n);
        }
      }
    }
    if (kept) {
      out.append(text.substr(i, kept));
      i += kept;
    } else {
      out += '<';
      out.append(kZeroWidthSpace);
      ++i;
    }
  }
  return out;
}

}  // namespace yarv
