#include "ui/widgets/visuals/HoleMaskAndDigits.h"

#include <string_view>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

YARV_REGISTER_TYPE(HollowOutMask);
YARV_REGISTER_TYPE(ImageNumTextHelper);

namespace {

// The text as a whole 32-bit integer (blanks around and a sign allowed), else 0.
int32_t ParseOrZero(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = InvariantFromChars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void HollowOutMask::SetTarget(engine::RectTransform* target) {
  YARV_HOTFIX_VOID("HollowOutMask.SetTarget", this, target);
  m_Target = engine::Ref<engine::RectTransform>(target);
  ++m_refreshes;
  SetVerticesDirty();
}

void ImageNumTextHelper::SetText(const std::string& value) {
  YARV_HOTFIX_VOID("ImageNumTextHelper.SetText", this, value);
  if (value.empty()) {
    if (m_Text.empty()) return;
    m_Text.clear();
    m_Dirty = true;
    return;
  }
  if (value == m_Text) return;
  m_Text = value;
  if (value.find('-') != std::string::npos) LogUtils::LogError("逮到了!!");
  m_Dirty = true;
}

NewImageBank* ImageNumTextHelper::newImageBank() {
  YARV_HOTFIX_AS(NewImageBank*, "ImageNumTextHelper.newImageBank", this);
  if (!m_NewImageBank && Object()) m_NewImageBank = engine::Ref<NewImageBank>(Object()->GetComponent<NewImageBank>());
  return m_NewImageBank.get();
}

engine::Image* ImageNumTextHelper::TakeImage() {
  for (const auto& ref : m_NumList) {
    engine::Image* image = ref.get();
    if (image && !image->Object()->ActiveSelf()) {
      image->Object()->SetActive(true);
      return image;
    }
  }
  engine::SceneObject* digit = Object()->GetEngine().CreateObject("imagenum");
  digit->SetLayer(Object()->Layer());
  auto* rect = digit->AddComponent<engine::RectTransform>();
  digit->GetTransform()->SetParent(Object()->GetTransform(), false);
  auto* image = digit->AddComponent<engine::Image>();
  image->raycastTarget = false;
  digit->GetTransform()->SetLocalScale({1, 1, 1});
  rect->SetAnchoredPosition3D({0, 0, 0});
  m_NumList.emplace_back(image);
  return image;
}

void ImageNumTextHelper::DrawNow() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.DrawNow", this);
  if (!m_Dirty || !Object()) return;
  m_Dirty = false;
  ++m_redraws;
  for (const auto& ref : m_NumList)
    if (engine::Image* image = ref.get(); image && image->Object()->ActiveSelf()) image->Object()->SetActive(false);
  if (m_Text.empty()) return;
  const std::string digits = std::to_string(ParseOrZero(m_Text));
  NewImageBank* bank = newImageBank();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      LogUtils::LogError(std::string("ImageNumTextHelper_Error:") + c);
      continue;
    }
    const size_t d = static_cast<size_t>(c - '0');
    if (!bank || d >= bank->Sprites.size()) {
      LogUtils::LogError("ImageNumTextHelper: the object's NewImageBank has no sprite for digit " + std::string(1, c));
      continue;
    }
    engine::Image* image = TakeImage();
    image->SetSprite(bank->Sprites[d]);
    image->SetNativeSize();
  }
}

void ImageNumTextHelper::OnLateUpdate() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.OnLateUpdate", this);
  DrawNow();
}

void ImageNumTextHelper::OnDestroyed() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.OnDestroyed", this);
  m_NumList.clear();
}

}  // namespace yarv
