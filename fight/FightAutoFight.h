#pragma once
// The client's automatic fighting: while the fight's auto-fight switch is on, the manager plays
// the player's part by sending the same event-bus requests the fight panel sends on a tap. Each
// Execute queues exactly one decision for the next frame; the requests it sends lead, through the
// client, to new FightStateType values and later Execute calls. It holds no timer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

class FightClient;
class FightClientPresentation;

// Made once by FightClient::FightPrepare; lives as long as its client.
class FightClientAutoFightManager : public Object {
 public:
  static constexpr std::string_view kTypeName = "FightClient.AutoFightManager";

  // What the fight waits for, as the client last set it.
  enum class FightStateType : int32_t {
    FST_Unkown = -1,
    FST_EnemyRound = 0,
    FST_TeammateRound = 1,
    FST_ReadyToFight = 2,
    FST_Fighting = 3,
    FST_ImplementSkill = 4,
    FST_ImplementExecute = 5,
  };

  // `owner` outlives the manager. The presentation read is the one bound to the owner at the
  // time of each decision, so a presentation that unbinds itself is never reached.
  explicit FightClientAutoFightManager(FightClient* owner) : client(owner) {}

  FightClient* client;  // the owning client
  bool _IsExecuteState = false;
  int32_t _ExecuteTriggerHeroIndex = 0;
  std::string _CurrentConsolePlayerUUID;
  FightStateType _FightStateType = FightStateType::FST_Unkown;

  void set_IsExecuteState(bool value);
  void set_ExecuteTriggerHeroIndex(int32_t value);
  void set_CurrentConsolePlayerUUID(const std::string& value);

  // Queues one decision for the next frame. A decision finding the current fight's auto-fight
  // switch off does nothing; so does one that runs after the manager is gone.
  void Execute();
  // The execute finisher: attack with the next unit while a player unit has not acted, else a
  // normal attack by `heroIndex` (or by the first living hero when that one is dead).
  void AuthImplementExecute(int32_t heroIndex);
  // The normal turn: pick the first living enemy, then release the first ready power skill of
  // the current player's heroes, else attack. Nothing without a current player.
  void AuthImplementReadyToFightState();

 private:
  // The decision that Execute queued.
  void Decide();
  FightClientPresentation* Presentation() const;
  // Answers false once the manager is destroyed; what queued decisions hold on to.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace yarv
