/*
 * Measures text with font metrics and builds fonts from JSON. FromJson fills a fresh Font and
 * hands it out only once every check has passed, so a refused document gives null and an error,
 * not a half-read font. AdvanceWidth walks the text as UTF-16 units, joins surrogate pairs into
 * code points and sums their advances. The keys of the advance table are decoded with the same
 * arithmetic, so a character in a text finds the entry its key made.
 */
#include "engine/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/Json.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {

// Writes `out` only on success. The range is tested on the double, before it is narrowed to float.
bool Metric(const JsonValue& j, const char* key, float& out, bool positive, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) {
    error = std::string("font member '") + key + "' is missing";
    return false;
  }
  if (!it->is_number()) {
    error = std::string("font member '") + key + "' should be a number";
    return false;
  }
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < 0 || (positive && v <= 0) || v > kMaxFontMetric) {
    error = std::string("font member '") + key + "' should be a number from 0 to 4096" + (positive ? " above 0" : "");
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

}  // namespace

float Font::AdvanceWidth(std::string_view utf8, float fontSize) const {
  const std::u16string u = Utf16FromUtf8(utf8);
  // With size 16 and fontSize 32 the scale is 2, so an advance of 10 adds 20. A fontSize above
  // 4096 measures as 4096; one that is zero, negative or not finite gives width 0, and a size of 0
  // is not divided by.
  const float scale = size > 0 && std::isfinite(fontSize) && fontSize > 0 ? std::min(fontSize, kMaxFontMetric) / size : 0;
  float sum = 0;
  for (size_t i = 0; i < u.size(); ++i) {
    char32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra ++i steps
      // over the low half, which would otherwise count again as U+FFFD.
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    sum += Advance(c) * scale;
  }
  return sum;
}

std::shared_ptr<Font> Font::FromJson(std::string name, std::string_view json, std::string& error) {
  JsonValue j;
  if (!ParseJson(json, j, error)) return nullptr;
  if (!j.is_object()) {
    error = "the font is not a JSON object";
    return nullptr;
  }
  auto f = std::make_shared<Font>();
  // The || stops at the first bad member, so `error` names that one.
  if (!Metric(j, "size", f->size, true, error) || !Metric(j, "lineHeight", f->lineHeight, true, error) ||
      !Metric(j, "defaultAdvance", f->defaultAdvance, false, error))
    return nullptr;
  if (auto it = j.find("advances"); it != j.end()) {
    if (!it->is_object()) {
      error = "font member 'advances' should be an object";
      return nullptr;
    }
    if (it->size() > kMaxFontAdvances) {
      error = "font member 'advances' has more than 65536 entries";
      return nullptr;
    }
    for (auto a = it->begin(); a != it->end(); ++a) {
      const std::u16string key = Utf16FromUtf8(a.key());
      char32_t c = 0;
      // A key must be one code point: an empty key, a lone surrogate, or a letter followed by a
      // combining mark is refused.
      if (key.size() == 1 && (key[0] < 0xD800 || key[0] > 0xDFFF)) {
        c = key[0];
      } else if (key.size() == 2 && key[0] >= 0xD800 && key[0] < 0xDC00 && key[1] >= 0xDC00 && key[1] <= 0xDFFF) {
        c = 0x10000 + ((static_cast<char32_t>(key[0]) - 0xD800) << 10) + (key[1] - 0xDC00);
      } else {
        error = "font advance key '" + a.key() + "' is not one character";
        return nullptr;
      }
      const double v = a->is_number() ? a->get<double>() : -1;
      if (!a->is_number() || !std::isfinite(v) || v < 0 || v > kMaxFontMetric) {
        error = "font advance of '" + a.key() + "' should be a number from 0 to 4096";
        return nullptr;
      }
      f->advances[c] = static_cast<float>(v);
    }
  }
  f->SetName(std::move(name));
  return f;
}

const std::shared_ptr<Font>& Font::Default() {
  // Built once, on the first call, and shared: a change made through the pointer reaches every
  // user of the default font.
  static const std::shared_ptr<Font> f = [] {
    auto d = std::make_shared<Font>();
    d->SetName("Default");
    return d;
  }();
  return f;
}

}  // namespace engine
