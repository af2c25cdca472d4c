// How UIComponents reads the dungeon cache's challenge counts.
#include <memory>

#include "modes/ClientDungeonData.h"
#include "net/messages/records.pb.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kFilled = [] {
  UIComponents::DungeonInfoSlot() = [](int32_t id) -> std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo> {
    for (const auto& info : ClientDungeonData::Instance()->CurPropDungeonChallengeNumInfo)
      if (info && info->dungeon_id() == id) return info;
    return nullptr;
  };
  return true;
}();

}  // namespace
}  // namespace yarv
