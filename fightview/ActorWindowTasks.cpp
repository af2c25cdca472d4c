#include "fightview/ActorWindowTasks.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorDialogTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ActorInfoShowTask);

namespace {
// The window manager once its roots and font are there; null before.
YarvGame::UIManager* ReadyWindowManager() {
  if (!YarvGame::UIManager::Inited()) return nullptr;
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  return ui && ui->inited ? ui : nullptr;
}
}  // namespace

// ---- ActorDialogTask ----

bool ActorDialogTask::Enter() {
  YARV_HOTFIX("ActorDialogTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  YarvGame::UIManager* ui = ReadyWindowManager();
  if (!ui) return false;
  m_dialogUI = ui->Get<DialogUI>(std::string(DialogUI::kWindowName), true);
  if (DialogUI* dialog = m_dialogUI.get()) {
    for (const DialogContentInfo& line : mDialogContentInfo)
      dialog->SetDialogInfo(DialogUI::DialogType::DialogOne, line.dialogDefaultHeadIcon, line.dialogContent,
                            line.duration, std::string(), nullptr, false);
  }
  return true;
}

TaskState ActorDialogTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorDialogTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void ActorDialogTask::Exit() {
  YARV_HOTFIX_VOID("ActorDialogTask.Exit", this);
  ActorTimeLine::Exit();
  if (DialogUI* dialog = m_dialogUI.get()) {
    if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(dialog->GetUIClassName());
  }
  m_dialogUI = nullptr;
}

// ---- ActorInfoShowTask ----

bool ActorInfoShowTask::Enter() {
  YARV_HOTFIX("ActorInfoShowTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  YarvGame::UIManager* ui = ReadyWindowManager();
  if (!ui) return false;
  m_statusUI = ui->Get<ActorStatusUI>(std::string(ActorStatusUI::kWindowName), true);
  ActorStatusUI* status = m_statusUI.get();
  if (!status) return true;
  status->IncreaseRequest(1);
  std::shared_ptr<engine::Sprite> icon;
  if (!spriteLoadPath.empty()) icon = SpriteManager::Instance()->LoadResourceSync(spriteLoadPath);
  switch (showType) {
    case ShowType::Status:
      m_showTag = status->SetStatusShow(showTitle, showDesc, icon, slideInTime);
      break;
    case ShowType::Skill:
      m_showTag = status->SetSkillShow(showTitle, showDesc, icon, slideInTime);
      break;
  }
  return true;
}

TaskState ActorInfoShowTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorInfoShowTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void ActorInfoShowTask::Exit() {
  YARV_HOTFIX_VOID("ActorInfoShowTask.Exit", this);
  ActorTimeLine::Exit();
  if (ActorStatusUI* status = m_statusUI.get()) {
    status->CloseTag(m_showTag);
    status->IncreaseRequest(-1);
  }
  m_showTag = nullptr;
  m_statusUI = nullptr;
}

}  // namespace yarv
