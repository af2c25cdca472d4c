#include "engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <thread>
#include <typeinfo>

#include "engine/Audio.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/Snapshot.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// The temporary roots' names: the prefix and six random characters.
constexpr std::string_view kRootPrefix = "yarv-run-";

std::string Demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

// The application's folder paths below a root (the folders themselves are not made here).
void AssignApplicationFolders(Application& app, const std::string& root) {
  app.dataPath = Paths::Combine(root, Paths::kDataFolder);
  app.persistentDataPath = Paths::Combine(root, Paths::kPersistentFolder);
  app.streamingAssetsPath = Paths::Combine(root, Paths::kStreamingFolder);
  app.temporaryCachePath = Paths::Combine(root, Paths::kTemporaryFolder);
}
}  // namespace

WallClock WallClock::System() {
  WallClock w;
  w.utcNow = [] {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  };
  w.localOffset = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    local.tm_isdst = 0;
    utc.tm_isdst = 0;
    return static_cast<int64_t>(std::difftime(std::mktime(&local), std::mktime(&utc)));
  };
  return w;
}

Engine::Engine()
    : m_wall(WallClock::System()),
      m_routines(std::make_unique<RoutineScheduler>(*this)),
      m_previous(g_current),
      m_physics2D(std::make_unique<Physics2DWorld>(*this)),
      m_audio(std::make_unique<AudioSystem>()),
      m_physics3D(std::make_unique<PhysicsWorld>(*this)) {
  g_current = this;
  // The roots that runs ended by a crash or a kill left behind, once per process.
  static const bool swept = (Paths::RemoveAbandonedTemporaryFolders(kRootPrefix), true);
  (void)swept;
  Paths::OwnedFolder owned = Paths::MakeOwnedTemporaryFolder(kRootPrefix);
  const std::string root = owned.path;
  m_rootLock = owned.lockFd;
  if (root.empty()) {
    m_log.Error("Cannot create a temporary root folder; the application folders are unset");
  } else {
    // A temporary root gets only its persistent folder now: the others are read-only folders
    // that a client points elsewhere (or a writer makes), and each one made and removed again
    // cost a start-up more than the rest of its file work.
    m_root = root;
    AssignApplicationFolders(m_app, root);
    std::string error;
    if (!Paths::CreateDirectories(m_app.persistentDataPath, error)) m_log.Error(error);
    m_ownsRoot = true;
  }
}

Engine::~Engine() {
  Transform::NoteChange();  // caches of this engine's objects are stale from here on
  // Tear down what is left, so that components see their destruction callbacks.
  auto objects = m_objects;
  for (auto& o : objects)
    if (!o->IsDestroyed() && !o->GetTransform()->Parent()) DestroyObjectTree(o.get());
  m_routines->Clear();
  // Pending operations end with the engine (a web request in flight is cancelled).
  auto polls = std::move(m_polls);
  m_polls.clear();
  polls.clear();
  if (m_prefs && m_prefs->HasUnsavedChanges() && !m_ownsRoot) m_prefs->Save();
  m_prefs.reset();
  m_objects.clear();
  for (auto& list : m_phaseLists) list.clear();
  m_toStart.clear();
  m_typeMatches.clear();
  m_components.clear();
  if (m_ownsRoot) Paths::DeleteRecursively(m_root);
  ReleaseRootLock();
  if (g_current == this) g_current = m_previous;
}

Preferences& Engine::Prefs() {
  if (!m_prefs) {
    const std::string& dir = m_app.persistentDataPath;
    // A store inside the temporary root goes with the engine: its saves need no flush to disk.
    const bool temporary = m_ownsRoot && dir.size() > m_root.size() && dir.compare(0, m_root.size(), m_root) == 0 &&
                           dir[m_root.size()] == '/';
    m_prefs = std::make_unique<Preferences>(dir.empty() ? std::string() : Paths::Combine(dir, Preferences::kFileName),
                                            &m_log, !temporary);
  }
  return *m_prefs;
}

