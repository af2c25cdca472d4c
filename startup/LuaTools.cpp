/*
 * Changes transforms, looks up relatives, destroys objects and starts small tweens for scripts and
 * panels, keeping no state between calls. The setters pass their argument through Need, which
 * throws for a null or destroyed one and otherwise yields the transform to change. Lookups by
 * path, name or index do not throw for a missing start: they return null. Overloads for an engine
 * object and for a transform end in the same transform call, while copying, moving and path texts
 * go on to GorunTools and grid work to UIComponents.
 */
#include "startup/LuaTools.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "containers/EnumCenter.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "startup/GorunTools.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/EventTriggerOveride.h"
#include "ui/widgets/lists/LoopListGrid.h"

namespace yarv {

namespace {
// Returns its argument so that a setter can chain straight onto the result. `op` becomes part of
// the message, as in "LuaTools.SetPosition: no transform", so it has to match the name of the
// calling method.
engine::Transform* Need(engine::Transform* t, const char* op) {
  if (!t || t->IsDestroyed()) throw std::invalid_argument(std::string("LuaTools.") + op + ": no transform");
  return t;
}
// The destroyed test comes before GetTransform, so a destroyed object is not asked for its
// transform.
engine::Transform* Need(engine::SceneObject* o, const char* op) {
  if (!o || o->IsDestroyed()) throw std::invalid_argument(std::string("LuaTools.") + op + ": no object");
  return o->GetTransform();
}
// The counterpart of Need that does not throw: null and destroyed both become null, for methods
// that log, skip a step or return null instead.
engine::Transform* Alive(engine::Transform* t) { return t && !t->IsDestroyed() ? t : nullptr; }
}  // namespace

void LuaTools::SetPosition(engine::SceneObject* obj, float x, float y, float z) {
  Need(obj, "SetPosition")->SetPosition({x, y, z});
}
void LuaTools::SetPosition(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetPosition")->SetPosition({x, y, z});
}
void LuaTools::SetTransPosition(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetTransPosition")->SetPosition({x, y, z});
}
void LuaTools::SetLocalPosition(engine::SceneObject* obj, float x, float y, float z) {
  Need(obj, "SetLocalPosition")->SetLocalPosition({x, y, z});
}
void LuaTools::SetLocalPosition(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetLocalPosition")->SetLocalPosition({x, y, z});
}
void LuaTools::SetTransLocalPosition(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetTransLocalPosition")->SetLocalPosition({x, y, z});
}
// The number of arguments alone decides the meaning: three are Euler angles, so (0, 90, 0) is a
// quarter turn about y, while four are the raw quaternion components.
void LuaTools::SetQuaternion(engine::SceneObject* obj, float x, float y, float z) {
  Need(obj, "SetQuaternion")->SetRotation(engine::Quat::Euler({x, y, z}));
}
void LuaTools::SetQuaternion(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetQuaternion")->SetRotation(engine::Quat::Euler({x, y, z}));
}
// Nothing is normalised here, so the caller passes a unit quaternion, such as (0, 0, 0, 1) for no
// rotation.
void LuaTools::SetQuaternion(engine::SceneObject* obj, float x, float y, float z, float w) {
  Need(obj, "SetQuaternion")->SetRotation({x, y, z, w});
}
void LuaTools::SetQuaternion(engine::Transform* trans, float x, float y, float z, float w) {
  Need(trans, "SetQuaternion")->SetRotation({x, y, z, w});
}
void LuaTools::SetLocalQuaternion(engine::SceneObject* obj, float x, float y, float z) {
  Need(obj, "SetLocalQuaternion")->SetLocalRotation(engine::Quat::Euler({x, y, z}));
}
void LuaTools::SetLocalQuaternion(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetLocalQuaternion")->SetLocalRotation(engine::Quat::Euler({x, y, z}));
}
void LuaTools::SetLocalQuaternion(engine::SceneObject* obj, float x, float y, float z, float w) {
  Need(obj, "SetLocalQuaternion")->SetLocalRotation({x, y, z, w});
}
void LuaTools::SetLocalQuaternion(engine::Transform* trans, float x, float y, float z, float w) {
  Need(trans, "SetLocalQuaternion")->SetLocalRotation({x, y, z, w});
}
void LuaTools::SetTransLocalEulerAngles(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetTransLocalEulerAngles")->SetLocalRotation(engine::Quat::Euler({x, y, z}));
}
void LuaTools::SetLocalScale(engine::SceneObject* obj, float scale) {
  Need(obj, "SetLocalScale")->SetLocalScale({scale, scale, scale});
}
void LuaTools::SetLocalScale(engine::Transform* trans, float scale) {
  Need(trans, "SetLocalScale")->SetLocalScale({scale, scale, scale});
}
void LuaTools::SetLocalScale(engine::SceneObject* obj, float x, float y, float z) {
  Need(obj, "SetLocalScale")->SetLocalScale({x, y, z});
}
void LuaTools::SetLocalScale(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetLocalScale")->SetLocalScale({x, y, z});
}
void LuaTools::SetTransLocalScale(engine::Transform* trans, float x, float y, float z) {
  Need(trans, "SetTransLocalScale")->SetLocalScale({x, y, z});
}

// Each half is skipped on its own when its transform or component is missing. The grid is anchored
// first, because the loop list is to work from the new position.
void LuaTools::SetRectTransPos(engine::Transform* scrollRect, engine::Transform* grid, float x, float y, float z) {
  if (Alive(grid))
    if (auto* rect = engine::RectTransform::Of(grid->Object())) rect->SetAnchoredPosition3D({x, y, z});
  if (Alive(scrollRect))
    if (auto* loop = scrollRect->Object()->GetComponent<LoopListGrid>()) loop->OnDragScrollRect({1, 1});
}

float LuaTools::GetTargetAngle(engine::Vec3 originalPosition, engine::Vec3 targetPosition,
                               engine::Vec3 referenceDirection) {
  const engine::Vec3 to = targetPosition - originalPosition;
  const float denominator = to.Magnitude() * referenceDirection.Magnitude();
  // A zero-length vector has no direction and would lead to a division by zero. The negated
  // comparison also catches NaN, which fails every ordering test.
  if (!(denominator > 1e-15f)) return 0;
  // Rounding can push the quotient of parallel vectors slightly past 1, where acos would give NaN.
  const float cos = std::clamp(engine::Vec3::Dot(to, referenceDirection) / denominator, -1.0f, 1.0f);
  // The factor is 180 / pi. From (0, 0, 0) to (0, 0, 5) against (1, 0, 0) the dot product is 0,
  // acos gives about 1.5708 and the result is 90.
  return std::acos(cos) * 57.29578f;
}

engine::SceneObject* LuaTools::CopyGameObject(engine::SceneObject* obj) { return GorunTools::CopyGameObject(obj); }

void LuaTools::MoveGameObjectKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* target) {
  GorunTools::MoveGameObjectKeepLocalScale(obj, target);
}

