#include "fightview/ActorManager.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ActorManager);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.CreateActorManager = [] { ActorManager::Instance(); };
  return true;
}();
}  // namespace

void ActorManager::Initialize() { YARV_HOTFIX_VOID("ActorManager.Initialize", this); }

}  // namespace yarv