void Engine::SetRootFolder(const std::string& root) {
  if (m_prefs && m_prefs->HasUnsavedChanges()) m_prefs->Save();
  m_prefs.reset();
  if (m_ownsRoot && root != m_root) {
    Paths::DeleteRecursively(m_root);
    m_ownsRoot = false;
    ReleaseRootLock();
  }
  m_root = root;
  AssignApplicationFolders(m_app, root);
  for (const std::string* dir : {&m_app.dataPath, &m_app.persistentDataPath, &m_app.streamingAssetsPath,
                                 &m_app.temporaryCachePath}) {
    std::string error;
    if (!Paths::CreateDirectories(*dir, error)) m_log.Error(error);
  }
}

void Engine::ReleaseRootLock() {
  Paths::OwnedFolder lock{{}, m_rootLock};
  Paths::ReleaseOwnedFolder(lock);
  m_rootLock = -1;
}

Engine& Engine::Current() {
  if (!g_current) std::abort();  // no engine: a programming error, not bad input
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::ReportException(const char* where) {
  try {
    throw;
  } catch (const std::exception& e) {
    m_log.Exception(Demangle(typeid(e).name()), e.what(), std::string("at ") + where);
  } catch (...) {
    m_log.Exception("unknown", "non-standard exception", std::string("at ") + where);
  }
}

void Engine::Guard(const char* where, const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    ReportException(where);
  }
}

// ---- objects ----

SceneObject* Engine::CreateObject(std::string name) {
  auto obj = std::shared_ptr<SceneObject>(new SceneObject(this));
  obj->SetName(std::move(name));
  obj->GetTransform()->SetName(obj->Name());
  m_objects.push_back(obj);
  return obj.get();
}

size_t Engine::ObjectCount() const {
  size_t n = 0;
  for (const auto& o : m_objects)
    if (!o->IsDestroyed()) ++n;
  return n;
}

const std::vector<Engine::TypedComponent>& Engine::ComponentsOfType(std::type_index type,
                                                                   void* (*cast)(Component*)) const {
  TypeMatches& found = m_typeMatches[type];
  if (found.scanned < m_nextOrder) {
    // m_components is in creation order: the ones made since the last search are at its end.
    auto it = std::partition_point(m_components.begin(), m_components.end(),
                                   [&](const std::shared_ptr<Component>& c) { return c->m_order < found.scanned; });
    for (; it != m_components.end(); ++it)
      if (void* p = cast(it->get())) found.matches.push_back({it->get(), p});
    found.scanned = m_nextOrder;
  }
  return found.matches;
}

void Engine::Register(const std::shared_ptr<Component>& c) {
  c->m_order = m_nextOrder++;
  c->m_listensToTriggers = CastComponent<TriggerListener>(c.get()) != nullptr;
  m_components.push_back(c);
  for (int i = 0; i < 4; ++i)
    if (c->m_phases & (1u << i)) m_phaseLists[i].push_back(c.get());
}

void Engine::Destroy(EngineObject* obj, float delay) {
  if (!obj || obj->IsDestroyed()) return;
  m_pendingDestroy.push_back({obj, obj->Token(), delay > 0 ? m_clock.time + delay : 0});
}

bool Engine::IsDestroying(const EngineObject* obj) const {
  if (!obj || obj->IsDestroyed()) return true;
  if (m_pendingDestroy.empty()) return false;
  auto due = [this](const EngineObject* o) {
    for (const PendingDestroy& p : m_pendingDestroy)
      if (p.obj == o && p.token->alive && p.at == 0) return true;
    return false;
  };
  if (due(obj)) return true;
  const Transform* t = nullptr;
  if (const auto* c = dynamic_cast<const Component*>(obj)) {
    t = c->Object() ? c->Object()->GetTransform() : nullptr;
  } else if (const auto* so = dynamic_cast<const SceneObject*>(obj)) {
    t = so->GetTransform()->Parent();
  }
  for (; t; t = t->Parent())
    if (due(t->Object())) return true;
  return false;
}

