#pragma once
// The time-limited gift activity (type 34): groups of gifts, each behind a countdown on the
// server clock. Every state reply rebuilds the one group list of the cache (two activities of the
// type share it, as the scripts pass no act id): groups it names stay, carrying over whether they
// were presented, others go, and the list is ordered by remaining time, then by group number.
// Replies lacking a member the cache reads are malformed: logged, nothing changed. Main thread
// only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"
#include "session/ServerTimeManager.h"

namespace yarv {

struct TimeLimitReward {
  int32_t id = 0;
  std::string tag;
  int32_t timeLimit = 0;
  int32_t curTimes = 0;
  std::vector<Reward> lisRewards;
  std::vector<Reward> lisCosts;  // only the first is checked on the client
};

struct TimeLimitRewardsState {
  int32_t act_id = 0;
  int32_t index = 0;  // the group number
  DateTime endTime;   // server clock
  std::vector<TimeLimitReward> tlRewards;
  bool isNew = true;
};

class ClientTimeLimitRewardsData : public Singleton<ClientTimeLimitRewardsData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientTimeLimitRewardsData";
  static constexpr int32_t kType = 34;
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializTimeLimitRewards"; }
  [[nodiscard]] FetchForm Form() const override { return FetchForm::InfoAndState; }
  // Empties the groups.
  void ClearCfgData() override;

  // Seconds from the server's now to `endTime`; negative once past.
  [[nodiscard]] double GetTimeCountDown(DateTime endTime);
  [[nodiscard]] std::optional<TimeLimitRewardsState> GetStateInfoByIndex(int32_t index);
  // Opens "TimeLimitRewardsUI" with the first group not yet presented, and marks it presented.
  void CheckIsNewComing();
  // {"ActID", "Action": "buyGift", "ID"} for the first gift of that id in the current order, when
  // it has a price whose first cost is owned (toast 96 otherwise).
  void OnSendBuyGift(int32_t actID, int32_t id);

  std::vector<TimeLimitRewardsState> m_curStateInfo;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
