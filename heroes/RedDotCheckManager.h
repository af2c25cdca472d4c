#pragma once
// The client-side badges: evaluates a badge type from the caches and stores the result in the
// badge store (ClientRedDotData). Only the types with a rule are evaluated; the others keep
// what the store holds.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Item.h"
#include "heroes/RedDotType.h"

namespace yarv {

// A special-equipment piece, worn (the card's index and slot) or in the bag (both -1).
struct SpeEquipItem {
  std::shared_ptr<Item> item;
  int32_t cardIndex = -1;
  int32_t SlotIndex = -1;
};

class RedDotCheckManager : public Singleton<RedDotCheckManager> {
 public:
  static constexpr std::string_view kTypeName = "RedDotCheckManager";

  void Initialize() override;
  // Drops every badge registration and the cached badge state.
  void ClearAll();

  // Re-evaluates one badge type with a rule and stores the result in the badge store.
  void OnCheckRedDotByType(RedDotType type);
  // True when the player record exists and the player's level reaches the system's opening
  // level (SystemOpenLevels; a system without an entry opens at level 0).
  [[nodiscard]] bool CheckSystemOpen(SystemOnOffManager::ESystemOnOffType type);
  // Every special-equipment piece worn by a held hero or giant, then every one in the bag.
  [[nodiscard]] std::vector<SpeEquipItem> GetAllSpeEquips();
  // The usable-item badge: raised at the first box or consumable of the bag that can be used.
  void check_WCDT_CanUseBagItem();

  // Opening level per system.
  std::map<SystemOnOffManager::ESystemOnOffType, int32_t> SystemOpenLevels;
};

}  // namespace yarv
