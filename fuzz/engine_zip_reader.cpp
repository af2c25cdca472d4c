// Feeds arbitrary bytes to the ZIP reader as an archive on disk: walks the entries, reads each
// (bounded) and extracts it, without a password and, when an entry is encrypted, again with one;
// then as an archive in memory: lists the directory and seeks each listed entry.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/Zip.h"

namespace {

// The archive and the extracted entry live in memory (/dev/shm) where there is one: a file system
// on disk flushes a file that is rewritten or renamed over at every input. Removed at exit.
struct Folder {
  Folder() {
    std::string pattern = "/dev/shm/fuzz_zip_readerXXXXXX";
    if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(pattern.data()) != nullptr) {
      path = pattern;
    } else {
      path = engine::Paths::MakeTemporaryFolder("fuzz_zip_reader");
    }
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder scratch;
  const std::string& folder = scratch.path;
  const std::string archive = engine::Paths::Combine(folder, "input.zip");
  const std::string extracted = engine::Paths::Combine(folder, "entry.out");
  std::string error;
  // A plain write: the durable (synced) write would cost more than the reading it feeds.
  std::FILE* f = std::fopen(archive.c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return 0;
  bool encrypted = false;
  for (const char* password : {"", "secret"}) {
    if (*password != '\0' && !encrypted) break;  // the password serves encrypted entries only
    engine::ZipReader zip;
    if (!zip.Open(archive, error, password)) continue;
    engine::ZipEntry entry;
    for (int i = 0; i < 64 && zip.NextEntry(entry, error); ++i) {
      encrypted = encrypted || entry.encrypted;
      if (entry.isFolder) continue;
      std::string bytes;
      (void)zip.ReadCurrent(bytes, error, size_t{1} << 20);
      (void)zip.ExtractCurrent(extracted, error);
    }
  }
  engine::ZipReader inMemory;
  if (inMemory.OpenMemory({data, size}, "input", error)) {
    std::vector<engine::ZipReader::Listed> listed;
    if (inMemory.ListEntries(listed, error, 256)) {
      engine::ZipEntry entry;
      for (size_t i = 0; i < listed.size() && i < 64; ++i) {
        if (!inMemory.SeekEntry(listed[i].position, entry, error)) continue;
        std::string bytes;
        (void)inMemory.ReadCurrent(bytes, error, size_t{1} << 20);
      }
    }
  }
  return 0;
}
