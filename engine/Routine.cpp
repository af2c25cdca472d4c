#include "engine/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/lua/LuaEnv.h"

namespace engine {

using Phase = detail::RoutineState::Phase;

// ---- Routine ----

Routine Routine::promise_type::get_return_object() {
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = std::coroutine_handle<promise_type>::from_promise(*this);
  state = s.get();
  return Routine(std::move(s));
}

bool Routine::MoveNext() {
  if (!m_state) return false;
  detail::RoutineState& s = *m_state;
  if (s.phase == Phase::Finished) return false;
  if (!s.handle || s.handle.done()) {
    s.phase = Phase::Finished;
    return false;
  }
  if (s.stepping) throw std::logic_error("a routine cannot step itself");
  const std::shared_ptr<detail::RoutineState> keep = m_state;  // the step may drop the last handle
  s.stepping = true;
  s.current = Wait();
  s.handle.resume();
  s.stepping = false;
  if (s.failure) {
    s.phase = Phase::Finished;
    std::rethrow_exception(std::exchange(s.failure, nullptr));
  }
  if (s.handle.done()) {
    s.phase = Phase::Finished;
    return false;
  }
  return true;
}

const Wait& Routine::Current() const {
  static const Wait none;
  return m_state ? m_state->current : none;
}

// ---- RoutineScheduler ----

Routine RoutineScheduler::Start(Component* host, Routine routine) { return Start(host, std::move(routine), {}); }

Routine RoutineScheduler::Start(Component* host, Routine routine, std::string name) {
  if (!routine || !host || host->IsDestroyed()) return {};
  if (routine.m_state->phase != Phase::Idle) {
    if (routine.m_state->phase == Phase::Running) m_engine.Log().Error("The routine is already running");
    return routine;
  }
  routine.m_state->phase = Phase::Running;
  Entry e;
  e.host = host;
  e.hostToken = host->Token();
  e.routine = routine;
  e.name = std::move(name);
  m_entries.push_back(std::move(e));
  // Started inside a script transaction (a hot fix): a rollback stops it.
  if (lua::InTransaction()) lua::RecordUndo([this, routine] { Stop(routine); });
  Advance(m_entries.size() - 1);
  Compact();
  return routine;
}

void RoutineScheduler::Stop(const Routine& routine) {
  if (!routine) return;
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].live && m_entries[i].routine == routine) End(i);
  Compact();
}

void RoutineScheduler::StopAll(const Component* host) {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].live && m_entries[i].host == host) End(i);
  Compact();
}

void RoutineScheduler::StopByName(const Component* host, std::string_view name) {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].live && m_entries[i].host == host && m_entries[i].name == name) End(i);
  Compact();
}

size_t RoutineScheduler::Count(const Component* host) const {
  size_t n = 0;
  for (const auto& e : m_entries)
    if (e.live && e.host == host && e.hostToken->alive) ++n;
  return n;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& e : m_entries)
    if (e.live && e.hostToken->alive) ++n;
  return n;
}

void RoutineScheduler::Advance(size_t i) {
  Routine r = m_entries[i].routine;
  bool more = false;
  ++m_depth;
  m_engine.Guard("routine", [&] { more = r.MoveNext(); });
  --m_depth;
  // The step may have started routines (the vector may have moved) or stopped this one.
  if (!more || r.IsFinished() || !m_entries[i].live) {
    End(i);
    return;
  }
  SetWait(i);
}

void RoutineScheduler::SetWait(size_t i) {
  const Clock& clock = m_engine.Time();
  Entry& e = m_entries[i];
  e.wait = e.routine.Current();
  // Between frames the counter already names the coming frame.
  e.frame = m_engine.InFrame() ? clock.frameCount : clock.frameCount - 1;
  e.stamp = m_stamp;
  switch (e.wait.kind()) {
    case Wait::Kind::Seconds:
      e.until = clock.time + e.wait.seconds();
      break;
    case Wait::Kind::RealtimeSeconds:
      e.until = clock.unscaledTime + e.wait.seconds();
      break;
    case Wait::Kind::Routine: {
      Routine nested = e.wait.routine();
      const Component* host = e.host;
      if (nested.m_state->phase == Phase::Idle && e.hostToken->alive) {
        ++m_depth;
        Start(const_cast<Component*>(host), nested);
        --m_depth;
      }
      break;
    }
    default:
      break;
  }
}

void RoutineScheduler::End(size_t i) {
  Entry& e = m_entries[i];
  if (!e.live) return;
  e.live = false;
  if (e.routine.m_state) e.routine.m_state->phase = Phase::Finished;
  m_needsCompact = true;
  // Releasing the handle may destroy the routine's frame, whose locals may call back here: the
  // entry is settled first.
  Routine routine = std::move(e.routine);
  Wait wait = std::move(e.wait);
  e.routine = Routine();
  e.wait = Wait();
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const Clock& clock = m_engine.Time();
  if (e.frame >= clock.frameCount) return false;
  switch (e.wait.kind()) {
    case Wait::Kind::NextFrame:
      return true;
    case Wait::Kind::Seconds:
      return clock.time >= e.until;
    case Wait::Kind::RealtimeSeconds:
      return clock.unscaledTime >= e.until;
    case Wait::Kind::EndOfFrame:
      return false;
    case Wait::Kind::Operation:
      return e.wait.operation()->isDone();
    case Wait::Kind::Routine:
      return e.wait.routine().IsFinished();
  }
  return false;
}

void RoutineScheduler::ResumeAfterUpdate() {
  ++m_depth;
  const size_t n = m_entries.size();
  for (size_t i = 0; i < n; ++i) {
    if (!m_entries[i].live) continue;
    if (!m_entries[i].hostToken->alive) {
      End(i);
      continue;
    }
    if (Ready(m_entries[i])) Advance(i);
  }
  --m_depth;
  Compact();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  ++m_depth;
  const uint64_t pass = ++m_stamp;
  const size_t n = m_entries.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = m_entries[i];
    if (!e.live) continue;
    if (!e.hostToken->alive) {
      End(i);
      continue;
    }
    if (e.wait.kind() == Wait::Kind::EndOfFrame && e.stamp < pass) Advance(i);
  }
  --m_depth;
  Compact();
}

void RoutineScheduler::Clear() {
  for (auto& e : m_entries)
    if (e.live && e.routine.m_state) e.routine.m_state->phase = Phase::Finished;
  auto entries = std::move(m_entries);
  m_entries.clear();
  entries.clear();
  m_needsCompact = false;
}

void RoutineScheduler::Compact() {
  if (m_depth != 0 || !m_needsCompact) return;
  m_needsCompact = false;
  std::erase_if(m_entries, [](const Entry& e) { return !e.live; });
}

}  // namespace engine
