/*
 * Measures named loads with stopwatches kept in two separate maps, one for each LoaderWatch class,
 * so the same name can run in both without clashing. Begin puts a running stopwatch under a name,
 * and End takes it out and hands it over stopped. Both classes share the helpers BeginIn and EndIn
 * and differ in the map they pass. The maps have no lock, so calls must not overlap between
 * threads.
 */
#include "frame/LoaderWatch.h"

#include <chrono>
#include <unordered_map>

#include "core/HotFix.h"
#include "core/StaticReset.h"

namespace yarv {

namespace {

using WatchMap = std::unordered_map<std::string, std::shared_ptr<Stopwatch>>;

// A local static is built on first use, so the map is ready even when another file's static
// initializer calls in early.
WatchMap& Watches() {
  static WatchMap m;
  return m;
}
WatchMap& CoreWatches() {
  static WatchMap m;
  return m;
}

// The variable exists for its initializer, which registers the reset at load time. The reset also
// drops a replaced clock, so Now() goes back to the steady clock.
[[maybe_unused]] const bool g_loaderWatchResetRegistered = [] {
  RegisterStaticReset([] {
    Watches().clear();
    CoreWatches().clear();
    Stopwatch::Clock() = nullptr;
  });
  return true;
}();

// Only differences between two readings matter, hence any origin will do. Changing the clock while
// a stopwatch runs would mix two origins.
double Now() {
  if (auto& c = Stopwatch::Clock()) return c();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BeginIn(WatchMap& m, const std::string& name) {
  // A new name gets a null pointer here, filled on the next line. A known name keeps its object,
  // so whoever holds it from GetWatch sees it restart.
  auto& w = m[name];
  if (!w) w = std::make_shared<Stopwatch>();
  // Reset must come first: Start does nothing on a running stopwatch, and the old start time would
  // stay.
  w->Reset();
  w->Start();
}

std::shared_ptr<Stopwatch> EndIn(WatchMap& m, const std::string& name) {
  auto it = m.find(name);
  if (it == m.end()) return nullptr;
  // This copy keeps the stopwatch alive through the erase. A second End for the same name finds
  // nothing and returns null.
  auto w = it->second;
  m.erase(it);
  w->Stop();
  return w;
}

}  // namespace

// ---- Stopwatch ----

std::function<double()>& Stopwatch::Clock() {
  static std::function<double()> clock;
  return clock;
}

void Stopwatch::Start() {
  YARV_HOTFIX_VOID("Stopwatch.Start", this);
  if (m_running) return;
  m_running = true;
  m_startedAt = Now();
}

void Stopwatch::Stop() {
  YARV_HOTFIX_VOID("Stopwatch.Stop", this);
  if (!m_running) return;
  // Intervals add up: running from 10.0 to 10.5 and from 20.0 to 20.25 gives 0.75 seconds, read as
  // 750 milliseconds.
  m_elapsed += Now() - m_startedAt;
  m_running = false;
}

void Stopwatch::Reset() {
  YARV_HOTFIX_VOID("Stopwatch.Reset", this);
  m_elapsed = 0;
  m_running = false;
}

void Stopwatch::Restart() {
  YARV_HOTFIX_VOID("Stopwatch.Restart", this);
  Reset();
  Start();
}

double Stopwatch::ElapsedMilliseconds() const {
  YARV_HOTFIX("Stopwatch.ElapsedMilliseconds", this);
  // A running stopwatch counts its open interval too, without being stopped.
  const double seconds = m_elapsed + (m_running ? Now() - m_startedAt : 0.0);
  return seconds * 1000.0;
}

// ---- LoaderWatch ----

void LoaderWatch::Begin(const std::string& name) {
  YARV_HOTFIX_VOID("LoaderWatch.Begin", name);
  BeginIn(Watches(), name);
}

std::shared_ptr<Stopwatch> LoaderWatch::End(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.End", name);
  return EndIn(Watches(), name);
}

double LoaderWatch::GetWatchTotalMillisecondsAndEnd(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndEnd", name);
  auto w = End(name);
  // An unknown name answers 0.0, the same as a load that took no time.
  return w ? w->ElapsedMilliseconds() : 0.0;
}

double LoaderWatch::GetWatchTotalMillisecondsAndReset(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndReset", name);
  auto it = Watches().find(name);
  if (it == Watches().end()) return 0.0;
  const double ms = it->second->ElapsedMilliseconds();
  // The entry stays in the map and runs on from zero, so successive calls time successive stages.
  it->second->Restart();
  return ms;
}

std::shared_ptr<Stopwatch> LoaderWatch::GetWatch(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatch", name);
  auto it = Watches().find(name);
  // The caller shares the registry's own object: stopping it also stops the named entry.
  return it == Watches().end() ? nullptr : it->second;
}

void LoaderWatch::Clear() {
  YARV_HOTFIX_VOID("LoaderWatch.Clear");
  Watches().clear();
}

namespace Assets::Script::Core {

void LoaderWatch::Begin(const std::string& name) {
  YARV_HOTFIX_VOID("LoaderWatch.Begin_Core", name);
  BeginIn(CoreWatches(), name);
}

std::shared_ptr<Stopwatch> LoaderWatch::End(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.End_Core", name);
  return EndIn(CoreWatches(), name);
}

double LoaderWatch::GetWatchTotalMillisecondsAndEnd(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndEnd_Core", name);
  auto w = End(name);
  return w ? w->ElapsedMilliseconds() : 0.0;
}

void LoaderWatch::Clear() {
  YARV_HOTFIX_VOID("LoaderWatch.Clear_Core");
  CoreWatches().clear();
}

}  // namespace Assets::Script::Core

}  // namespace yarv
