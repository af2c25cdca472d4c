#pragma once
// The platform's log: texts at a level and exception entries. Tests read the entries back;
// the application echoes them as they come. Writing is safe from any thread; Entries() is for
// the main thread while no other thread writes.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;           // the text, or the exception's message
  std::string exceptionType;  // exceptions only
  std::string stackTrace;     // exceptions only
};

class LogSink {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  void Info(std::string text);
  void Warning(std::string text);
  void Error(std::string text);
  void Exception(std::string type, std::string message, std::string stackTrace = {});

  // The retained entries, oldest first; only the newest kCapacity are kept.
  const std::deque<LogEntry>& Entries() const { return m_entries; }
  std::vector<std::string> Texts(LogLevel level) const;
  size_t Count(LogLevel level) const;
  void Clear();
  void SetListener(Listener l);

  static constexpr size_t kCapacity = 10000;

 private:
  void Add(LogEntry e);
  mutable std::mutex m_lock;
  std::deque<LogEntry> m_entries;
  Listener m_listener;
};

}  // namespace engine
