/*
 * Checks record paths, splits and trims text, and keeps the map of saved files with its JSON form.
 * SavedFileMap stores its entries in a vector in the order they were added, and m_index maps a
 * name to its position there, so the two must change together. Removals build a new map through
 * Set instead of erasing, which keeps the positions right. ToJson writes names and records as two
 * parallel arrays, and FromJson pairs them again by position.
 */
#include "assets/UpdateRecords.h"

#include "core/HotFix.h"

namespace yarv {

namespace UpdateRecords {

// Accepts paths such as "a/b.txt" and refuses absolute ones, drive letters, "." and ".." segments,
// backslashes and control characters. An empty path passes only with allowEmpty.
bool IsPlainRelativePath(std::string_view path, bool allowEmpty) {
  YARV_HOTFIX("UpdateRecords.IsPlainRelativePath", std::string(path), allowEmpty);
  if (path.empty()) return allowEmpty;
  if (path.front() == '/') return false;
  if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the size, finds
  // an empty segment and refuses the path.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and
    // be refused as control characters.
    for (const char ch : seg)
      if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return false;
    start = end + 1;
  }
  return true;
}

// The save path may be empty, the file name may not.
bool IsPlainRecord(const CDownLoadFileInfo& info) {
  YARV_HOTFIX("UpdateRecords.IsPlainRecord", info.m_fileName, info.m_savePath);
  return IsPlainRelativePath(info.m_fileName) && IsPlainRelativePath(info.m_savePath, true);
}

bool IsPlainFileName(std::string_view name) {
  YARV_HOTFIX("UpdateRecords.IsPlainFileName", std::string(name));
  return name.find('/') == std::string_view::npos && IsPlainRelativePath(name);
}

// Blank lines are kept, but a final line end adds none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string Trim(std::string_view text) {
  const size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  const size_t b = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace UpdateRecords

// The pointer leads into m_entries, so it must not be kept across a call that changes the map.
const CDownLoadFileInfo* SavedFileMap::Find(const std::string& name) const {
  YARV_HOTFIX_AS(const CDownLoadFileInfo*, "SavedFileMap.Find", this, name);
  const auto it = m_index.find(name);
  return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

void SavedFileMap::Set(std::string name, CDownLoadFileInfo info) {
  YARV_HOTFIX_VOID("SavedFileMap.Set", this, name);
  // The new position is the current size. If the name exists, emplace changes nothing and the
  // record is replaced in its old place, so the order stays.
  const auto [it, added] = m_index.emplace(name, m_entries.size());
  if (added)
    m_entries.emplace_back(std::move(name), std::move(info));
  else
    m_entries[it->second].second = std::move(info);
}

// Matches any name that contains the part, not just an equal one.
void SavedFileMap::RemoveContaining(std::string_view part) {
  YARV_HOTFIX_VOID("SavedFileMap.RemoveContaining", this, std::string(part));
  SavedFileMap kept;
  for (auto& [name, info] : m_entries)
    if (name.find(part) == std::string::npos) kept.Set(name, std::move(info));
  *this = std::move(kept);
}

bool SavedFileMap::Remove(const std::string& name) {
  YARV_HOTFIX("SavedFileMap.Remove", this, name);
  // An unknown name returns before the rebuild, which would otherwise move the records for
  // nothing.
  if (!ContainsKey(name)) return false;
  SavedFileMap kept;
  for (auto& [key, info] : m_entries)
    if (key != name) kept.Set(key, std::move(info));
  *this = std::move(kept);
  return true;
}

void SavedFileMap::Clear() {
  YARV_HOTFIX_VOID("SavedFileMap.Clear", this);
  m_entries.clear();
  m_index.clear();
}

std::string SavedFileMap::ToJson() const {
  YARV_HOTFIX("SavedFileMap.ToJson", this);
  engine::JsonValue keys = engine::JsonValue::array();
  engine::JsonValue values = engine::JsonValue::array();
  for (const auto& [name, info] : m_entries) {
    keys.push_back(name);
    values.push_back(engine::ToJsonValue(info));
  }
  engine::JsonValue root = engine::JsonValue::object();
  root["m_keys"] = std::move(keys);
  root["m_values"] = std::move(values);
  // Bytes that are not valid UTF-8 are written as the replacement character; the default handler
  // would throw and the list would not be saved.
  return root.dump(-1, ' ', false, engine::JsonValue::error_handler_t::replace);
}

bool SavedFileMap::FromJson(std::string_view text, std::string& error) {
  YARV_HOTFIX("SavedFileMap.FromJson", this, std::string(text));
  engine::JsonValue root;
  if (!engine::ParseJson(text, root, error)) return false;
  if (!root.is_object()) {
    error = "JSON text is not an object";
    return false;
  }
  const auto keys = root.find("m_keys");
  const auto values = root.find("m_values");
  if (keys == root.end() || !keys->is_array() || values == root.end() || !values->is_array()) {
    error = "JSON members 'm_keys' and 'm_values' should be arrays";
    return false;
  }
  // Filled separately and moved in at the end, so a failed read leaves the current entries as they
  // were.
  SavedFileMap read;
  // Surplus items of the longer array are ignored: 3 keys and 2 values give 2 entries.
  const size_t n = std::min(keys->size(), values->size());
  for (size_t i = 0; i < n; ++i) {
    const engine::JsonValue& key = (*keys)[i];
    if (!key.is_string()) {
      error = "JSON member 'm_keys[" + std::to_string(i) + "]' should be a text";
      return false;
    }
    CDownLoadFileInfo info;
    if (!engine::FromJsonValue((*values)[i], info, error)) {
      error = "m_values[" + std::to_string(i) + "]: " + error;
      return false;
    }
    const std::string name = key.get<std::string>();
    // Tested here because Set would silently replace the earlier record.
    if (read.ContainsKey(name)) {
      error = "An item with the same key has already been added. Key: " + name;
      return false;
    }
    read.Set(name, std::move(info));
  }
  *this = std::move(read);
  return true;
}

}  // namespace yarv
