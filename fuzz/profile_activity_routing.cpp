// Feeds arbitrary act types and texts to the activity hub's reply routing, with one activity of
// every type 21 to 41 open (its act id equal to its type) and one open activity bearing the ids
// 4 and 20 that the sign-in and the tower take first: the JSON view, the sign-in codec, the
// tower's slot, the cache frame's prologue and the random-dungeon cache's branches all run.
//
// Input: [act type selector][text]. Selector 0 to 22 picks 20, 4 or 21 to 41; any other byte
// the next four bytes as a little-endian act type.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "profile/activities/ActivityCache.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/ClientSignInData.h"

namespace {

struct World {
  engine::Engine engine;
  World() {
    engine.Wall().utcNow = [] { return 1'700'000'000.0; };
    std::vector<gorun::protobuf::ActivityInfo> list;
    for (int32_t type = 4; type <= 41; ++type) {
      if (type > 4 && type < 20) continue;
      gorun::protobuf::ActivityInfo info;
      info.set_act_id(type);
      info.set_act_type(type < 21 ? 40 : type);
      info.set_act_group(type % 3);
      info.set_status(1);
      info.set_begin_time(1'600'000'000);
      info.set_end_time(2'000'000'000);
      list.push_back(info);
    }
    yarv::ClientActivityData::Instance()->SetAndCheckActivityList(list);
    yarv::ClientActivityData::Instance()->StopAllActivityTimer();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  if (size == 0) return 0;
  int32_t actType = 0;
  size_t used = 1;
  if (data[0] == 0) {
    actType = 20;
  } else if (data[0] == 1) {
    actType = 4;
  } else if (data[0] <= 22) {
    actType = 19 + data[0];
  } else if (size >= 5) {
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= static_cast<uint32_t>(data[1 + i]) << (8 * i);
    std::memcpy(&actType, &raw, sizeof actType);
    used = 5;
  }
  const std::string text(reinterpret_cast<const char*>(data + used), size - used);
  auto* hub = yarv::ClientActivityData::Instance();
  hub->DoActivityAction(actType, text);
  (void)hub->GetSpActivityRedDotByGroup(actType % 3);
  for (int32_t type = yarv::SpActivitySystem::kFirstType; type <= yarv::SpActivitySystem::kLastType; ++type)
    if (auto* cache = yarv::SpActivitySystem::ExistingCacheOf(type)) cache->ClearCfgData();
  yarv::ClientSignInData::Instance()->SignInInfoData = nullptr;
  yarv::ClientSignInData::Instance()->SignInData = nullptr;
  yarv::LogUtils::Sink().Clear();
  return 0;
}
