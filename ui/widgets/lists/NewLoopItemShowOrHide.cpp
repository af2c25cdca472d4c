/*
 * Init gathers the layout element, the canvas group and the ray-cast graphics that
 * SetItemShowOrHide then switches together. Init has to run first, since until then the references
 * are empty and a call changes nothing.
 */
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "frame/EngineObjectExtensions.h"

namespace yarv {

YARV_REGISTER_TYPE(NewLoopItemShowOrHide);
YARV_REGISTER_TEMPLATE_FIELDS(UIElementsArray);

void NewLoopItemShowOrHide::Init() {
  YARV_HOTFIX_VOID("NewLoopItemShowOrHide.Init", this);
  engine::SceneObject* obj = Object();
  if (!obj) return;
  mLayoutElement = engine::Ref<engine::LayoutElement>(ComponentExtention::RequireComponent<engine::LayoutElement>(obj));
  mCanvasGroup = engine::Ref<engine::CanvasGroup>(ComponentExtention::RequireComponent<engine::CanvasGroup>(obj));
  // The graphics are gathered once: a second pass would add visible targets again, and would find
  // none of those switched off while the item is hidden.
  if (mInit) return;
  mInit = true;
  for (engine::Graphic* g : obj->GetComponentsInChildren<engine::Graphic>(true))
    if (g->raycastTarget) mGraphics.emplace_back(g);
}

void NewLoopItemShowOrHide::SetItemShowOrHide(bool enable) {
  YARV_HOTFIX_VOID("NewLoopItemShowOrHide.SetItemShowOrHide", this, enable);
  if (engine::LayoutElement* layout = mLayoutElement.get()) {
    layout->ignoreLayout = !enable;
    layout->SetDirty();
  }
  if (engine::CanvasGroup* group = mCanvasGroup.get()) group->alpha = enable ? 1.0f : 0.0f;
  for (const auto& g : mGraphics)
    if (engine::Graphic* graphic = g.get()) graphic->raycastTarget = enable;
}

}  // namespace yarv
