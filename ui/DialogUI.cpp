#include "ui/DialogUI.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(DialogUI);

void DialogUI::SetDialogInfo(DialogType type, std::shared_ptr<engine::Sprite> headImage, const std::string& text,
                             float duration, const std::string& voice, std::shared_ptr<engine::Sprite> imageMask,
                             bool special) {
  YARV_HOTFIX_VOID("DialogUI.SetDialogInfo", this, type, headImage, text, duration, voice, imageMask, special);
  Channel& channel = m_channels[static_cast<int>(QueueOf(type))];
  channel.waiting.push_back(DialogInfo{type, std::move(headImage), text, duration, voice, std::move(imageMask), special});
  if (Object() && !Object()->ActiveSelf()) Object()->SetActive(true);
  if (!channel.showing) StartNext(channel);
}

void DialogUI::ShowSkillEffect(int32_t cardId, int32_t skill, bool isHero) {
  YARV_HOTFIX_VOID("DialogUI.ShowSkillEffect", this, cardId, skill, isHero);
  skillCardId = cardId;
  skillId = skill;
  if (engine::SceneObject* shown = m_skillEffect.get()) shown->SetActive(false);
  m_skillEffect = SkillEffect(isHero);
  if (engine::SceneObject* effect = m_skillEffect.get()) {
    effect->SetActive(true);
    m_skillEffectLeft = kSkillEffectTime;
  }
}

const DialogUI::DialogInfo* DialogUI::CurrentDialog(DialogQueue queue) const {
  YARV_HOTFIX("DialogUI.CurrentDialog", this, queue);
  const Channel& channel = m_channels[static_cast<int>(queue) == 1 ? 1 : 0];
  return channel.showing ? &*channel.showing : nullptr;
}

int32_t DialogUI::QueuedCount(DialogQueue queue) const {
  YARV_HOTFIX("DialogUI.QueuedCount", this, queue);
  return static_cast<int32_t>(m_channels[static_cast<int>(queue) == 1 ? 1 : 0].waiting.size());
}

DialogUI::DialogQueue DialogUI::QueueOf(DialogType type) {
  YARV_HOTFIX("DialogUI.QueueOf", type);
  return type == DialogType::SplashDialog ? DialogQueue::Splash : DialogQueue::OneLine;
}

void DialogUI::CloseWindow() {
  YARV_HOTFIX_VOID("DialogUI.CloseWindow", this);
  UIBase::CloseWindow();
  for (Channel& channel : m_channels) channel = Channel{};
  if (engine::SceneObject* effect = m_skillEffect.get()) effect->SetActive(false);
  m_skillEffect = nullptr;
  m_skillEffectLeft = 0;
}

void DialogUI::OnUpdate() {
  YARV_HOTFIX_VOID("DialogUI.OnUpdate", this);
  UIBase::OnUpdate();
  const float dt = Object()->GetEngine().Time().deltaTime;
  for (Channel& channel : m_channels) AdvanceChannel(channel, dt);
  if (engine::SceneObject* effect = m_skillEffect.get()) {
    m_skillEffectLeft -= dt;
    if (m_skillEffectLeft <= 0) {
      effect->SetActive(false);
      m_skillEffect = nullptr;
    }
  }
}

void DialogUI::StartNext(Channel& channel) {
  YARV_HOTFIX_VOID("DialogUI.StartNext", this, &channel);
  channel.showing.reset();
  if (channel.waiting.empty()) return;
  channel.showing = std::move(channel.waiting.front());
  channel.waiting.pop_front();
  channel.left = channel.showing->duration;
}

void DialogUI::AdvanceChannel(Channel& channel, float dt) {
  YARV_HOTFIX_VOID("DialogUI.AdvanceChannel", this, &channel, dt);
  if (!channel.showing) return;
  channel.left -= dt;
  if (channel.left <= 0) StartNext(channel);
}

engine::SceneObject* DialogUI::SkillEffect(bool isHero) const {
  YARV_HOTFIX("DialogUI.SkillEffect", this, isHero);
  if (!Object()) return nullptr;
  engine::Transform* t = Object()->GetTransform()->Find(isHero ? "HeroSkillEffect" : "GiantSkillEffect");
  return t ? t->Object() : nullptr;
}

}  // namespace yarv
