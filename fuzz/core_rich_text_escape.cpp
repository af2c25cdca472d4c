// Feeds arbitrary bytes as another player's text through the rich-text escaping in its three
// forms.
//
// Only zero-width spaces after '<' are added; a '<' left bare opens a tag of the kept kinds
// only; with nothing kept no tag is left, and kept links are closed and never nested.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/RichTextEscape.h"

namespace {

constexpr std::string_view kZ = "\xE2\x80\x8B";

void Check(bool ok) {
  if (!ok) std::abort();
}

// The text with the run of zero-width spaces after each '<' removed.
std::string Unescaped(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    if (s[i] != '<') continue;
    while (s.substr(i + 1, kZ.size()) == kZ) i += kZ.size();
  }
  return out;
}

bool StartsWith(std::string_view s, size_t i, std::string_view p) { return s.substr(i, p.size()) == p; }

void CheckEscaped(std::string_view in, yarv::RichTextKeep keep) {
  const std::string out = yarv::EscapeRichText(in, keep);
  Check(Unescaped(out) == Unescaped(in));
  bool inLink = false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '<' || StartsWith(out, i + 1, kZ)) continue;
    Check(keep != yarv::RichTextKeep::None);
    if (StartsWith(out, i, "<color=") || StartsWith(out, i, "</color>")) continue;
    Check(keep == yarv::RichTextKeep::ColourAndLinks);
    if (StartsWith(out, i, "</a>")) {
      Check(inLink);
      inLink = false;
      continue;
    }
    Check(StartsWith(out, i, "<a href=") && !inLink);
    inLink = true;
  }
  Check(!inLink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto keep : {yarv::RichTextKeep::None, yarv::RichTextKeep::Colour, yarv::RichTextKeep::ColourAndLinks})
    CheckEscaped(text, keep);
  return 0;
}