void Engine::DestroyImmediate(EngineObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  DestroyNow(obj);
}

void Engine::DestroyNow(EngineObject* obj) {
  if (auto* so = dynamic_cast<SceneObject*>(obj)) {
    DestroyObjectTree(so);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponent(c);
  } else if (auto* t = dynamic_cast<Transform*>(obj)) {
    m_log.Error("Destroying the transform component is not allowed: " + t->Name());
  }
}

void Engine::CallEnable(Component* c) {
  if (c->m_enableCalled) return;
  c->m_enableCalled = true;
  if (!c->m_started) m_toStart.push_back(c);
  Guard("OnEnable", [c] { c->OnEnable(); });
}

void Engine::CallDisable(Component* c) {
  if (!c->m_enableCalled) return;
  c->m_enableCalled = false;
  Guard("OnDisable", [c] { c->OnDisable(); });
}

void Engine::DestroyComponent(Component* c) {
  if (c->IsDestroyed()) return;
  CallDisable(c);
  Guard("OnDestroyed", [c] { c->OnDestroyed(); });
  c->MarkDestroyed();
  c->m_destroyed = true;
  m_destroyedComponents.push_back(c);
  ++Transform::s_changes;
  if (SceneObject* owner = c->Object()) owner->NoteComponentChange(c, -1);
  m_needsCompact = true;
}

void Engine::DestroyObjectTree(SceneObject* obj) {
  if (obj->IsDestroyed()) return;
  // The object's own components first (while its children still live), then the children.
  // The components there now, by index: a callback may add one (at the end; none is taken out
  // before the compaction). The children as they are now: a callback may move them.
  const size_t count = obj->m_components.size();
  for (size_t i = 0; i < count; ++i) CallDisable(obj->m_components[i].get());
  for (size_t i = 0; i < count; ++i) {
    Component* raw = obj->m_components[i].get();
    if (raw->IsDestroyed()) continue;
    Guard("OnDestroyed", [raw] { raw->OnDestroyed(); });
    raw->MarkDestroyed();
    raw->m_destroyed = true;
    m_destroyedComponents.push_back(raw);
    obj->NoteComponentChange(raw, -1);
  }
  const Snapshot<Transform*> children(obj->GetTransform()->m_children);
  for (size_t i = 0; i < children.size(); ++i) DestroyObjectTree(children[i]->Object());
  obj->MarkDestroyed();
  m_destroyedObjects.push_back(obj);
  ++Transform::s_changes;
  if (obj->GetTransform()->UnderCanvas()) Transform::NoteCanvasChange();
  if (Transform* parent = obj->GetTransform()->m_parent) {
    auto& siblings = parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), obj->GetTransform()), siblings.end());
    obj->GetTransform()->m_parent = nullptr;
    obj->GetTransform()->Touch();
    obj->RefreshActiveTree();
  }
  m_needsCompact = true;
}

void Engine::KeepAcrossScenes(SceneObject* obj) {
  if (!obj || obj->IsDestroyed()) return;
  obj->GetTransform()->Root()->Object()->m_keep = true;
}

