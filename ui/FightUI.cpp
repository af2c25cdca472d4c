/*
 * Connects the fight rules to the fight panel and passes the panel's opening, closing and
 * per-frame step on to its quick-time layer. The slots are filled during static initialisation and
 * look up the window manager on each call, so no panel pointer is kept that could go stale.
 */
#include "ui/FightUI.h"

#include <string>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(FightUI);

namespace {

[[maybe_unused]] const bool kFightPanelSlotsFilled = [] {
  FightPanelSlots::ForbidHerosReFormation() = [] {
    if (auto* ui = YarvGame::UIManager::Instance()) {
      // With no panel found the request is dropped, not remembered for a panel opened later.
      if (auto* panel = ui->Get<FightUI>(std::string(FightUI::kTypeName), true)) panel->ForbidHerosReFormation();
    }
  };
  FightPanelSlots::CloseFightPanel() = [] {
    if (auto* ui = YarvGame::UIManager::Instance()) ui->Close(std::string(FightUI::kTypeName));
  };
  FightPanelSlots::Notice() = [](const std::string& text) {
    if (auto* box = Message::Instance()) box->sendNotice(text);
  };
  return true;
}();

}  // namespace
[[maybe_unused]] static const bool kFightUIFields = [] {
  engine::RegisterTemplateFields<FightUI>(std::string(TypeRegistry::FullNameOf<FightUI>()), "UIBase");
  return true;
}();

void FightQTEPanel::OpenWindow() { YARV_HOTFIX_VOID("FightQTEPanel.OpenWindow", this); }

void FightQTEPanel::CloseWindow() { YARV_HOTFIX_VOID("FightQTEPanel.CloseWindow", this); }

void FightQTEPanel::Execute() { YARV_HOTFIX_VOID("FightQTEPanel.Execute", this); }

void FightUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FightUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  // The layer comes from the template and may be absent; the panel then works without it.
  if (qtePanel) qtePanel->OpenWindow();
}

void FightUI::CloseWindow() {
  YARV_HOTFIX_VOID("FightUI.CloseWindow", this);
  if (qtePanel) qtePanel->CloseWindow();
  UIBase::CloseWindow();
}

void FightUI::Execute() {
  YARV_HOTFIX_VOID("FightUI.Execute", this);
  if (qtePanel) qtePanel->Execute();
}

void FightUI::ForbidHerosReFormation() {
  YARV_HOTFIX_VOID("FightUI.ForbidHerosReFormation", this);
  // Nothing in this class clears the flag, so it holds for the object's lifetime, across closing
  // and opening again.
  m_forbidReFormation = true;
}

bool FightUI::IsHerosReFormationForbidden() const {
  YARV_HOTFIX("FightUI.IsHerosReFormationForbidden", this);
  return m_forbidReFormation;
}

}  // namespace yarv
