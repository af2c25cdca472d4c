#pragma once
// The service of the screens of the giants: stores the giants' strengthening lines.

#include <string_view>
#include <vector>

#include "heroes/Card.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class GorunUIService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.GorunUIService";

  void registerEvent() override;
  void unregisterEvent() override;

  // The strengthening reply: empties ClientGorunData.GorunKillerInfos, stores each giant's lines
  // grouped by Type (AddInDictionary), re-checks WCDT_GorunKiller and sends OnGorunStrengthenGot.
  void onGorunStrengthenInfoGot(const std::vector<CardStrengthen::killerInfo>& infos);
};

}  // namespace yarv::YarvGame
