#pragma once
// The records of the hot update as they travel in JSON (web-center replies, the list inside the
// full pack, the saved file list "fileList.cfg"), and the saved file list itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace yarv {

// Reply of the application check.
struct AppUpdateInfo {
  int32_t m_curVersion = 0;  // two decimal digits per component: 10203 is 1.2.3
  std::string m_updateUrl;
  bool m_needUpdate = false;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_curVersion", &AppUpdateInfo::m_curVersion),
                           engine::JsonField("m_updateUrl", &AppUpdateInfo::m_updateUrl),
                           engine::JsonField("m_needUpdate", &AppUpdateInfo::m_needUpdate));
  }
};

// Reply of the resource request, and the list inside the full pack.
struct CDownLoadList {
  struct CDownLoadFileInfo {
    int32_t m_id = 0;
    std::string m_fileName;  // relative to the documents folder, '/' separators
    std::string m_savePath;  // the folder part of m_fileName, "" at the top
    std::string m_md5;       // 32 lower-case hexadecimal digits
    int32_t m_version = 0;
    int64_t m_size = 0;
    bool m_forceMd5 = false;
    int32_t m_downLoadPos = 0;  // the stage
    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("m_id", &CDownLoadFileInfo::m_id),
                             engine::JsonField("m_fileName", &CDownLoadFileInfo::m_fileName),
                             engine::JsonField("m_savePath", &CDownLoadFileInfo::m_savePath),
                             engine::JsonField("m_md5", &CDownLoadFileInfo::m_md5),
                             engine::JsonField("m_version", &CDownLoadFileInfo::m_version),
                             engine::JsonField("m_size", &CDownLoadFileInfo::m_size),
                             engine::JsonField("m_forceMd5", &CDownLoadFileInfo::m_forceMd5),
                             engine::JsonField("m_downLoadPos", &CDownLoadFileInfo::m_downLoadPos));
    }
    bool operator==(const CDownLoadFileInfo&) const = default;
  };

  int32_t m_version = 0;
  std::string m_baseURL;  // ends with '/'
  bool m_forceMd5 = false;
  std::vector<CDownLoadFileInfo> m_list;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_version", &CDownLoadList::m_version),
                           engine::JsonField("m_baseURL", &CDownLoadList::m_baseURL),
                           engine::JsonField("m_forceMd5", &CDownLoadList::m_forceMd5),
                           engine::JsonField("m_list", &CDownLoadList::m_list));
  }
};

using CDownLoadFileInfo = CDownLoadList::CDownLoadFileInfo;

namespace UpdateRecords {

// A relative path of plain segments: not empty where `allowEmpty` is false, no leading '/',
// no backslash, no drive letter, no empty, "." or ".." segment, no control character.
[[nodiscard]] bool IsPlainRelativePath(std::string_view path, bool allowEmpty = false);
// Both paths of a record are plain (m_savePath may be empty).
[[nodiscard]] bool IsPlainRecord(const CDownLoadFileInfo& info);
// A plain file name: not empty, no separator, not "." or "..", no control character.
[[nodiscard]] bool IsPlainFileName(std::string_view name);

// The lines of a text (LF or CR LF), without their ends.
std::vector<std::string> Lines(std::string_view text);
// The text without white space at either end.
std::string Trim(std::string_view text);

}  // namespace UpdateRecords

// The saved file list: file name to the record of the file known to be in place, in the order
// the names were first stored.
class SavedFileMap {
 public:
  // The record stored under `name`, or null; valid until the map changes.
  [[nodiscard]] const CDownLoadFileInfo* Find(const std::string& name) const;
  [[nodiscard]] bool ContainsKey(const std::string& name) const { return Find(name) != nullptr; }
  // Adds the record, or replaces the one under the same name where it stands.
  void Set(std::string name, CDownLoadFileInfo info);
  // Removes the records whose names contain `part`; the others keep their order.
  void RemoveContaining(std::string_view part);
  // Removes the record under `name`; false when there is none.
  bool Remove(const std::string& name);
  void Clear();
  [[nodiscard]] size_t Count() const { return m_entries.size(); }
  const std::vector<std::pair<std::string, CDownLoadFileInfo>>& Entries() const { return m_entries; }

  // The two-array form {"m_keys":[...],"m_values":[...]}, UTF-8 without byte-order mark.
  [[nodiscard]] std::string ToJson() const;
  // Reads the two-array form, pairing keys and values up to the shorter array. False (the map
  // unchanged) for malformed text, a missing array, a bad record or a repeated key.
  [[nodiscard]] bool FromJson(std::string_view text, std::string& error);

 private:
  std::vector<std::pair<std::string, CDownLoadFileInfo>> m_entries;
  std::unordered_map<std::string, size_t> m_index;
};

}  // namespace yarv