SceneObject* Engine::Find(std::string_view name) const {
  for (const auto& o : m_objects)
    if (!o->IsDestroyed() && o->Name() == name && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

SceneObject* Engine::CloneTree(const SceneObject& src, Transform* parent, bool root, CloneMap& map) {
  SceneObject* copy = CreateObject(root ? src.Name() + "(Clone)" : src.Name());
  map.emplace(&src, copy);
  map.emplace(src.GetTransform(), copy->GetTransform());
  copy->m_activeSelf = root ? false : src.m_activeSelf;
  copy->m_activeInHierarchy = copy->m_activeSelf;  // a root until it is parented below
  copy->m_layer = src.m_layer;
  copy->m_tag = src.m_tag;
  if (parent) copy->GetTransform()->SetParent(parent, false);
  const Transform* st = src.GetTransform();
  copy->GetTransform()->SetLocalPosition(st->LocalPosition());
  copy->GetTransform()->SetLocalRotation(st->LocalRotation());
  copy->GetTransform()->SetLocalScale(st->LocalScale());
  for (const auto& c : src.m_components) {
    if (c->IsDestroyed()) continue;
    auto clone = c->CloneComponent();
    if (!clone) {
      const Component& original = *c;
      m_log.Error("Component " + Demangle(typeid(original).name()) + " of " + src.Name() + " cannot be copied");
      continue;
    }
    map.emplace(c.get(), clone.get());
    copy->Attach(std::move(clone));
  }
  for (Transform* child : st->m_children) CloneTree(*child->Object(), copy->GetTransform(), false, map);
  return copy;
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
  if (original.IsDestroyed()) return nullptr;
  CloneMap map;
  SceneObject* copy = CloneTree(original, parent, true, map);
  Ref<SceneObject> ref(copy);
  // The copied components in tree order, held by handles: a remap may destroy things.
  std::vector<Ref<Component>> copied;
  std::function<void(SceneObject*)> gather = [&](SceneObject* o) {
    for (const auto& c : o->m_components) copied.emplace_back(c.get());
    for (Transform* child : o->GetTransform()->m_children) gather(child->Object());
  };
  gather(copy);
  for (auto& c : copied)
    if (c) Guard("RemapReferences", [&] { c->RemapReferences(map); });
  if (!ref) return nullptr;
  copy->SetActive(original.ActiveSelf());
  return copy;
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) { m_scenes[std::move(name)] = std::move(builder); }

bool Engine::LoadScene(std::string_view name) {
  auto it = m_scenes.find(std::string(name));
  if (it == m_scenes.end()) {
    m_log.Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not registered");
    return false;
  }
  // By index over the objects there now: a destruction only marks (the list is compacted at the
  // frame's end), and what a destroy callback creates is appended after them.
  for (size_t i = 0, n = m_objects.size(); i < n; ++i) {
    SceneObject* o = m_objects[i].get();
    if (!o->IsDestroyed() && !o->GetTransform()->Parent() && !o->m_keep) DestroyObjectTree(o);
  }
  m_activeScene = it->first;
  SceneBuilder builder = it->second;
  Guard("LoadScene", [&] { builder(*this); });
  const std::string loaded = m_activeScene;  // a handler may load another scene
  NotifySceneLoaded(loaded, LoadSceneMode::Single);
  return true;
}

void Engine::NotifySceneLoaded(const std::string& sceneName, LoadSceneMode mode) {
  if (m_sceneLoaded.Empty()) return;
  Guard("sceneLoaded", [&] { m_sceneLoaded.Invoke(sceneName, mode); });
}

// ---- frames ----

void Engine::RunPhase(int index, void (Component::*phase)()) {
  // By index: a callback may add components (they have not started, so they wait anyway).
  const std::vector<Component*>& list = m_phaseLists[index];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c->m_started || !c->IsActiveAndEnabled()) continue;
    try {
      (c->*phase)();
    } catch (...) {
      ReportException("frame callback");
    }
  }
}

