// Feeds arbitrary split information to the join of a full pack in a temporary folder holding
// two parts, with a file beside the folder that no join may touch.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "assets/FileTool.h"
#include "engine/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = engine::Paths::MakeTemporaryFolder("fuzz_split_info");
  static const std::string folder = engine::Paths::Combine(root, "docs");
  static const std::string outside = engine::Paths::Combine(root, "outside");
  static const bool ready = [] {
    std::string error;
    return engine::Paths::WriteAllBytesAtomic(engine::Paths::Combine(folder, "fullPack.zip@_1.split"), "part one",
                                              error) &&
           engine::Paths::WriteAllBytesAtomic(engine::Paths::Combine(folder, "fullPack.zip@_2.split"), "part two",
                                              error) &&
           engine::Paths::WriteAllBytesAtomic(outside, "outside", error);
  }();
  if (!ready) return 0;
  (void)yarv::FileTool::JoinSplitParts(folder, std::string_view(reinterpret_cast<const char*>(data), size), false);
  std::string bytes, error;
  if (!engine::Paths::ReadAllBytes(outside, bytes, error) || bytes != "outside") std::abort();
  return 0;
}
