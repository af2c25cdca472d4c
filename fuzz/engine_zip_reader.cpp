// Feeds arbitrary bytes to the ZIP reader as an archive on disk: walks the entries, reads each
// (bounded) and extracts it, without a password and with one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Paths.h"
#include "engine/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = engine::Paths::MakeTemporaryFolder("fuzz_zip_reader");
  const std::string archive = engine::Paths::Combine(folder, "input.zip");
  const std::string extracted = engine::Paths::Combine(folder, "entry.out");
  std::string error;
  if (!engine::Paths::WriteAllBytesAtomic(archive, std::string_view(reinterpret_cast<const char*>(data), size), error))
    return 0;
  for (const char* password : {"", "secret"}) {
    engine::ZipReader zip;
    if (!zip.Open(archive, error, password)) continue;
    engine::ZipEntry entry;
    for (int i = 0; i < 64 && zip.NextEntry(entry, error); ++i) {
      if (entry.isFolder) continue;
      std::string bytes;
      (void)zip.ReadCurrent(bytes, error, size_t{1} << 20);
      (void)zip.ExtractCurrent(extracted, error);
    }
  }
  return 0;
}
