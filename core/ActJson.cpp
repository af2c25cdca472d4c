/*
 * Turns a text into a JSON object and reads it through light views that hold just a pointer to the
 * parsed value. Parsing rejects over-deep nesting before the parser runs, then checks that the
 * root is an object. Lookups and element lists yield further views into the same tree, so the
 * caller must keep that tree alive and unchanged. Numbers become 32-bit integers through one
 * shared range test, which also drives the search for values that do not fit.
 */
#include "core/ActJson.h"

#include <cmath>
#include <limits>

namespace yarv {

namespace {

bool FitsInt32(double d) {
  // Truncating first admits fractions at the edges: 2147483647.9 becomes 2147483647 and fits,
  // 2147483648 does not. NaN fails both comparisons.
  const double t = std::trunc(d);
  return t >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
         t <= static_cast<double>(std::numeric_limits<int32_t>::max());
}

// Invalid UTF-8 is replaced in the output; the strict handler would throw instead.
std::string Dump(const engine::JsonValue& v) {
  return v.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace);
}

// Depth-first search for the first wide number; `here` is the path of v.
bool FindWide(const engine::JsonValue& v, const std::string& here, std::string& out) {
  if (v.is_number()) {
    if (FitsInt32(v.get<double>())) return false;
    out = here.empty() ? std::string("(the value)") : here;
    return true;
  }
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (FindWide(it.value(), here.empty() ? it.key() : here + "." + it.key(), out)) return true;
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i)
      if (FindWide(v[i], here + "[" + std::to_string(i) + "]", out)) return true;
  }
  return false;
}

// The deepest nesting of arrays and objects in a text (brackets inside strings skipped).
size_t NestingDepth(std::string_view text) {
  size_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above depth 0: a stray closing bracket must not wrap the unsigned count.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<engine::JsonValue> ActJson::Parse(std::string_view text, std::string& error) {
  if (NestingDepth(text) > kMaxDepth) {
    error = "JSON text nested deeper than " + std::to_string(kMaxDepth);
    return std::nullopt;
  }
  engine::JsonValue value;
  if (!engine::ParseJson(text, value, error)) return std::nullopt;
  if (!value.is_object()) {
    error = "JSON text is not an object";
    return std::nullopt;
  }
  return value;
}

ActJson ActJson::operator[](std::string_view name) const {
  if (!IsObject()) return {};
  const auto it = m_value->find(name);
  if (it == m_value->end()) return {};
  return ActJson(*it);
}

std::optional<int32_t> ActJson::Int() const {
  if (!IsNumber()) return std::nullopt;
  const double d = m_value->get<double>();
  if (!FitsInt32(d)) return std::nullopt;
  return static_cast<int32_t>(std::trunc(d));
}

// No truncation here: 1.5 gives false although Int() gives 1.
bool ActJson::Flag() const { return IsNumber() && m_value->get<double>() == 1.0; }

std::vector<ActJson> ActJson::Elements() const {
  std::vector<ActJson> out;
  if (!m_value) return out;
  if (!m_value->is_array()) {
    // An explicit JSON null also lands here and yields one element.
    out.emplace_back(*m_value);
    return out;
  }
  out.reserve(m_value->size());
  for (const auto& e : *m_value) out.emplace_back(e);
  return out;
}

std::string ActJson::Text() const {
  if (!m_value) return {};
  if (m_value->is_string()) return m_value->get<std::string>();
  return Dump(*m_value);
}

std::string ActJson::JsonText() const { return m_value ? Dump(*m_value) : std::string(); }

std::vector<std::pair<int32_t, int32_t>> ActJson::Pairs(ShortPair shortPair, int* badPairs) const {
  std::vector<std::pair<int32_t, int32_t>> out;
  int bad = 0;
  for (const ActJson& e : Elements()) {
    // The array test is needed because Elements() would wrap a scalar. For [[1,5],7], the 7 counts
    // as bad and the result is (1,5), followed by (-2,-2) with Placeholder.
    const auto items = e.IsArray() ? e.Elements() : std::vector<ActJson>{};
    std::optional<int32_t> type, value;
    if (items.size() >= 2) {
      type = items[0].Int();
      value = items[1].Int();
    }
    if (type && value) {
      out.emplace_back(*type, *value);
      continue;
    }
    ++bad;
    if (shortPair == ShortPair::Placeholder) out.emplace_back(-2, -2);
  }
  if (badPairs) *badPairs = bad;
  return out;
}

std::string ActJson::FirstWideNumber() const {
  std::string path;
  // For {"a":[1,3000000000]} the path is "a[1]".
  if (m_value) FindWide(*m_value, std::string(), path);
  return path;
}

ActJsonWriter& ActJsonWriter::Add(std::string_view name, int32_t value) {
  // A repeated name overwrites the earlier value.
  m_object[std::string(name)] = value;
  return *this;
}

ActJsonWriter& ActJsonWriter::Add(std::string_view name, std::string_view value) {
  m_object[std::string(name)] = std::string(value);
  return *this;
}

std::string ActJsonWriter::Text() const { return Dump(m_object); }

}  // namespace yarv
