#include "ui/widgets/text/TextTags.h"

namespace yarv::UIUtilities {

namespace {
constexpr size_t npos = std::u16string_view::npos;

// \s of the link pattern, plus the line break it names on its own.
bool IsLinkStop(char16_t c) {
  if (c == u'>' || (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
}  // namespace

void ScanTagPairs(std::u16string_view text, std::u16string_view open, std::u16string_view close,
                  std::vector<TagMatch>& out) {
  out.clear();
  if (open.empty() || close.empty()) return;
  size_t from = 0;
  while (from <= text.size()) {
    const size_t o = text.find(open, from);
    if (o == npos) return;
    const size_t inner = o + open.size();
    const size_t c = text.find(close, inner);
    // No closing tag after the first opening one: none after any later one either.
    if (c == npos) return;
    TagMatch m;
    m.begin = o;
    m.innerBegin = inner;
    m.innerEnd = c;
    m.end = c + close.size();
    m.nameBegin = m.nameEnd = inner;
    out.push_back(m);
    from = m.end;
  }
}

bool HasTagPair(std::u16string_view text, std::u16string_view open, std::u16string_view close) {
  if (open.empty() || close.empty()) return false;
  const size_t o = text.find(open);
  return o != npos && text.find(close, o + open.size()) != npos;
}

void ScanLinks(std::u16string_view text, std::vector<TagMatch>& out) {
  static constexpr std::u16string_view kOpen = u"<a href=";
  static constexpr std::u16string_view kClose = u"</a>";
  out.clear();
  // The end of the target run found last: every start inside one run ends where it ends, so
  // each unit is looked at once however many openings overlap.
  size_t runFrom = npos, runEnd = 0;
  size_t from = 0;
  while (from < text.size()) {
    const size_t o = text.find(kOpen, from);
    if (o == npos) return;
    const size_t name = o + kOpen.size();
    if (runFrom == npos || name < runFrom || name > runEnd) {
      runFrom = name;
      runEnd = name;
      while (runEnd < text.size() && !IsLinkStop(text[runEnd])) ++runEnd;
    }
    if (runEnd == name || runEnd >= text.size() || text[runEnd] != u'>') {
      from = o + 1;
      continue;
    }
    const size_t c = text.find(kClose, runEnd + 1);
    // No closing tag after this target: none after a later one either.
    if (c == npos) return;
    TagMatch m;
    m.begin = o;
    m.nameBegin = name;
    m.nameEnd = runEnd;
    m.innerBegin = runEnd + 1;
    m.innerEnd = c;
    m.end = c + kClose.size();
    out.push_back(m);
    from = m.end;
  }
}

std::u16string StripMarkup(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t from = 0;
  while (from < text.size()) {
    const size_t lt = text.find(u'<', from);
    if (lt == npos) break;
    const size_t gt = text.find(u'>', lt + 1);
    if (gt == npos) break;
    out.append(text.substr(from, lt - from));
    from = gt + 1;
  }
  out.append(text.substr(std::min(from, text.size())));
  return out;
}

}  // namespace yarv::UIUtilities
