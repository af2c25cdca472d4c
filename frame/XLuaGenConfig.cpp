#include "frame/XLuaGenConfig.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/Engine.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/GorunTools.h"
#include "frame/LogUtils.h"
#include "frame/LuaHotFix.h"
#include "frame/LuaTools.h"
#include "frame/LuaValue.h"
#include "frame/XLuaBehaviour.h"
#include "ui/GridLayoutGroup.h"
#include "ui/widgets/EventTriggerOveride.h"

namespace yarv {

void YarvXLuaGenConfig::Expose(engine::lua::Env& env) { engine::lua::ExposeClasses(env.State(), kRoot); }

std::vector<std::string> YarvXLuaGenConfig::ExposedTypes() {
  std::vector<std::string> out;
  for (const auto* cls : engine::lua::Registry::All()) out.push_back(cls->name);
  return out;
}

namespace {

using engine::lua::Rest;
using Handler = EventCenter::EventHandler;

// The bus from scripts: a key by name or by number.
std::optional<EEventKey> KeyOf(const Value& key) {
  if (auto n = ValueCast<int32_t>(key); n && key.IsNumber()) return static_cast<EEventKey>(*n);
  return std::nullopt;
}

void RegisterFromLua(EventCenter& bus, const Value& key, Handler handler) {
  if (auto k = KeyOf(key)) {
    bus.RegisterFromLua(*k, handler);
  } else if (auto s = key.Get<std::string>()) {
    bus.RegisterFromLua(std::string_view(*s), handler);
  } else {
    bus.RegisterFromLua(static_cast<const char*>(nullptr), handler);
  }
}

void UnRegisterFromLua(EventCenter& bus, const Value& key, Handler handler) {
  if (auto k = KeyOf(key)) {
    bus.UnRegisterFromLua(*k, handler);
  } else if (auto s = key.Get<std::string>()) {
    bus.UnRegisterFromLua(std::string_view(*s), handler);
  } else {
    bus.UnRegisterFromLua(static_cast<const char*>(nullptr), handler);
  }
}

void SendNotifyFromLua(EventCenter& bus, const Value& key, Rest<Value> values) {
  std::optional<EEventKey> k = KeyOf(key);
  if (!k) {
    if (auto s = key.Get<std::string>()) k = ParseEEventKey(*s);
  }
  if (!k) {
    LogUtils::LogError("#XLua# not an event key: " + ToText(key));
    return;
  }
  bus.SendNotifyFromLua(*k, Values(values.values.data(), values.values.size()));
}

bool IsCSharpEvent(const std::string& keystr) { return EventCenter::IsCSharpEvent(std::string_view(keystr)); }

EventCenter* EventCenterInstance() { return EventCenter::Instance(); }

// LogUtils: LogError(text) or LogError(tag, text); LogErrorFormat(format, ...).
void LogError(const Value& a, const std::optional<Value>& b) {
  if (b && !b->IsNone()) {
    LogUtils::LogError(ToText(a), ToText(*b));
  } else {
    LogUtils::LogError(ToText(a));
  }
}
void LogErrorFormat(const std::string& format, Rest<Value> args) {
  LogUtils::LogErrorFormatValues(format, Values(args.values.data(), args.values.size()));
}
void Silent(Rest<Value>) {}

// Anchors of the script tables that stand for no client class.
struct HotFixScriptApi {};
struct TimeScriptApi {};

// The scripts' side of the hot-fix slots.
void HotFixBind(const std::string& slot, engine::lua::Function fn) { hotfix::BindLua(slot, std::move(fn)); }
void HotFixClear(const std::string& slot) { hotfix::BindLua(slot, {}); }
void HotFixClearAll() { hotfix::ClearAll(); }
bool HotFixIsBound(const std::string& slot) { return hotfix::IsBound(slot); }

// The engine's time.
engine::Clock& Clock() { return engine::Engine::Current().Time(); }
double TimeNow() { return Clock().time; }
float DeltaTime() { return Clock().deltaTime; }
float UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double UnscaledTime() { return Clock().unscaledTime; }
float TimeScale() { return Clock().timeScale; }
int64_t FrameCount() { return Clock().frameCount; }

// Scene objects, as far as scripts name and switch them.
std::string ObjectName(engine::SceneObject& o) { return o.Name(); }
bool ObjectActiveSelf(engine::SceneObject& o) { return o.ActiveSelf(); }
void ObjectSetActive(engine::SceneObject& o, bool active) { o.SetActive(active); }

std::string BehaviourScript(XLuaBehaviour& b) { return b.ScriptFileName(); }
void BehaviourSetScript(XLuaBehaviour& b, std::string name) { b.SetScriptFileName(std::move(name)); }
engine::SceneObject* BehaviourObject(XLuaBehaviour& b) { return b.Object(); }

[[maybe_unused]] const bool kRegistered = [] {
  lua::Class<EventCenter>("EventCenter")
      .Static<&EventCenterInstance>("Instance")
      .Static<&IsCSharpEvent>("IsCSharpEvent")
      .Method<&RegisterFromLua>("RegisterFromLua")
      .Method<&UnRegisterFromLua>("UnRegisterFromLua")
      .Method<&SendNotifyFromLua>("SendNotifyFromLua")
      .Method<&RegisterFromLua>("Register")
      .Method<&UnRegisterFromLua>("UnRegister")
      .Method<&SendNotifyFromLua>("SendNotify");

  auto keys = lua::Class<EEventKey>("EEventKey");
  for (int32_t v = 0; v < kEEventKeyCount; ++v) {
    const std::string_view name = EEventKeyName(static_cast<EEventKey>(v));
    if (!name.empty()) keys.Constant(std::string(name).c_str(), v);
  }

  lua::Class<LogUtils>("LogUtils")
      .Static<&LogError>("LogError")
      .Static<&LogErrorFormat>("LogErrorFormat")
      .Static<&Silent>("Log")
      .Static<&Silent>("LogFormat")
      .Static<&Silent>("LogWarning")
      .Static<&Silent>("LogWarningFormat")
      .Static<&Silent>("Assert");

  lua::Class<HotFixScriptApi>("HotFix")
      .Static<&HotFixBind>("Bind")
      .Static<&HotFixClear>("Clear")
      .Static<&HotFixClearAll>("ClearAll")
      .Static<&HotFixIsBound>("IsBound");

  lua::Class<TimeScriptApi>("Time")
      .StaticProperty<&TimeNow>("time")
      .StaticProperty<&DeltaTime>("deltaTime")
      .StaticProperty<&UnscaledTime>("unscaledTime")
      .StaticProperty<&UnscaledDeltaTime>("unscaledDeltaTime")
      .StaticProperty<&TimeScale>("timeScale")
      .StaticProperty<&FrameCount>("frameCount");

  lua::Class<engine::SceneObject>("SceneObject")
      .Property<&ObjectName>("name")
      .Property<&ObjectActiveSelf>("activeSelf")
      .Method<&ObjectSetActive>("SetActive");

  lua::Class<XLuaBehaviour>("XLuaBehaviour")
      .Property<&BehaviourScript, &BehaviourSetScript>("ScriptFileName")
      .Property<&BehaviourObject>("gameObject")
      .Method<&XLuaBehaviour::DisposeLua>("DisposeLua");
  return true;
}();

}  // namespace

// ---- Script tools: LuaTools, GorunTools and the engine types they hand out ----
namespace {

// An engine object or a transform given by a script, as a transform (null for nil or a
// destroyed object).
engine::Transform* TransformOf(const Value& v) {
  if (auto t = v.Get<engine::Ref<engine::Transform>>()) return t->get();
  if (auto o = v.Get<engine::Ref<engine::SceneObject>>()) return (*o)->GetTransform();
  return nullptr;
}

void ToolsSetPosition(const Value& t, float x, float y, float z) { LuaTools::SetPosition(TransformOf(t), x, y, z); }
void ToolsSetLocalPosition(const Value& t, float x, float y, float z) {
  LuaTools::SetLocalPosition(TransformOf(t), x, y, z);
}
void ToolsSetQuaternion(const Value& t, float x, float y, float z, std::optional<float> w) {
  if (w) {
    LuaTools::SetQuaternion(TransformOf(t), x, y, z, *w);
  } else {
    LuaTools::SetQuaternion(TransformOf(t), x, y, z);
  }
}
void ToolsSetLocalQuaternion(const Value& t, float x, float y, float z, std::optional<float> w) {
  if (w) {
    LuaTools::SetLocalQuaternion(TransformOf(t), x, y, z, *w);
  } else {
    LuaTools::SetLocalQuaternion(TransformOf(t), x, y, z);
  }
}
void ToolsSetLocalScale(const Value& t, float x, std::optional<float> y, std::optional<float> z) {
  if (y || z) {
    LuaTools::SetLocalScale(TransformOf(t), x, y.value_or(0), z.value_or(0));
  } else {
    LuaTools::SetLocalScale(TransformOf(t), x);
  }
}
engine::Transform* ToolsGetChild(const Value& father, const std::string& path, std::optional<bool> writeErrorLog) {
  return LuaTools::GetChild(TransformOf(father), path, writeErrorLog.value_or(false));
}
engine::Transform* ToolsGetBrother(const Value& t, const std::string& brother) {
  return LuaTools::GetBrother(TransformOf(t), brother);
}
void ToolsDestroyGameObject(engine::SceneObject* obj, std::optional<float> delay) {
  LuaTools::DestroyGameObject(obj, delay.value_or(0));
}
void ToolsDestroyImmediateObject(const Value& obj) {
  auto r = obj.Get<engine::AnyRef>();
  LuaTools::DestroyImmediateObject(r ? r->get() : nullptr);
}

// GorunTools' class-wide flags and callbacks (a callback reads as whether one is set).
bool GorunLeftSetTimeScale() { return GorunTools::LeftSetTimeScale; }
void GorunSetLeftSetTimeScale(bool v) { GorunTools::LeftSetTimeScale = v; }
bool GorunIsLogModle() { return GorunTools::IsLogModle; }
void GorunSetIsLogModle(bool v) { GorunTools::IsLogModle = v; }
bool GorunOnPauseGame() { return static_cast<bool>(GorunTools::onPauseGame); }
void GorunSetOnPauseGame(std::function<void()> fn) { GorunTools::onPauseGame = std::move(fn); }
bool GorunOnContinueGame() { return static_cast<bool>(GorunTools::onContinueGame); }
void GorunSetOnContinueGame(std::function<void()> fn) { GorunTools::onContinueGame = std::move(fn); }
engine::Vec3 GorunVectorParse(const std::string& val) {
  engine::Vec3 v;
  if (!GorunTools::VectorParse(val, v)) throw std::invalid_argument("'" + val + "' is not a vector");
  return v;
}
engine::Quat GorunQuaternionParse(const std::string& val) {
  engine::Quat q;
  if (!GorunTools::QuaternionParse(val, q)) throw std::invalid_argument("'" + val + "' is not a quaternion");
  return q;
}
std::string GorunGetPath(engine::Transform* t) {
  if (!t) throw std::invalid_argument("GorunTools.GetPath: no transform");
  return GorunTools::GetPath(t);
}

// Transforms and their objects as the tools hand them out.
std::string TransformName(engine::Transform& t) { return t.Object()->Name(); }
engine::SceneObject* TransformObject(engine::Transform& t) { return t.Object(); }
engine::Transform* TransformParent(engine::Transform& t) { return t.Parent(); }
int32_t TransformChildCount(engine::Transform& t) { return static_cast<int32_t>(t.ChildCount()); }
engine::Vec3 TransformLocalPosition(engine::Transform& t) { return t.LocalPosition(); }
void TransformSetLocalPosition(engine::Transform& t, engine::Vec3 p) { t.SetLocalPosition(p); }
engine::Vec3 TransformPosition(engine::Transform& t) { return t.Position(); }
engine::Vec3 TransformLocalScale(engine::Transform& t) { return t.LocalScale(); }
engine::Transform* ObjectTransform(engine::SceneObject& o) { return o.GetTransform(); }

[[maybe_unused]] const bool kToolsRegistered = [] {
  lua::Class<engine::Transform>("Transform")
      .Property<&TransformName>("name")
      .Property<&TransformObject>("gameObject")
      .Property<&TransformParent>("parent")
      .Property<&TransformChildCount>("childCount")
      .Property<&TransformLocalPosition, &TransformSetLocalPosition>("localPosition")
      .Property<&TransformPosition>("position")
      .Property<&TransformLocalScale>("localScale");
  lua::Class<engine::SceneObject>("SceneObject").Property<&ObjectTransform>("transform");
  lua::Class<GridLayoutGroup>("GridLayoutGroup");
  lua::Class<EventTriggerOveride>("EventTriggerOveride");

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
      .Static<&GorunTools::DrawRay>("DrawRay");
  return true;
}();

}  // namespace
// ---- end of the script tools ----

}  // namespace yarv
