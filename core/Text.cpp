/*
 * Expands composite format strings: FormatValues copies literal text and replaces each placeholder
 * with an argument, which FormatNumber renders when a spec follows the colon and ToText renders
 * otherwise. The optional width is applied last, to the finished text. A malformed placeholder is
 * logged and copied as typed, so the caller still gets a string.
 */
#include "core/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"

namespace yarv {

namespace {

// Fixed decimals with thousands separators: 1234.5 -> "1,234.50".
std::string Grouped(double num, int precision) {
  // The largest double has 309 whole digits; with the point, at most 99 decimals and the
  // terminator that makes 410 bytes.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", precision, std::fabs(num));
  std::string s(buf);
  const size_t dot = s.find('.');
  std::string whole = s.substr(0, dot), frac = dot == std::string::npos ? "" : s.substr(dot);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in where the count of digits left is a multiple of three: 1234567 gets one at i
    // = 1 and at i = 4.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return (num < 0 ? "-" : "") + grouped + frac;
}

// The spec is a letter and an optional precision, as in "F3". A missing precision stays at -1, and
// the cases then put in their own default: two decimals for F, N and P, one digit for D and X.
std::string FormatNumber(const Value& v, std::string_view spec) {
  const char kind = spec.empty() ? '\0' : spec[0];
  int precision = -1;
  if (spec.size() > 1) precision = std::atoi(std::string(spec.substr(1)).c_str());
  if (precision > 99) precision = 99;
  auto num = v.AsNumber();
  if (!num) {
    // Where AsNumber gives nothing, an enum can still be printed by its number, but only under D;
    // other values fall back to their text form.
    if (auto e = std::get_if<detail::EnumBox>(&v.storage()); e && (kind == 'D' || kind == 'd'))
      num = static_cast<double>(e->value);
    else
      return ToText(v);
  }
  const bool integral = !(v.Is<float>() || v.Is<double>());
  char buf[128];
  switch (kind) {
    case 'D':
    case 'd': {
      if (!integral) return ToText(v);
      const long long n = static_cast<long long>(*num);
      // The sign is written apart so that the padding counts digits only: -5 under D3 gives
      // "-005".
      std::snprintf(buf, sizeof buf, "%s%0*lld", n < 0 ? "-" : "", precision < 0 ? 1 : precision, std::llabs(n));
      return buf;
    }
    case 'F':
    case 'f':
      std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 2 : precision, *num);
      return buf;
    case 'N':
    case 'n':
      return Grouped(*num, precision < 0 ? 2 : precision);
    case 'P':
    case 'p':
      return Grouped(*num * 100, precision < 0 ? 2 : precision) + " %";
    case 'X':
    case 'x': {
      if (!integral) return ToText(v);
      std::snprintf(buf, sizeof buf, kind == 'X' ? "%0*llX" : "%0*llx", precision < 0 ? 1 : precision,
                    static_cast<unsigned long long>(static_cast<long long>(*num)));
      return buf;
    }
    default:
      return ToText(v);
  }
}

constexpr long kWidthLimit = 1000000;

// The text without spaces at either end.
std::string_view Trim(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Without a current engine the message is dropped.
void LogFormatError(std::string_view format) {
  if (auto* e = engine::Engine::TryCurrent()) e->Log().Error("Input string was not in a correct format: " + std::string(format));
}

}  // namespace

std::string FormatValues(std::string_view format, Values args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const size_t close = format.find('}', i);
      if (close == std::string_view::npos) {
        LogFormatError(format);
        out.append(format.substr(i));
        break;
      }
      // "{1,-5:F2}" splits into the head "1,-5" and the spec "F2", and the head into index 1 and
      // width -5.
      const std::string_view item = format.substr(i + 1, close - i - 1);
      const size_t colon = item.find(':');
      const std::string_view head = item.substr(0, colon);
      const std::string_view spec = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
      const size_t comma = head.find(',');
      const std::string_view indexText = head.substr(0, comma);
      char* end = nullptr;
      const std::string indexStr(indexText);
      const long index = std::strtol(indexStr.c_str(), &end, 10);
      // strtol must have used up the whole text, so "{0x}" is refused just as an index past the
      // arguments is.
      if (indexStr.empty() || *end != '\0' || index < 0 || static_cast<size_t>(index) >= args.size()) {
        LogFormatError(format);
        out.append(format.substr(i, close - i + 1));
        i = close;
        continue;
      }
      long width = 0;
      if (comma != std::string_view::npos) {
        // An alignment is a number below a million, as the format rule has it.
        const std::string widthText(Trim(head.substr(comma + 1)));
        char* widthEnd = nullptr;
        width = std::strtol(widthText.c_str(), &widthEnd, 10);
        if (widthText.empty() || *widthEnd != '\0' || width <= -kWidthLimit || width >= kWidthLimit) {
          LogFormatError(format);
          out.append(format.substr(i, close - i + 1));
          i = close;
          continue;
        }
      }
      std::string text = spec.empty() ? ToText(args[static_cast<size_t>(index)]) : FormatNumber(args[static_cast<size_t>(index)], spec);
      if (comma != std::string_view::npos) {
        const size_t w = static_cast<size_t>(std::labs(width));
        if (text.size() < w) {
          // A positive width pads on the left, a negative one on the right; text already that long
          // is not cut.
          if (width > 0)
            text = std::string(w - text.size(), ' ') + text;
          else
            text += std::string(w - text.size(), ' ');
        }
      }
      out += text;
      i = close;
    } else if (c == '}') {
      // A doubled brace gives one, and a lone one is kept as it stands.
      if (i + 1 < format.size() && format[i + 1] == '}') ++i;
      out += '}';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace yarv
