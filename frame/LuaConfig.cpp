// Table loading of the Lua host: modules as dictionaries, files and texts as tables, and the
// streaming reader that hands a module on in chunks of rows.
#include <cctype>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/LoaderWatch.h"
#include "frame/XLuaManager.h"

namespace yarv {

void detail::BeginLuaLoadWatch(const std::string& name) { LoaderWatch::Begin(name); }

double detail::EndLuaLoadWatch(const std::string& name) { return LoaderWatch::GetWatchTotalMillisecondsAndEnd(name); }

XLuaManager::LuaTable XLuaManager::LoadLuaConfig(const std::string& filePath) {
  if (!engine::Paths::FileExists(filePath)) {
    LogUtils::LogError("XLua", Format("Can't find file:{0}", filePath));
    return {};
  }
  LuaTable table;
  std::string why;
  try {
    table = DoFile(filePath);
  } catch (const engine::lua::Error& e) {
    why = std::string(": ") + e.what();  // a refused file answers as a broken one does
  }
  if (!table) {
    LogUtils::LogError("XLua", Format("Can't dofile file:{0}", filePath) + why);
    return {};
  }
  return table;
}

XLuaManager::LuaTable XLuaManager::LoadLuaConfigFromStr(const std::string& str) {
  if (str.empty()) {
    LogUtils::LogError("XLua", "String is empty");
    return {};
  }
  if (!m_luaenv) {
    LogUtils::LogError("XLua", Format("Can't load lua config from string:{0}", str));
    return {};
  }
  // Text only: the string may be data from anywhere.
  if (str.front() == '\x1b') {
    LogUtils::LogError("XLua", "LoadLuaConfigFromStr: a binary chunk is refused");
    return {};
  }
  std::vector<Value> results = DoString(str);
  return results.empty() ? LuaTable() : lua::AsTable(results.front());
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The module's own "return" line (a field such as returnTime is a row's line, not this).
bool IsReturnLine(std::string_view line) {
  return line.starts_with("return") && (line.size() == 6 || !IsIdentChar(line[6]));
}

// The lines of the bytes, as a line reader gives them (no empty line after a final break).
class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_text(text) {
    if (m_text.starts_with("\xEF\xBB\xBF")) m_text.remove_prefix(3);
  }
  bool Next(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) end = m_text.size();
    line = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    return true;
  }

 private:
  std::string_view m_text;
  size_t m_pos = 0;
};

}  // namespace

engine::Routine XLuaManager::LoadLuaSettings(std::string name, std::function<void(const std::string&)> callback,
                                             std::function<void()> finishedCallback) {
  std::optional<std::string> bytes;
  try {
    bytes = LoadLuaFile(std::string(LUACONFIGPATH) + name);
  } catch (const std::exception& e) {
    // A module that fails its check is reported; the caller still hears the end.
    LogUtils::LogError("XLua", e.what());
  }
  if (!bytes) {
    if (finishedCallback) finishedCallback();
    co_return;
  }
  const std::string text = std::move(*bytes);
  LineReader reader(text);
  std::string chunk;
  bool building = false;
  int rows = 0;
  std::string_view raw;
  while (reader.Next(raw)) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.starts_with("--") || IsReturnLine(line) || line == "}") continue;
    if (!building) {
      chunk = "return {";
      building = true;
    }
    // One line each: a comment after code ends at its line instead of swallowing the rest.
    chunk += '\n';
    chunk.append(line);
    if (line == "}," && ++rows == SETTINGS_CHUNK_ROWS) {
      chunk += "\n}";
      if (callback) callback(chunk);
      chunk.clear();
      building = false;
      rows = 0;
      co_yield engine::Wait();
    }
  }
  if (building) {
    chunk += "\n}";
    if (callback) callback(chunk);
    co_yield engine::Wait();
    co_yield engine::Wait();
  } else {
    co_yield engine::Wait();
  }
  if (finishedCallback) finishedCallback();
}

}  // namespace yarv
