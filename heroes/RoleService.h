#pragma once
// The service of the heroes: experience, breakthrough, star and refresh requests from the hero
// panels (event-bus keys), each answered through the game-server client's reply events. A reply
// with a non-zero result shows that code's error notice.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class RoleService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.RoleService";

  void registerEvent() override;
  void unregisterEvent() override;

  // [item id, count]: one more experience item for the next experience request.
  void AddItemListToLevel(Values values);
  // [card index]: the experience request with the pending lists. They are cleared when the reply
  // comes, whatever its result; a request that could not be sent keeps them (logged). Success
  // sends OnAddCardExp [experience, levels gained].
  void RequireAddCardExp(Values values);
  // [card index, amount]: every reply sends OnAddCardExpByExpPoolResult [result].
  void AddCardExpByExpPool(Values values);
  // [card index]: success sends OnCardUpgrade [].
  void RequireCardUpGrade(Values values);
  // [card uuid]: every reply sends OnCardUpStar [SysError result].
  void RequireCardUpStar(Values values);
  // [card index]: asks for the card again when the text is an unsigned number; the hero cache
  // takes the reply and sends OnCardRefresh.
  void RefreshCard(Values values);

  // The pending (item id, count) and (card index, count) pairs of the next experience request.
  const std::vector<std::pair<int32_t, int32_t>>& PendingItems() const { return mItemList; }
  const std::vector<std::pair<int32_t, int32_t>>& PendingCards() const { return mCardList; }

 private:
  std::vector<std::pair<int32_t, int32_t>> mItemList;
  std::vector<std::pair<int32_t, int32_t>> mCardList;
};

}  // namespace yarv::YarvGame