void Engine::StartPhase() {
  // As one walk over every component in creation order would: each component that is active and
  // enabled when the walk reaches it starts; one enabled during the walk starts in it when it
  // comes later in that order, and one made during the walk waits for the next pass.
  if (m_toStart.empty()) return;
  const uint64_t limit = m_nextOrder;
  const auto byOrder = [](const Component* a, const Component* b) { return a->m_order < b->m_order; };
  m_starting.swap(m_toStart);
  std::sort(m_starting.begin(), m_starting.end(), byOrder);
  for (size_t i = 0; i < m_starting.size(); ++i) {
    Component* c = m_starting[i];
    const uint64_t cursor = c->m_order;
    if (!c->m_started && c->m_order < limit && c->IsActiveAndEnabled()) {
      c->m_started = true;
      try {
        c->OnStart();
      } catch (...) {
        ReportException("OnStart");
      }
    }
    if (m_toStart.empty()) continue;
    // Enabled by that callback: later ones join this walk, the others wait for the next pass.
    size_t kept = 0;
    for (Component* e : m_toStart) {
      if (e->m_order > cursor && e->m_order < limit) {
        auto at = std::upper_bound(m_starting.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_starting.end(), e, byOrder);
        m_starting.insert(at, e);
      } else {
        m_toStart[kept++] = e;
      }
    }
    m_toStart.resize(kept);
  }
  m_starting.clear();
}

void Engine::FixedSteps() {
  if (m_clock.timeScale <= 0) return;
  m_fixedAccumulator += m_clock.deltaTime;
  const double step = m_clock.fixedDeltaTime;
  if (step <= 0) return;
  m_clock.inFixedStep = true;
  while (m_fixedAccumulator + 1e-7 >= step) {
    m_fixedAccumulator -= step;
    m_clock.fixedTime += step;
    RunPhase(0, &Component::OnFixedUpdate);
    m_physics2D->Step(static_cast<float>(step));
    m_physics3D->Step();
  }
  if (m_fixedAccumulator < 0) m_fixedAccumulator = 0;
  m_clock.inFixedStep = false;
}

void Engine::FlushDestroyed() {
  // Destructions requested while flushing wait for the next frame.
  auto pending = std::move(m_pendingDestroy);
  m_pendingDestroy.clear();
  for (auto& p : pending) {
    if (!p.token->alive) continue;
    if (p.at > 0 && m_clock.time < p.at) {
      m_pendingDestroy.push_back(p);
      continue;
    }
    DestroyNow(p.obj);
  }
}

namespace {

Component* RawOf(Component* c) { return c; }
Component* RawOf(const std::shared_ptr<Component>& c) { return c.get(); }

// Takes out of `list` the elements whose pointer is in `gone` (sorted by address), from `from`
// on: one pass over the list's pointers, none of its objects read.
template <class List, class Get>
void EraseGone(List& list, typename List::iterator from, const std::vector<const void*>& gone, Get get) {
  if (gone.empty()) return;
  const void* lo = gone.front();
  const void* hi = gone.back();
  auto out = from;
  for (auto it = from; it != list.end(); ++it) {
    const void* p = get(*it);
    if (p >= lo && p <= hi && std::binary_search(gone.begin(), gone.end(), p)) continue;
    if (out != it) *out = std::move(*it);
    ++out;
  }
  list.erase(out, list.end());
}

}  // namespace

void Engine::Compact() {
  if (!m_needsCompact) return;
  m_needsCompact = false;
  const auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
  std::erase_if(m_toStart, destroyed);
  if (!m_destroyedComponents.empty()) {
    // Every list of components is in creation order: nothing before the oldest destroyed one
    // goes, and a binary search finds where to start.
    uint64_t oldest = UINT64_MAX;
    std::vector<const void*> gone;
    gone.reserve(m_destroyedComponents.size());
    for (Component* c : m_destroyedComponents) {
      oldest = std::min(oldest, c->m_order);
      gone.push_back(c);
    }
    std::sort(gone.begin(), gone.end());
    const auto before = [](const auto& c, uint64_t order) { return RawOf(c)->m_order < order; };
    const auto raw = [](const auto& c) -> const void* { return RawOf(c); };
    EraseGone(m_components, std::lower_bound(m_components.begin(), m_components.end(), oldest, before), gone, raw);
    for (auto& list : m_phaseLists)
      EraseGone(list, std::lower_bound(list.begin(), list.end(), oldest, before), gone, raw);
    for (auto& [type, found] : m_typeMatches) {
      const auto match = [](const TypedComponent& e) -> const void* { return e.component; };
      const auto matchBefore = [](const TypedComponent& e, uint64_t order) { return e.component->m_order < order; };
      EraseGone(found.matches,
                std::lower_bound(found.matches.begin(), found.matches.end(), oldest, matchBefore), gone, match);
    }
    // The live objects that held a destroyed component: the only component lists to compact.
    std::vector<SceneObject*> holders;
    for (Component* c : m_destroyedComponents)
      if (SceneObject* o = c->Object(); o && !o->IsDestroyed()) holders.push_back(o);
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    for (SceneObject* o : holders) std::erase_if(o->m_components, [](const auto& c) { return c->IsDestroyed(); });
    m_destroyedComponents.clear();
  }
  if (!m_destroyedObjects.empty()) {
    std::vector<const void*> gone(m_destroyedObjects.begin(), m_destroyedObjects.end());
    std::sort(gone.begin(), gone.end());
    EraseGone(m_objects, m_objects.begin(), gone, [](const auto& o) -> const void* { return o.get(); });
    m_destroyedObjects.clear();
  }
}

