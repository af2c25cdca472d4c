#pragma once
// Game modules and the boot component that runs them.
//
// Every manager, cache, service and table is a game module registered with one class-wide
// module list ordered by descending Priority. The boot component makes one pass over the list
// per frame update, late update and fixed step, calling every module whose EnableUpdate reads
// true. Registrations and removals wait in two pending lists that are applied after each
// outermost pass (not a pass a module runs), so the list never changes while a pass walks it.

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Object.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv {

// The game-module contract. The defaults are those of most modules: priorities 0, no per-frame
// work.
//
// The defaults of EnableUpdate and the three passes note that they ran: a module whose class
// keeps a default always gets it, so the module loop leaves the module out of that pass (out of
// every pass for the default EnableUpdate) from then on. An override therefore never calls
// these defaults itself.
class IGameModule : public engine::ScriptLife {
 public:
  // Bits of DefaultsSeen.
  enum DefaultSeen : uint8_t { kDefaultEnableUpdate = 1, kDefaultUpdate = 2, kDefaultLateUpdate = 4, kDefaultFixedUpdate = 8 };

  virtual ~IGameModule() = default;
  virtual int Priority() const { return 0; }
  virtual int ShutDownPriority() const { return 0; }
  virtual bool EnableUpdate() const {
    NoteDefault(kDefaultEnableUpdate);
    return false;
  }
  // For a module whose EnableUpdate answers a flag of its own and nothing else (no check, no
  // other state): that flag, which the module loop then reads instead of calling EnableUpdate.
  // Asked once each time the loop's list changes; the flag must live as long as the module.
  virtual const bool* EnableUpdateFlag() const { return nullptr; }
  virtual void ModuleUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) { NoteDefault(kDefaultUpdate); }
  virtual void ModuleLateUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    NoteDefault(kDefaultLateUpdate);
  }
  virtual void ModuleFixedUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    NoteDefault(kDefaultFixedUpdate);
  }
  virtual void Shutdown() {}
  // The module's text form (its class's full name unless overridden).
  virtual std::string ToString() const;

  // The defaults seen so far (DefaultSeen bits).
  uint8_t DefaultsSeen() const { return m_defaultsSeen; }

 private:
  // Records `bit` and tells the module loop when it is new.
  void NoteDefault(DefaultSeen bit) const;
  mutable uint8_t m_defaultsSeen = 0;
};

using ModulePtr = std::shared_ptr<IGameModule>;

// Base of the client's engine components: caches its object and transform.
class GameMonoBehaviour : public engine::Component {
 public:
  engine::SceneObject* CachedGameObject();
  engine::Transform* CachedTransform();
  engine::Vec3 position();
  void set_position(engine::Vec3 p);
  engine::Quat rotation();
  void set_rotation(engine::Quat q);
  int InstanceID() const { return m_instanceID; }
  void SetInstanceID(int id) { m_instanceID = id; }

  // A new scene object named `objectName` (or "NewObject_" + the short class name of T) with a
  // T component, moved to `setPos` when given.
  template <class T>
  static T* New(std::string objectName = {}, std::optional<engine::Vec3> setPos = std::nullopt) {
    if (objectName.empty()) objectName = "NewObject_" + TypeRegistry::Ensure<T>().shortName;
    engine::SceneObject* obj = engine::Engine::Current().CreateObject(std::move(objectName));
    T* c = obj->AddComponent<T>();
    if (setPos) obj->GetTransform()->SetPosition(*setPos);
    return c;
  }

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::SceneObject> m_cachedGameObject;
  engine::Ref<engine::Transform> m_cachedTransform;
  int m_instanceID = 0;
};

// Settings of the boot object (the first scene may give other values).
struct YarvBaseSettings {
  int m_FrameRate = 24;
  float m_GameSpeed = 1;
  bool m_RunInBackground = true;
  bool m_NeverSleep = true;
  bool m_CreateGameEntry = true;
  // Turns the debug console's test buttons on in a release build (NDEBUG defined); a debug
  // build always has them.
  bool m_EnableDebugConsole = false;
};

