/*
 * Starts a storyline when a creature walks into the object's collider. OnCreate makes sure that
 * the collider and body exist, and OnTriggerEnter posts the storyline id with the creature on the
 * event bus, where StorylineManager picks it up.
 */
#include "states/story/StorylineMapTrigger.h"

#include <memory>

#include "assets/TemplateComponents.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "states/story/StorylineManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(StorylineMapTrigger);

void StorylineMapTrigger::OnCreate() {
  engine::SceneObject* obj = Object();
  auto* collider = obj->GetComponent<engine::Collider>();
  if (!collider) {
    // The sphere is only a fallback; a collider already on the object keeps its shape.
    collider = obj->AddComponent<engine::Collider>();
    collider->shape = engine::Collider::Shape::Sphere;
  }
  collider->isTrigger = true;
  m_collider = engine::Ref<engine::Collider>(collider);
  auto* body = obj->GetComponent<engine::Rigidbody>();
  if (!body) body = obj->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so physics does not move the trigger.
  body->isKinematic = true;
  body->useGravity = false;
  m_body = engine::Ref<engine::Rigidbody>(body);
}

void StorylineMapTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->Object()) return;
  auto* creature = other->Object()->GetComponent<Game::Creature>();
  if (!creature) return;
  auto actors = std::make_shared<StorylineManager::CreatureList>();
  actors->emplace_back(creature);
  // Boxed as exactly StorylineManager::Actors, the type OnTriggered reads back.
  EventCenter::Instance()->SendNotify(EEventKey::Storyline_Triggered,
                                      {Value(storylineID), Value::Boxed(StorylineManager::Actors(actors))});
  if (engine::Collider* c = m_collider.get()) {
    c->isTrigger = false;
    c->SetEnabled(false);
  }
}

}  // namespace yarv
