#pragma once
// The loose obstacles of a runner map: the map sets the obstacle templates; reading a level's
// entries replaces the root "AutoObstacles" and builds each entry from the first template, in
// list order, whose name the entry's name contains (none: the entry is left out), named with
// the entry's full name and placed in world space. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "runner/ParkourLevel.h"

namespace yarv {

class ParkourObstacles : public engine::Cloneable<ParkourObstacles, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "ParkourObstacles";
  static constexpr std::string_view kRootName = "AutoObstacles";

  std::vector<std::shared_ptr<engine::ObjectTemplate>> obstaclesSource;
  // The obstacles of the last read, in placing order.
  std::vector<engine::Ref<engine::SceneObject>> obstaclesPlaced;

  ParkourObstacles() = default;
  // A copy keeps the templates and has placed nothing.
  ParkourObstacles(const ParkourObstacles& other) : Cloneable(other), obstaclesSource(other.obstaclesSource) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("obstaclesSource", &ParkourObstacles::obstaclesSource));
  }

  // Returns how many entries were placed.
  int32_t Deserialize(const std::vector<ParkourLevelObstacle>& entries);
  // Places one entry under `root`: an instance of the first template whose name the entry's name
  // contains, named with the entry's full name and placed from its transform, appended to
  // obstaclesPlaced. Null (nothing placed) when no template matches or `root` is null.
  engine::SceneObject* DeserializeObjstacleInfo(const ParkourLevelObstacle& entry, engine::Transform* root);
  // {"obstacles": [entry, ...]} of the placed obstacles that still exist, in placing order.
  engine::JsonValue Serialize();
  // {"name", "tran"} of one placed obstacle.
  static engine::JsonValue SerializeObstaclesInfo(engine::SceneObject* placed);
};

}  // namespace yarv
