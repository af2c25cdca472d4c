/*
 * Turns UTF-8 text into lines of positioned boxes, or just into the size those lines would take.
 * Measure() converts the text to UTF-16, consumes markup and gives each unit an advance, a height
 * and flags; BreakLines() works from those to cut the units into spans. LayoutText() then aligns
 * the spans in the box, while the two preferred-size functions stop at the spans' widths or their
 * number. Units, measures and results share one index, the UTF-16 position, so markup keeps its
 * slots instead of being removed.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Font.h"

namespace engine {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr size_t kMaxTagUnits = 64;   // longest tag read as markup
constexpr size_t kMaxTagDepth = 64;   // deepest nesting of one kind of tag
constexpr float kFitSlack = 1e-3f;    // rounding room when comparing widths and heights

// Decodes one code point at p (advancing it); kReplacement for an invalid byte.
char32_t DecodeUtf8(std::string_view s, size_t& p) {
  const auto b = static_cast<unsigned char>(s[p]);
  if (b < 0x80) {
    ++p;
    return b;
  }
  size_t n = 0;
  char32_t c = 0, min = 0;
  if ((b & 0xE0) == 0xC0) {
    n = 1, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    // n counts the continuation bytes and min is the smallest code point that needs this length.
    // The bytes E2 82 AC start with c = 2, then give 0x82 and 0x20AC.
    n = 2, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 3, c = b & 0x07, min = 0x10000;
  } else {
    ++p;
    return kReplacement;
  }
  // p + n is the index of the last byte needed. A sequence cut off by the end of the text gives up
  // its first byte only; the rest are decoded again on their own.
  if (p + n >= s.size()) {
    ++p;
    return kReplacement;
  }
  for (size_t k = 1; k <= n; ++k) {
    const auto cb = static_cast<unsigned char>(s[p + k]);
    if ((cb & 0xC0) != 0x80) {
      ++p;
      return kReplacement;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  // Refuses overlong forms (C0 80 would decode to 0, below 0x80), values past the Unicode range,
  // and encoded surrogates, which would corrupt the UTF-16 pairs built from the result.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++p;
    return kReplacement;
  }
  p += n + 1;
  return c;
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsBlank(char16_t u) { return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == 0x3000 || u == 0xA0; }

int HexDigit(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::u16string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    float ch[4] = {0, 0, 0, 1};
    // Each step reads the two digits after position i into channel i / 2. "#FF8000" gives 255, 128
    // and 0 over 255 for i = 0, 2 and 4; alpha keeps its 1 unless there are nine characters.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
      const int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  struct Named {
    std::u16string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {u"black", {0, 0, 0, 1}},       {u"blue", {0, 0, 1, 1}},      {u"cyan", {0, 1, 1, 1}},
      {u"gray", {0.5f, 0.5f, 0.5f, 1}}, {u"grey", {0.5f, 0.5f, 0.5f, 1}}, {u"green", {0, 0.5f, 0, 1}},
      {u"magenta", {1, 0, 1, 1}},     {u"orange", {1, 0.647f, 0, 1}}, {u"purple", {0.5f, 0, 0.5f, 1}},
      {u"red", {1, 0, 0, 1}},         {u"white", {1, 1, 1, 1}},     {u"yellow", {1, 1, 0, 1}},
  };
  for (const auto& n : kNames) {
    if (n.name == v) {
      out = n.color;
      return true;
    }
  }
  return false;
}

bool ParseSize(std::u16string_view v, float& out) {
  if (v.empty() || v.size() > 8) return false;
  double value = 0, scale = 0;
  for (char16_t c : v) {
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale > 0) {
        // Each digit after the point weighs a tenth of the one before: "12.5" reaches 12, then
        // adds 5 * 0.1. A second point finds scale already set and fails the parse.
        scale /= 10;
        value += (c - '0') * scale;
      } else {
        value = value * 10 + (c - '0');
      }
    } else {
      return false;
    }
  }
  if (!(value > 0) || value > kMaxFontMetric) return false;
  out = static_cast<float>(value);
  return true;
}

// The tags open at the current unit. The last color or size is the one in force, and an empty
// stack means the settings' own value; bold and italic carry no value, so a count is enough.
struct MarkupState {
  std::vector<Color> colors;
  std::vector<float> sizes;
  size_t bold = 0, italic = 0;
};

// The length of the markup tag at u[i] ('<'), or 0 when it is text; applies it to `st`.
size_t ReadTag(std::u16string_view u, size_t i, MarkupState& st) {
  // The bound keeps a text full of '<' from being scanned to its end for each one. Every return of
  // 0 leaves `st` as it was, so the caller can treat the '<' as an ordinary character.
  const size_t close = u.substr(i + 1, kMaxTagUnits).find(u'>');  // a bounded look ahead
  if (close == std::u16string_view::npos) return 0;
  const size_t end = i + 1 + close;
  const std::u16string_view body = u.substr(i + 1, end - i - 1);
  const size_t len = end - i + 1;
  if (body == u"b" || body == u"i") {
    size_t& n = body == u"b" ? st.bold : st.italic;
    if (n >= kMaxTagDepth) return 0;
    ++n;
    return len;
  }
  if (body == u"/b" || body == u"/i") {
    size_t& n = body == u"/b" ? st.bold : st.italic;
    if (n == 0) return 0;
    --n;
    return len;
  }
  if (body == u"/color" || body == u"/size") {
    if (body == u"/color") {
      if (st.colors.empty()) return 0;
      st.colors.pop_back();
    } else {
      if (st.sizes.empty()) return 0;
      st.sizes.pop_back();
    }
    return len;
  }
  if (body.substr(0, 6) == u"color=") {
    Color c;
    if (st.colors.size() >= kMaxTagDepth || !ParseColor(body.substr(6), c)) return 0;
    st.colors.push_back(c);
    return len;
  }
  if (body.substr(0, 5) == u"size=") {
    float s = 0;
    if (st.sizes.size() >= kMaxTagDepth || !ParseSize(body.substr(5), s)) return 0;
    st.sizes.push_back(s);
    return len;
  }
  return 0;
}

// How line breaking reads a unit, worked out once when measuring.
enum UnitFlag : uint8_t {
  kBlankUnit = 1,    // a blank, line feeds included
  kLineFeed = 2,
  kCountedUnit = 4,  // not blank, with an advance or a height: counts in its line's width
  kSkippedUnit = 8,  // neither advance nor height (markup, pair tails): no break decision
};

struct UnitMetric {
  float advance = 0;  // 0 for markup and pair tails
  float height = 0;   // drawn height of the unit's quad
  uint8_t flags = 0;
};

// Per-unit measures before line breaking.
struct Measured {
  std::u16string u;
  std::vector<UnitMetric> units;
};

// Blank is tested first, so a blank is never counted or skipped, whatever its advance. A character
// without advance but with a height still counts; at font size 0 the units that are not blank are
// all skipped, and only line feeds break lines.
uint8_t FlagsOf(char16_t c, float advance, float height) {
  if (IsBlank(c)) return c == '\n' ? kBlankUnit | kLineFeed : kBlankUnit;
  uint8_t f = 0;
  if (advance > 0 || height > 0) f |= kCountedUnit;
  if (height <= 0 && advance <= 0) f |= kSkippedUnit;
  return f;
}

// Font advances of ASCII characters, looked up once per text.
class AsciiAdvances {
 public:
  explicit AsciiAdvances(const Font& font) : m_font(font) {}
  float operator()(char32_t c) {
    if (c >= 128) return m_font.Advance(c);
    // One bit per character over two words: 'A' is 65, so word 1, bit 1.
    const uint64_t bit = uint64_t{1} << (c & 63);
    uint64_t& known = m_known[c >> 6];
    if (!(known & bit)) {
      m_advance[c] = m_font.Advance(c);
      known |= bit;
    }
    return m_advance[c];
  }

 private:
  const Font& m_font;
  uint64_t m_known[2] = {0, 0};
  // Left uninitialised: an entry is read only once its bit in m_known is set.
  float m_advance[128];
};

void Measure(std::string_view text, const TextSettings& s, const Font& font, Measured& m, TextLayoutResult* out) {
  m.u = Utf16FromUtf8(text);
  const std::u16string_view u = m.u;
  // Skipped is the starting state, so tags and the second halves of pairs need no further write.
  // The result's units are reset as well, which clears lines and boxes from an earlier layout.
  m.units.assign(u.size(), UnitMetric{0, 0, kSkippedUnit});
  if (out) out->units.assign(u.size(), TextUnit{});
  MarkupState st;
  AsciiAdvances advanceOf(font);
  const float baseSize = std::isfinite(s.fontSize) && s.fontSize > 0 ? std::min(s.fontSize, kMaxFontMetric) : 0;
  const bool styleBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  const bool styleItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  float scale = baseSize / font.size;
  for (size_t i = 0; i < u.size();) {
    const char16_t unit = u[i];
    if (s.richText && unit == '<') {
      if (const size_t n = ReadTag(u, i, st)) {
        // Markup units keep their zero measures: a tag holds no blank.
        if (out)
          for (size_t k = i; k < i + n; ++k) out->units[k].markup = true;
        // ReadTag() may have opened or closed a size, so the scale is worked out again. It turns
        // the font's own metrics into the wanted size: a font of size 16 drawn at 32 scales by 2.
        scale = (st.sizes.empty() ? baseSize : st.sizes.back()) / font.size;
        i += n;
        continue;
      }
    }
    char32_t c = unit;
    size_t n = 1;
    if (IsHigh(unit) && i + 1 < u.size() && IsLow(u[i + 1])) {
      c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      n = 2;
    } else if (IsHigh(unit) || IsLow(unit)) {
      c = kReplacement;
    }
    UnitMetric& um = m.units[i];
    // A line feed takes no room at all; other blanks move the pen but have no height, which later
    // leaves them without a box.
    if (unit != '\n') {
      um.advance = advanceOf(c) * scale;
      if (!IsBlank(unit)) um.height = font.lineHeight * scale;
    }
    um.flags = FlagsOf(unit, um.advance, um.height);
    if (out) {
      const Color color = st.colors.empty() ? s.color : st.colors.back();
      const bool bold = st.bold > 0 || styleBold, italic = st.italic > 0 || styleItalic;
      for (size_t k = i; k < i + n; ++k) {
        TextUnit& t = out->units[k];
        t.color = color;
        t.bold = bold;
        t.italic = italic;
      }
    }
    i += n;
  }
}

struct Span {
  size_t begin, end;  // units [begin, end)
  float width;        // trailing blanks not counted
};

// The width of a line as it grows unit by unit: blanks count only once a counted unit follows.
struct LineWidth {
  float width = 0, trailing = 0;
  // With advances of 5, "a b " goes to 5, holds the blank back, reaches 15 at b, and holds the
  // last blank back again, so the width stays 15.
  void Add(const UnitMetric& um) {
    if (um.flags & kBlankUnit) {
      trailing += um.advance;
    } else if (um.flags & kCountedUnit) {
      width += trailing + um.advance;
      trailing = 0;
    }
  }
};

// Greedy breaking: at line feeds, and (when `limit` >= 0) before a word that would pass the
// limit, or inside a word longer than a line. Every line takes at least one drawn unit.
void BreakLines(const Measured& m, float limit, std::vector<Span>& lines) {
  lines.clear();
  const std::vector<UnitMetric>& units = m.units;
  const size_t count = units.size();
  size_t start = 0, wordStart = 0;  // wordStart == start: no break opportunity yet
  float width = 0;                  // the pen's advance since start, for the limit
  bool drawn = false;
  LineWidth line, atWord;           // the widths of [start, i) and of [start, wordStart)
  for (size_t i = 0; i < count; ++i) {
    const UnitMetric& um = units[i];
    if (um.flags & kLineFeed) {
      line.Add(um);
      lines.push_back({start, i + 1, line.width});
      start = wordStart = i + 1;
      width = 0;
      drawn = false;
      line = atWord = {};
      continue;
    }
    const float w = um.advance;
    if (um.flags & kBlankUnit) {
      width += w;
      line.Add(um);
      wordStart = i + 1;
      atWord = line;
      continue;
    }
    if (um.flags & kSkippedUnit) continue;  // markup, pair tails
    // Without `drawn`, a unit wider than the limit would break before itself and leave an empty
    // line.
    if (limit >= 0 && drawn && width + w > limit + kFitSlack) {
      // The word under way moves to the next line. With advances of 10 and a limit of 30, "ab
      // cdef" breaks at c into [0, 3) of width 20; def follows until f would reach 40, and with no
      // blank since the start the word itself is cut, giving [3, 6) and [6, 7).
      if (wordStart > start) {
        lines.push_back({start, wordStart, atWord.width});
        start = wordStart;
        width = 0;
        drawn = false;
        line = atWord = {};
        // Replays the part of the word already passed, which now opens the new line. A unit is
        // replayed at most once, as wordStart equals start until the next blank, so the cost stays
        // linear.
        for (size_t k = start; k < i; ++k) {
          width += units[k].advance;
          if (units[k].height > 0) drawn = true;
          line.Add(units[k]);
        }
      }
      if (drawn && width + w > limit + kFitSlack) {
        lines.push_back({start, i, line.width});
        start = wordStart = i;
        width = 0;
        drawn = false;
        line = atWord = {};
      }
    }
    width += w;
    drawn = true;
    line.Add(um);
  }
  // Empty text still has one line, and a final line feed opens another: "a\n" gives [0, 2) and the
  // empty [2, 2).
  if (start < count || lines.empty() || m.u.back() == '\n') lines.push_back({start, count, line.width});
}

const Font& FontOf(const TextSettings& s) {
  // The font's size is a divisor below, so a font without a positive one gives way to the default.
  return s.font && s.font->size > 0 ? *s.font : *Font::Default();
}

// Built from the settings' size alone: a size tag changes its units' boxes, not the distance
// between lines.
float LineHeight(const TextSettings& s, const Font& font) {
  const float size = std::isfinite(s.fontSize) && s.fontSize > 0 ? std::min(s.fontSize, kMaxFontMetric) : 0;
  const float spacing = std::isfinite(s.lineSpacing) ? std::clamp(s.lineSpacing, -100.0f, 100.0f) : 1;
  return font.lineHeight * size / font.size * spacing;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (size_t p = 0; p < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, p);
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

size_t Utf16Length(std::string_view utf8) {
  size_t n = 0;
  for (size_t p = 0; p < utf8.size();) n += DecodeUtf8(utf8, p) >= 0x10000 ? 2 : 1;
  return n;
}

void LayoutText(std::string_view text, const TextSettings& s, TextLayoutResult& out) {
  const Font& font = FontOf(s);
  Measured m;
  Measure(text, s, font, m, &out);
  std::vector<Span> spans;
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  // A negative limit turns wrapping off, so a negative width is raised to 0, which puts one drawn
  // unit on each line.
  BreakLines(m, wrap ? std::max(s.box.width, 0.0f) : -1, spans);
  const float lh = LineHeight(s, font);
  out.lineHeight = lh;
  out.wrappedLines = static_cast<int32_t>(spans.size());
  size_t shown = spans.size();
  if (s.verticalOverflow == VerticalWrapMode::Truncate && lh > 0) {
    // A height that is not a number (or infinite over an infinite line height) truncates nothing.
    const float fit = std::floor((std::max(s.box.height, 0.0f) + kFitSlack) / lh);
    // A box 50 high with lines of 20 shows two; one lower than a single line shows none.
    if (fit < static_cast<float>(spans.size())) shown = static_cast<size_t>(fit);
  }
  const int a = static_cast<int>(s.alignment);
  // The nine anchors form a grid read row by row: 5 is column 2 and row 1, right and middle.
  const int col = std::clamp(a, 0, 8) % 3, row = std::clamp(a, 0, 8) / 3;
  // Only the lines shown are aligned. y grows upwards: in a box from 0 to 100, two lines of 20
  // start at 70 when centred and at 40 when at the bottom.
  const float blockH = lh * static_cast<float>(shown);
  const Rect& b = s.box;
  float top = b.y + b.height;
  if (row == 1) top = b.y + b.height * 0.5f + blockH * 0.5f;
  if (row == 2) top = b.y + blockH;
  out.lines.clear();
  for (size_t l = 0; l < spans.size(); ++l) {
    const Span& sp = spans[l];
    const bool visible = l < shown;
    const float lineTop = top - lh * static_cast<float>(l);
    float x = b.x;
    if (col == 1) x = b.x + (b.width - sp.width) * 0.5f;
    if (col == 2) x = b.x + b.width - sp.width;
    if (visible) out.lines.push_back({static_cast<int32_t>(sp.begin), sp.width, lh, lineTop});
    for (size_t k = sp.begin; k < sp.end; ++k) {
      TextUnit& t = out.units[k];
      const float bottom = lineTop - lh;
      if (visible && !t.markup) t.line = static_cast<int32_t>(l);
      const UnitMetric& um = m.units[k];
      if (visible && um.height > 0) {
        // Boxes stand on the bottom of their line, so a unit enlarged by a size tag rises above
        // the line's top.
        t.box = {x, bottom, um.advance, um.height};
      } else {
        t.box = {x, bottom, 0, 0};
      }
      // The pen stands still on a truncated line, so its units all collapse at the line's start.
      if (visible) x += um.advance;
    }
  }
}

float TextPreferredWidth(std::string_view text, const TextSettings& s) {
  Measured m;
  Measure(text, s, FontOf(s), m, nullptr);
  std::vector<Span> spans;
  BreakLines(m, -1, spans);
  float w = 0;
  for (const Span& sp : spans) w = std::max(w, sp.width);
  return w;
}

float TextPreferredHeight(std::string_view text, const TextSettings& s, float width) {
  const Font& font = FontOf(s);
  Measured m;
  Measure(text, s, font, m, nullptr);
  std::vector<Span> spans;
  BreakLines(m, s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(width, 0.0f) : -1, spans);
  // Counts the lines before any truncation, which is what lets a caller compare the result with
  // its box.
  return LineHeight(s, font) * static_cast<float>(spans.size());
}

}  // namespace engine
