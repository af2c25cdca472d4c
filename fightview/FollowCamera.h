#pragma once
// The giant follow camera: a component on each giant's model that keeps two camera points next
// to it for the scene camera's extra-camera slots. `Anchor` is a free point that circles around
// the giant to stay behind and above it, aimed at the giant; `DeadCameraAnchor` is a fixed point
// under the giant from which its death is shown. The chase values per giant size come from the
// script table `global.fightfollowcamera`, one row per size read once per process.
//
// `Anchor` is not a child of the giant; the component destroys it when it is destroyed itself
// (with its giant), so no anchor outlives its giant.

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/lua/Lua.h"
#include "frame/GameModule.h"

namespace yarv {

// The presentation's giant size class.
enum class EGorunSize : int32_t { TS_HumanSize = 0, TS_5M = 1, TS_10M = 2, TS_15M = 3, TS_60M = 4, TS_Wood = 5, TS_Count = 6 };
// "TS_5M" and so on; empty for a value outside the enumeration.
std::string_view EGorunSizeName(EGorunSize size);

class FollowCamera : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FollowCamera";

  engine::Vec3 posOffset{30, 10, 30};
  engine::Vec3 seeOffset;
  float backdistance = 15;
  float backheight = 8;
  float cameraSpeed = 8;
  bool nomove = false;

  // The size rows read so far, and the table they come from.
  static inline std::map<EGorunSize, engine::lua::Table> configs;
  static inline engine::lua::Table _sglobalconfig;

  // Adds and sets up the component on the giant's object; null for no object. The component is
  // engine-owned (a Ref keeps it safely).
  static FollowCamera* Create(engine::SceneObject* giant, EGorunSize size);
  // Copies the size's row into the camera's fields; a missing table or row is logged and the
  // fields keep their values.
  static void GetLuaConfigParam(EGorunSize size, FollowCamera* camera);

  engine::Transform* Anchor() const { return m_anchor.get(); }
  engine::Transform* DeadCameraAnchor() const { return m_deadCameraAnchor.get(); }
  engine::SceneObject* gameObject() const { return m_gameObject.get(); }

  // The chase point's wanted place: behind and above the giant.
  engine::Vec3 CalcPosition();
  // One frame of the chase, on the scaled frame time.
  void ScriptUpdate();
  // One step from `start` around the vertical axis through `centre` towards `end`, by the
  // fraction speed x dt of the angle (the end at once with nomove or a fraction above 1).
  engine::Vec3 CircleLerp(engine::Vec3 start, engine::Vec3 end, engine::Vec3 centre, float speed, float dt);

 protected:
  void OnDestroyed() override;

 private:
  engine::Ref<engine::Transform> m_anchor;
  engine::Ref<engine::Transform> m_deadCameraAnchor;
  engine::Ref<engine::SceneObject> m_gameObject;
};

}  // namespace yarv
