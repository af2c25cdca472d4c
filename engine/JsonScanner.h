#pragma once
// A one-pass scanner of JSON text for the engine's direct readers (templates, bundle indexes,
// manifests): it reads values straight into the reader's own structures and builds JsonValue
// only where a reader asks for one. It accepts only what ParseJson accepts and reads it as
// ParseJson does (numbers typed alike, a key given twice keeps its first place and its last
// value); anything else, and a byte order mark, a float out of range or nesting past the limit,
// answers false, and the caller then runs the generic reader, which decides and names the fault.
// The cursor is left where the fault was found.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Json.h"

namespace engine {

class JsonScanner {
 public:
  // `maxDepth` bounds the nesting of the values Value reads.
  JsonScanner(std::string_view text, size_t maxDepth)
      : m_p(text.data()), m_end(text.data() + text.size()), m_maxDepth(maxDepth) {}

  // True once only white space is left.
  bool AtEnd() {
    Space();
    return m_p == m_end;
  }

  void Space() {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
  }
  bool Take(char c) {
    Space();
    if (m_p == m_end || *m_p != c) return false;
    ++m_p;
    return true;
  }
  bool Peek(char c) {
    Space();
    return m_p != m_end && *m_p == c;
  }
  bool Word(std::string_view w) {
    if (static_cast<size_t>(m_end - m_p) < w.size() || std::memcmp(m_p, w.data(), w.size()) != 0) return false;
    m_p += w.size();
    return true;
  }

  // Walks an object's members: `member(key)` reads each value. Keys are decoded into a buffer
  // reused across members.
  template <class F>
  bool Members(F&& member) {
    if (!Take('{')) return false;
    if (Peek('}')) {
      ++m_p;
      return true;
    }
    std::string key;
    for (;;) {
      Space();
      if (m_p == m_end || *m_p != '"') return false;
      key.clear();
      if (!String(key) || !Take(':')) return false;
      Space();
      if (!member(std::string_view(key))) return false;
      if (Peek(',')) {
        ++m_p;
        continue;
      }
      return Take('}');
    }
  }
  template <class F>
  bool Elements(F&& element) {
    if (!Take('[')) return false;
    if (Peek(']')) {
      ++m_p;
      return true;
    }
    for (size_t i = 0;; ++i) {
      Space();
      if (!element(i)) return false;
      if (Peek(',')) {
        ++m_p;
        continue;
      }
      return Take(']');
    }
  }

  bool StringValue(std::string& out) {
    if (m_p == m_end || *m_p != '"') return false;
    out.clear();
    return String(out);
  }
  bool Bool(bool& out) {
    if (Word("true")) {
      out = true;
      return true;
    }
    if (Word("false")) {
      out = false;
      return true;
    }
    return false;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // A number as the generic reader types it: an integer token is unsigned without a minus
  // sign, signed with one, a float when out of range; anything with a fraction or exponent is
  // a float. A float out of range is left to the generic reader.
  bool Number(JsonValue& out) {
    const char* start = m_p;
    const char* p = m_p;
    bool negative = false, integer = true;
    if (p != m_end && *p == '-') {
      negative = true;
      ++p;
    }
    if (p == m_end || !Digit(*p)) return false;
    if (*p == '0') {
      ++p;
    } else {
      while (p != m_end && Digit(*p)) ++p;
    }
    if (p != m_end && *p == '.') {
      integer = false;
      ++p;
      if (p == m_end || !Digit(*p)) return false;
      while (p != m_end && Digit(*p)) ++p;
    }
    if (p != m_end && (*p == 'e' || *p == 'E')) {
      integer = false;
      ++p;
      if (p != m_end && (*p == '+' || *p == '-')) ++p;
      if (p == m_end || !Digit(*p)) return false;
      while (p != m_end && Digit(*p)) ++p;
    }
    m_p = p;
    if (integer) {
      if (negative) {
        int64_t v = 0;
        if (auto r = std::from_chars(start, p, v); r.ec == std::errc() && r.ptr == p) {
          out = v;
          return true;
        }
      } else {
        uint64_t v = 0;
        if (auto r = std::from_chars(start, p, v); r.ec == std::errc() && r.ptr == p) {
          out = v;
          return true;
        }
      }
    }
    double d = 0;
    auto r = std::from_chars(start, p, d);
    if (r.ec != std::errc() || r.ptr != p) return false;
    out = d;
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Hex4(uint32_t& out) {
    if (m_end - m_p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = Hex(m_p[i]);
      if (h < 0) return false;
      out = out * 16 + static_cast<uint32_t>(h);
    }
    m_p += 4;
    return true;
  }
  static void Utf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // One checked UTF-8 sequence (no overlongs, surrogates or values past U+10FFFF).
  bool RawUtf8(std::string& out) {
    const auto b0 = static_cast<unsigned char>(*m_p);
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (static_cast<size_t>(m_end - m_p) <= n) return false;
    for (size_t i = 1; i <= n; ++i) {
      const auto b = static_cast<unsigned char>(m_p[i]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.append(m_p, n + 1);
    m_p += n + 1;
    return true;
  }

  // The string at the quote under the cursor, appended to `out` decoded.
  bool String(std::string& out) {
    ++m_p;  // '"'
    for (;;) {
      const char* run = m_p;
      while (m_p != m_end) {
        const auto c = static_cast<unsigned char>(*m_p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++m_p;
      }
      out.append(run, static_cast<size_t>(m_p - run));
      if (m_p == m_end) return false;
      const auto c = static_cast<unsigned char>(*m_p);
      if (c == '"') {
        ++m_p;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!RawUtf8(out)) return false;
        continue;
      }
      ++m_p;  // '\\'
      if (m_p == m_end) return false;
      const char e = *m_p++;
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
            m_p += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          Utf8(cp, out);
          break;
        }
        default: return false;
      }
    }
  }

  // Any value, built as the generic reader builds it (a key given twice keeps its first place
  // and its last value).
  bool Value(JsonValue& out, size_t depth) {
    if (depth >= m_maxDepth || m_p == m_end) return false;
    switch (*m_p) {
      case '{': {
        out = JsonValue::object();
        auto& members = out.get_ref<JsonValue::object_t&>();
        return Members([&](std::string_view key) {
          JsonValue v;
          if (!Value(v, depth + 1)) return false;
          for (auto& [k, old] : members)
            if (k == key) {
              old = std::move(v);
              return true;
            }
          members.emplace_back(std::string(key), std::move(v));
          return true;
        });
      }
      case '[': {
        out = JsonValue::array();
        auto& items = out.get_ref<JsonValue::array_t&>();
        return Elements([&](size_t) {
          items.emplace_back();
          return Value(items.back(), depth + 1);
        });
      }
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return Word("true");
      case 'f':
        out = false;
        return Word("false");
      case 'n':
        out = nullptr;
        return Word("null");
      default: return Number(out);
    }
  }

 protected:
  const char* m_p;
  const char* m_end;
  size_t m_maxDepth;
};


}  // namespace engine
