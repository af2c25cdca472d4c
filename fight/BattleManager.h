#pragma once
// The team-battle manager. A start-up skeleton: no battle session runs yet, so its per-frame
// driver has nothing to drive.

#include <cstdint>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class BattleManager : public Singleton<BattleManager> {
 public:
  static constexpr std::string_view kTypeName = "BattleManager";

  void Initialize() override;
  // Per-frame driver of the team-battle session; nothing without a session.
  void Execute();
  // Closes the battle-server client and resets the session fields.
  void ClearData();

  // True while a real-time team battle runs.
  bool BattleStartState = false;
};

}  // namespace yarv
