#pragma once
// The headless engine: owns the scene objects, drives the frames, keeps time and the
// application settings, and holds the log.
//
// One frame (Step): the input latch, the audio clock (unscaled), OnStart of components not yet
// started, fixed steps at the fixed rate (none while the time scale is 0; each runs
// OnFixedUpdate, then the 2D physics step, then the 3D trigger step), OnStart of components made during them, OnUpdate, the polls of pending operations, the
// routines' waits (next frame, time, operations, other routines), the frame-update hooks,
// OnLateUpdate, the late-update hooks (the canvas update), OnGui (recorded by the GUI pass),
// the routines waiting for the end of the frame, the end-of-frame hooks, then the deferred
// destructions; then the frame counter advances. Components are called in the order in which
// they were created.
//
// Every engine works below one root folder holding the application's data, persistent,
// streaming and temporary folders: a fresh temporary one (removed with the engine) unless
// SetRootFolder chooses another. A temporary root holds its owner's lock while the engine lives
// (Paths::OwnedFolder); the first engine of a process removes the roots whose owner is gone (a
// run ended by a crash or a kill).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Event.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/LogViewer.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {

struct Clock {
  float deltaTime = 0;          // scaled time of the current frame
  float unscaledDeltaTime = 0;  // real time of the current frame
  double time = 0;              // scaled time since start, at the start of this frame
  double unscaledTime = 0;      // real time since start, at the start of this frame
  double fixedTime = 0;         // scaled time of the last fixed step
  float fixedDeltaTime = 0.02f; // fixed step length (scaled)
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;          // 0 stops scaled time and the fixed steps
  int64_t frameCount = 0;
  bool inFixedStep = false;

  // The fixed step without the time scale.
  float FixedUnscaledDeltaTime() const { return timeScale > 0 ? fixedDeltaTime / timeScale : fixedDeltaTime; }
};

// A settable source of the device's wall clock, so tests can pin dates.
struct WallClock {
  // Seconds since 1970-01-01 UTC.
  std::function<double()> utcNow;
  // Offset of the local time zone from UTC, in seconds.
  std::function<int64_t()> localOffset;
  static WallClock System();
};

struct Application {
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int targetFrameRate = -1;
  bool runInBackground = false;
  int sleepTimeout = kSystemSetting;
  bool isPlaying = true;
  bool quitRequested = false;
  Event<> lowMemory;  // raised by the platform (tests raise it)
  // The application's folders (see Engine::SetRootFolder).
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string dataPath;
  std::string temporaryCachePath;
  std::string packageName = "com.yarv.client";  // the store's package identifier
  // Addresses passed to OpenURL, in order (headless, nothing is opened).
  std::vector<std::string> openedUrls;

  void Quit() { quitRequested = true; }
  void OpenURL(std::string url) { openedUrls.push_back(std::move(url)); }
};

// The process's memory counters in bytes, as the platform reports them (tests set them).
struct MemoryCounters {
  int64_t totalReserved = 0;     // reserved by the engine's allocators
  int64_t totalAllocated = 0;    // allocated out of the reserved memory
  int64_t monoUsed = 0;          // managed heap in use
  int64_t monoHeap = 0;          // managed heap size
};

// How a scene load treats the scenes already loaded.
enum class LoadSceneMode : int32_t { Single = 0, Additive = 1 };

