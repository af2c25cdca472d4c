#pragma once
// The service of card draws: stores the draw information and the last draw's result.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "heroes/CardDraw.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class CardDrawService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.CardDrawService";

  // Subscribes to the game-server client's replies, again at every login (each network has a
  // client of its own).
  void registerEvent() override;
  void unregisterEvent() override;

  // The draw-information reply: stores the infos and sends OnGetCardDrawInfoResult.
  void OnGetCardDrawInfo(const std::vector<CardDraw::Info>& infos, int32_t monthHotSpotCardID,
                         const std::vector<int32_t>& dayHotSpotCardsID);
  // The draw reply: stores the result and the cards to show (the drawn cards, then the cards of
  // the conversions of drawn positions), shows the error notice of a non-zero result, sends
  // OnRoleCardDrawResult (hero draws) or OnStartCardDrawResult (giant and equipment draws) with
  // the result's SysError name, and re-checks the draw's badge.
  void OnStartCardDraw(int32_t result, const CardDraw::StartCardDrawData& data);

 private:
  // Moves the reply subscriptions onto the current client, if there is one (at login).
  void attachClient(Values values);
};

}  // namespace yarv::YarvGame
