#pragma once
// The buildings of the player's homeland, created at start-up under the boot object.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class BuildingManager : public SingletonComponent<BuildingManager> {
 public:
  static constexpr std::string_view kTypeName = "BuildingManager";

  void Initialize() override;

};

}  // namespace yarv
