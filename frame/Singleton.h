/*
 * Three templates that each keep one instance per class T in a static StateData, reached through
 * State() and cleared by a registered static reset. Singleton owns its object through a
 * shared_ptr, while SingletonComponent and MonoSingleton refer to a component sitting on an engine
 * object. In the first two, a newly made instance is stored, initialised, registered as a module
 * and then marked inited, in that order; teardown runs Shutdown before unregistering. While the
 * destroyed flag is set, the accessors make no new object; only the static reset clears it.
 */
#pragma once
// Singleton bases. Creating a singleton initialises it and registers it as a game module;
// destroying it shuts the module down and unregisters it.
//
//   class EventCenter : public Singleton<EventCenter> { void Initialize() override; ... };
//   Singleton<EventCenter>::Instance()->...        // or EventCenter::Instance()
//
//   class Scheduler : public SingletonComponent<Scheduler> { ... };
//   Scheduler::Create(bootTransform);

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/GameModule.h"

namespace yarv {

namespace detail {
// Class-wide state of one singleton class, cleared by ResetStatics().
template <class Data>
Data& ResettableState() {
  // One object per Data type. Each singleton class passes its own nested StateData, so two classes
  // do not share state even though the fields look alike.
  static Data s;
  static const bool registered = [] {
    // Replaces instance and flags together, so a class can be created again after the reset.
    // Shutdown and UnRegisterComponent are not called from here.
    RegisterStaticReset([] { s = Data{}; });
    return true;
  }();
  (void)registered;
  return s;
}
}  // namespace detail

inline constexpr const char* kSingletonDestroyed = "Singleton has destroyed!!";
inline constexpr const char* kSingletonNull = "null~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";

template <class T>
class Singleton : public IGameModule {
 public:
  // Can answer null: after DestroySingleton(true) creation is refused until the statics are reset.
  static T* Instance() { return Create(); }
  static bool Inited() { return State().inited; }
  static bool Destroyed() { return State().destroyed; }

  // The instance, created when missing; with arguments, through the constructor that takes
  // them (the parameterless one, after a warning, when none does).
  template <class... A>
  static T* Create(A&&... args) {
    auto& s = State();
    // An existing instance wins and the arguments are dropped: Create(5) after Create(3) answers
    // the object built with 3.
    if (s.instance) return s.instance.get();
    if (s.destroyed) {
      LogUtils::LogError(kSingletonDestroyed);
      return nullptr;
    }
    std::shared_ptr<T> made;
    if constexpr (sizeof...(A) > 0 && std::is_constructible_v<T, A&&...>) {
      made = std::make_shared<T>(std::forward<A>(args)...);
    } else {
      if constexpr (sizeof...(A) > 0) {
        LogUtils::LogWarning("The Singleton " + TypeRegistry::Ensure<T>().shortName +
                             " you want to Create with params was Not Correct !! Created with No Params ...");
      }
      made = std::make_shared<T>();
    }
    // Stored before Initialize, so that Instance() inside it answers this object.
    s.instance = made;
    try {
      made->Initialize();
    } catch (...) {
      // A half-made singleton is not kept: the next Instance() tries again.
      s.instance.reset();
      throw;
    }
    // Reached only when Initialize returned, so a throwing Initialize leaves no module registered.
    // Inited() still answers false while Initialize runs.
    IGameModuleExtention::RegisterComponent(made);
    s.inited = true;
    return made.get();
  }

  // With dontCreate false the next Instance() builds a fresh object; with true it logs an error
  // and answers null.
  static void DestroySingleton(bool dontCreate) {
    auto& s = State();
    if (!s.instance) {
      LogUtils::LogError(kSingletonNull);
      return;
    }
    // This copy keeps the object alive until the function ends. The stored pointer is cleared only
    // after Shutdown, so Instance() called inside Shutdown still answers this object instead of
    // making another.
    std::shared_ptr<T> inst = s.instance;
    inst->Shutdown();
    IGameModuleExtention::UnRegisterComponent(inst);
    s.instance.reset();
    s.inited = false;
    if (dontCreate) s.destroyed = true;
  }

 protected:
  Singleton() { TypeRegistry::Ensure<T>(); }
  virtual void Initialize() = 0;

 private:
  struct StateData {
    std::shared_ptr<T> instance;
    bool inited = false;
    bool destroyed = false;
  };
  static StateData& State() { return detail::ResettableState<StateData>(); }
};

// There are two ways in: Create() from code, and OnCreate() when the engine brings the component
// up. Whichever gets there first initialises and registers it, and the inited flag keeps the other
// from doing so again.
template <class T>
class SingletonComponent : public GameMonoBehaviour, public IGameModule {
 public:
  static T* Instance() { return Create(nullptr, nullptr); }
  static bool Inited() { return State().inited; }
  static bool Destroyed() { return State().destroyed; }

