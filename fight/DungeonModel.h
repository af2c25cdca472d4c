#pragma once
// A dungeon as the modes see it: the row's identity and the scene its map loads.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/HotFix.h"
#include "core/Value.h"

namespace yarv::Dungeon {

class Dungeon : public Object {
 public:
  static constexpr std::string_view kTypeName = "Dungeon.Dungeon";

  Dungeon(int32_t id, int32_t type, int32_t gameType, int32_t groupId, std::string name, std::string description,
          int32_t vitalityNeed, std::string sceneName)
      : ID(id),
        Type(type),
        GameType(gameType),
        GroupID(groupId),
        Name(std::move(name)),
        Description(std::move(description)),
        VitalityNeed(vitalityNeed),
        m_sceneName(std::move(sceneName)) {}

  // The name of the scene the dungeon's map is.
  std::string SceneUrl() const {
    YARV_HOTFIX("Dungeon.SceneUrl", this);
    return m_sceneName;
  }

  int32_t ID = 0;
  int32_t Type = 0;
  int32_t GameType = 0;
  int32_t GroupID = 0;
  std::string Name;
  std::string Description;
  int32_t VitalityNeed = 0;

 private:
  std::string m_sceneName;
};

}  // namespace yarv::Dungeon
