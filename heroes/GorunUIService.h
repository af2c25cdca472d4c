#pragma once
// The service of the screens of the giants: stores the giants' strengthening lines.

#include <string_view>
#include <vector>

#include "core/Value.h"
#include "heroes/Card.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class GorunUIService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunUIService";

  // Subscribes to the game-server client's replies, again at every login (each network has a
  // client of its own).
  void registerEvent() override;
  void unregisterEvent() override;

  // The strengthening reply: empties ClientGorunData.GorunKillerInfos, stores each giant's lines
  // grouped by Type (AddInDictionary), re-checks WCDT_GorunKiller and sends OnGorunStrengthenGot.
  void onGorunStrengthenInfoGot(const std::vector<CardStrengthen::killerInfo>& infos);

 private:
  // Moves the reply subscriptions onto the current client, if there is one (at login).
  void attachClient(Values values);
};

}  // namespace yarv::YarvGame
