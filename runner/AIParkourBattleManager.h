#pragma once
// The runner-race manager. A start-up skeleton: no race session runs yet.

#include <cstdint>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class AIParkourBattleManager : public Singleton<AIParkourBattleManager> {
 public:
  static constexpr std::string_view kTypeName = "AIParkourBattleManager";

  void Initialize() override;
  // Per-frame driver of the runner-race session.
  void Execute();
  // Stops the runner-race network and resets the session fields.
  void ClearData();
};

}  // namespace yarv
