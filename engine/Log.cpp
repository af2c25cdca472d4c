#include "engine/Log.h"

namespace engine {

void LogSink::Add(LogEntry e) {
  if (m_entries.size() >= kCapacity) m_entries.pop_front();
  m_entries.push_back(std::move(e));
  if (m_listener) m_listener(m_entries.back());
}

void LogSink::Info(std::string text) { Add({LogLevel::Info, std::move(text), {}, {}}); }
void LogSink::Warning(std::string text) { Add({LogLevel::Warning, std::move(text), {}, {}}); }
void LogSink::Error(std::string text) { Add({LogLevel::Error, std::move(text), {}, {}}); }
void LogSink::Exception(std::string type, std::string message, std::string stackTrace) {
  Add({LogLevel::Exception, std::move(message), std::move(type), std::move(stackTrace)});
}

std::vector<std::string> LogSink::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : m_entries)
    if (e.level == level) out.push_back(e.text);
  return out;
}

size_t LogSink::Count(LogLevel level) const {
  size_t n = 0;
  for (const auto& e : m_entries)
    if (e.level == level) ++n;
  return n;
}

}  // namespace engine
