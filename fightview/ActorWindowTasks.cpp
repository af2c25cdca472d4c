/*
 * Two timeline nodes that put content on a shared window for as long as they run. Enter runs the
 * base entry, gets the window manager through ReadyWindowManager, opens the window by name and
 * keeps a reference to it. InternalExecute only keeps the node running, and Exit uses the kept
 * reference to undo what Enter did. The dialogue node closes its window outright, while the banner
 * node counts requests on its window and gives its own back.
 */
#include "fightview/ActorWindowTasks.h"

#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/TemplateFields.h"
#include "engine/TemplateObjectFields.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorDialogTask);
YARV_REGISTER_TEMPLATE_COMPONENT(ActorInfoShowTask);

namespace {
// The window manager once its roots and font are there; null before.
YarvGame::UIManager* ReadyWindowManager() {
  // Both the static check and the instance's own flag must hold; either failing gives null, which
  // each Enter turns into a refusal.
  if (!YarvGame::UIManager::Inited()) return nullptr;
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  return ui && ui->inited ? ui : nullptr;
}
}  // namespace

// ---- ActorDialogTask ----

bool ActorDialogTask::DialogContentInfo::FromJson(const engine::JsonValue& j, DialogContentInfo& out, std::string& error) {
  if (!j.is_object()) {
    error = "an object {\"dialogContent\", \"duration\", \"dialogDefaultHeadIcon\"}";
    return false;
  }
  // Parsing works on a copy of out, so a bad member leaves out untouched and a member that is not
  // read keeps its earlier value.
  DialogContentInfo info = out;
  std::string why;
  if (!engine::ReadMember(j, "dialogContent", info.dialogContent, [](const engine::JsonValue& v, std::string& o, std::string& w) {
        if (!v.is_string()) return w = "a text", false;
        o = v.get<std::string>();
        return true;
      }, why) ||
      !engine::ReadMember(j, "duration", info.duration, [](const engine::JsonValue& v, float& o, std::string& w) {
        // The negated comparison also refuses NaN. The bound applies to the magnitude, so -3
        // passes and 1000001 does not.
        if (!v.is_number() || !(std::fabs(v.get<double>()) <= 1e6)) return w = "a number of seconds", false;
        o = static_cast<float>(v.get<double>());
        return true;
      }, why) ||
      !engine::ReadMember(j, "dialogDefaultHeadIcon", info.dialogDefaultHeadIcon,
                          [](const engine::JsonValue& v, std::shared_ptr<engine::Sprite>& o, std::string& w) {
                            return engine::ReadTemplateAsset(v, o, w);
                          }, why)) {
    error = why;
    return false;
  }
  out = std::move(info);
  return true;
}

engine::JsonValue ActorDialogTask::DialogContentInfo::ToJson(const DialogContentInfo& info) {
  // The icon is written by asset name alone, or as null when there is none.
  return {{"dialogContent", info.dialogContent},
          {"duration", engine::detail::FloatAsDouble(info.duration)},
          {"dialogDefaultHeadIcon",
           info.dialogDefaultHeadIcon ? engine::JsonValue{{"asset", info.dialogDefaultHeadIcon->Name()}} : engine::JsonValue()}};
}

engine::JsonValue ActorDialogTask::DialogContentInfo::TemplateSample(const DialogContentInfo& current) {
  // Each member is made to differ from current: a duration of 2 becomes 3.5.
  return {{"dialogContent", current.dialogContent + "~sample"},
          {"duration", engine::detail::FloatAsDouble(current.duration + 1.5f)},
          {"dialogDefaultHeadIcon", {{"bundle", engine::kSampleBundle}, {"asset", engine::kSampleAsset}}}};
}

bool ActorDialogTask::Enter() {
  YARV_HOTFIX("ActorDialogTask.Enter", this);
  if (!ActorTimeLine::Enter()) return false;
  YarvGame::UIManager* ui = ReadyWindowManager();
  if (!ui) return false;
  // If no window comes back, the lines are skipped but entry still succeeds.
  m_dialogUI = ui->Get<DialogUI>(std::string(DialogUI::kWindowName), true);
  if (DialogUI* dialog = m_dialogUI.get()) {
    for (const DialogContentInfo& line : mDialogContentInfo)
      dialog->SetDialogInfo(DialogUI::DialogType::DialogOne, line.dialogDefaultHeadIcon, line.dialogContent,
                            line.duration, std::string(), nullptr, false);
  }
  return true;
}

// Never reports an end, so the node runs until it is ended from outside.
TaskState ActorDialogTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorDialogTask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void ActorDialogTask::Exit() {
  YARV_HOTFIX_VOID("ActorDialogTask.Exit", this);
  ActorTimeLine::Exit();
  if (DialogUI* dialog = m_dialogUI.get()) {
    // The manager is checked again because it may no longer be initialised by the time the node
    // exits.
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
  // Returning before the request is counted keeps the count balanced, since Exit gives one back
  // only when it holds a window.
  if (!status) return true;
  status->IncreaseRequest(1);
  std::shared_ptr<engine::Sprite> icon;
  if (!spriteLoadPath.empty()) icon = SpriteManager::Instance()->LoadResourceSync(spriteLoadPath);
  // Another value shows no banner and leaves m_showTag null, yet the request stays counted until
  // Exit.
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
    // The banner goes first, because giving back the last request closes the window.
    status->CloseTag(m_showTag);
    status->IncreaseRequest(-1);
  }
  // Clearing both members keeps a later Exit from closing the tag or lowering the count twice.
  m_showTag = nullptr;
  m_statusUI = nullptr;
}

}  // namespace yarv
