#pragma once
// Keeps a UI element, or the renderers of an effect, sorted `orderPlus` above a target canvas
// (`orderPlus` below it while disabled). Applied when enabled and before the first frame; callers
// that change the target or the offset run the enable step again themselves.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "frame/GameModule.h"

namespace yarv {

class RendererSortingOrder : public engine::Cloneable<RendererSortingOrder, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "RendererSortingOrder";
  enum class elementType : int32_t { UIWidget = 0, ParticleSystem = 1 };

  engine::Ref<engine::Canvas> targetCanvas;
  int orderPlus = 0;
  elementType etype = elementType::UIWidget;
  bool needRaycaster = false;
  int32_t m_additionalCanvasShaderChannels = 0;

  // All five set in the template (the target often by the window that holds it).
  static auto TemplateFields() {
    using Self = RendererSortingOrder;
    return std::make_tuple(engine::TemplateField("targetCanvas", &Self::targetCanvas),
                           engine::TemplateField("orderPlus", &Self::orderPlus), engine::TemplateField("etype", &Self::etype),
                           engine::TemplateField("needRaycaster", &Self::needRaycaster),
                           engine::TemplateField("m_additionalCanvasShaderChannels", &Self::m_additionalCanvasShaderChannels));
  }

  // A copy's target inside the copied tree is the copy's own.
  void RemapReferences(const engine::CloneMap& map) override;

  // Nothing without a target. UIWidget: a canvas of its own (and a raycaster when asked) that
  // overrides sorting at max(target, 0) + orderPlus; ParticleSystem: every renderer below the
  // object, inactive ones included, at that order.
  void OnEnable() override;

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void Apply(int order);
  int Base() const;
};

}  // namespace yarv

template <>
struct engine::TemplateEnumNames<yarv::RendererSortingOrder::elementType> {
  using E = yarv::RendererSortingOrder::elementType;
  static constexpr std::pair<std::string_view, E> kNames[] = {{"UIWidget", E::UIWidget}, {"ParticleSystem", E::ParticleSystem}};
};
