/*
 * Runs the game's modules from one process-wide list in descending priority, driven by the boot
 * component's engine callbacks. Registering or unregistering only queues a module; the queues are
 * applied when the outermost pass ends, so the list stays still while it is walked. The update,
 * late and fixed passes each walk a prepared list of raw pointers, rebuilt only when marked out of
 * date. When the boot component is destroyed, it shuts the modules down by shutdown priority and
 * empties the list, at once or after the running pass. There is no locking, so calls must come
 * from one thread.
 */
#include "frame/GameModule.h"

#include <algorithm>
#include <exception>

#include "core/StaticReset.h"

namespace yarv {

std::string IGameModule::ToString() const { return ModuleClassFullName(*this); }

// typeid on a reference gives the dynamic class, so a module passed as its base still yields its
// own class name.
std::string ModuleClassFullName(const IGameModule& m) { return TypeRegistry::Of(typeid(m)).fullName; }

// ---- GameMonoBehaviour ----

void GameMonoBehaviour::OnCreate() {
  if (Object()) m_instanceID = Object()->InstanceId();
}

// A copy starts with the original's caches (its copy constructor copies them): a cache that
// names another object than this component's own is taken afresh, so that a clone never moves
// its original.
engine::SceneObject* GameMonoBehaviour::CachedGameObject() {
  if (!m_cachedGameObject || m_cachedGameObject.get() != Object()) m_cachedGameObject = Object();
  return m_cachedGameObject.get();
}

engine::Transform* GameMonoBehaviour::CachedTransform() {
  if (!m_cachedTransform || m_cachedTransform->Object() != Object()) m_cachedTransform = GetTransform();
  return m_cachedTransform.get();
}

// Without a transform the getters here return a default value and the setters do nothing.
engine::Vec3 GameMonoBehaviour::position() {
  auto* t = CachedTransform();
  return t ? t->Position() : engine::Vec3{};
}
void GameMonoBehaviour::set_position(engine::Vec3 p) {
  if (auto* t = CachedTransform()) t->SetPosition(p);
}
engine::Quat GameMonoBehaviour::rotation() {
  auto* t = CachedTransform();
  return t ? t->Rotation() : engine::Quat{};
}
void GameMonoBehaviour::set_rotation(engine::Quat q) {
  if (auto* t = CachedTransform()) t->SetRotation(q);
}

// ---- the module list ----

namespace {

// A pass's view of one module: the module and the flag its EnableUpdate reads (null: the pass
// calls EnableUpdate).
struct PassEntry {
  // Not owning: `modules` keeps the object alive, and whatever changes that list must set
  // passListStale.
  IGameModule* module;
  const bool* updateFlag;
};

// The values index passList and kPassDefault, so the order must match in both; kPassKinds is the
// count.
enum PassKind { kUpdatePass, kLatePass, kFixedPass, kPassKinds };

// For each pass, the bit in DefaultsSeen that keeps a module out of that pass's list.
constexpr uint8_t kPassDefault[kPassKinds] = {IGameModule::kDefaultUpdate, IGameModule::kDefaultLateUpdate,
                                              IGameModule::kDefaultFixedUpdate};

struct ModuleLoop {
  YarvBaseComponent* instance = nullptr;
  std::vector<ModulePtr> modules;  // descending Priority
  // Each pass's view of `modules` without the modules it was seen to have nothing for, made
  // again at the first outermost pass after the list changed or a default was seen.
  std::vector<PassEntry> passList[kPassKinds];
  bool passListStale = true;
  bool defaultSeen = false;
  // A module waiting here is not yet found by GetModule.
  std::vector<ModulePtr> wait4add;
  std::vector<ModulePtr> wait4remove;
  int passDepth = 0;
  bool clearAfterPass = false;
  bool shuttingDown = false;  // from ShutdownGame (or the boot object's end) on
};

ModuleLoop& Loop() {
  // Built on first use, so it also exists for static initialisers that run before this file's own.
  static ModuleLoop loop;
  return loop;
}

// The variable exists only so that its initialiser registers the reset during static
// initialisation.
[[maybe_unused]] const bool g_gameModuleResetRegistered = [] {
  RegisterStaticReset([] {
    auto& l = Loop();
    l.instance = nullptr;
    l.shuttingDown = false;
    l.modules.clear();
    // passList itself is not emptied: this flag has the next pass rebuild it before any old
    // pointer is read.
    l.passListStale = true;
    l.defaultSeen = false;
    l.wait4add.clear();
    l.wait4remove.clear();
    l.passDepth = 0;
    l.clearAfterPass = false;
  });
  return true;
}();

// Compares dynamic classes, so a derived class counts as a different module from its base.
bool SameClass(const IGameModule& a, const IGameModule& b) { return typeid(a) == typeid(b); }

void Queue(std::vector<ModulePtr>& list, const ModulePtr& module) {
  if (!module) {
    LogUtils::LogError("Game Framework component is invalid.");
    return;
  }
  // Only this queue is searched; the module list is consulted when the queue is applied.
  for (const auto& m : list) {
    if (SameClass(*m, *module)) {
      LogUtils::LogError("已经在表里面了!" + ModuleClassFullName(*module));
      return;
    }
  }
  list.push_back(module);
}

// Adds go in before removes are looked up, so a module registered and then unregistered during the
// same pass is found and taken out again.
void ApplyPending() {
  auto& l = Loop();
  if (!l.wait4add.empty()) {
    for (auto& add : l.wait4add) {
      const int priority = add->Priority();
      auto it = l.modules.begin();
      bool duplicate = false;
      for (; it != l.modules.end(); ++it) {
        if (SameClass(**it, *add)) {
          LogUtils::LogErrorFormat("Game Framework component type '{0}' is already exist.", ModuleClassFullName(*add));
          duplicate = true;
          break;
        }
        // Stops at the first lower priority, so equal priorities keep their order of registration:
        // with 10, 5, 0 in the list, a new 5 goes in just before the 0.
        if ((*it)->Priority() < priority) break;
      }
      if (!duplicate) {
        l.modules.insert(it, add);
        l.passListStale = true;
      }
    }
    l.wait4add.clear();
  }
  if (!l.wait4remove.empty()) {
    for (auto& rem : l.wait4remove) {
      // Matched by class, not by address: another instance of the same class removes the listed
      // one.
      auto it = std::find_if(l.modules.begin(), l.modules.end(), [&](const ModulePtr& m) { return SameClass(*m, *rem); });
      if (it == l.modules.end()) {
        LogUtils::LogErrorFormat("Game Framework component type '{0}' not find.", ModuleClassFullName(*rem));
      } else {
        l.modules.erase(it);
        // The pass lists still point at the erased module; without this the next pass would call
        // through a dangling pointer.
        l.passListStale = true;
        LogUtils::Log("UnRegisterComponent suc:" + ModuleClassFullName(*rem));
      }
    }
    l.wait4remove.clear();
  }
}

// Counts the passes in progress; a shutdown inside a pass empties the list only once the pass
// has ended.
struct PassScope {
  PassScope() { ++Loop().passDepth; }
  // Being a destructor, it also runs when a module throws or the pass returns early, so the depth
  // is always lowered again.
  ~PassScope() {
    auto& l = Loop();
    // With two nested passes the inner one lowers the depth from 2 to 1 and leaves the list alone;
    // the outer one reaches 0 and clears it.
    if (--l.passDepth == 0 && l.clearAfterPass) {
      l.clearAfterPass = false;
      l.modules.clear();
      l.passListStale = true;
    }
  }
};

// The pending lists are applied when the outermost pass ends: a pass run from inside a module's
// update leaves the list as the outer pass walks it.
template <class Op>
void Pass(PassKind kind, Op op) {
  auto& l = Loop();
  // Made only outside a pass: a pass run from a module's update leaves the outer pass's list.
  if ((l.passListStale || l.defaultSeen) && l.passDepth == 0) {
    for (auto& list : l.passList) list.clear();
    for (const ModulePtr& m : l.modules) {
      const uint8_t seen = m->DefaultsSeen();
      // This bit takes the module out of all three passes, whatever else it overrides.
      if (seen & IGameModule::kDefaultEnableUpdate) continue;
      // Keeps the address of the flag, not its value, so a module switched on or off by an earlier
      // one is seen within the same pass.
      const PassEntry entry{m.get(), m->EnableUpdateFlag()};
      // A module with only its default late update noted, for instance, enters the update and
      // fixed lists but not the late one.
      for (int k = 0; k < kPassKinds; ++k)
        if (!(seen & kPassDefault[k])) l.passList[k].push_back(entry);
    }
    // Both flags are lowered before the walk, so a default noted while the modules run leads to a
    // rebuild at the next outermost pass.
    l.passListStale = false;
    l.defaultSeen = false;
  }
  {
    // The enclosing block ends before the pending lists are looked at, so by then the depth is
    // lowered and a postponed clear is done.
    PassScope scope;
    // The list stays as it is while a pass walks it (changes wait in the pending lists).
    for (const PassEntry& e : l.passList[kind]) {
      // A module has ended the game during this pass; those after it have already been shut down
      // and must not be updated.
      if (l.clearAfterPass) return;
      if (e.updateFlag ? *e.updateFlag : e.module->EnableUpdate()) op(*e.module);
    }
  }
  // A module registered during the update pass can thus run in the late pass of the same frame.
  if (l.passDepth == 0) ApplyPending();
}

}  // namespace

void IGameModule::NoteDefault(DefaultSeen bit) const {
  // A bit already noted returns here; otherwise a default that runs every frame would force a
  // rebuild every frame.
  if (m_defaultsSeen & bit) return;
  m_defaultsSeen |= bit;
  Loop().defaultSeen = true;
}

void YarvBaseComponent::RegisterComponent(const ModulePtr& gameModule) { Queue(Loop().wait4add, gameModule); }

void YarvBaseComponent::UnRegisterComponent(const ModulePtr& gameModule) { Queue(Loop().wait4remove, gameModule); }

// Needs the exact class: an interface or base class finds nothing.
ModulePtr YarvBaseComponent::GetModule(const std::type_info& moduleType) {
  for (const auto& m : Loop().modules) {
    const IGameModule& module = *m;
    if (typeid(module) == moduleType) return m;
  }
  return nullptr;
}

std::optional<std::string> YarvBaseComponent::ModuleClassName(const TypeDesc& desc) {
  // Drops the first letter, so the caller must pass an interface: IFsmManager in GameFramework.Fsm
  // gives GameFramework.Fsm.FsmManager. The empty check is needed because substr(1) throws on an
  // empty string.
  const std::string shortName = desc.shortName.empty() ? std::string() : desc.shortName.substr(1);
  const std::string name = desc.nameSpace.empty() ? shortName : desc.nameSpace + "." + shortName;
  if (!TypeRegistry::Find(name)) {
    LogUtils::LogErrorFormat("Can not find Game Framework module type '{0}'.", name);
    return std::nullopt;
  }
  return name;
}

void YarvBaseComponent::ModuleUpdate(float e, float r) {
  Pass(kUpdatePass, [&](IGameModule& m) { m.ModuleUpdate(e, r); });
}
void YarvBaseComponent::ModuleLateUpdate(float e, float r) {
  Pass(kLatePass, [&](IGameModule& m) { m.ModuleLateUpdate(e, r); });
}
void YarvBaseComponent::ModuleFixedUpdate(float e, float r) {
  Pass(kFixedPass, [&](IGameModule& m) { m.ModuleFixedUpdate(e, r); });
}

YarvBaseComponent* YarvBaseComponent::GetInstance() { return Loop().instance; }

void YarvBaseComponent::ShutdownGame() {
  // Raised at once, while the modules are shut down in OnDestroyed. Without a boot component this
  // flag is all that changes.
  Loop().shuttingDown = true;
  auto* inst = Loop().instance;
  if (inst && inst->Object()) engine::Engine::Current().Destroy(inst->Object());
}

bool YarvBaseComponent::ShuttingDown() { return Loop().shuttingDown; }

// Returns a copy, so the caller can walk it while the real list changes.
std::vector<ModulePtr> YarvBaseComponent::Modules() { return {Loop().modules.begin(), Loop().modules.end()}; }

// ---- the boot component ----

YarvBaseComponent::YarvBaseComponent(const YarvBaseSettings& s)
    : m_FrameRate(s.m_FrameRate),
      m_GameSpeed(s.m_GameSpeed),
      m_RunInBackground(s.m_RunInBackground),
      m_NeverSleep(s.m_NeverSleep),
      m_CreateGameEntry(s.m_CreateGameEntry),
      m_EnableDebugConsole(s.m_EnableDebugConsole) {}

void YarvBaseComponent::OnCreate() {
  GameMonoBehaviour::OnCreate();
  Loop().instance = this;
  // A new boot component starts the game afresh after an earlier shutdown.
  Loop().shuttingDown = false;
  auto& eng = engine::Engine::Current();
  eng.KeepAcrossScenes(Object());
  // The setters are called with the fields' own values because they also pass them on to the
  // engine.
  SetFrameRate(m_FrameRate);
  SetGameSpeed(m_GameSpeed);
  SetRunInBackground(m_RunInBackground);
  SetNeverSleep(m_NeverSleep);
  // The delegate holds `this`, so OnDestroyed has to remove an equal one before the component is
  // gone.
  eng.App().lowMemory.Add(engine::Delegate<>::Bind<&YarvBaseComponent::OnLowMemory>(this));
}

void YarvBaseComponent::OnStart() {
  if (!m_CreateGameEntry) return;
  // Found by name, so the entry class must be registered and have an addComponent function;
  // otherwise the error is logged and the modules run without it.
  const TypeDesc* entry = TypeRegistry::Find("GameEntry");
  if (!entry || !entry->addComponent) {
    LogUtils::LogError("GameEntry is not available: the start-up component was not added.");
    return;
  }
  entry->addComponent(Object());
}

void YarvBaseComponent::OnUpdate() {
  const auto& t = engine::Engine::Current().Time();
  ModuleUpdate(t.deltaTime, t.unscaledDeltaTime);
}

void YarvBaseComponent::OnLateUpdate() {
  const auto& t = engine::Engine::Current().Time();
  ModuleLateUpdate(t.deltaTime, t.unscaledDeltaTime);
}

void YarvBaseComponent::OnFixedUpdate() {
  const auto& t = engine::Engine::Current().Time();
  ModuleFixedUpdate(t.fixedDeltaTime, t.FixedUnscaledDeltaTime());
}

void YarvBaseComponent::OnLowMemory() { LogUtils::LogWarning("Low memory reported..."); }

void YarvBaseComponent::OnDestroyed() {
  // Set here as well, because the boot object can be destroyed without ShutdownGame.
  Loop().shuttingDown = true;
  auto& eng = engine::Engine::Current();
  eng.App().lowMemory.Remove(engine::Delegate<>::Bind<&YarvBaseComponent::OnLowMemory>(this));
  auto& l = Loop();
  // Ascending ShutDownPriority; equal priorities keep their list order.
  std::vector<ModulePtr> order(l.modules.begin(), l.modules.end());
  // With shutdown priorities 0, -1, 0 in the list, the -1 goes first and the two zeros follow in
  // list order.
  std::stable_sort(order.begin(), order.end(),
                   [](const ModulePtr& a, const ModulePtr& b) { return a->ShutDownPriority() < b->ShutDownPriority(); });
  for (auto& m : order) {
    LogUtils::Log("[Shutdown]__" + m->ToString());
    // Caught per module, so one that throws does not keep the rest from being shut down.
    try {
      m->Shutdown();
    } catch (const std::exception& e) {
      LogUtils::LogError(e.what());
      LogUtils::LogError(std::string("at ") + ModuleClassFullName(*m) + ".Shutdown");
    } catch (...) {
      LogUtils::LogError("non-standard exception");
      LogUtils::LogError(std::string("at ") + ModuleClassFullName(*m) + ".Shutdown");
    }
  }
  // Inside a pass the module that led here is still on the call stack and the pass still holds raw
  // pointers, so dropping the references now could free an object in use.
  if (l.passDepth > 0)
    l.clearAfterPass = true;
  else {
    l.modules.clear();
    l.passListStale = true;
  }
  // Another boot component may have taken the slot since; its pointer must stay.
  if (l.instance == this) l.instance = nullptr;
  eng.App().Quit();
}

void YarvBaseComponent::SetFrameRate(int v) {
  m_FrameRate = v;
  engine::Engine::Current().App().targetFrameRate = v;
}

void YarvBaseComponent::SetGameSpeed(float v) {
  // A negative speed counts as a pause: -1 is stored as 0.
  if (v < 0) v = 0;
  m_GameSpeed = v;
  engine::Engine::Current().Time().timeScale = v;
}

void YarvBaseComponent::SetRunInBackground(bool v) {
  m_RunInBackground = v;
  engine::Engine::Current().App().runInBackground = v;
}

void YarvBaseComponent::SetNeverSleep(bool v) {
  m_NeverSleep = v;
  engine::Engine::Current().App().sleepTimeout =
      v ? engine::Application::kNeverSleep : engine::Application::kSystemSetting;
}

void YarvBaseComponent::PauseGame() {
  // A second pause finds speed 0 and does nothing, so the saved speed is not overwritten. At speed
  // 2, pausing saves 2 and sets 0, and resuming sets 2 again.
  if (m_GameSpeed > 0) {
    m_GameSpeedBeforePause = m_GameSpeed;
    SetGameSpeed(0);
  }
}

void YarvBaseComponent::ResumeGame() {
  // Acts only at speed 0: if the speed was set to 3 during the pause, it stays 3.
  if (m_GameSpeed <= 0) SetGameSpeed(m_GameSpeedBeforePause);
}

void YarvBaseComponent::ResetNormalGameSpeed() {
  // Also ends a pause: the speed goes from 0 to 1, and a later ResumeGame then changes nothing.
  if (m_GameSpeed != 1) SetGameSpeed(1);
}

}  // namespace yarv
