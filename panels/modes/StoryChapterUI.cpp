#include "panels/modes/StoryChapterUI.h"

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "ui/widgets/lists/UIStoryChapter.h"

namespace yarv {

YARV_REGISTER_TYPE(StoryChapterUI);

namespace {

engine::Ref<StoryChapterUI>& Open() {
  static engine::Ref<StoryChapterUI> open;
  return open;
}

[[maybe_unused]] const bool kStoryChapterUIRegistered = [] {
  RegisterStaticReset([] { Open() = nullptr; });
  StoryChapterPanelSlot::HideStartControls() = [] {
    if (StoryChapterUI* panel = StoryChapterUI::GetInstance()) panel->HideStartControls();
  };
  return true;
}();

}  // namespace

StoryChapterUI* StoryChapterUI::GetInstance() {
  YARV_HOTFIX("StoryChapterUI.GetInstance");
  return Open().get();
}

void StoryChapterUI::HideStartControls() {
  YARV_HOTFIX_VOID("StoryChapterUI.HideStartControls", this);
  if (engine::SceneObject* o = openvalue.get()) o->SetActive(false);
  if (engine::SceneObject* o = mStartBut.get()) o->SetActive(false);
}

void StoryChapterUI::OnEnable() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnEnable", this);
  Open() = engine::Ref<StoryChapterUI>(this);
}

void StoryChapterUI::OnDisable() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnDisable", this);
  if (Open().get() == this) Open() = nullptr;
}

}  // namespace yarv
