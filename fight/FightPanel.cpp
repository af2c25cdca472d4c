/*
 * Each accessor keeps its slot in a function-local static, so the slot exists from the first call
 * whatever order the program's statics load in, and the Run functions hand it to SessionSlots::Run
 * together with the name to log.
 */
#include "fight/FightPanel.h"

#include "session/SessionSlots.h"

namespace yarv {

std::function<void()>& FightPanelSlots::ForbidHerosReFormation() {
  static std::function<void()> slot;
  return slot;
}

std::function<void()>& FightPanelSlots::CloseFightPanel() {
  static std::function<void()> slot;
  return slot;
}

std::function<void(const std::string&)>& FightPanelSlots::Notice() {
  static std::function<void(const std::string&)> slot;
  return slot;
}

void FightPanelSlots::RunForbidHerosReFormation() {
  SessionSlots::Run(ForbidHerosReFormation(), "FightPanelSlots.ForbidHerosReFormation");
}

void FightPanelSlots::RunCloseFightPanel() { SessionSlots::Run(CloseFightPanel(), "FightPanelSlots.CloseFightPanel"); }

void FightPanelSlots::RunNotice(const std::string& text) { SessionSlots::Run(Notice(), "FightPanelSlots.Notice", text); }

}  // namespace yarv
