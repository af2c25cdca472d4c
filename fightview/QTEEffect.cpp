#include "fightview/QTEEffect.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(QTEEffect);

namespace {
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}
}  // namespace

void QTEEffect::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("QTEEffect.RemapReferences", this);
  Remap(imgBackGround, map);
  Remap(imgMask, map);
  Remap(hand, map);
  Remap(fingerDirection, map);
  for (auto& image : fingerDirectionImages) Remap(image, map);
  Remap(clickEffect, map);
  Remap(perfectFlagEffect, map);
}

void QTEEffect::SetTimeLimitPersent(float timePersent, float clickPersent) {
  YARV_HOTFIX_VOID("QTEEffect.SetTimeLimitPersent", this, timePersent, clickPersent);
  if (imgBackGround) imgBackGround->SetFillAmount(1 - timePersent);
  if (imgMask) imgMask->SetFillAmount(1 - clickPersent);
}

}  // namespace yarv
