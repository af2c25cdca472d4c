#pragma once
// Polled calls, per-object per-frame callbacks, and the start and stop of routines on a host
// component of the tool's own.
//
// StartCoroutine(func, juidge): from the next pass of the host on, `juidge` is polled once per
// pass and, once it answers true, `func` runs once and the call is removed (an empty condition
// is always true). The pass walks the calls from the most recently added to the oldest, so among
// calls due in the same pass the newest runs first; calls added during the pass wait for the
// next. Nothing here is caught: a throwing condition or function leaves the pass, and its call
// stays to be polled again. The per-object callbacks (StartUpdate) run after the polled calls,
// with the frame's scaled time; they must not add or remove per-object callbacks (the pass
// fails if they do).
// A polled call, a per-object callback or a routine added inside a script transaction (a hot
// fix) is removed again when the transaction rolls back.

#include <cstdint>
#include <functional>
#include <list>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/Singleton.h"

namespace yarv {

class CoroutineTool : public Singleton<CoroutineTool> {
 public:
  static constexpr std::string_view kTypeName = "CoroutineTool";

  // The host component: a module whose per-frame pass runs the polled calls and the per-object
  // callbacks.
  class CoroutineObject : public SingletonComponent<CoroutineObject> {
   public:
    static constexpr std::string_view kTypeName = "CoroutineTool.CoroutineObject";

    struct CoroutinePair {
      std::function<void()> func;
      std::function<bool()> juidge;
      uint64_t serial = 0;  // tells calls apart (a rolled-back script transaction removes its own)
    };

    void AddCorutine(std::function<void()> func, std::function<bool()> juidge);
    void AddUpdate(const engine::EngineObject* trans, std::function<void(float)> call);
    void StopUpdate(const engine::EngineObject* trans);
    engine::Routine StartWWW(engine::Routine call);
    void StopWWW(const engine::Routine& call);

    int Priority() const override { return 0; }
    int ShutDownPriority() const override { return 0; }
    bool EnableUpdate() const override { return true; }
    void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
    void Initialize() override {}
    void Shutdown() override {}

    size_t PendingCount() const { return mCoroutineList.size(); }
    size_t UpdateCount() const { return mUpdates.size(); }

   private:
    void check(float elapseSeconds);
    static bool _defaultJuidgeDelegate() { return true; }

    std::list<CoroutinePair> mCoroutineList;
    // Keyed by instance id, in the order of addition.
    std::vector<std::pair<int32_t, std::function<void(float)>>> mUpdates;
    uint64_t m_updatesVersion = 0;  // changes whenever mUpdates does
    uint64_t m_lastSerial = 0;
  };

  void StartCoroutine(std::function<void()> func, std::function<bool()> juidge);
  engine::Routine StartWWW(engine::Routine call);
  // Starting without a host logs an error and starts nothing; stopping without one does nothing.
  void StopWWW(const engine::Routine& call);
  // Adds a callback for the object, under its instance id; nothing when the id has one.
  void StartUpdate(const engine::EngineObject* trans, std::function<void(float)> call);
  void StopUpdate(const engine::EngineObject* trans);
  // Starts CoBody on the host.
  engine::Routine YieldAndCallback(engine::Wait to_yield, std::function<void()> callback);
  // A routine that waits for `to_yield` (a routine given there is started on the host as a
  // routine of its own and waited for until it ends; an empty value waits for the next frame),
  // then calls `callback`. Not started.
  static engine::Routine CoBody(engine::Wait to_yield, std::function<void()> callback);

  int Priority() const override { return m_priority; }
  void SetPriority(int v) { m_priority = v; }
  int ShutDownPriority() const override { return m_shutDownPriority; }
  void SetShutDownPriority(int v) { m_shutDownPriority = v; }
  bool EnableUpdate() const final { return m_enableUpdate; }
  const bool* EnableUpdateFlag() const override { return &m_enableUpdate; }
  void SetEnableUpdate(bool v) { m_enableUpdate = v; }

  // Creates the host component under the boot object.
  void Initialize() override;
  // Ends the host's routines: a game that has shut down resumes none of them (a web request that
  // completes during the last frame wakes no panel).
  void Shutdown() override;

  CoroutineObject* Host() const { return mCoroutineObject.get(); }

 private:
  CoroutineObject* RequireHost() const;

  engine::Ref<CoroutineObject> mCoroutineObject;
  int m_priority = 0;
  int m_shutDownPriority = 0;
  bool m_enableUpdate = false;
};

}  // namespace yarv