std::string LuaTools::getPathOfGameObject(engine::SceneObject* obj) { return GorunTools::getPathOfGameObject(obj); }

void LuaTools::DestroyGameObject(engine::SceneObject* obj, float delay) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument("LuaTools.DestroyGameObject: no object");
  obj->GetEngine().Destroy(obj, delay);
}

void LuaTools::DestroyImmediateObject(engine::EngineObject* obj) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument("LuaTools.DestroyImmediateObject: no object");
  // Takes the current engine, whereas DestroyGameObject asks the object for its own.
  engine::Engine::Current().DestroyImmediate(obj);
}

void LuaTools::ReCalculateGridRect(GridLayoutGroup* grid) { UIComponents::ReCalculateGridRect(grid); }

void LuaTools::ClearNoActiveChildElmentByTransform(engine::Transform* trans) {
  UIComponents::ClearNoActiveChildElmentByTransform(trans);
}

// A destroyed object is passed on as null, so the transform overload logs the missing father for
// both.
engine::Transform* LuaTools::GetChild(engine::SceneObject* father, const std::string& childPath, bool writeErrorLog) {
  return GetChild(father && !father->IsDestroyed() ? father->GetTransform() : nullptr, childPath, writeErrorLog);
}

engine::Transform* LuaTools::GetChild(engine::Transform* father, const std::string& childPath, bool writeErrorLog) {
  // A missing father is logged even when writeErrorLog is false; the flag only governs the message
  // for a child that is not found.
  if (!Alive(father)) {
    LogUtils::LogError("can not find father transform's");
    return nullptr;
  }
  engine::Transform* found = father->Find(childPath);
  if (!found && writeErrorLog) LogUtils::LogErrorFormat("can not find this transform's child with name:{0}", childPath);
  return found;
}

