#pragma once
// The service of the player profile: panel requests on the event bus become game-server
// requests (look-up by UUID, rename, signature, avatar, timed vitality), their replies become
// event-bus results; it also reacts to the local player's level rising.
//
// Each request waits for its reply through a counted wait of the client (ProfileClientEvents),
// taken only once the request is queued: a request that could not be sent leaves nothing behind,
// and two requests get two replies, each handled once.

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class PlayerService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.PlayerService";

  void registerEvent() override;
  void unregisterEvent() override;

  void ModifyPlayerName(Values values);
  void ModifySignature(Values values);
  void GetPlayerInfo(Values values);
  // The tutorial's LevelUp trigger; outside the main city the tips wait (NeedLevelUpTips), in it
  // "LevelUpgradeUI" opens and, from the first staged-download level on, the staged download
  // is announced once.
  void PlayerLevelUp(Values values);
  void PlayerVipLevelUp(Values values);
  void GetTimingVitalityInfo(Values values);
  void GetTimingVitality(Values values);
  void ChangeAvatar(Values values);
};

}  // namespace yarv::YarvGame
