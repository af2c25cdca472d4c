/*
 * Sends error text and exceptions to the log of the running engine, or to a process-wide sink when
 * no engine is current.
 */
#include "core/LogUtils.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"

namespace yarv {

namespace {
std::string TypeName(const std::exception& e) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : typeid(e).name();
  // __cxa_demangle allocates its result with malloc, hence free; after a failure the pointer is
  // null, which free accepts.
  std::free(d);
  return out;
}
}  // namespace

engine::LogSink& LogUtils::Sink() {
  static engine::LogSink fallback;
  if (auto* e = engine::Engine::TryCurrent()) return e->Log();
  return fallback;
}

void LogUtils::WriteError(std::string text) { Sink().Error(std::move(text)); }

std::string LogUtils::Tagged(std::string_view tag, std::string_view text) {
  std::string out;
  out.reserve(tag.size() + text.size() + 3);
  out += '#';
  out += tag;
  out += "# ";
  out += text;
  return out;
}

void LogUtils::LogException(const std::exception& e) { Sink().Exception(TypeName(e), e.what()); }

void LogUtils::LogCurrentException() {
  try {
    // Rethrows the exception being handled to learn its type; with none in flight this ends in
    // std::terminate.
    throw;
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    Sink().Exception("unknown", "non-standard exception");
  }
}

}  // namespace yarv
