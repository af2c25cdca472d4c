#include "fight/BattleManager.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(BattleManager);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.BattleExecute = [] {
    if (auto* m = BattleManager::Instance()) m->Execute();
  };
  slots.BattleClearData = [] {
    if (auto* m = BattleManager::Instance()) m->ClearData();
  };
  return true;
}();
}  // namespace

void BattleManager::Initialize() { YARV_HOTFIX_VOID("BattleManager.Initialize", this); }

void BattleManager::Execute() {
  YARV_HOTFIX_VOID("BattleManager.Execute", this);
}

void BattleManager::ClearData() {
  YARV_HOTFIX_VOID("BattleManager.ClearData", this);
}

}  // namespace yarv
