/*
 * Gives an entity its instance id as unique id, then registers it under that id.
 */
#include "states/Entity.h"

#include "fightview/ActorManager.h"

namespace yarv {

YARV_REGISTER_TYPE(Entity);

void Entity::OnCreate() {
  GameMonoBehaviour::OnCreate();
  m_uniqueID = InstanceId();
  if (ActorManager* manager = ActorManager::Instance()) manager->AddNewEntity(m_uniqueID, this);
}

}  // namespace yarv