class AudioSystem;
class Physics2DWorld;
class PhysicsWorld;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine (the last one constructed and not yet destroyed).
  static Engine& Current();
  static Engine* TryCurrent();

  // --- objects ---
  // Creates an active scene object in the active scene.
  SceneObject* CreateObject(std::string name = "New Object");
  // Destroys a scene object (with its children) or a component at the end of the frame, or
  // after `delay` seconds of scaled time.
  void Destroy(EngineObject* obj, float delay = 0);
  void DestroyImmediate(EngineObject* obj);
  // True when the object is destroyed or due to be at the end of this frame: a scene object
  // also when one above it is, a component also when its object is.
  [[nodiscard]] bool IsDestroying(const EngineObject* obj) const;
  void KeepAcrossScenes(SceneObject* obj);
  // The first active object of that name.
  SceneObject* Find(std::string_view name) const;
  // Live components of type T on objects that are active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypedComponent& e : ComponentsOfType(typeid(T), &CastTo<T>)) {
      const Component* c = e.component;
      if (c->IsDestroyed() || !c->Object()) continue;
      if (!includeInactive && !c->Object()->ActiveInHierarchy()) continue;
      out.push_back(static_cast<T*>(e.cast));
    }
    return out;
  }
  // A deep copy of an object, its components and children, named with "(Clone)" appended. The
  // copy's root is held inactive while it is built; then every copied component's
  // RemapReferences sees the map from the originals to their copies, and the root takes the
  // original's active flag (so OnEnable runs once the whole copy is there).
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  size_t ObjectCount() const;

  // --- scenes ---
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  // Destroys every root object not kept across scenes, then builds the named scene.
  bool LoadScene(std::string_view name);
  const std::string& ActiveSceneName() const { return m_activeScene; }
  // Raised once a scene has been built: by LoadScene (single) and by an additive load of a
  // bundle's scene, with the scene's name and the mode. Handlers run inside the load; an
  // exception from one is logged as an exception entry and ends that raise, not the load.
  // A handler bound to an object must be removed before the object goes.
  Event<const std::string&, LoadSceneMode>& SceneLoaded() { return m_sceneLoaded; }
  // Raises SceneLoaded (the scene loads call it).
  void NotifySceneLoaded(const std::string& sceneName, LoadSceneMode mode);

  // --- managed memory ---
  // A full collection of the managed heap. Headless there is none: the call is only counted.
  void CollectGarbage() { ++m_garbageCollections; }
  int64_t GarbageCollections() const { return m_garbageCollections; }
  MemoryCounters& Memory() { return m_memory; }

  // --- frames ---
  // Runs one frame of `realDelta` seconds.
  void Step(float realDelta);
  void StepFrames(int frames, float realDelta);
  // Runs frames in real time until `maxFrames` frames or `maxSeconds` seconds have passed
  // (a non-positive limit is no limit) or the application quits; sleeps to the target rate.
  void RunRealtime(int64_t maxFrames, double maxSeconds);

  // True while Step runs a frame.
  bool InFrame() const { return m_inFrame; }

  // Hooks the platform services add to the frame.
  using FrameHook = std::function<void()>;
  void AddUpdateHook(FrameHook hook) { m_updateHooks.push_back(std::move(hook)); }
  void AddEndOfFrameHook(FrameHook hook) { m_endOfFrameHooks.push_back(std::move(hook)); }
  // Runs right after OnLateUpdate (the canvas update, engine/CanvasUpdate.h).
  void AddLateUpdateHook(FrameHook hook) { m_lateUpdateHooks.push_back(std::move(hook)); }
  // A poll of a pending operation, run every frame after OnUpdate until it returns true (then
  // it is dropped); polls still pending when the engine ends are dropped with it.
  void AddPoll(std::function<bool()> poll) { m_polls.push_back(std::move(poll)); }

  // --- services ---
  RoutineScheduler& Routines() { return *m_routines; }
  // The preference store, read from the persistent folder on first use.
  Preferences& Prefs();
  // Roots the application folders in `root` ("data", "persistent", "streaming" and "temp"
  // below it, created when missing) and reopens the preference store there.
  void SetRootFolder(const std::string& root);
  const std::string& RootFolder() const { return m_root; }

  Clock& Time() { return m_clock; }
  const Clock& Time() const { return m_clock; }
  Application& App() { return m_app; }
  LogSink& Log() { return m_log; }
  WallClock& Wall() { return m_wall; }
  // Device, application and screen information; resolution and quality state.
  Device& Dev() { return m_device; }
  // Pointer and keys, latched at the start of every frame (tests inject through it).
  Input& Inputs() { return m_input; }
  // Immediate-mode drawing of the OnGui pass, and the record of the last pass.
  Gui& GuiPass() { return m_gui; }
  // The in-game log viewer and its test buttons.
  LogViewer& Viewer() { return m_viewer; }
  // The 2D bodies and boxes (engine/Physics2D.h), stepped after each fixed step's OnFixedUpdate.
  Physics2DWorld& Physics2D() { return *m_physics2D; }
  // The colliders and their trigger contacts (engine/Physics.h), stepped after the 2D step.
  PhysicsWorld& Physics3D() { return *m_physics3D; }
  // The audio sources (engine/Audio.h), advanced on unscaled time at the start of each frame.
  AudioSystem& Audio() { return *m_audio; }
  double RealtimeSinceStartup() const { return m_realtime; }

  // Runs a callback, logging an exception it throws as an exception entry.
  void Guard(const char* where, const std::function<void()>& fn);

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Component;
  // A component that a type's search matched, with its pointer cast to that type.
  struct TypedComponent {
    Component* component;
    void* cast;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return CastComponent<T>(c);
  }
  // Every component not yet compacted away that `cast` answers for, in creation order: the
  // match list of `type`, brought up to the components made since the last search of it.
  const std::vector<TypedComponent>& ComponentsOfType(std::type_index type, void* (*cast)(Component*)) const;
  void Register(const std::shared_ptr<Component>& c);
  void DestroyNow(EngineObject* obj);
  void DestroyObjectTree(SceneObject* obj);
  void DestroyComponent(Component* c);
  void CallEnable(Component* c);
  void CallDisable(Component* c);
  void RunPhase(int index, void (Component::*phase)());
  void StartPhase();
  void FixedSteps();
  void FlushDestroyed();
  void Compact();
  void ReportException(const char* where);
  SceneObject* CloneTree(const SceneObject& src, Transform* parent, bool root, CloneMap& map);
  void RunPolls();
  void ReleaseRootLock();

  Clock m_clock;
  Application m_app;
  LogSink m_log;
  WallClock m_wall;
  Device m_device;
  Input m_input;
  Gui m_gui{&m_log};
  LogViewer m_viewer{&m_log};
  double m_realtime = 0;
  double m_fixedAccumulator = 0;

  std::vector<std::shared_ptr<SceneObject>> m_objects;      // every live object
  std::vector<std::shared_ptr<Component>> m_components;     // every live component, creation order
  // Per frame phase (fixed update, update, late update, gui): the components whose type declares
  // it, in creation order.
  std::vector<Component*> m_phaseLists[4];
  // Components enabled since the last start pass that have not started (repeats possible), and
  // the start pass's own list.
  std::vector<Component*> m_toStart;
  std::vector<Component*> m_starting;
  uint64_t m_nextOrder = 0;
  // Per type a search asked for: its matches among m_components (pruned with it in Compact) and
  // the creation order up to which m_components has been cast.
  struct TypeMatches {
    std::vector<TypedComponent> matches;
    uint64_t scanned = 0;
  };
  mutable std::unordered_map<std::type_index, TypeMatches> m_typeMatches;
  struct PendingDestroy {
    EngineObject* obj;
    std::shared_ptr<LifeToken> token;
    double at;  // scaled time; 0 = end of this frame
  };
  std::vector<PendingDestroy> m_pendingDestroy;
  std::unordered_map<std::string, SceneBuilder> m_scenes;
  std::string m_activeScene;
  Event<const std::string&, LoadSceneMode> m_sceneLoaded;
  int64_t m_garbageCollections = 0;
  MemoryCounters m_memory;
  std::vector<FrameHook> m_updateHooks;
  std::vector<FrameHook> m_endOfFrameHooks;
  std::vector<FrameHook> m_lateUpdateHooks;
  std::vector<std::function<bool()>> m_polls;
  std::unique_ptr<RoutineScheduler> m_routines;
  std::unique_ptr<Preferences> m_prefs;
  std::string m_root;
  bool m_ownsRoot = false;  // a temporary root, removed with the engine
  int m_rootLock = -1;      // the temporary root's owner lock (see Paths::OwnedFolder)
  bool m_inFrame = false;
  bool m_needsCompact = false;
  // Destroyed since the last Compact, each once: the lists to take them out of are walked by
  // pointer, without reading every live object (see Compact).
  std::vector<Component*> m_destroyedComponents;
  std::vector<SceneObject*> m_destroyedObjects;
  Engine* m_previous = nullptr;
  std::unique_ptr<Physics2DWorld> m_physics2D;
  std::unique_ptr<AudioSystem> m_audio;
  std::unique_ptr<PhysicsWorld> m_physics3D;
};

}  // namespace engine
