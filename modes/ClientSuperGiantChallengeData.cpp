/*
 * Ties the giant challenge's cache to code that reaches it through slots only. One slot reads the
 * dungeon of the last start reply, two add and remove a watcher on the client's ranking event, and
 * one stores the ranking that such a watcher received. An account change drops all the replies
 * held.
 */
#include "modes/ClientSuperGiantChallengeData.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/LiveInstance.h"
#include "modes/GiantTowerLadderClient.h"
#include "session/ClientDataManager.h"
#include "session/SessionSlots.h"
#include "states/modes/FightModeStateSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSuperGiantChallengeData);

namespace {
[[maybe_unused]] const bool kSuperGiantChallengeSlotsFilled = [] {
  // The challenge state reads its dungeon from the start reply held here.
  FightModeStateSlots::Get().SuperGiantDungeonId = []() -> std::optional<int32_t> {
    auto* cache = LiveInstance<ClientSuperGiantChallengeData>();
    // Without a start reply the answer is no value at all, which a caller can tell apart from any
    // dungeon id.
    if (!cache || !cache->StartGiantInfo) return std::nullopt;
    return cache->StartGiantInfo->DungeonId;
  };
  // The ranking cache (social/) watches the ranking replies and keeps them here.
  static const char kRankWatch = 0;
  using RankDelegate = engine::Delegate<GiantTowerLadderEvents::RankPtr>;
  auto& session = SessionSlots::Get();
  session.WatchSuperGiantRank = [](Client& client, const void* owner,
                                   std::function<void(std::shared_ptr<Object>)> handler) {
    // The owner and the address of kRankWatch identify the handler, since two lambdas cannot be
    // compared. The same pair must be given on removal.
    GiantTowerLadder(client).OnGetSuperGiantRank.Add(RankDelegate::WithIdentity(
        [handler = std::move(handler)](GiantTowerLadderEvents::RankPtr rank) { handler(std::move(rank)); }, owner,
        &kRankWatch));
  };
  session.UnwatchSuperGiantRank = [](Client& client, const void* owner) {
    // The empty lambda only completes the delegate; the owner and the tag's address are what match
    // it with the one added.
    GiantTowerLadder(client).OnGetSuperGiantRank.Remove(
        RankDelegate::WithIdentity([](GiantTowerLadderEvents::RankPtr) {}, owner, &kRankWatch));
  };
  session.StoreSuperGiantRank = [](std::shared_ptr<Object> record) {
    auto rank = std::dynamic_pointer_cast<SuperGiantChallenge::GetGiantRank>(record);
    // The cast also gives null for a null record, so both are tested: a null record clears the
    // stored ranking, while a record of another type is logged and leaves the former ranking in
    // place.
    if (record && !rank) {
      LogUtils::LogError("ClientSuperGiantChallengeData", "a ranking of another type is not kept");
      return;
    }
    ClientSuperGiantChallengeData::Instance()->GetGiantRank = std::move(rank);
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
