// The script tools exposed to scripts: LuaTools, GorunTools and the engine types they hand out.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Engine.h"
#include "frame/LuaValue.h"
#include "startup/GorunTools.h"
#include "startup/LuaTools.h"
#include "ui/GridLayoutGroup.h"
#include "ui/widgets/controls/EventTriggerOveride.h"

namespace yarv {

namespace {

// An engine object or a transform given by a script, as a transform (null for nil or a
// destroyed object).
engine::Transform* TransformOf(const Value& v) {
  // The two reference types are tried in turn, so scripts may pass either a transform or its
  // object. A value of another kind, such as a number, matches neither and ends as null; the
  // setters then throw, while the lookups return null.
  if (auto t = v.Get<engine::Ref<engine::Transform>>()) return t->get();
  if (auto o = v.Get<engine::Ref<engine::SceneObject>>()) return (*o)->GetTransform();
  return nullptr;
}

// TransformOf yields a transform, so this picks the transform overload even when the script gave
// an object. A missing target is therefore reported as "no transform".
void ToolsSetPosition(const Value& t, float x, float y, float z) { LuaTools::SetPosition(TransformOf(t), x, y, z); }
void ToolsSetLocalPosition(const Value& t, float x, float y, float z) {
  LuaTools::SetLocalPosition(TransformOf(t), x, y, z);
}
// Joins the Euler and quaternion overloads under one script name. The test is whether w was given,
// not its value: (0, 90, 0) is a quarter turn about y, while (0, 1, 0, 0) is taken as a
// quaternion, a half turn about y.
void ToolsSetQuaternion(const Value& t, float x, float y, float z, std::optional<float> w) {
  if (w) {
    LuaTools::SetQuaternion(TransformOf(t), x, y, z, *w);
  } else {
    LuaTools::SetQuaternion(TransformOf(t), x, y, z);
  }
}
// Chooses between angles and quaternion by the presence of w as ToolsSetQuaternion does, but sets
// the rotation relative to the parent.
void ToolsSetLocalQuaternion(const Value& t, float x, float y, float z, std::optional<float> w) {
  if (w) {
    LuaTools::SetLocalQuaternion(TransformOf(t), x, y, z, *w);
  } else {
    LuaTools::SetLocalQuaternion(TransformOf(t), x, y, z);
  }
}
void ToolsSetLocalScale(const Value& t, float x, std::optional<float> y, std::optional<float> z) {
  // One number scales all axes alike, so 2 gives (2, 2, 2). As soon as y or z is given, the axis
  // left out becomes 0 rather than a copy of x: 2 and 3 give (2, 3, 0).
  if (y || z) {
    LuaTools::SetLocalScale(TransformOf(t), x, y.value_or(0), z.value_or(0));
  } else {
    LuaTools::SetLocalScale(TransformOf(t), x);
  }
}
engine::Transform* ToolsGetChild(const Value& father, const std::string& path, std::optional<bool> writeErrorLog) {
  // Without the flag a child that is not found gives null silently, which suits scripts that
  // merely probe for one. A missing father is logged either way.
  return LuaTools::GetChild(TransformOf(father), path, writeErrorLog.value_or(false));
}
engine::Transform* ToolsGetBrother(const Value& t, const std::string& brother) {
  return LuaTools::GetBrother(TransformOf(t), brother);
}
void ToolsDestroyGameObject(engine::SceneObject* obj, std::optional<float> delay) {
  // Leaving out the delay means 0. A null or destroyed object raises std::invalid_argument in
  // LuaTools.
  LuaTools::DestroyGameObject(obj, delay.value_or(0));
}
void ToolsDestroyImmediateObject(const Value& obj) {
  // AnyRef lets one entry point take engine objects of different types. A value that holds no such
  // reference becomes null, which LuaTools turns into an exception.
  auto r = obj.Get<engine::AnyRef>();
  LuaTools::DestroyImmediateObject(r ? r->get() : nullptr);
}

// GorunTools' class-wide flags and callbacks (a callback reads as whether one is set).
bool GorunLeftSetTimeScale() { return GorunTools::LeftSetTimeScale; }
void GorunSetLeftSetTimeScale(bool v) { GorunTools::LeftSetTimeScale = v; }
bool GorunIsLogModle() { return GorunTools::IsLogModle; }
void GorunSetIsLogModle(bool v) { GorunTools::IsLogModle = v; }
// The getter tells only whether a callback is set; the function itself cannot be read back, so a
// script cannot save it and restore it later.
bool GorunOnPauseGame() { return static_cast<bool>(GorunTools::onPauseGame); }
// There is a single slot: assigning replaces the callback set before, with no chaining. An empty
// function clears it, and the getter then answers false.
void GorunSetOnPauseGame(std::function<void()> fn) { GorunTools::onPauseGame = std::move(fn); }
bool GorunOnContinueGame() { return static_cast<bool>(GorunTools::onContinueGame); }
void GorunSetOnContinueGame(std::function<void()> fn) { GorunTools::onContinueGame = std::move(fn); }
// A call such as Jump(3,left): whether it parses, its name and its parameters.
std::tuple<bool, std::string, std::vector<std::string>> GorunParseFunctionToken(const std::string& org) {
  std::string strType;
  std::vector<std::string> param;
  // The two reference arguments of the C++ function become return values after the result flag.
  // They are returned on failure too, so a script should test the flag before using the name or
  // the parameters.
  const bool ok = GorunTools::ParseFunctionToken(org, strType, param);
  return {ok, strType, param};
}
// Answers the two reference arguments as given (the loader reads nothing).
std::tuple<std::string, int32_t> GorunLoadDebugLua(const std::string& scriptName, std::string bytes, int32_t readedLen) {
  // `bytes` and `readedLen` are taken by value because the call needs variables it can bind by
  // reference; these local copies are then returned as the script's results.
  GorunTools::LoadDebugLua(scriptName, bytes, readedLen);
  return {bytes, readedLen};
}
engine::Vec3 GorunVectorParse(const std::string& val) {
  engine::Vec3 v;
  // Turns the false result into an exception, so a script never receives a half-filled vector. The
  // parser has by then logged its own error, so one bad text shows up both in the log and as a
  // failed call.
  if (!GorunTools::VectorParse(val, v)) throw std::invalid_argument("'" + val + "' is not a vector");
  return v;
}
engine::Quat GorunQuaternionParse(const std::string& val) {
  engine::Quat q;
  // Handled like GorunVectorParse: on failure `q` is dropped and the call raises an error instead
  // of returning a rotation.
  if (!GorunTools::QuaternionParse(val, q)) throw std::invalid_argument("'" + val + "' is not a quaternion");
  return q;
}
std::string GorunGetPath(engine::Transform* t) {
  // A nil transform ends here as an error of the call, before GetPath is reached.
  if (!t) throw std::invalid_argument("GorunTools.GetPath: no transform");
  return GorunTools::GetPath(t);
}

// Transforms and their objects as the tools hand them out.
std::string TransformName(engine::Transform& t) { return t.Object()->Name(); }
engine::SceneObject* TransformObject(engine::Transform& t) { return t.Object(); }
engine::Transform* TransformParent(engine::Transform& t) { return t.Parent(); }
int32_t TransformChildCount(engine::Transform& t) { return static_cast<int32_t>(t.ChildCount()); }
engine::Vec3 TransformLocalPosition(engine::Transform& t) { return t.LocalPosition(); }
// The getter returns the vector by value, so changing a coordinate of that copy does not move the
// transform. The whole vector has to be assigned back to localPosition.
void TransformSetLocalPosition(engine::Transform& t, engine::Vec3 p) { t.SetLocalPosition(p); }
engine::Vec3 TransformPosition(engine::Transform& t) { return t.Position(); }
engine::Vec3 TransformLocalScale(engine::Transform& t) { return t.LocalScale(); }
engine::Transform* ObjectTransform(engine::SceneObject& o) { return o.GetTransform(); }

// Constructing this namespace-scope object hands over the lambda that declares the classes, so no
// other code has to call a registration function by name.
const engine::lua::Registration kToolsRegistered([] {
  // Only localPosition has a setter here. The other properties are given a getter alone, so
  // scripts change the world position or the scale through LuaTools, for example with SetPosition
  // or SetLocalScale.
  lua::Class<engine::Transform>("Transform")
      .Property<&TransformName>("name")
      .Property<&TransformObject>("gameObject")
      .Property<&TransformParent>("parent")
      .Property<&TransformChildCount>("childCount")
      .Property<&TransformLocalPosition, &TransformSetLocalPosition>("localPosition")
      .Property<&TransformPosition>("position")
      .Property<&TransformLocalScale>("localScale");
  lua::Class<engine::SceneObject>("SceneObject").Property<&ObjectTransform>("transform");
  // Registered without members: scripts can hold a grid and pass it to ReCalculateGridRect, but
  // read nothing from it here.
  lua::Class<GridLayoutGroup>("GridLayoutGroup");

  // An overloaded method has no single address to bind, so names such as SetPosition,
  // SetQuaternion and GetChild go through the Tools wrappers above, which choose the overload at
  // run time. Methods with one signature are bound directly. A new overload of a directly bound
  // method would make its address ambiguous and need a wrapper or a cast.
  lua::Class<LuaTools>("LuaTools")
      .Static<&ToolsSetPosition>("SetPosition")
      .Static<static_cast<void (*)(engine::Transform*, float, float, float)>(&LuaTools::SetTransPosition)>(
          "SetTransPosition")
      .Static<&ToolsSetLocalPosition>("SetLocalPosition")
      .Static<&LuaTools::SetTransLocalPosition>("SetTransLocalPosition")
      .Static<&ToolsSetQuaternion>("SetQuaternion")
      .Static<&ToolsSetLocalQuaternion>("SetLocalQuaternion")
      .Static<&LuaTools::SetTransLocalEulerAngles>("SetTransLocalEulerAngles")
      .Static<&ToolsSetLocalScale>("SetLocalScale")
      .Static<&LuaTools::SetTransLocalScale>("SetTransLocalScale")
      .Static<&LuaTools::SetRectTransPos>("SetRectTransPos")
      .Static<&LuaTools::GetTargetAngle>("GetTargetAngle")
      .Static<&LuaTools::CopyGameObject>("CopyGameObject")
      .Static<&LuaTools::MoveGameObjectKeepLocalScale>("MoveGameObjectKeepLocalScale")
      .Static<&LuaTools::getPathOfGameObject>("getPathOfGameObject")
      .Static<&ToolsDestroyGameObject>("DestroyGameObject")
      .Static<&ToolsDestroyImmediateObject>("DestroyImmediateObject")
      .Static<&LuaTools::ReCalculateGridRect>("ReCalculateGridRect")
      .Static<&LuaTools::ClearNoActiveChildElmentByTransform>("ClearNoActiveChildElmentByTransform")
      .Static<&ToolsGetChild>("GetChild")
      .Static<&ToolsGetBrother>("GetBrother")
      .Static<&LuaTools::GetChildCount>("GetChildCount")
      .Static<&LuaTools::GetRootChild>("GetRootChild")
      .Static<&LuaTools::AddEventTrigger>("AddEventTrigger")
      .Static<&LuaTools::ObjectEquals>("ObjectEquals")
      .Static<&LuaTools::DOLocalMove>("DOLocalMove")
      .Static<&LuaTools::DoLocalScale>("DoLocalScale")
      .Static<&LuaTools::CreateEmptyIntList>("CreateEmptyIntList");

  // Writes to the two time scale properties go through their setters, not straight to the fields.
  // Functions with reference outputs use the Gorun wrappers, which return the outputs or raise an
  // error. ResolvePath and ResolveWritePath are not bound, so scripts use the file helpers such as
  // ReadFile and WriteFile and get their path rules with them. The templates EnableComponent and
  // Exchange are left out too; each would need a concrete type to have an address.
  lua::Class<GorunTools>("GorunTools")
      .StaticProperty<&GorunTools::GameBaseTimeScale, &GorunTools::SetGameBaseTimeScale>("GameBaseTimeScale")
      .StaticProperty<&GorunTools::TimelineTimeScale, &GorunTools::SetTimelineTimeScale>("TimelineTimeScale")
      .StaticProperty<&GorunLeftSetTimeScale, &GorunSetLeftSetTimeScale>("LeftSetTimeScale")
      .StaticProperty<&GorunIsLogModle, &GorunSetIsLogModle>("IsLogModle")
      .StaticProperty<&GorunOnPauseGame, &GorunSetOnPauseGame>("onPauseGame")
      .StaticProperty<&GorunOnContinueGame, &GorunSetOnContinueGame>("onContinueGame")
      .Static<&GorunTools::SetDefaultToTimeScale>("SetDefaultToTimeScale")
      .Static<&GorunTools::PauseGame>("PauseGame")
      .Static<&GorunTools::ContinueGame>("ContinueGame")
      .Static<&GorunTools::LanguageChange>("LanguageChange")
      .Static<&GorunTools::GetCountDownTime>("GetCountDownTime")
      .Static<&GorunTools::ShowTimeBySecond>("ShowTimeBySecond")
      .Static<&GorunTools::GetTimeUnixTimestamp>("GetTimeUnixTimestamp")
      .Static<&GorunTools::CopyGameObject>("CopyGameObject")
      .Static<&GorunTools::MoveGameObjectKeepLocalScale>("MoveGameObjectKeepLocalScale")
      .Static<&GorunTools::MoveGameObjectToChildNode>("MoveGameObjectToChildNode")
      .Static<&GorunTools::MoveGameObjectToChildNodeKeepLocalScale>("MoveGameObjectToChildNodeKeepLocalScale")
      .Static<&GorunTools::MoveGameObjectToChildNode2D>("MoveGameObjectToChildNode2D")
      .Static<&GorunTools::BindShadow>("BindShadow")
      .Static<&GorunTools::SetLayerRecursively>("SetLayerRecursively")
      .Static<&GorunGetPath>("GetPath")
      .Static<&GorunTools::getPathOfGameObject>("getPathOfGameObject")
      .Static<&GorunTools::GetTransformByParent>("GetTransformByParent")
      .Static<&GorunTools::ConvertAssetPathToStreamPath>("ConvertAssetPathToStreamPath")
      .Static<&GorunTools::getPathOfSkillIcon>("getPathOfSkillIcon")
      .Static<&GorunTools::Prefex>("Prefex")
      .Static<&GorunVectorParse>("VectorParse")
      .Static<&GorunQuaternionParse>("QuaternionParse")
      .Static<&GorunTools::toInt>("toInt")
      .Static<&GorunTools::toFloat>("toFloat")
      .Static<&GorunTools::GetDocumentPath>("GetDocumentPath")
      .Static<&GorunTools::ReadFile>("ReadFile")
      .Static<&GorunTools::WriteFile>("WriteFile")
      .Static<&GorunTools::CopyFile>("CopyFile")
      .Static<&GorunTools::MoveFile>("MoveFile")
      .Static<&GorunTools::CallSdkLogEvent>("CallSdkLogEvent")
      .Static<&GorunTools::DrawRay>("DrawRay")
      .Static<&GorunParseFunctionToken>("ParseFunctionToken")
      .Static<&GorunLoadDebugLua>("LoadDebugLua");
});

}  // namespace

}  // namespace yarv
