#include "engine/Object.h"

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
EngineObject::~EngineObject() = default;

}  // namespace engine
