/*
 * Runs three kinds of deferred work on one host component: one-shot functions waiting for a
 * condition, per-object callbacks called in each pass, and engine routines. CoroutineTool forwards
 * requests to the host, which Initialize must have created. ModuleUpdate drives the first two
 * kinds through check, while routines are handed to the engine with the host as their owner.
 * Additions to the first two also record an undo for script rollbacks.
 */
#include "frame/CoroutineTool.h"

#include <algorithm>
#include <stdexcept>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/lua/LuaEnv.h"
#include "frame/GameModule.h"

namespace yarv {

using CoroutineObject = CoroutineTool::CoroutineObject;

// ---- CoroutineObject ----

void CoroutineObject::AddCorutine(std::function<void()> func, std::function<bool()> juidge) {
  if (!juidge) juidge = &_defaultJuidgeDelegate;
  // Function objects cannot be compared, so the serial is what lets the undo find exactly this
  // entry.
  const uint64_t serial = ++m_lastSerial;
  mCoroutineList.push_back({std::move(func), std::move(juidge), serial});
  // Added inside a script transaction (a hot fix): a rollback removes it.
  engine::lua::RecordUndo([host = engine::Ref<CoroutineObject>(this), serial] {
    // The host may be gone by the time of a rollback; the undo then does nothing.
    if (CoroutineObject* o = host.get())
      o->mCoroutineList.remove_if([serial](const CoroutinePair& p) { return p.serial == serial; });
  });
}

void CoroutineObject::AddUpdate(const engine::EngineObject* trans, std::function<void(float)> call) {
  if (!trans) {
    LogUtils::LogError("CoroutineTool.StartUpdate: the object is missing");
    return;
  }
  const int32_t id = trans->InstanceId();
  for (const auto& u : mUpdates)
    if (u.first == id) return;
  mUpdates.emplace_back(id, std::move(call));
  ++m_updatesVersion;
  engine::lua::RecordUndo([host = engine::Ref<CoroutineObject>(this), id] {
    CoroutineObject* o = host.get();
    if (!o) return;
    auto it = std::find_if(o->mUpdates.begin(), o->mUpdates.end(), [id](const auto& u) { return u.first == id; });
    if (it == o->mUpdates.end()) return;
    o->mUpdates.erase(it);
    // Undoing counts as a change too, so a rollback during the callback pass is noticed by check.
    ++o->m_updatesVersion;
  });
}

void CoroutineObject::StopUpdate(const engine::EngineObject* trans) {
  if (!trans) return;
  const int32_t id = trans->InstanceId();
  auto it = std::find_if(mUpdates.begin(), mUpdates.end(), [id](const auto& u) { return u.first == id; });
  if (it == mUpdates.end()) return;
  mUpdates.erase(it);
  ++m_updatesVersion;
}

engine::Routine CoroutineObject::StartWWW(engine::Routine call) {
  return engine::Engine::Current().Routines().Start(this, std::move(call));
}

void CoroutineObject::StopWWW(const engine::Routine& call) { engine::Engine::Current().Routines().Stop(call); }

void CoroutineObject::ModuleUpdate(float elapseSeconds, float /*realElapseSeconds*/) { check(elapseSeconds); }

// One-shot functions go first, then the per-object callbacks in the order they were added. An
// entry whose condition is false stays for the next pass.
void CoroutineObject::check(float elapseSeconds) {
  if (!mCoroutineList.empty()) {
    // From the newest to the oldest; calls added meanwhile go behind the walk.
    auto it = std::prev(mCoroutineList.end());
    for (;;) {
      const bool last = it == mCoroutineList.begin();
      // The neighbour is chosen before the callbacks run, because the erase below invalidates
      // `it`. With entries A, B, C the walk tests C, B, A; a D added by C's function is first
      // tested in the next pass.
      const auto next = last ? mCoroutineList.end() : std::prev(it);
      if (it->juidge()) {
        if (it->func) it->func();
        mCoroutineList.erase(it);
      }
      if (last) break;
      it = next;
    }
  }
  // The walk fails, as an enumeration of a changed collection does, when a callback adds or
  // removes callbacks (the change itself stands).
  const uint64_t version = m_updatesVersion;
  for (size_t i = 0; i < mUpdates.size(); ++i) {
    auto call = mUpdates[i].second;  // a copy: the callback may change the list
    if (call) call(elapseSeconds);
    // Tested after each call, so a change made by the last callback throws as well. A callback
    // that calls StopUpdate for its own object also ends the pass this way.
    if (m_updatesVersion != version)
      throw std::logic_error("CoroutineTool: per-object callbacks were added or removed during their pass");
  }
}

// ---- CoroutineTool ----

void CoroutineTool::Initialize() {
  YarvBaseComponent* boot = YarvBaseComponent::GetInstance();
  mCoroutineObject = CoroutineObject::Create(boot ? boot->GetTransform() : nullptr);
}

void CoroutineTool::Shutdown() {
  // Stops the routines the host owns; StartWWW starts them under it for this reason.
  if (CoroutineObject* host = mCoroutineObject.get()) engine::Engine::Current().Routines().StopAll(host);
}

CoroutineObject* CoroutineTool::RequireHost() const {
  CoroutineObject* host = mCoroutineObject.get();
  // Start requests log a missing host, while the stop methods read the pointer directly and stay
  // silent.
  if (!host) LogUtils::LogError("CoroutineTool: the host component is missing");
  return host;
}

void CoroutineTool::StartCoroutine(std::function<void()> func, std::function<bool()> juidge) {
  if (auto* host = RequireHost()) host->AddCorutine(std::move(func), std::move(juidge));
}

engine::Routine CoroutineTool::StartWWW(engine::Routine call) {
  auto* host = RequireHost();
  // Without a host the caller gets an empty routine and `call` is never started.
  return host ? host->StartWWW(std::move(call)) : engine::Routine();
}

// Without a host nothing runs, so a stop has nothing to do (a panel destroyed after the shutdown).
void CoroutineTool::StopWWW(const engine::Routine& call) {
  if (auto* host = mCoroutineObject.get()) host->StopWWW(call);
}

void CoroutineTool::StartUpdate(const engine::EngineObject* trans, std::function<void(float)> call) {
  if (auto* host = RequireHost()) host->AddUpdate(trans, std::move(call));
}

void CoroutineTool::StopUpdate(const engine::EngineObject* trans) {
  if (auto* host = mCoroutineObject.get()) host->StopUpdate(trans);
}

engine::Routine CoroutineTool::YieldAndCallback(engine::Wait to_yield, std::function<void()> callback) {
  // Started through StartWWW, so StopWWW with the returned routine during the wait prevents the
  // callback, and so does Shutdown.
  return StartWWW(CoBody(std::move(to_yield), std::move(callback)));
}

engine::Routine CoroutineTool::CoBody(engine::Wait to_yield, std::function<void()> callback) {
  co_yield to_yield;
  if (callback) callback();
}

}  // namespace yarv
