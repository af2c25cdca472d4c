#include "engine/Object.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"

namespace engine {

namespace {
int g_nextInstanceId = 0;
}

EngineObject::EngineObject() : m_instanceId(--g_nextInstanceId), m_token(std::make_shared<LifeToken>()) {}
EngineObject::EngineObject(const EngineObject& other)
    : std::enable_shared_from_this<EngineObject>(),
      m_instanceId(--g_nextInstanceId),
      m_name(other.m_name),
      m_token(std::make_shared<LifeToken>()) {}
EngineObject::EngineObject(std::shared_ptr<LifeToken> shared)
    : m_instanceId(--g_nextInstanceId), m_token(std::move(shared)) {}
// An object freed without the engine's destruction (one owned by a shared pointer) ends its life
// for the scripts and handles too.
EngineObject::~EngineObject() { m_token->alive = false; }

namespace detail {

void DeadDereference(const char* handle, const char* type) {
  assert(!"a handle's -> or * reached a destroyed engine object");
  int status = 0;
  char* demangled = abi::__cxa_demangle(type, nullptr, nullptr, &status);
  const std::string text = std::string(handle) + " on a destroyed " + (status == 0 && demangled ? demangled : type) +
                           ": null answered";
  std::free(demangled);
  if (Engine* e = Engine::TryCurrent())
    e->Log().Error(text);
  else
    std::fprintf(stderr, "[error] %s\n", text.c_str());
}

}  // namespace detail

}  // namespace engine
