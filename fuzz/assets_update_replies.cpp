// Feeds arbitrary text to the readers of the web-center replies and of the saved file list: the
// application record, the resource list (and its path checks), and "fileList.cfg", whose
// written form must read back to the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/UpdateRecords.h"

namespace {

// Independent of the reader's own check: a path leaves the root if it is absolute or has a
// ".." segment ("..name" is an ordinary file name).
bool EscapesRoot(const std::string& path) {
  if (!path.empty() && (path.front() == '/' || path.front() == '\\')) return true;
  const std::string wrapped = "/" + path + "/";
  return wrapped.find("/../") != std::string::npos || wrapped.find("\\..") != std::string::npos ||
         wrapped.find("..\\") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)engine::FromJson<yarv::AppUpdateInfo>(text, error);
  if (auto list = engine::FromJson<yarv::CDownLoadList>(text, error)) {
    for (const auto& e : list->m_list) {
      if (yarv::UpdateRecords::IsPlainRecord(e) && (EscapesRoot(e.m_fileName) || EscapesRoot(e.m_savePath)))
        std::abort();
    }
  }
  yarv::SavedFileMap map;
  if (map.FromJson(text, error)) {
    yarv::SavedFileMap again;
    if (!again.FromJson(map.ToJson(), error) || again.Entries() != map.Entries()) std::abort();
  }
  for (const auto& line : yarv::UpdateRecords::Lines(text)) (void)yarv::UpdateRecords::IsPlainFileName(line);
  return 0;
}