void Engine::RunPolls() {
  const size_t n = m_polls.size();
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    bool done = true;  // a poll that throws is dropped
    // Moved out: a poll may add polls (the vector may move).
    std::function<bool()> poll = std::move(m_polls[i]);
    Guard("poll", [&] { done = poll(); });
    if (done) {
      m_polls[i] = nullptr;
      any = true;
    } else {
      m_polls[i] = std::move(poll);
    }
  }
  if (any) std::erase_if(m_polls, [](const auto& p) { return !p; });
}

void Engine::Step(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  m_inFrame = true;
  m_clock.unscaledDeltaTime = realDelta;
  m_clock.deltaTime = std::min(realDelta, m_clock.maximumDeltaTime) * std::max(m_clock.timeScale, 0.0f);
  m_clock.unscaledTime += realDelta;
  m_clock.time += m_clock.deltaTime;
  m_realtime += realDelta;
  m_input.BeginFrame();
  m_audio->Advance(realDelta);

  StartPhase();
  FixedSteps();
  StartPhase();
  RunPhase(1, &Component::OnUpdate);
  RunPolls();
  m_routines->ResumeAfterUpdate();
  for (size_t i = 0; i < m_updateHooks.size(); ++i) Guard("update hook", m_updateHooks[i]);
  RunPhase(2, &Component::OnLateUpdate);
  for (size_t i = 0; i < m_lateUpdateHooks.size(); ++i) Guard("late-update hook", m_lateUpdateHooks[i]);
  m_gui.BeginPass();
  RunPhase(3, &Component::OnGui);
  m_gui.EndPass();
  m_routines->ResumeAtEndOfFrame();
  for (size_t i = 0; i < m_endOfFrameHooks.size(); ++i) Guard("end-of-frame hook", m_endOfFrameHooks[i]);
  FlushDestroyed();
  Compact();
  ++m_clock.frameCount;
  m_inFrame = false;
}

void Engine::StepFrames(int frames, float realDelta) {
  for (int i = 0; i < frames && !m_app.quitRequested; ++i) Step(realDelta);
}

void Engine::RunRealtime(int64_t maxFrames, double maxSeconds) {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  auto last = start;
  int64_t frames = 0;
  while (!m_app.quitRequested) {
    const double interval = m_app.targetFrameRate > 0 ? 1.0 / m_app.targetFrameRate : 1.0 / 60.0;
    const auto now = clock::now();
    const double dt = frames == 0 ? interval : std::chrono::duration<double>(now - last).count();
    last = now;
    Step(static_cast<float>(dt));
    ++frames;
    if (maxFrames > 0 && frames >= maxFrames) break;
    if (maxSeconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= maxSeconds) break;
    const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
    std::this_thread::sleep_until(next);
  }
}

}  // namespace engine
