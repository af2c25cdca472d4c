#pragma once
// The survival-training manager. A start-up skeleton: it has no link of its own yet.

#include <cstdint>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class SurvivalTrainingManager : public Singleton<SurvivalTrainingManager> {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTrainingManager";

  void Initialize() override;
  // Unsubscribes the survival-training client's handlers, clears its data and closes it.
  void StopNetwork();
  // Asks for the survival-training base information (with false no window opens afterwards).
  void OnRequirSurvivalBaseInfo(bool open);
  // Claims the chest of a cell (not yet: the link comes with the manager).
  void RequirGetChestReward(int32_t gridID);

  // True once the survival server has accepted the login of the running connection.
  bool IsLogined = false;

  // --- the request operations the item tips window calls ---
  // Sends the equip request for slot `pos` with bag item `equip_index` (-1 takes the piece off).
  void RequirSTEquipItem(int32_t pos, int32_t equip_index);
};

}  // namespace yarv
