#pragma once
// A trigger volume placed in a map: the first Creature that walks in posts
// EEventKey::Storyline_Triggered [storylineID, a list holding that creature]; then the volume
// turns itself off, so each placed trigger fires at most once per scene load.

#include <cstdint>
#include <string_view>

#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class StorylineMapTrigger : public GameMonoBehaviour, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "StorylineMapTrigger";

  int32_t storylineID = 0;
  engine::Ref<engine::Collider> m_collider;  // a sphere trigger on this object
  engine::Ref<engine::Rigidbody> m_body;      // kinematic, without gravity

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("storylineID", &StorylineMapTrigger::storylineID));
  }

  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  // Finds or adds the sphere collider and the body and sets them up.
  void OnCreate() override;
};

}  // namespace yarv
