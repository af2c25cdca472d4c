/*
 * Turns JSON text into a tree of JsonNode values with a single-pass recursive-descent parser, and
 * looks up object members in the finished tree. JsonNode::Parse checks the size, then runs a
 * NodeParser, whose Value picks a reader by the first character and is called again by Object and
 * Array for each nested value. The readers share one cursor, m_pos, and each leaves it just past
 * what it consumed. A false result passes straight up through the callers, and the tree reaches
 * the caller's node only after the whole text has been accepted.
 */
#include "engine/JsonNode.h"

#include <utility>

#include "engine/Json.h"

namespace engine {

namespace {

class NodeParser {
 public:
  explicit NodeParser(std::string_view text) : m_text(text) {}

  // Trailing text is an error, so "1 2" fails at byte 2 although its first value is well formed.
  bool Run(JsonNode& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    if (m_pos != m_text.size()) return Fail("text after the value");
    return true;
  }
  const std::string& Error() const { return m_error; }

 private:
  // Keeps only the first message. The offset is the cursor at that moment, so a reader that has
  // not yet advanced, such as RawUtf8, reports the start of the bad sequence.
  bool Fail(const char* what) {
    if (m_error.empty()) m_error = std::string(what) + " at byte " + std::to_string(m_pos);
    return false;
  }
  bool AtEnd() const { return m_pos >= m_text.size(); }
  char Peek() const { return m_text[m_pos]; }
  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++m_pos;
  }
  // Does not look at what follows the word: "truex" matches here and is refused by the caller,
  // which finds the x where it expects a separator or the end.
  bool Literal(std::string_view word) {
    if (m_text.substr(m_pos, word.size()) != word) return Fail("unknown literal");
    m_pos += word.size();
    return true;
  }

  // Expects white space already skipped and a fresh `out`, because the readers append to its text,
  // keys and items.
  bool Value(JsonNode& out, size_t depth) {
    // Bounds the recursion, and with it the stack. The root has depth 0, so 256 nested empty
    // arrays pass, while a value inside the innermost one would have depth 256 and fails.
    if (depth >= JsonNode::kMaxDepth) return Fail("nesting too deep");
    if (AtEnd()) return Fail("missing value");
    switch (Peek()) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"':
        out.kind = JsonNode::Kind::String;
        return String(out.text);
      case 't':
        out.kind = JsonNode::Kind::Bool;
        out.text = "true";
        return Literal("true");
      case 'f':
        out.kind = JsonNode::Kind::Bool;
        out.text = "false";
        return Literal("false");
      case 'n':
        out.kind = JsonNode::Kind::Null;
        out.text = "null";
        return Literal("null");
      default: return Number(out);
    }
  }

