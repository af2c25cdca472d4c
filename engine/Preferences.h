#pragma once
// The persistent key-value preference store: strings, 32-bit integers and 32-bit floats under
// text keys, one value per key. Changes live in memory until Save, which replaces the file
// atomically (a crash during a save leaves the previous file intact). Main thread only.
//
// A file that cannot be read or parsed is logged; the store then starts empty and the file is
// kept beside it as "<file>.corrupt", so that nothing stored is silently overwritten.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class LogSink;

class Preferences {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  // A store backed by `filePath` (read at once); an empty path keeps it in memory only.
  // `flush` false: saves are not flushed to disk (a file in a temporary folder of the process).
  Preferences(std::string filePath, LogSink* log, bool flush = true);

  bool HasKey(const std::string& key) const;
  // The stored value, or `defaultValue` when the key is missing or holds another type.
  std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  // Stores a value, replacing any value of that key.
  void SetString(const std::string& key, std::string value);
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the store to its file; false (logged) when that fails.
  bool Save();

  bool HasUnsavedChanges() const { return m_dirty; }
  const std::string& FilePath() const { return m_path; }
  bool FlushesToDisk() const { return m_flush; }
  size_t Count() const { return m_values.size(); }

 private:
  using Stored = std::variant<int32_t, float, std::string>;
  void Load();
  void Error(std::string text) const;

  std::string m_path;
  LogSink* m_log;
  bool m_flush;
  std::map<std::string, Stored, std::less<>> m_values;
  bool m_dirty = false;
};

}  // namespace engine
