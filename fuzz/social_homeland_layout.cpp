// Feeds arbitrary text to the homeland layout reader. Whatever it accepts, the writer's text of
// it (when the writer does not refuse it) reads back to the same layout and writes the same
// text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "social/homeland/Homeland.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // lives until the process ends
  (void)engine;
  using Layout = yarv::Homeland::HomelandLayout;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Layout layout;
  layout.DeSerialize(text);
  if (auto written = layout.Serialize()) {
    Layout again(*written);
    Check(again.BuildingPositionDict() == layout.BuildingPositionDict());
    Check(again.WastelandLayoutList() == layout.WastelandLayoutList());
    Check(again.Serialize() == written);
  }
  yarv::LogUtils::Sink().Clear();
  return 0;
}
