/*
 * The enable, start and disable steps compute an order from Base and orderPlus and pass it to
 * Apply, the one place that touches components.
 */
#include "assets/RendererSortingOrder.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(RendererSortingOrder);

void RendererSortingOrder::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("RendererSortingOrder.RemapReferences", this);
  // A target outside the copied tree has no entry in the map and stays shared with the original.
  if (auto it = map.find(targetCanvas.get()); it != map.end()) targetCanvas = static_cast<engine::Canvas*>(it->second);
}

int RendererSortingOrder::Base() const {
  const engine::Canvas* c = targetCanvas.get();
  // A target at -5 counts as 0, so orderPlus 3 gives 3 and not -2.
  return c ? std::max(c->sortingOrder, 0) : 0;
}

void RendererSortingOrder::OnEnable() {
  YARV_HOTFIX_VOID("RendererSortingOrder.OnEnable", this);
  if (targetCanvas.get()) Apply(Base() + orderPlus);
}

void RendererSortingOrder::OnStart() {
  YARV_HOTFIX_VOID("RendererSortingOrder.Start", this);
  if (targetCanvas.get()) Apply(Base() + orderPlus);
}

void RendererSortingOrder::OnDisable() {
  YARV_HOTFIX_VOID("RendererSortingOrder.OnDisable", this);
  // With a target at 10 and orderPlus 3 this leaves 7, where enabling gave 13.
  if (targetCanvas.get()) Apply(Base() - orderPlus);
}

void RendererSortingOrder::Apply(int order) {
  YARV_HOTFIX_VOID("RendererSortingOrder.Apply", this, order);
  engine::SceneObject* o = Object();
  if (!o) return;
  if (etype == elementType::UIWidget) {
    if (needRaycaster && !o->GetComponent<engine::GraphicRaycaster>()) o->AddComponent<engine::GraphicRaycaster>();
    auto* canvas = o->GetComponent<engine::Canvas>();
    // An added canvas or raycaster stays on the object after disabling; only the order changes.
    if (!canvas) canvas = o->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    canvas->additionalShaderChannels = m_additionalCanvasShaderChannels;
  } else {
    for (engine::Renderer* r : o->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = order;
  }
}

}  // namespace yarv
