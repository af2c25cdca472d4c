#pragma once
// The direct gift activity (type 36): gifts per activity, each with an optional sale window on the
// server clock, bought for resources. The red dot of each activity starts lit and is set by the
// panel scripts. A purchase checks only the first cost (toast 96 when short); the server judges
// the price, the limit and the window, and after a purchase reply the state is asked for again.
// Replies lacking a member the cache reads are malformed: logged, nothing changed. Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

struct DirectlyBuyGiftsReward {
  static constexpr int32_t kVipExp = 6;
  int32_t id = 0;
  std::string tag;
  int32_t timeLimit = 0;
  int32_t curTimes = 0;
  std::vector<Reward> lisRewards;  // without the VIP experience
  std::vector<Reward> lisCosts;    // only the first is checked on the client
  int32_t VipExpNum = 0;
  int32_t refreshTime = 0;
  int32_t beginTime = 0;  // seconds since 1970 in the server's zone; both 0: always on sale
  int32_t endTime = 0;

  // Strictly inside the window on the server's wall clock.
  [[nodiscard]] bool InRunningTime() const;
  // More than a day left: "<whole days + 1> days"; else hh:mm:ss (hours counting days).
  [[nodiscard]] std::string GetOpenLastTime() const;
};

struct DirectlyBuyGiftsActData {
  int32_t act_id = 0;
  std::vector<DirectlyBuyGiftsReward> dbgRewards;
};

class ClientDirectlyBuyGiftData : public Singleton<ClientDirectlyBuyGiftData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientDirectlyBuyGiftData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializDirectlyBuyGiftData"; }
  [[nodiscard]] FetchForm Form() const override { return FetchForm::StateOnly; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the gifts and the red dots.
  void ClearCfgData() override;

  [[nodiscard]] std::shared_ptr<DirectlyBuyGiftsActData> GetDBGData(int32_t actID);
  // {"ActID", "Action": "buyGift", "ID"} for a listed gift with a price whose first cost is owned.
  void OnSendBuyGift(int32_t actID, int32_t id);

  std::map<int32_t, std::shared_ptr<DirectlyBuyGiftsActData>> m_dicDBGcfg;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
