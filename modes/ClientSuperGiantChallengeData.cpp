#include "modes/ClientSuperGiantChallengeData.h"

#include "core/HotFix.h"
#include "frame/LiveInstance.h"
#include "session/ClientDataManager.h"
#include "states/modes/FightModeStateSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSuperGiantChallengeData);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  // The challenge state reads its dungeon from the start reply held here.
  FightModeStateSlots::Get().SuperGiantDungeonId = []() -> std::optional<int32_t> {
    auto* cache = LiveInstance<ClientSuperGiantChallengeData>();
    if (!cache || !cache->StartGiantInfo) return std::nullopt;
    return cache->StartGiantInfo->DungeonId;
  };
  ClientDataManager::AccountChanged().Add(engine::Delegate<>::Lambda([] {
    if (ClientSuperGiantChallengeData::Inited() && !ClientSuperGiantChallengeData::Destroyed())
      ClientSuperGiantChallengeData::Instance()->ClearDataOfAccount();
  }));
  return true;
}();
}  // namespace

void ClientSuperGiantChallengeData::Initialize() { YARV_HOTFIX_VOID("ClientSuperGiantChallengeData.Initialize", this); }

void ClientSuperGiantChallengeData::ClearDataOfAccount() {
  YARV_HOTFIX_VOID("ClientSuperGiantChallengeData.ClearDataOfAccount", this);
  GiantInfo.reset();
  FinishGiantInfo.reset();
  GetGiantRank.reset();
  GetGiantReward.reset();
  StartGiantInfo.reset();
}

}  // namespace yarv
