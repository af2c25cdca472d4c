/*
 * Keeps typed values by key in memory, fills them from a JSON file on construction and writes them
 * back only in Save. In the file each key holds an object with a single member named after the
 * type, such as {"volume": {"float": 0.5}}, so an int 1 and a float 1 stay apart. Setters and
 * deletes raise m_dirty when they change something, and Save uses it to avoid needless writes.
 * With an empty path the store lives in memory alone.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

using nlohmann::json;

namespace {
// Limit passed to the file read: 64 << 20 is 67,108,864 bytes.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// Non-finite floats have no JSON number form: they are written as text.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Widening to double is exact, so the same float comes back on load; 0.1f is written as
  // 0.10000000149011612.
  return static_cast<double>(f);
}

bool IntFromJson(const json& j, int32_t& out) {
  // Unsigned numbers need their own test first, because is_number_integer is true for them too.
  // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
  } else if (j.is_number_integer()) {
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  } else {
    return false;
  }
  out = static_cast<int32_t>(j.get<int64_t>());
  return true;
}

bool FloatFromJson(const json& j, float& out) {
  // Whole numbers are accepted as well, so {"float": 2} loads as 2.
  if (j.is_number()) {
    const double d = j.get<double>();
    // The range is tested as a double, before narrowing: 1e39 does not fit a float, and converting
    // it would be undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}
}  // namespace

Preferences::Preferences(std::string filePath, LogSink* log, bool flush)
    : m_path(std::move(filePath)), m_log(log), m_flush(flush) {
  Load();
}

void Preferences::Error(std::string text) const {
  if (m_log) m_log->Error(std::move(text));
}

void Preferences::Load() {
  // No file is the normal state of a first run, so it is not reported as an error.
  if (m_path.empty() || !Paths::FileExists(m_path)) return;
  std::string text, error;
  if (!Paths::ReadAllBytes(m_path, text, error, kMaxFileBytes)) {
    Error("Preferences could not be read: " + error);
    return;
  }
  // The last argument turns exceptions off: bad text gives a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    const std::string aside = m_path + ".corrupt";
    // Once renamed, the damaged contents are out of the way of the next Save, which writes a new
    // file even without changes because it finds none at the path.
    std::rename(m_path.c_str(), aside.c_str());
    Error("Preferences file is damaged and was set aside as " + aside + "; starting empty");
    return;
  }
  size_t skipped = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const json& entry = it.value();
    // Exactly one member is required, since its name is the value's type.
    if (!entry.is_object() || entry.size() != 1) {
      ++skipped;
      continue;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const json& value = only.value();
    if (type == "string" && value.is_string()) {
      m_values[it.key()] = value.get<std::string>();
    } else if (int32_t i; type == "int" && IntFromJson(value, i)) {
      m_values[it.key()] = i;
    } else if (float f; type == "float" && FloatFromJson(value, f)) {
      m_values[it.key()] = f;
    } else {
      // A known type with an unfit value lands here too, such as {"int": 3000000000}, which is
      // above 2147483647. Skipped entries are not kept, so the next save that writes drops them
      // from the file.
      ++skipped;
    }
  }
  if (skipped > 0) Error("Preferences file " + m_path + ": " + std::to_string(skipped) + " malformed entries skipped");
}

bool Preferences::HasKey(const std::string& key) const { return m_values.find(key) != m_values.end(); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

// Types are not converted: after SetInt("k", 3), GetFloat("k", 1.5f) returns 1.5.
float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

// The same value of the same type is no change, so that a save after it writes nothing.
void Preferences::SetString(const std::string& key, std::string value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
    // Assigning also replaces a value of another type, so a key has one type at a time.
    it->second = std::move(value);
  } else {
    m_values.emplace(key, std::move(value));
  }
  m_dirty = true;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (const auto* i = std::get_if<int32_t>(&it->second); i && *i == value) return;
    it->second = value;
  } else {
    m_values.emplace(key, value);
  }
  m_dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    // The same bits (so -0 against 0, or a NaN, still counts as a change when it is one).
    if (const auto* f = std::get_if<float>(&it->second); f && std::memcmp(f, &value, sizeof value) == 0) return;
    it->second = value;
  } else {
    m_values.emplace(key, value);
  }
  m_dirty = true;
}

void Preferences::DeleteKey(const std::string& key) {
  if (m_values.erase(key) > 0) m_dirty = true;
}

void Preferences::DeleteAll() {
  // Must be tested before the clear; emptying an empty store is no change.
  if (!m_values.empty()) m_dirty = true;
  m_values.clear();
}

// Returns true when there was nothing to write. The file's existence is checked along with
// m_dirty, so a file deleted in the meantime is written again.
bool Preferences::Save() {
  if (m_path.empty()) {
    m_dirty = false;
    return true;
  }
  // Nothing changed since the file was read or last written: it already holds the store.
  if (!m_dirty && Paths::FileExists(m_path)) return true;
  json doc = json::object();
  for (const auto& [key, value] : m_values) {
    // The doubled braces make a list of one name and value pair, which nlohmann turns into an
    // object such as {"int": 5}; single braces would give the array ["int", 5].
    if (const auto* s = std::get_if<std::string>(&value)) doc[key] = {{"string", *s}};
    else if (const auto* i = std::get_if<int32_t>(&value)) doc[key] = {{"int", *i}};
    else doc[key] = {{"float", FloatToJson(std::get<float>(value))}};
  }
  // Keys and texts that are not valid UTF-8 are written with replacement characters rather
  // than failing the whole save.
  const std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
  std::string error;
  if (!Paths::WriteAllBytesAtomic(m_path, text, error, m_flush)) {
    Error("Preferences could not be saved: " + error);
    return false;
  }
  // Cleared only after a successful write, so the next Save after a failure tries again.
  m_dirty = false;
  return true;
}

}  // namespace engine
