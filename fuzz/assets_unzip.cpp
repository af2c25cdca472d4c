// Feeds arbitrary bytes to the unpacking as an archive into a folder, with a file beside the
// folder that no entry may reach.
//
// The folder lives in memory (/dev/shm when there is one) and the archive is written there
// without the durable write's syncs, so an input costs a few file operations in memory, not
// trips to the disk. The folder is made once per process and its output emptied after each
// input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "assets/YarvZipTools.h"
#include "core/LogUtils.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  std::string root, archive, out, outside;
  Folder() {
    std::error_code ec;
    const fs::path shm("/dev/shm");
    if (fs::is_directory(shm, ec)) {
      std::string pattern = (shm / "fuzz_unzipXXXXXX").string();
      if (::mkdtemp(pattern.data())) root = pattern;
    }
    if (root.empty()) root = engine::Paths::MakeTemporaryFolder("fuzz_unzip");
    if (root.empty()) std::abort();
    archive = engine::Paths::Combine(root, "input.zip");
    out = engine::Paths::Combine(root, "out");
    outside = engine::Paths::Combine(root, "outside");
    if (!Write(outside, reinterpret_cast<const uint8_t*>("outside"), 7)) std::abort();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static bool Write(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;  // an empty input may come as null
    return std::fclose(f) == 0 && ok;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;  // removed when the process ends
  if (!Folder::Write(folder.archive, data, size)) std::abort();
  yarv::YarvZipTools::EUnzipError cause = yarv::YarvZipTools::EUnzipError::None;
  const bool ok = yarv::YarvZipTools::UnzipFile(folder.archive, folder.out, "", nullptr, [](float v) {
    if (!(v >= 0 && v < 1)) std::abort();
  }, &cause);
  if (ok != (cause == yarv::YarvZipTools::EUnzipError::None)) std::abort();
  std::string bytes, error;
  if (!engine::Paths::ReadAllBytes(folder.outside, bytes, error) || bytes != "outside") std::abort();
  std::error_code ec;
  fs::remove_all(folder.out, ec);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
