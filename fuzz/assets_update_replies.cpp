// Feeds arbitrary text to the readers of the web-center replies and of the saved file list: the
// application record, the resource list (and its path checks), and "fileList.cfg", whose
// written form must read back to the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/UpdateRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  (void)engine::FromJson<yarv::AppUpdateInfo>(text, error);
  if (auto list = engine::FromJson<yarv::CDownLoadList>(text, error)) {
    for (const auto& e : list->m_list) {
      if (yarv::UpdateRecords::IsPlainRecord(e) &&
          (e.m_fileName.find("..") == 0 || e.m_fileName.front() == '/' || e.m_fileName.find("/../") != std::string::npos))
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
