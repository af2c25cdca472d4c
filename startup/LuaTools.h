#pragma once
// Tool functions that scripts and panels share: positions, rotations and scales from plain
// numbers, child and sibling lookups, copying, moving and destroying objects, grid layout, the
// pointer-event trigger, two small tweens, an angle between directions and an empty list.
//
// Each operation that takes "an object" works on its transform. The setters raise
// std::invalid_argument when given nothing (scripts see it as an error of the call).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace yarv {

class GridLayoutGroup;
class EventTriggerOveride;

class LuaTools {
 public:
  static constexpr std::string_view kTypeName = "LuaTools";

  static void SetPosition(engine::SceneObject* obj, float x, float y, float z);
  static void SetPosition(engine::Transform* trans, float x, float y, float z);
  static void SetTransPosition(engine::Transform* trans, float x, float y, float z);
  static void SetLocalPosition(engine::SceneObject* obj, float x, float y, float z);
  static void SetLocalPosition(engine::Transform* trans, float x, float y, float z);
  static void SetTransLocalPosition(engine::Transform* trans, float x, float y, float z);
  // From Euler angles in degrees.
  static void SetQuaternion(engine::SceneObject* obj, float x, float y, float z);
  static void SetQuaternion(engine::Transform* trans, float x, float y, float z);
  // The quaternion (x, y, z, w), used unchanged.
  static void SetQuaternion(engine::SceneObject* obj, float x, float y, float z, float w);
  static void SetQuaternion(engine::Transform* trans, float x, float y, float z, float w);
  static void SetLocalQuaternion(engine::SceneObject* obj, float x, float y, float z);
  static void SetLocalQuaternion(engine::Transform* trans, float x, float y, float z);
  static void SetLocalQuaternion(engine::SceneObject* obj, float x, float y, float z, float w);
  static void SetLocalQuaternion(engine::Transform* trans, float x, float y, float z, float w);
  static void SetTransLocalEulerAngles(engine::Transform* trans, float x, float y, float z);
  static void SetLocalScale(engine::SceneObject* obj, float scale);
  static void SetLocalScale(engine::Transform* trans, float scale);
  static void SetLocalScale(engine::SceneObject* obj, float x, float y, float z);
  static void SetLocalScale(engine::Transform* trans, float x, float y, float z);
  static void SetTransLocalScale(engine::Transform* trans, float x, float y, float z);

  // Anchors the grid's rectangle at (x, y, z) and lets the scroll view's loop-list grid
  // recompute its first shown item.
  static void SetRectTransPos(engine::Transform* scrollRect, engine::Transform* grid, float x, float y, float z);
  // Unsigned angle in degrees (0..180) between referenceDirection and target - original.
  static float GetTargetAngle(engine::Vec3 originalPosition, engine::Vec3 targetPosition,
                              engine::Vec3 referenceDirection);

  static engine::SceneObject* CopyGameObject(engine::SceneObject* obj);
  static void MoveGameObjectKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* target);
  static std::string getPathOfGameObject(engine::SceneObject* obj);
  static void DestroyGameObject(engine::SceneObject* obj, float delay);
  static void DestroyImmediateObject(engine::EngineObject* obj);

  static void ReCalculateGridRect(GridLayoutGroup* grid);
  static void ClearNoActiveChildElmentByTransform(engine::Transform* trans);

  // The descendant at `childPath` ('/'-separated names); null, with logged errors, when the
  // father is missing or (with writeErrorLog) when no such child exists.
  static engine::Transform* GetChild(engine::SceneObject* father, const std::string& childPath, bool writeErrorLog);
  static engine::Transform* GetChild(engine::Transform* father, const std::string& childPath, bool writeErrorLog);
  static engine::Transform* GetBrother(engine::SceneObject* obj, const std::string& brother);
  static engine::Transform* GetBrother(engine::Transform* trans, const std::string& brother);
  static int32_t GetChildCount(engine::Transform* trans);
  static engine::Transform* GetRootChild(engine::Transform* trans, int32_t index);

  // The transform's trigger, added to its object on first use.
  static EventTriggerOveride* AddEventTrigger(engine::Transform* trans);
  static bool ObjectEquals(const Value& a, const Value& b);

  // Tweens one local coordinate ("X", "Y" or "Z", exact case; anything else raises
  // std::invalid_argument) to `pos` over this frame's scaled delta time times moveSpeed.
  static void DOLocalMove(engine::Transform* trans, float pos, float moveSpeed, const std::string& direction);
  // Local scale from 0 to 1 over `time` seconds of unscaled time.
  static void DoLocalScale(engine::Transform* trans, float time);

  static std::vector<int32_t> CreateEmptyIntList() { return {}; }
};

}  // namespace yarv
