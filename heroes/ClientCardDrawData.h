#pragma once
// The card-draw state between the draw service, the draw panels and the reveal stage, and the
// fixed draw pool of each draw option. Written from outside; nothing clears it.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/CardDraw.h"

namespace yarv {

enum class CardDrawSelectType : int32_t { Role = 1, Gorun = 2, Equip = 3 };

class ClientCardDrawData : public Singleton<ClientCardDrawData> {
 public:
  static constexpr std::string_view kTypeName = "ClientCardDrawData";

  void Initialize() override;

  // The pool id of a draw option; -1 outside 0 to 11.
  [[nodiscard]] int32_t GetCardRollId(CardDraw::CardDrawOptionType type);
  [[nodiscard]] int32_t GetCardRollId(int32_t type);
  [[nodiscard]] const std::vector<CardDraw::Info>* OnlyCardDrawInfos();
  // The first reported entry of the option, or null (also before any report).
  [[nodiscard]] const CardDraw::Info* GeOnlytCardDrawInfo(CardDraw::CardDrawOptionType type);
  [[nodiscard]] const CardDraw::Info* GeOnlytCardDrawInfo(int32_t type);
  // Whether the drawn entry at a position became an item: for an equipment draw, its type is a
  // special-equipment id; otherwise a converted entry names the position.
  [[nodiscard]] bool IsCardToItem(int32_t index);

  std::array<int32_t, 12> AllCardRollIDs{};
  std::shared_ptr<std::vector<CardDraw::Info>> CardDrawInfos;
  std::shared_ptr<CardDraw::StartCardDrawData> CardDrawRewardData;
  std::vector<int32_t> StageShowCardIds;
  CardDraw::CardDrawOptionType CurCardDrawOptionType = CardDraw::CardDrawOptionType::O_RoleGold;
  CardDrawSelectType StartCardDrawType = CardDrawSelectType::Role;
};

}  // namespace yarv
