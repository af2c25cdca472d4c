/*
 * Collects log entries in a bounded queue shared between threads. The writing methods differ only
 * in the entry they build and meet in Add, which stores it and passes it to the listener under one
 * lock. Queries scan the whole queue.
 */
#include "engine/Log.h"

namespace engine {

void LogSink::Add(LogEntry e) {
  std::lock_guard<std::mutex> g(m_lock);
  if (m_entries.size() >= kCapacity) m_entries.pop_front();
  m_entries.push_back(std::move(e));
  // Runs on the writing thread with m_lock held, so a listener must not call LogSink methods that
  // lock: std::mutex is not recursive.
  if (m_listener) m_listener(m_entries.back());
}

void LogSink::Info(std::string text) { Add({LogLevel::Info, std::move(text), {}, {}}); }
void LogSink::Warning(std::string text) { Add({LogLevel::Warning, std::move(text), {}, {}}); }
void LogSink::Error(std::string text) { Add({LogLevel::Error, std::move(text), {}, {}}); }
void LogSink::Exception(std::string type, std::string message, std::string stackTrace) {
  Add({LogLevel::Exception, std::move(message), std::move(type), std::move(stackTrace)});
}

void LogSink::Clear() {
  std::lock_guard<std::mutex> g(m_lock);
  m_entries.clear();
}

void LogSink::SetListener(Listener l) {
  std::lock_guard<std::mutex> g(m_lock);
  m_listener = std::move(l);
}

std::vector<std::string> LogSink::Texts(LogLevel level) const {
  std::lock_guard<std::mutex> g(m_lock);
  std::vector<std::string> out;
  for (const auto& e : m_entries)
    if (e.level == level) out.push_back(e.text);
  return out;
}

size_t LogSink::Count(LogLevel level) const {
  std::lock_guard<std::mutex> g(m_lock);
  size_t n = 0;
  for (const auto& e : m_entries)
    if (e.level == level) ++n;
  return n;
}

}  // namespace engine
