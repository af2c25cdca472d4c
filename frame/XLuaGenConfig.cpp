/*
 * Gives Lua scripts access to the client's event bus, log, hot-fix slots, clock and scene objects.
 * Small adapter functions turn loosely typed script values into the client's typed calls, and one
 * static registration declares them to the bridge under their script names. Expose then builds the
 * tables of the declared classes in a given environment, so a class has to be declared before
 * Expose runs.
 */
#include "frame/XLuaGenConfig.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/lua/LuaEnv.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LuaHotFix.h"
#include "frame/LuaValue.h"
#include "frame/XLuaBehaviour.h"

namespace yarv {

void YarvXLuaGenConfig::Expose(engine::lua::Env& env) { engine::lua::ExposeClasses(env.State(), kRoot); }

// Reads the bridge's declarations and no environment, so the answer does not depend on Expose
// having run.
std::vector<std::string> YarvXLuaGenConfig::ExposedTypes() {
  std::vector<std::string> out;
  for (const auto* cls : engine::lua::Registry::Declared()) out.push_back(cls->name);
  return out;
}

namespace {

using engine::lua::Rest;
using Handler = EventCenter::EventHandler;

// The bus from scripts: a key by name or by number.
std::optional<EEventKey> KeyOf(const Value& key) {
  // Both tests count: the value must fit the cast and be a number itself. A string such as "12"
  // therefore goes on to the callers' lookup by name, even if the cast would accept it.
  if (auto n = ValueCast<int32_t>(key); n && key.IsNumber()) return static_cast<EEventKey>(*n);
  return std::nullopt;
}

// Tries the key as a number, then as a name; anything else is passed on as a null name, which
// leaves the answer to the bus.
void RegisterFromLua(EventCenter& bus, const Value& key, Handler handler) {
  std::optional<EEventKey> registered = KeyOf(key);
  if (registered) {
    bus.RegisterFromLua(*registered, handler);
  } else if (auto s = key.Get<std::string>()) {
    bus.RegisterFromLua(std::string_view(*s), handler);
    // The bus takes the name itself; it is parsed here because the undo below needs the enum key.
    // A name that does not parse leaves no undo behind.
    registered = ParseEEventKey(*s);
  } else {
    bus.RegisterFromLua(static_cast<const char*>(nullptr), handler);
  }
  // A hot fix that fails takes its subscriptions with it (engine/lua/LuaEnv.h, Transaction).
  if (registered && handler) {
    // The undo runs after this call has returned, so key and handler are captured by value. The
    // bus is held by plain pointer and has to outlive the transaction.
    engine::lua::RecordUndo([bus = &bus, k = *registered, handler] { bus->UnRegister(k, handler); });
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

// Names are resolved to the enum key here, so the bus is reached by one call for both forms. A key
// that is neither is logged and nothing is sent.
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
  // A second argument that was passed but holds nothing counts as absent, which gives the
  // one-argument form.
  if (b && !b->IsNone()) {
    LogUtils::LogError(ToText(a), ToText(*b));
  } else {
    LogUtils::LogError(ToText(a));
  }
}
void LogErrorFormat(const std::string& format, Rest<Value> args) {
  LogUtils::LogErrorFormatValues(format, Values(args.values.data(), args.values.size()));
}
// Takes whatever it is given and does nothing. It is bound to the quieter log calls and to Assert,
// so a false assertion neither logs nor stops the script.
void Silent(Rest<Value>) {}

// Anchors of the script tables that stand for no client class.
struct HotFixScriptApi {};
struct TimeScriptApi {};

// The scripts' side of the hot-fix slots.
void HotFixBind(const std::string& slot, engine::lua::Function fn) { hotfix::BindLua(slot, std::move(fn)); }
// Clearing is a binding of the empty function, through the same call as HotFixBind.
void HotFixClear(const std::string& slot) { hotfix::BindLua(slot, {}); }
void HotFixClearAll() { hotfix::ClearAllLua(); }
bool HotFixIsBound(const std::string& slot) { return hotfix::IsBound(slot); }

// The engine's time.
engine::Clock& Clock() { return engine::Engine::Current().Time(); }
// The clock is looked up through the current engine at each call, so no reference to it is kept
// between calls.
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

const engine::lua::Registration kXLuaGenConfigRegistered([] {
  // Both sets of names lead to the same adapters, so a subscription made with Register records its
  // undo just as RegisterFromLua does.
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
    // Numbers without a name get no constant. The name is copied into a std::string because a
    // string_view need not end in a null character.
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

  // Getters only: scripts read yarv.Time.deltaTime without a call and are given no way to set it.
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

  // ScriptFileName is the one property here with a setter; a scene object is switched through
  // SetActive, since activeSelf can only be read.
  lua::Class<XLuaBehaviour>("XLuaBehaviour")
      .Property<&BehaviourScript, &BehaviourSetScript>("ScriptFileName")
      .Property<&BehaviourObject>("gameObject")
      .Method<&XLuaBehaviour::DisposeLua>("DisposeLua");
});

}  // namespace


}  // namespace yarv
