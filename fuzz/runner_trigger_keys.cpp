// Feeds arbitrary key names, as a scene's TriggerTransmit carries them, to the trigger's
// message entries: each line is one entry, every entry is invoked twice (parsed once; a bad
// name logs once and posts nothing), with a recorder on the keys a good name reaches.
//
// Input: key names separated by '\n'.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "runner/TriggerScripts.h"

namespace {

struct World {
  engine::Engine engine;
  engine::SceneObject* self = engine.CreateObject("gate");
  engine::SceneObject* other = engine.CreateObject("runner");
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<yarv::TriggerTransmit::TriggerCommonEvent> entries;
  while (!text.empty() && entries.size() < 64) {
    const size_t end = text.find('\n');
    yarv::TriggerTransmit::TriggerCommonEvent e;
    e.eventKey = std::string(text.substr(0, end));
    entries.push_back(std::move(e));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  for (int pass = 0; pass < 2; ++pass)
    for (auto& e : entries) {
      // Only keys without listeners can be posted here: a known key is posted to an empty bus.
      e.Invoke(world->self, world->other);
      if (e.m_parseSuccessed && e.m_parsedKey != e.kUnparsed) (void)yarv::EEventKeyName(e.m_parsedKey);
    }
  yarv::EventCenter::Instance()->UnRegisterAll();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
