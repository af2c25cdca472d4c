/*
 * Enabling the component runs Init, which finds the widgets, reads the captions, shows the current
 * pair and hooks up the click. Later changes come from the timer in OnLateUpdate or from a click;
 * both go through ChangeStoryImage, which steps m_index and starts the ChangeImage routine.
 * m_index picks both the picture name and the caption line, so the two must stay in the same
 * order, counted from 0.
 */
#include "assets/StoryImageRoot.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace yarv::YarvDownLoader::StoryImageRoot {

YARV_REGISTER_TEMPLATE_COMPONENT(StoryImageRoot);

void StoryImageRoot::OnEnable() {
  YARV_HOTFIX_VOID("StoryImageRoot.OnEnable", this);
  Init();
}

void StoryImageRoot::Init() {
  YARV_HOTFIX_VOID("StoryImageRoot.Init", this);
  // Enabling again must not add a second click listener or read the captions twice.
  if (m_init) return;
  m_init = true;

  engine::Transform* self = GetTransform();
  if (engine::Transform* t = self->Find("Image")) m_image = t->Object()->GetComponent<engine::Image>();
  if (!m_image) LogUtils::LogError("StoryImageRoot: no picture widget at child \"Image\"");
  if (engine::Transform* t = self->Find("Text")) m_text = t->Object()->GetComponent<engine::Text>();

  const std::string storyPath = Format("{0}/story", m_imagesPath);
  if (auto story = engine::Resources::Load<engine::TextAsset>(storyPath)) {
    m_storyStr.clear();
    const std::string& all = story->text();
    // A caption a line; a line ending in CR LF loses its CR as well.
    auto caption = [&all](size_t begin, size_t end) {
      if (end > begin && all[end - 1] == '\r') --end;
      return all.substr(begin, end - begin);
    };
    size_t begin = 0;
    for (size_t lf = all.find('\n'); lf != std::string::npos; lf = all.find('\n', begin)) {
      m_storyStr.push_back(caption(begin, lf));
      begin = lf + 1;
    }
    // What follows the last line feed is a caption too, even when empty. Two lines with one line
    // feed between them give m_maxIndex 1.
    m_storyStr.push_back(caption(begin, all.size()));
    m_maxIndex = static_cast<int32_t>(m_storyStr.size()) - 1;
  } else {
    LogUtils::LogError("StoryImageRoot: no caption text \"" + storyPath + "\"");
  }
  ShowImage();
  ShowText();

  if (!m_image) return;
  engine::SceneObject* picture = m_image->Object();
  engine::PointerClickListener* listener = picture->GetComponent<engine::PointerClickListener>();
  if (!listener) listener = picture->AddComponent<engine::PointerClickListener>();
  m_clickListener = listener;
  // The listener captures a Ref instead of this, so a click after the component is gone does
  // nothing.
  const engine::Ref<StoryImageRoot> root(this);
  m_onClick = listener->onPointerClick.AddListener([root](const engine::PointerEventData&) {
    if (root) root->ChangeStoryImage();
  });
}

void StoryImageRoot::OnLateUpdate() {
  YARV_HOTFIX_VOID("StoryImageRoot.OnLateUpdate", this);
  m_timer += Object()->GetEngine().Time().deltaTime;
  if (m_timer < kChangeTime) return;
  m_timer = 0;
  ChangeStoryImage();
}

void StoryImageRoot::ChangeStoryImage() {
  YARV_HOTFIX_VOID("StoryImageRoot.ChangeStoryImage", this);
  if (m_changeImage) return;
  ++m_index;
  if (m_index > m_maxIndex) m_index = 0;
  m_transition = Object()->GetEngine().Routines().Start(this, ChangeImage());
}

engine::Routine StoryImageRoot::ChangeImage() {
  YARV_HOTFIX_AS(engine::Routine, "StoryImageRoot.ChangeImage", this);
  // The component is passed as a parameter because the coroutine keeps its parameters, while a
  // capture would die with this temporary lambda at the end of the statement.
  return [](StoryImageRoot* root) -> engine::Routine {
    root->m_changeImage = true;
    if (root->m_image) engine::DOColor(root->m_image.get(), kBlack, kFadeTime);
    // The 0.5 s wait outlasts the 0.3 s fade, so the swap happens on a black picture.
    co_yield engine::WaitForSeconds{kSwapDelay};
    root->ShowImage();
    if (root->m_image) engine::DOColor(root->m_image.get(), kWhite, kFadeTime);
    root->ShowText();
    root->m_changeImage = false;
  }(this);
}

void StoryImageRoot::ShowImage() {
  YARV_HOTFIX_VOID("StoryImageRoot.ShowImage", this);
  if (!m_image) return;
  const std::string path = Format("{0}/{1}", m_imagesPath, m_index);
  m_image->sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!m_image->sprite) LogUtils::LogError("StoryImageRoot: no picture \"" + path + "\"");
}

void StoryImageRoot::ShowText() {
  YARV_HOTFIX_VOID("StoryImageRoot.ShowText", this);
  // Without a caption text m_storyStr is empty while m_index still runs up to 8, so the range
  // check is needed.
  if (!m_text || m_index < 0 || m_index >= static_cast<int32_t>(m_storyStr.size())) return;
  std::string caption = m_storyStr[static_cast<size_t>(m_index)];
  for (char& c : caption)
    if (c == '|') c = '\n';
  m_text->SetText(std::move(caption));
}

void StoryImageRoot::OnDestroyed() {
  YARV_HOTFIX_VOID("StoryImageRoot.OnDestroyed", this);
  // The routine holds a raw pointer to this component and must not resume after it is destroyed.
  if (m_transition) Object()->GetEngine().Routines().Stop(m_transition);
  m_transition = nullptr;
  if (m_clickListener) m_clickListener->onPointerClick.RemoveListener(m_onClick);
}

}  // namespace yarv::YarvDownLoader::StoryImageRoot
