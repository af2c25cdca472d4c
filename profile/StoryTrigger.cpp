#include "profile/StoryTrigger.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "states/story/StorylineManager.h"
#include "ui/PanelRequests.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(StoryTrigger);

namespace {
[[maybe_unused]] const bool kStoryTriggerSlotFilled = [] {
  StorylineManager::CheckStoryPoint() = [](int32_t id, std::function<void()> onEnd) {
    if (StoryTrigger* t = StoryTrigger::Instance()) t->CheckStoryPoint(id, std::move(onEnd));
  };
  return true;
}();
}  // namespace

void StoryTrigger::Initialize() {
  YARV_HOTFIX_VOID("StoryTrigger.Initialize", this);
  if (EventCenter* bus = EventCenter::Instance())
    bus->Register(EEventKey::On_Story_End, EventCenter::EventHandler::Bind<&StoryTrigger::OnStoryEnd>(this));
}

void StoryTrigger::Shutdown() {
  YARV_HOTFIX_VOID("StoryTrigger.Shutdown", this);
  if (EventCenter* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::On_Story_End, EventCenter::EventHandler::Bind<&StoryTrigger::OnStoryEnd>(this));
}

void StoryTrigger::CheckStoryPoint(int32_t id, std::function<void()> onEnd) {
  YARV_HOTFIX_VOID("StoryTrigger.CheckStoryPoint", this, id);
  m_playRequest.Add(id, std::move(onEnd));
  CheckPlay();
}

void StoryTrigger::CheckPlay() {
  YARV_HOTFIX_VOID("StoryTrigger.CheckPlay", this);
  int32_t id = 0;
  if (m_playingID || !m_playRequest.TryGetKey(0, id)) return;
  UIManager* ui = LiveInstance<UIManager>();
  if (!ui) {
    LogUtils::LogError("StoryTrigger", "no window manager; dialogue " + std::to_string(id) + " waits");
    return;
  }
  m_playingID = true;
  // GetAsync opens a closed or newly loaded panel itself; only a panel that was open already is
  // opened here, so that each dialogue opens the window once. A load of the panel that another
  // caller started is waited for: a dropped request would leave the queue playing for good.
  const UIBase* shown = ui->GetExistsUI(std::string(kStoryUI));
  const bool wasOpen = shown && shown->uiState == UIState::Opened;
  YarvGame::PanelRequests::GetAsyncAnswered(std::string(kStoryUI), [id, wasOpen](UIBase* panel) {
    if (!panel) {
      // No panel shows the dialogue, so no end notice will come: it ends here, its callback
      // runs and the next one is taken.
      LogUtils::LogError("StoryTrigger", "the panel " + std::string(kStoryUI) + " is missing; dialogue " +
                                             std::to_string(id) + " ends unshown");
      StoryTrigger* self = LiveInstance<StoryTrigger>();
      int32_t first = 0;
      if (self && self->m_playingID && self->m_playRequest.TryGetKey(0, first) && first == id) self->OnStoryEnd({});
      return;
    }
    if (wasOpen) panel->OpenWindow({});
    if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnStoryTigger, {Value(id)});
  });
}

void StoryTrigger::OnStoryEnd(Values values) {
  YARV_HOTFIX_VOID("StoryTrigger.OnStoryEnd", this, values);
  m_playingID = false;
  int32_t id = 0;
  if (m_playRequest.TryGetKey(0, id)) {
    std::function<void()> onEnd;
    m_playRequest.TryGetElement(0, onEnd);
    m_playRequest.Remove(id);
    if (onEnd) onEnd();
  }
  CheckPlay();
}

}  // namespace yarv
