#include "runner/AIParkourBattleManager.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(AIParkourBattleManager);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.ParkourExecute = [] {
    if (auto* m = AIParkourBattleManager::Instance()) m->Execute();
  };
  slots.ParkourClearData = [] {
    if (auto* m = AIParkourBattleManager::Instance()) m->ClearData();
  };
  return true;
}();
}  // namespace

void AIParkourBattleManager::Initialize() { YARV_HOTFIX_VOID("AIParkourBattleManager.Initialize", this); }

void AIParkourBattleManager::Execute() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.Execute", this);
}

void AIParkourBattleManager::ClearData() {
  YARV_HOTFIX_VOID("AIParkourBattleManager.ClearData", this);
}

}  // namespace yarv
