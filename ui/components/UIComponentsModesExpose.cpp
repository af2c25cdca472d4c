// Script exposure of the mode feature helpers of UIComponents. Scripts reach both SetCardPower
// forms by one name: numbers first give the card form (id, power, pop flag), an image (or an
// object carrying one) first gives the bar form.
#include <cstdint>
#include <optional>

#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

engine::Image* ImageOf(const Value& v) {
  if (auto image = v.Get<engine::Ref<engine::Image>>()) return image->get();
  if (auto trans = v.Get<engine::Ref<engine::Transform>>())
    if (engine::Transform* t = trans->get()) return t->Object()->GetComponent<engine::Image>();
  if (auto obj = v.Get<engine::Ref<engine::SceneObject>>())
    if (engine::SceneObject* o = obj->get()) return o->GetComponent<engine::Image>();
  return nullptr;
}

void SetCardPower(Value first, Value second, Value third) {
  if (first.AsNumber()) {
    UIComponents::SetCardPower(static_cast<int32_t>(*first.AsNumber()),
                               static_cast<int32_t>(second.AsNumber().value_or(0)), third.Get<bool>().value_or(false));
    return;
  }
  if (engine::Image* image = ImageOf(first)) {
    UIComponents::SetCardPower(image, static_cast<float>(second.AsNumber().value_or(0)),
                               static_cast<float>(third.AsNumber().value_or(0)));
    return;
  }
  LogUtils::LogError("UIComponents: SetCardPower takes a card id or an image first");
}

const engine::lua::Registration kUIComponentsModesExposed([] {
  using U = UIComponents;
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::CombineGuildAvatar>("CombineGuildAvatar")
      .Static<&U::RecombineGuildAvatar>("RecombineGuildAvatar")
      .Static<&U::SetOldPower>("SetOldPower")
      .Static<&U::SetNewPower>("SetNewPower")
      .Static<&SetCardPower>("SetCardPower")
      .Static<&U::SetGorunOldPower>("SetGorunOldPower")
      .Static<&U::SetGorunNewPower>("SetGorunNewPower")
      .Static<&U::SetCardHp>("SetCardHp")
      .Static<&U::PressToBattle>("PressToBattle")
      .Static<&U::PressUseEXP>("PressUseEXP")
      .Static<&U::JumpToUIByEnum>("JumpToUIByEnum");
});

}  // namespace
}  // namespace yarv
