#pragma once
// The runner race's fixed numbers. World axes of the race: x is the running axis (runners move
// toward negative x), y is up, z is the lane axis.
//
// The one instance loads the configuration table "aiParkourdefine" once, when it is made; no
// value below is read from it.

#include <string_view>

#include "engine/lua/Lua.h"
#include "engine/Math.h"

namespace yarv {

class AIParkourDefine : public engine::ScriptLife {
 public:
  static constexpr std::string_view kTypeName = "AIParkourDefine";

  // The instance, made on first use.
  static AIParkourDefine* Instance();

  [[nodiscard]] float Gravity() const { return 40; }
  [[nodiscard]] engine::Vec3 CameraFollowOffset() const { return {0, 9, -12}; }
  [[nodiscard]] engine::Vec3 CameraLookAtPositionOffset() const { return {0, 4, 0}; }
  [[nodiscard]] float BaseRunSpeed() const { return 30; }
  [[nodiscard]] float HighRunSpeed() const { return 2; }
  [[nodiscard]] float BaseFlySpeed() const { return 50; }
  [[nodiscard]] float BaseJumpSpeed() const { return 20; }
  [[nodiscard]] float TurnSpeed() const { return 0.75f; }
  [[nodiscard]] float HorizontalMoveTime() const { return 0.5f; }
  // The length of one road piece along the running axis.
  [[nodiscard]] float TitleSize() const { return 32; }
  [[nodiscard]] engine::Vec3 StartDirct() const { return {-1, 0, 0}; }

  // The loaded table (empty when the script host had none).
  engine::lua::Table mCacheTable;

 private:
  AIParkourDefine();
};

}  // namespace yarv