class YarvBaseComponent : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvBaseComponent";

  YarvBaseComponent() = default;
  explicit YarvBaseComponent(const YarvBaseSettings& s);

  // --- class-wide ---
  static void RegisterComponent(const ModulePtr& gameModule);
  static void UnRegisterComponent(const ModulePtr& gameModule);
  // The first registered module whose run-time class is exactly `moduleType`.
  static ModulePtr GetModule(const std::type_info& moduleType);
  // The registered module of the class that belongs to the interface T, or null.
  template <class T>
  static std::shared_ptr<T> GetModule();
  static void ModuleUpdate(float elapseSeconds, float realElapseSeconds);
  static void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds);
  static void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds);
  static YarvBaseComponent* GetInstance();
  static void ShutdownGame();
  // From ShutdownGame (or the boot object's end) until a new boot object: work that the
  // shutdown cuts short (a request in flight) fails nothing anyone waits on.
  static bool ShuttingDown();
  // The module list in pass order (for diagnostics and tests).
  static std::vector<ModulePtr> Modules();

  // --- per component ---
  int FrameRate() const { return m_FrameRate; }
  void SetFrameRate(int v);
  float GameSpeed() const { return m_GameSpeed; }
  void SetGameSpeed(float v);
  bool IsGamePaused() const { return m_GameSpeed <= 0; }
  bool IsNormalGameSpeed() const { return m_GameSpeed == 1; }
  bool RunInBackground() const { return m_RunInBackground; }
  void SetRunInBackground(bool v);
  bool NeverSleep() const { return m_NeverSleep; }
  bool EnableDebugConsole() const { return m_EnableDebugConsole; }
  void SetNeverSleep(bool v);
  void PauseGame();
  void ResumeGame();
  void ResetNormalGameSpeed();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroyed() override;

 private:
  void OnLowMemory();
  static std::optional<std::string> ModuleClassName(const TypeDesc& interfaceDesc);

  int m_FrameRate = 24;
  float m_GameSpeed = 1;
  float m_GameSpeedBeforePause = 1;
  bool m_RunInBackground = true;
  bool m_NeverSleep = true;
  bool m_CreateGameEntry = true;
  bool m_EnableDebugConsole = false;

  friend class IGameModuleExtention;
};

// Registration and creation of a module from its interface.
class IGameModuleExtention {
 public:
  static void RegisterComponent(const ModulePtr& gameModule) { YarvBaseComponent::RegisterComponent(gameModule); }
  static void UnRegisterComponent(const ModulePtr& gameModule) { YarvBaseComponent::UnRegisterComponent(gameModule); }
  // Creates the class that belongs to the interface T ("GameFramework.Fsm.IFsmManager" gives
  // "GameFramework.Fsm.FsmManager"), registers it and returns it; null when there is none.
  template <class T>
  static std::shared_ptr<T> GetModule();
};

// The full name of a module's run-time class.
std::string ModuleClassFullName(const IGameModule& m);

template <class T>
std::shared_ptr<T> YarvBaseComponent::GetModule() {
  const TypeDesc& desc = TypeRegistry::Ensure<T>();
  if (!desc.isInterface) LogUtils::LogErrorFormat("You must get module by interface, but '{0}' is not.", desc.fullName);
  auto name = ModuleClassName(desc);
  if (!name) return nullptr;
  const TypeDesc* cls = TypeRegistry::Find(*name);
  return std::dynamic_pointer_cast<T>(GetModule(*cls->type));
}

template <class T>
std::shared_ptr<T> IGameModuleExtention::GetModule() {
  const TypeDesc& desc = TypeRegistry::Ensure<T>();
  if (!desc.isInterface) {
    LogUtils::LogErrorFormat("You must get module by interface, but '{0}' is not.", desc.fullName);
    return nullptr;
  }
  auto name = YarvBaseComponent::ModuleClassName(desc);
  if (!name) return nullptr;
  const TypeDesc* cls = TypeRegistry::Find(*name);
  if (!cls->createModule) {
    LogUtils::LogErrorFormat("Can not find Game Framework module type '{0}'.", *name);
    return nullptr;
  }
  ModulePtr module = cls->createModule();
  auto typed = std::dynamic_pointer_cast<T>(module);
  if (!typed) {
    LogUtils::LogErrorFormat("Module type '{0}' does not implement '{1}'.", *name, desc.fullName);
    return nullptr;
  }
  RegisterComponent(module);
  return typed;
}

}  // namespace yarv