engine::Transform* LuaTools::GetBrother(engine::SceneObject* obj, const std::string& brother) {
  return GetBrother(obj && !obj->IsDestroyed() ? obj->GetTransform() : nullptr, brother);
}

// Searches from the parent, so a transform at the root has no brothers and gives null. The search
// does not leave out `trans` itself.
engine::Transform* LuaTools::GetBrother(engine::Transform* trans, const std::string& brother) {
  if (!Alive(trans) || !trans->Parent()) return nullptr;
  return trans->Parent()->Find(brother);
}

int32_t LuaTools::GetChildCount(engine::Transform* trans) {
  return static_cast<int32_t>(Need(trans, "GetChildCount")->ChildCount());
}

engine::Transform* LuaTools::GetRootChild(engine::Transform* trans, int32_t index) {
  // Indexes start at 0: with three children 0 to 2 are valid, and -1 or 3 gives null.
  if (!Alive(trans) || index < 0 || static_cast<size_t>(index) >= trans->ChildCount()) return nullptr;
  return trans->Child(static_cast<size_t>(index));
}

EventTriggerOveride* LuaTools::AddEventTrigger(engine::Transform* trans) {
  return EventTriggerOveride::GetOrAddTrigger(Need(trans, "AddEventTrigger"));
}

bool LuaTools::ObjectEquals(const Value& a, const Value& b) { return a == b; }

void LuaTools::DOLocalMove(engine::Transform* trans, float pos, float moveSpeed, const std::string& direction) {
  // The direction is checked before the transform, so a bad name throws even when there is nothing
  // to move; a missing transform is only logged.
  const auto axis = EnumTraits<EnumCenter::DoMoveType>::Parse(direction);
  if (!axis) throw std::invalid_argument("'" + direction + "' is not a value of EnumCenter.DoMoveType");
  if (!Alive(trans)) {
    LogUtils::LogError("LuaTools", "DOLocalMove: no transform");
    return;
  }
  // A larger moveSpeed makes the move longer: a frame of 0.02 s times 10 gives 0.2 s. While the
  // time scale is 0 the scaled delta, and so the duration, is 0.
  const float duration = trans->Object()->GetEngine().Time().deltaTime * moveSpeed;
  // The enum's numeric value is passed on as the axis, so the values of DoMoveType must agree with
  // the numbering DOLocalMoveAxis expects.
  engine::DOLocalMoveAxis(trans, static_cast<int>(*axis), pos, duration);
}

void LuaTools::DoLocalScale(engine::Transform* trans, float time) {
  if (!Alive(trans)) return;
  // Set before the tween is created, so that growth starts from 0 whatever scale the transform
  // had.
  trans->SetLocalScale(engine::Vec3::Zero());
  // Unscaled time lets the growth run on while the game is paused with a time scale of 0.
  if (auto tween = engine::DOScale(trans, engine::Vec3::One(), time)) tween->SetUpdate(true);
}

}  // namespace yarv
