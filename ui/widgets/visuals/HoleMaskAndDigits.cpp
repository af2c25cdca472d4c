#include "ui/widgets/visuals/HoleMaskAndDigits.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(HollowOutMask);
YARV_REGISTER_TYPE(ImageNumTextHelper);

void HollowOutMask::SetTarget(engine::RectTransform* target) {
  YARV_HOTFIX_VOID("HollowOutMask.SetTarget", this, target);
  m_Target = engine::Ref<engine::RectTransform>(target);
  ++m_refreshes;
  SetVerticesDirty();
}

void ImageNumTextHelper::SetText(const std::string& value) {
  YARV_HOTFIX_VOID("ImageNumTextHelper.SetText", this, value);
  if (value == m_text) return;
  m_text = value;
  ++m_redraws;
}

}  // namespace yarv
