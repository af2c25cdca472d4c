// Feeds arbitrary bytes to the unpacking as an archive into a temporary folder, with a file
// beside the folder that no entry may reach.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "assets/YarvZipTools.h"
#include "engine/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = engine::Paths::MakeTemporaryFolder("fuzz_unzip");
  static const std::string archive = engine::Paths::Combine(root, "input.zip");
  static const std::string out = engine::Paths::Combine(root, "out");
  static const std::string outside = engine::Paths::Combine(root, "outside");
  std::string error;
  static const bool ready = engine::Paths::WriteAllBytesAtomic(outside, "outside", error);
  if (!ready) return 0;
  if (!engine::Paths::WriteAllBytesAtomic(archive, std::string_view(reinterpret_cast<const char*>(data), size), error))
    return 0;
  yarv::YarvZipTools::EUnzipError cause = yarv::YarvZipTools::EUnzipError::None;
  const bool ok = yarv::YarvZipTools::UnzipFile(archive, out, "", nullptr, [](float v) {
    if (!(v >= 0 && v < 1)) std::abort();
  }, &cause);
  if (ok != (cause == yarv::YarvZipTools::EUnzipError::None)) std::abort();
  std::string bytes;
  if (!engine::Paths::ReadAllBytes(outside, bytes, error) || bytes != "outside") std::abort();
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  return 0;
}
