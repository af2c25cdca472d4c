// Feeds arbitrary split information to the join of a full pack in a temporary folder holding
// two parts, with a file beside the folder that no join may touch. The folder lives in memory
// (/dev/shm when there is one), and the log is emptied after each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "assets/FileTool.h"
#include "core/LogUtils.h"
#include "engine/Paths.h"

namespace {

// The folder, made once per process and removed when it ends.
struct Folder {
  std::string root, docs, outside;
  bool ready = false;
  Folder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) {
      std::string pattern = "/dev/shm/fuzz_split_infoXXXXXX";
      if (::mkdtemp(pattern.data())) root = pattern;
    }
    if (root.empty()) root = engine::Paths::MakeTemporaryFolder("fuzz_split_info");
    if (root.empty()) return;
    docs = engine::Paths::Combine(root, "docs");
    outside = engine::Paths::Combine(root, "outside");
    std::string error;
    ready = engine::Paths::WriteAllBytesAtomic(engine::Paths::Combine(docs, "fullPack.zip@_1.split"), "part one", error) &&
            engine::Paths::WriteAllBytesAtomic(engine::Paths::Combine(docs, "fullPack.zip@_2.split"), "part two", error) &&
            engine::Paths::WriteAllBytesAtomic(outside, "outside", error);
  }
  ~Folder() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  if (!folder.ready) return 0;
  (void)yarv::FileTool::JoinSplitParts(folder.docs, std::string_view(reinterpret_cast<const char*>(data), size), false);
  std::string bytes, error;
  if (!engine::Paths::ReadAllBytes(folder.outside, bytes, error) || bytes != "outside") std::abort();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
