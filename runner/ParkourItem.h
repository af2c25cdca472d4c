#pragma once
// A collectible of a runner stretch, on an item object with a trigger volume. Any body (IsBody)
// that enters the volume eats it: the eat effect plays 2 units above it for 1 second, the runner
// panel hears NotifyUIParkourEatItemEvent [type, amount, the item's transform] (gold: 100 to
// 499 from the engine's shared generator; sword and badge: 1500), and the object goes.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

enum class ParkourItemItemType : int32_t { Gold = 0, Sword = 1, Badge = 2 };

class ParkourItem : public engine::Cloneable<ParkourItem, GameMonoBehaviour>, public engine::TriggerListener {
 public:
  static constexpr std::string_view kTypeName = "ParkourItem";

  ParkourItemItemType selfType = ParkourItemItemType::Gold;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("selfType", &ParkourItem::selfType)); }

  // {"type", "tran"}.
  engine::JsonValue Serialize();
  // "type" into selfType, "tran" onto this object; false (nothing changed) for a malformed one.
  bool Deserialize(const engine::JsonValue& json);
  bool Deserialize(const engine::JsonNode& json);
  // The amount the item gives when eaten.
  [[nodiscard]] int32_t Amount();
  void OnEat();
  // Eats the item when `other` belongs to a body (IsBody).
  void OnTriggerEnter(engine::Collider* other) override;
  // Whether a collider belongs to a body: a rigid body on its object or above it, or a
  // character controller. Other trigger volumes (an action's arrival sphere) are no body.
  static bool IsBody(engine::Collider* other);

 private:
  template <class J>
  bool Read(const J& json);
  bool m_eaten = false;
};

}  // namespace yarv
