/*
 * Turns a body's entry into one pickup, and reads and writes the item's type and placement. A
 * trigger entry passes IsBody and reaches OnEat, which plays the effect, settles the amount,
 * notifies and then destroys the object. The m_eaten flag is what keeps a second entry from paying
 * again. Both Deserialize overloads run the one Read template, so either reader applies the same
 * rules.
 */
#include "runner/ParkourItem.h"

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Rigidbody.h"
#include "frame/EventCenter.h"
#include "runner/ParkourJson.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ParkourItem);

engine::JsonValue ParkourItem::Serialize() {
  YARV_HOTFIX("ParkourItem.Serialize", this);
  engine::JsonValue o = engine::JsonValue::object();
  o["type"] = static_cast<int32_t>(selfType);
  o["tran"] = ParkourJson::SerializeTransform(CachedTransform());
  return o;
}

template <class J>
bool ParkourItem::Read(const J& json) {
  using namespace ParkourJson;
  // The type waits in a local until the placement has been read as well, since
  // DeserializeTransform moves nothing on failure and selfType must then stay as it was.
  const auto type = Int(Member(json, "type"));
  if (!type) return false;
  if (!DeserializeTransform(Member(json, "tran"), CachedTransform())) return false;
  selfType = static_cast<ParkourItemItemType>(*type);
  return true;
}

bool ParkourItem::Deserialize(const engine::JsonValue& json) {
  YARV_HOTFIX("ParkourItem.Deserialize_Object", this, json);
  return Read(json);
}

bool ParkourItem::Deserialize(const engine::JsonNode& json) {
  YARV_HOTFIX("ParkourItem.Deserialize_Node", this);
  return Read(json);
}

int32_t ParkourItem::Amount() {
  YARV_HOTFIX("ParkourItem.Amount", this);
  // Gold draws a new number on each call, so OnEat asks once and sends that result.
  return selfType == ParkourItemItemType::Gold ? engine::Random::Shared().Range(100, 500) : 1500;
}

void ParkourItem::OnEat() {
  YARV_HOTFIX_VOID("ParkourItem.OnEat", this);
  if (m_eaten) return;
  // Set before the effect and the notification, so that an entry raised while they run, or by
  // another collider of the same body, ends at the test above.
  m_eaten = true;
  const char* effect = selfType == ParkourItemItemType::Gold    ? "effects/DaoJu_Jinbi2"
                       : selfType == ParkourItemItemType::Sword ? "effects/DaoJu_Jian2"
                                                                : "effects/DaoJu_HuiZhang2";
  if (CommonEffectManager::Inited() && !CommonEffectManager::Destroyed())
    CommonEffectManager::Instance()->PlayEffect(effect, 1.0f, nullptr, std::nullopt, std::nullopt, nullptr,
                                                position() + engine::Vec3{0, 2, 0});
  // The notification carries this item's transform, so it goes out before Destroy. A missing
  // effect manager or event centre skips its own step and the item is still removed.
  const int32_t amount = Amount();
  if (EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->SendNotify(EEventKey::NotifyUIParkourEatItemEvent,
                                        {ToValue(selfType), Value(amount), ToValue(CachedTransform())});
  Object()->GetEngine().Destroy(Object());
}

bool ParkourItem::IsBody(engine::Collider* other) {
  YARV_HOTFIX("ParkourItem.IsBody", other);
  if (!other) return false;
  if (dynamic_cast<engine::CharacterController*>(other)) return true;
  // The walk starts at the collider's own object and ends at the root, so a limb's collider counts
  // through a rigid body on a parent.
  for (engine::Transform* t = other->GetTransform(); t; t = t->Parent())
    if (t->Object()->GetComponent<engine::Rigidbody>()) return true;
  return false;
}

void ParkourItem::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("ParkourItem.OnTriggerEnter", this, other);
  if (IsBody(other)) OnEat();
}

}  // namespace yarv
