#pragma once
// Stopwatches of real time and the named stopwatches that time loads (bundles, table modules).

#include <functional>
#include <memory>
#include <string>

namespace yarv {

// A stopwatch of real time. Tests may replace the clock (seconds, any origin).
class Stopwatch {
 public:
  static std::function<double()>& Clock();

  void Start();
  void Stop();
  void Reset();
  void Restart();
  bool IsRunning() const { return m_running; }
  double ElapsedMilliseconds() const;

 private:
  double m_elapsed = 0;  // seconds, up to the last stop
  double m_startedAt = 0;
  bool m_running = false;
};

// Named stopwatches that time loads.
class LoaderWatch {
 public:
  static void Begin(const std::string& name);
  static std::shared_ptr<Stopwatch> End(const std::string& name);
  static double GetWatchTotalMillisecondsAndEnd(const std::string& name);
  static double GetWatchTotalMillisecondsAndReset(const std::string& name);
  static std::shared_ptr<Stopwatch> GetWatch(const std::string& name);
  static void Clear();
};

namespace Assets::Script::Core {

// A second registry of the same kind, with a subset of the operations.
class LoaderWatch {
 public:
  static void Begin(const std::string& name);
  static std::shared_ptr<Stopwatch> End(const std::string& name);
  static double GetWatchTotalMillisecondsAndEnd(const std::string& name);
  static void Clear();
};

}  // namespace Assets::Script::Core

}  // namespace yarv