  static T* Create(engine::Transform* parent = nullptr, engine::SceneObject* attachdTag = nullptr) {
    auto& s = State();
    auto& eng = engine::Engine::Current();
    // For an existing instance a given parent still moves it, but attachdTag has no effect.
    if (T* inst = s.instance.get()) {
      if (parent) inst->GetTransform()->SetParent(parent, true);
      return inst;
    }
    if (s.destroyed) {
      LogUtils::LogError(kSingletonDestroyed);
      return nullptr;
    }
    // A component already in the scene is adopted without being initialised here; its own
    // OnCreate() does that. Of several, the first found is taken, and another copy's OnCreate()
    // destroys that copy's object.
    const std::vector<T*> found = eng.FindObjectsOfType<T>();
    if (found.size() > 1) {
      LogUtils::LogError("More than 1!");
      s.instance = found.front();
      return found.front();
    }
    if (found.size() == 1) {
      s.instance = found.front();
      return found.front();
    }
    engine::SceneObject* obj = attachdTag;
    // A short name of Scheduler gives an object called [Scheduler].
    if (!obj) obj = eng.CreateObject(Format("[{0}]", TypeRegistry::Ensure<T>().shortName));
    T* comp = obj->GetComponent<T>();
    if (!comp) comp = obj->AddComponent<T>();
    s.instance = comp;
    if (parent) obj->GetTransform()->SetParent(parent, true);
    // If OnCreate() already ran while the component was being added, it has done these same steps.
    // Without this test Initialize and Register would run twice.
    if (!s.inited) {
      comp->Initialize();
      Register(comp);
      s.inited = true;
      if (eng.App().isPlaying) eng.KeepAcrossScenes(obj);
    }
    return comp;
  }

  // Destroys the whole object, including other components on it, which matters when Create() was
  // given an attachdTag. There is no dontCreate choice here: the destroyed flag is set each time.
  static void DestroySingleton() {
    auto& s = State();
    T* inst = s.instance.get();
    if (!inst) {
      LogUtils::LogError(kSingletonNull);
      return;
    }
    inst->Shutdown();
    IGameModuleExtention::UnRegisterComponent(AsModule(inst));
    auto& eng = engine::Engine::Current();
    if (eng.App().isPlaying)
      eng.Destroy(inst->Object());
    else
      eng.DestroyImmediate(inst->Object());
    s.inited = false;
    s.destroyed = true;
  }

  // Components answer the module contract's defaults unless they override it.
  std::string ToString() const override { return ModuleClassFullName(*this); }

 protected:
  SingletonComponent() { TypeRegistry::Ensure<T>(); }
  virtual void Initialize() = 0;

  void OnCreate() override {
    GameMonoBehaviour::OnCreate();
    auto& s = State();
    auto& eng = engine::Engine::Current();
    if (s.instance && s.instance.get() != this) {
      // A second copy: it removes its own object.
      eng.Destroy(Object());
      return;
    }
    // Create() may have finished the setup already. Otherwise the instance is stored before
    // Initialize, so that Instance() inside it finds this component.
    if (s.inited) return;
    T* self = Object()->template GetComponent<T>();
    if (!self) return;
    s.instance = self;
    self->Initialize();
    Register(self);
    s.inited = true;
    if (eng.App().isPlaying) eng.KeepAcrossScenes(Object());
  }

 private:
  // Casts across from the component side to the module side. The component must already be held by
  // a shared_ptr for shared_from_this to work.
  static ModulePtr AsModule(T* c) {
    // Shares ownership with the engine, so the module outlives a destroyed object safely.
    return std::dynamic_pointer_cast<IGameModule>(c->shared_from_this());
  }
  static void Register(T* c) { IGameModuleExtention::RegisterComponent(AsModule(c)); }

  struct StateData {
    engine::Ref<T> instance;
    bool inited = false;
    bool destroyed = false;
  };
  static StateData& State() { return detail::ResettableState<StateData>(); }
};

// Finds or creates a component, without the module machinery.
template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The scene is searched before the destroyed flag is tested, so a component found there is
  // adopted even after an earlier one was destroyed. The flag only stops a new one from being
  // added.
  static T* GetInstance() {
    auto& s = State();
    if (T* inst = s.instance.get()) return inst;
    auto& eng = engine::Engine::Current();
    const std::vector<T*> found = eng.FindObjectsOfType<T>();
    if (found.size() > 1) {
      LogUtils::LogError("More than 1!");
      s.instance = found.front();
      return found.front();
    }
    if (found.size() == 1) {
      LogUtils::Log("Already exist: " + found.front()->Object()->Name());
      s.instance = found.front();
      return found.front();
    }
    if (s.destroyed) return nullptr;
    const std::string name = TypeRegistry::Ensure<T>().shortName;
    LogUtils::LogWarning("Instance Name: " + name);
    // An object that already bears the type's short name is reused as the holder.
    engine::SceneObject* obj = eng.Find(name);
    if (!obj) obj = eng.CreateObject(name);
    T* comp = obj->AddComponent<T>();
    s.instance = comp;
    if (eng.App().isPlaying) eng.KeepAcrossScenes(obj);
    LogUtils::LogWarning("Add New Singleton " + obj->Name() + " in Game!");
    return comp;
  }
  static bool Destroyed() { return State().destroyed; }

 protected:
  // Setting the flag here keeps a late GetInstance() during teardown from adding a new component.
  // A class that overrides this has to call it to keep that rule.
  void OnDestroyed() override {
    auto& s = State();
    s.destroyed = true;
    s.instance = nullptr;
  }

 private:
  struct StateData {
    engine::Ref<T> instance;
    bool destroyed = false;
  };
  static StateData& State() { return detail::ResettableState<StateData>(); }
};

}  // namespace yarv
