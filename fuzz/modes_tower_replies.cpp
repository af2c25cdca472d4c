// Feeds arbitrary JSON text to the endless tower's reply reader, in and out of raid mode, over
// the tower graph that earlier inputs left, then runs the raid operations and the wipe-choice
// writer over it.
//
// Input: [flags][text]: bit 0 of flags sets raid mode. The engine is built once per process.
#include <cstdint>
#include <string>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "modes/ClientEndlessTowerData.h"
#include "modes/EndlessTowerSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* engine = new engine::Engine();  // lives until the process ends
  (void)engine;
  if (size < 1) return 0;
  auto* cache = yarv::ClientEndlessTowerData::Instance();
  cache->IsRaidEndlessTower = (data[0] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  yarv::EndlessTowerSystem::DeserializeText(text);
  cache->GetCanRaidToLevel();
  cache->SetEndlessTowerBuyBuffs();
  cache->RemoveAtRaidListInfo(static_cast<int32_t>(data[0] >> 1) - 1);
  (void)yarv::EndlessTowerSystem::WipeBuffActionText("wipe");
  if (data[0] & 2) cache->ClearDataOfAccount();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
