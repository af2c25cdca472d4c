#include "assets/UpdateWindowParts.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(DownLoadFullPackRewardItem);
YARV_REGISTER_TEMPLATE_FIELDS(DownLoadFullPackReward);
YARV_REGISTER_TEMPLATE_COMPONENT(AutoMoveDot);
YARV_REGISTER_TEMPLATE_COMPONENT(YarvUpdateUIAudioPlay);

namespace {
engine::SceneObject* ChildObject(engine::Component& owner, std::string_view path, std::string_view who) {
  engine::Transform* t = owner.GetTransform()->Find(path);
  if (!t) {
    LogUtils::LogError(who, Format("{0} has no child {1}", owner.Object()->Name(), path));
    return nullptr;
  }
  return t->Object();
}
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool active) {
  if (obj) obj->SetActive(active);
}
}  // namespace

// --- DownLoadFullPackRewardItem ---

void DownLoadFullPackRewardItem::OnCreate() {
  YARV_HOTFIX_VOID("DownLoadFullPackRewardItem.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Init();
}

void DownLoadFullPackRewardItem::Init() {
  YARV_HOTFIX_VOID("DownLoadFullPackRewardItem.Init", this);
  if (m_init) return;
  m_init = true;
  if (!m_openItem) m_openItem = ChildObject(*this, "Open", "DownLoadFullPackRewardItem");
  if (!m_closeItem) m_closeItem = ChildObject(*this, "Close", "DownLoadFullPackRewardItem");
  SetActive(m_closeItem, true);
  SetActive(m_openItem, false);
}

void DownLoadFullPackRewardItem::OpenItem() {
  YARV_HOTFIX_VOID("DownLoadFullPackRewardItem.OpenItem", this);
  Init();
  SetActive(m_openItem, true);
  SetActive(m_closeItem, false);
}

// --- DownLoadFullPackReward ---

void DownLoadFullPackReward::OnEnable() {
  YARV_HOTFIX_VOID("DownLoadFullPackReward.OnEnable", this);
  CollectItems();
}

void DownLoadFullPackReward::CollectItems() {
  YARV_HOTFIX_VOID("DownLoadFullPackReward.CollectItems", this);
  if (m_collected) return;
  m_collected = true;
  // A list set in the template stands; without one the children's items are taken in order.
  if (!m_items.empty()) return;
  engine::Transform* t = GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i)
    if (auto* item = t->Child(i)->Object()->GetComponent<DownLoadFullPackRewardItem>()) m_items.emplace_back(item);
}

const std::vector<engine::Ref<DownLoadFullPackRewardItem>>& DownLoadFullPackReward::Items() {
  YARV_HOTFIX_AS(const std::vector<engine::Ref<DownLoadFullPackRewardItem>>&, "DownLoadFullPackReward.Items", this);
  CollectItems();
  return m_items;
}

// --- AutoMoveDot ---

void AutoMoveDot::OnEnable() {
  YARV_HOTFIX_VOID("AutoMoveDot.OnEnable", this);
  m_Text = Object()->GetComponent<engine::Text>();
  m_orgText = m_Text ? m_Text->text : std::string();
  m_SBDot.clear();
}

void AutoMoveDot::OnUpdate() {
  YARV_HOTFIX_VOID("AutoMoveDot.OnUpdate", this);
  if (m_orgText.empty()) return;
  m_deltaTime += engine::Engine::Current().Time().deltaTime;
  if (m_deltaTime < m_WaitTime) return;
  if (++m_Curindex > MaxDotNum) {
    m_Curindex = 0;
    m_SBDot.clear();
  } else {
    m_SBDot += '.';
  }
  if (m_Text) m_Text->SetText(m_orgText + m_SBDot);
  m_deltaTime = 0;
}

void AutoMoveDot::OnDisable() {
  YARV_HOTFIX_VOID("AutoMoveDot.OnDisable", this);
  if (m_Text) m_Text->SetText(m_orgText);
  m_deltaTime = 0;
  m_Curindex = 1;
  m_orgText.clear();
}

// --- YarvUpdateUIAudioPlay ---

void YarvUpdateUIAudioPlay::OnEnable() {
  YARV_HOTFIX_VOID("YarvUpdateUIAudioPlay.OnEnable", this);
  if (m_setUp) {
    if (m_AudioSource && m_AudioSource->clip()) m_AudioSource->UnPause();
    return;
  }
  m_setUp = true;
  m_AudioSource = Object()->GetComponent<engine::AudioSource>();
  if (!m_AudioSource) LogUtils::LogError("YarvUpdateUIAudioPlay", Format("{0} has no AudioSource", Object()->Name()));
  _musAudioClips.assign(_musicNameStrings.size(), nullptr);
  PlayNext();
}

void YarvUpdateUIAudioPlay::PlayNext() {
  YARV_HOTFIX_VOID("YarvUpdateUIAudioPlay.PlayNext", this);
  if (!m_AudioSource) return;
  if (_musicNameStrings.empty() || _musAudioClips.size() != _musicNameStrings.size()) {
    m_curClip = nullptr;
    LogUtils::LogError(std::string(kPlayError));
    return;
  }
  const auto index = static_cast<size_t>(_audioIndex) % _musicNameStrings.size();
  if (!_musAudioClips[index])
    _musAudioClips[index] = engine::Resources::Load<engine::AudioClip>(Format(kAudioPath, _musicNameStrings[index]));
  m_curClip = _musAudioClips[index];
  _audioIndex = static_cast<int32_t>((index + 1) % _musicNameStrings.size());
  m_AudioSource->SetClip(m_curClip);
  if (!m_curClip) {
    LogUtils::LogError(std::string(kPlayError));
    return;
  }
  curClipLength = m_curClip->length + 1.0f;
  m_AudioSource->Play();
}

void YarvUpdateUIAudioPlay::OnUpdate() {
  YARV_HOTFIX_VOID("YarvUpdateUIAudioPlay.OnUpdate", this);
  if (!m_curClip) return;
  playTime += engine::Engine::Current().Time().unscaledDeltaTime;
  if (playTime < curClipLength) return;
  playTime = 0;
  PlayNext();
}

void YarvUpdateUIAudioPlay::OnDisable() {
  YARV_HOTFIX_VOID("YarvUpdateUIAudioPlay.OnDisable", this);
  if (m_AudioSource && m_AudioSource->isPlaying()) m_AudioSource->Pause();
}

}  // namespace yarv
