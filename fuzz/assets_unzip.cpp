// Feeds arbitrary bytes to the unpacking as an archive into a folder, with a file beside the
// folder that no entry may reach.
//
// The archive is unpacked from memory (the reader's in-memory form), and the folder lives in
// memory (/dev/shm when there is one), so an input costs only the writes of its entries, in
// memory. The folder is made once per process and its output emptied after each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "assets/YarvZipTools.h"
#include "core/LogUtils.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  std::string root, out, outside;
  std::vector<uint8_t> archive;  // the input's bytes, its capacity kept between inputs
  Folder() {
    std::error_code ec;
    const fs::path shm("/dev/shm");
    if (fs::is_directory(shm, ec)) {
      std::string pattern = (shm / "fuzz_unzipXXXXXX").string();
      if (::mkdtemp(pattern.data())) root = pattern;
    }
    if (root.empty()) root = engine::Paths::MakeTemporaryFolder("fuzz_unzip");
    if (root.empty()) std::abort();
    out = engine::Paths::Combine(root, "out");
    outside = engine::Paths::Combine(root, "outside");
    std::FILE* f = std::fopen(outside.c_str(), "wb");
    if (!f || std::fwrite("outside", 1, 7, f) != 7 || std::fclose(f) != 0) std::abort();
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;  // removed when the process ends
  folder.archive.assign(data, data + size);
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
