/*
 * Turns a run of quick clicks into a question about skipping the tutorial. OnStart hooks MouseDown
 * to the object's click, MouseDown counts, and OnUpdate drops the count once the pause grows too
 * long. The answer arrives later through a callback that ends in JumpGuide.
 */
#include "panels/hub/ListenClickTimes.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/XLuaManager.h"
#include "session/ClientPlayerData.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ListenClickTimes);

void ListenClickTimes::OnStart() {
  YARV_HOTFIX_VOID("ListenClickTimes.Start", this);
  UIComponents::SetClick(GetTransform(), UIComponents::ClickCall::Bind<&ListenClickTimes::MouseDown>(this), Value());
}

void ListenClickTimes::Reset() {
  YARV_HOTFIX_VOID("ListenClickTimes.Reset", this);
  mClickTimes = 0;
  mCurTime = 0;
  mStart = false;
}

void ListenClickTimes::MouseDown(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("ListenClickTimes.MouseDown", this);
  mCurTime = 0;
  mStart = true;
  ++mClickTimes;
  // mNeedTimes must be at least 1, as the count is already 1 after the first click. With an
  // interval of 1, clicks 0.8 apart keep counting, while a gap of 1.2 makes the next click number
  // 1.
  if (mClickTimes != mNeedTimes) return;
  Reset();
  // The box can outlive this component, so the callback holds a checked reference; if the listener
  // is gone, the sorting order is still given back.
  engine::Ref<ListenClickTimes> self(this);
  Message::Instance()->ShowYesAndNoChangelayer(
      UIComponents::GetDescription(kTitleText), UIComponents::GetDescription(kQuestionText),
      [self](bool yes) {
        if (ListenClickTimes* listener = self.get()) listener->JumpGuide(yes);
        else Message::Instance()->RevertLayer();
      },
      kBoxOrder);
}

void ListenClickTimes::JumpGuide(bool yes) {
  YARV_HOTFIX_VOID("ListenClickTimes.JumpGuide", this, yes);
  // No as well: left at 7500 the box would stay above everything that opens later.
  if (!yes) {
    Message::Instance()->RevertLayer();
    return;
  }
  ClientPlayerData::Instance()->ForceSetAllGuideStatus(true);
  // Without a Lua host the remaining steps still run, so the box and the guide window are not left
  // behind.
  if (XLuaManager* host = XLuaManager::Current())
    host->CallGlobalFunc(std::string(kEndAll), true);
  else
    LogUtils::LogError("ListenClickTimes", "no Lua host; GuideMgr.EndAll is not called");
  Message::Instance()->RevertLayer();
  YarvGame::UIManager::Instance()->Close(std::string(YarvGame::UIManager::kGuideUI));
}

void ListenClickTimes::SaveGuide(const std::vector<int32_t>&) { YARV_HOTFIX_VOID("ListenClickTimes.SaveGuide", this); }

void ListenClickTimes::OnUpdate() {
  YARV_HOTFIX_VOID("ListenClickTimes.Update", this);
  if (!mStart) return;
  mCurTime += Object()->GetEngine().Time().deltaTime;
  if (mCurTime > mIntervalTime) Reset();
}

}  // namespace yarv
