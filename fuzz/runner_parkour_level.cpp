// Feeds arbitrary bytes as the text of a runner level. A level either reads, with every action
// placed at finite coordinates and no more actions than the limit, or is refused with its cause
// and the level given left as it was.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "runner/ParkourLevel.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  yarv::ParkourLevel level;
  level.parkourID = -12345;
  std::string error;
  const auto r = yarv::ParkourLevel::Parse(text, level, error);
  if (r != yarv::ParkourLevel::ParseResult::Ok) {
    Check(!error.empty());
    Check(level.parkourID == -12345 && level.actions.empty());
    return 0;
  }
  Check(level.actions.size() <= yarv::ParkourLevel::kMaxActions);
  for (const auto& a : level.actions)
    Check(std::isfinite(a.pos.x) && std::isfinite(a.pos.y) && std::isfinite(a.pos.z) && std::isfinite(a.ro.w));
  return 0;
}
