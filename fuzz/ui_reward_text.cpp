// Feeds arbitrary bytes as reward text ("type,value;type,value"), as scripts and tables write it.
//
// Nothing throws; every record read prints back as "type,value" text that reads as the same
// record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "ui/UIComponents.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  using yarv::UIComponents;
  const std::vector<std::string> entries = UIComponents::SplitString(text, ";");
  for (const yarv::Reward& r : UIComponents::ChangeLuaRewardStrToRewardList(entries, ",")) {
    const std::string back = std::to_string(r.Type) + "," + std::to_string(r.Value);
    Check(UIComponents::ChangeLuaRewardStrToReward(UIComponents::SplitString(back, ",")) == r);
  }
  (void)UIComponents::ChangeLuaRewardStrToReward(UIComponents::SplitString(text, ","));
  return 0;
}
