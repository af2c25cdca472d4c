// Feeds arbitrary bytes to the halidom enchant tables' loads, the same bytes to all four tables
// (as text or as packed rows, by the selector's low bit), then builds the worth lists and asks
// the lookups: a quality with n levels has n + 1 worths and no more.
//
// Input: [selector][table data...].
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/Engine.h"
#include "legacy/HalidomSystem.h"

namespace {

void CheckHalidomTables(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  if (size < 1) return 0;
  using HS = yarv::HalidomSystem;
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool asText = (data[0] & 1) != 0;
  auto base = HS::EnchantBaseExp::Create();
  auto params = HS::EnchantExpParams::Create();
  auto extra = HS::EnchantExtraExp::Create();
  auto exp = HS::EnchantExp::Create();
  const auto load = [&](auto& table) {
    if (asText) {
      table->loadConfig(text);
    } else {
      table->loadConfig(bytes);
    }
  };
  load(base);
  load(params);
  load(extra);
  load(exp);
  exp->buildWorthExp();
  for (int32_t quality = -1; quality <= 9; ++quality) {
    (void)base->getParam(quality);
    (void)params->getParam(quality);
    (void)extra->getParam(quality);
    CheckHalidomTables(exp->getExperience(quality, 0) == -1 && exp->getWorthExperience(quality, 0) == -1);
    int32_t levels = 0;
    while (levels < 100000 && exp->getExperience(quality, levels + 1) > 0) ++levels;
    CheckHalidomTables(exp->getExperience(quality, levels + 1) == -1);
    CheckHalidomTables(exp->getWorthExperience(quality, levels + 2) == -1);
  }
  // Nothing an input loaded outlives it.
  HS::EnchantBaseExp::Create();
  HS::EnchantExpParams::Create();
  HS::EnchantExtraExp::Create();
  HS::EnchantExp::Create();
  engine.Log().Clear();
  return 0;
}