  bool Object(JsonNode& out, size_t depth) {
    out.kind = JsonNode::Kind::Object;
    ++m_pos;  // '{'
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      ++m_pos;
      return true;
    }
    for (;;) {
      SkipSpace();
      // Also refuses a trailing comma: after "," the loop comes back here, and "}" is not a key.
      if (AtEnd() || Peek() != '"') return Fail("expected a key");
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (AtEnd() || Peek() != ':') return Fail("expected ':'");
      ++m_pos;
      SkipSpace();
      JsonNode value;
      if (!Value(value, depth + 1)) return false;
      // Key and value are added together, only once the value has been read, so keys[i] always
      // belongs to items[i]. Repeated keys are all kept; Get chooses between them.
      out.keys.push_back(std::move(key));
      out.items.push_back(std::move(value));
      SkipSpace();
      if (AtEnd()) return Fail("unterminated object");
      if (Peek() == ',') {
        ++m_pos;
        continue;
      }
      if (Peek() == '}') {
        ++m_pos;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool Array(JsonNode& out, size_t depth) {
    out.kind = JsonNode::Kind::Array;
    ++m_pos;  // '['
    SkipSpace();
    if (!AtEnd() && Peek() == ']') {
      ++m_pos;
      return true;
    }
    for (;;) {
      SkipSpace();
      JsonNode value;
      if (!Value(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
      SkipSpace();
      if (AtEnd()) return Fail("unterminated array");
      if (Peek() == ',') {
        ++m_pos;
        continue;
      }
      if (Peek() == ']') {
        ++m_pos;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Checks the grammar only and converts nothing, so magnitude and precision are unlimited here.
  // It also receives every character that starts no other value, such as the "]" in "[1,]", which
  // therefore reports a malformed number.
  bool Number(JsonNode& out) {
    const size_t start = m_pos;
    if (!AtEnd() && Peek() == '-') ++m_pos;
    if (AtEnd() || !IsDigit(Peek())) return Fail("malformed number");
    // A leading zero stands alone: "01" ends after the 0, and the caller then refuses the 1.
    if (Peek() == '0') {
      ++m_pos;
    } else {
      while (!AtEnd() && IsDigit(Peek())) ++m_pos;
    }
    if (!AtEnd() && Peek() == '.') {
      ++m_pos;
      if (AtEnd() || !IsDigit(Peek())) return Fail("malformed number");
      while (!AtEnd() && IsDigit(Peek())) ++m_pos;
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      ++m_pos;
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) ++m_pos;
      if (AtEnd() || !IsDigit(Peek())) return Fail("malformed number");
      while (!AtEnd() && IsDigit(Peek())) ++m_pos;
    }
    out.kind = JsonNode::Kind::Number;
    out.text.assign(m_text.substr(start, m_pos - start));
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Reads four hex digits, most significant first: "00e9" gives 0xE9. The cursor moves only on
  // success.
  bool Hex4(uint32_t& out) {
    if (m_text.size() - m_pos < 4) return Fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = Hex(m_text[m_pos + i]);
      if (h < 0) return Fail("malformed \\u escape");
      out = out * 16 + static_cast<uint32_t>(h);
    }
    m_pos += 4;
    return true;
  }
  // Appends a code point as one to four bytes: 0xE9 becomes C3 A9. The callers have already
  // excluded surrogates.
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
  // One UTF-8 sequence of the raw text, checked (no overlongs, surrogates or values past
  // U+10FFFF), appended to `out`.
  bool RawUtf8(std::string& out) {
    const auto b0 = static_cast<unsigned char>(Peek());
    size_t n = 0;
    uint32_t cp = 0, min = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so no branch
    // takes them.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      n = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      n = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      n = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      return Fail("invalid UTF-8");
    }
    // The sequence needs n + 1 bytes including the lead byte, hence <= rather than <.
    if (m_text.size() - m_pos <= n) return Fail("invalid UTF-8");
    for (size_t i = 1; i <= n; ++i) {
      const auto b = static_cast<unsigned char>(m_text[m_pos + i]);
      if ((b & 0xC0) != 0x80) return Fail("invalid UTF-8");
      cp = (cp << 6) | (b & 0x3F);
    }
    // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, below the minimum 0x800, and
    // ED A0 80 to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Fail("invalid UTF-8");
    out.append(m_text.substr(m_pos, n + 1));
    m_pos += n + 1;
    return true;
  }

  // Expects the cursor on the opening quote and appends to `out` without clearing it.
  bool String(std::string& out) {
    ++m_pos;  // '"'
    for (;;) {
      if (AtEnd()) return Fail("unterminated string");
      const char c = Peek();
      if (c == '"') {
        ++m_pos;
        return true;
      }
      // The cast matters where char is signed: bytes from 0x80 up would be negative and be taken
      // for control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in string");
      if (static_cast<unsigned char>(c) >= 0x80) {
        if (!RawUtf8(out)) return false;
        continue;
      }
      if (c != '\\') {
        out += c;
        ++m_pos;
        continue;
      }
      ++m_pos;
      if (AtEnd()) return Fail("unterminated escape");
      const char e = Peek();
      ++m_pos;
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
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (m_text.substr(m_pos, 2) != "\\u") return Fail("lone high surrogate");
            m_pos += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("lone high surrogate");
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          Utf8(cp, out);
          break;
        }
        default: return Fail("unknown escape");
      }
    }
  }

  // A view, not a copy: the text must outlive the parser. Nodes own their strings, so the tree
  // does not depend on it.
  std::string_view m_text;
  // Never passes m_text.size(), which keeps the substr calls from throwing and the
  // remaining-length subtractions from wrapping.
  size_t m_pos = 0;
  std::string m_error;
};

}  // namespace

bool JsonNode::Parse(std::string_view text, JsonNode& out, std::string& error) {
  if (text.size() > kMaxJsonBytes) {
    error = "JSON text too long";
    return false;
  }
  NodeParser parser(text);
  // Built locally, so a failure halfway discards the partial tree and leaves `out` untouched.
  JsonNode root;
  if (!parser.Run(root)) {
    error = "Malformed JSON: " + parser.Error();
    return false;
  }
  out = std::move(root);
  return true;
}

// A linear search from the back, so {"a":1,"a":2} answers the node "2". The pointer refers into
// `items` and is valid only while that vector is unchanged.
const JsonNode* JsonNode::Get(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  for (size_t i = keys.size(); i-- > 0;)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

}  // namespace engine
