#pragma once
// The service of the endless tower: starts a tower fight by handing the cached tower graph to
// the tower state (8), reports the fight's end as the "attack" action, and reads and changes the
// tower team through its two requests.
//
// Numbers are read through their text (service_args::IntAt); a reply is awaited through a
// counted wait of the client (one answer per request sent); a request that could not be sent
// awaits nothing.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace gorun::protobuf {
class GSS2CGetEndlessTeam;
class GSS2CSetEndlessTeam;
}  // namespace gorun::protobuf

namespace yarv::YarvGame {

class EndlessTowerService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.EndlessTowerService";

  void registerEvent() override;
  void unregisterEvent() override;

  // Without cached tower data nothing happens.
  void onStartEndlessTowerFight(Values values);
  // [result (1 won), stars]; an empty array does nothing.
  void onEndEndlessTowerFight(Values values);
  void GetELTeamSlotInfo(Values values);
  // [card index, slot index].
  void ChangeELTeamSlotIndex(Values values);

  // is_all: the tower team rebuilt from the owned heroes among the reply's (the player's first
  // hero, default order, in slot 0 when none is owned, that placement sent); otherwise only the
  // owned heroes' fight values refreshed. Then OnELTeamSlotInfoGot.
  void OnGetELTeamSlotInfo(const gorun::protobuf::GSS2CGetEndlessTeam& reply);
  void OnChangeELTeamSlotIndex(const gorun::protobuf::GSS2CSetEndlessTeam& reply);
};

}  // namespace yarv::YarvGame
