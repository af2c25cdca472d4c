#pragma once
// The scene monsters of a runner level: giants beside the route, read from the level's
// "Monsters", kept in the scene player's monster list and removed with the level. When a body
// (ParkourItem::IsBody) enters the monster's trigger volume it calls OnPlayerEnter.
//
// ParkourSceneGorunMove: a `StandUp` giant stays frozen at the start of "standup01" (animator
// speed 0) until a body enters its volume, then rises at `oldSpeed`; a `Move` giant plays
// "walk01" facing `target` from the first entry on, and in each physics step in which it stands
// within kSwapDistance of the point it faces it swaps its two points and faces the other. It never
// moves itself: any displacement is the walking animation's.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/TemplateFields.h"
#include "fightview/MonsterPerfomance.h"
#include "frame/GameModule.h"

namespace yarv {

class ParkourSceneMonster : public GameMonoBehaviour, public engine::TriggerListener {
 public:
  bool m_init = false;
  std::string prefabName;

  // The monster object, or null for the base.
  virtual engine::JsonValue Serialize();
  // False for a malformed entry; the scene reader then logs it and leaves it out.
  virtual bool Deserialize(const engine::JsonValue& json) = 0;
  virtual bool Deserialize(const engine::JsonNode& json) = 0;
  // {"name", "tran"}.
  virtual engine::JsonValue SerializeBase();
  virtual bool DeserializeBase(const engine::JsonValue& json);
  virtual bool DeserializeBase(const engine::JsonNode& json);
  virtual void OnPlayerEnter();
  void Init();
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  template <class J>
  bool ReadBase(const J& json);
};

class ParkourSceneGorunMove : public engine::Cloneable<ParkourSceneGorunMove, ParkourSceneMonster> {
 public:
  static constexpr std::string_view kTypeName = "ParkourSceneGorunMove";
  static constexpr float kSwapDistance = 6;
  enum class ActionType : int32_t { Move = 0, StandUp = 1 };

  engine::Ref<MonsterPerfomance> monster;
  ActionType doType = ActionType::Move;
  engine::Ref<engine::Transform> target;
  float speed = 0;
  engine::Vec3 direction;
  engine::Ref<engine::Transform> startPoint;
  engine::Ref<engine::Collider> sphere;
  float oldSpeed = 1;
  float newSize = 4;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("monster", &ParkourSceneGorunMove::monster),
                           engine::TemplateField("doType", &ParkourSceneGorunMove::doType),
                           engine::TemplateField("target", &ParkourSceneGorunMove::target),
                           engine::TemplateField("sphere", &ParkourSceneGorunMove::sphere),
                           engine::TemplateField("oldSpeed", &ParkourSceneGorunMove::oldSpeed));
  }

  engine::JsonValue Serialize() override;
  bool Deserialize(const engine::JsonValue& json) override;
  bool Deserialize(const engine::JsonNode& json) override;
  void OnPlayerEnter() override;
  void StandUp();
  void MoveTo(engine::Transform* to);

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnDestroyed() override;

 private:
  template <class J>
  bool Read(const J& json);
  engine::Animator* Anim();
};

}  // namespace yarv
