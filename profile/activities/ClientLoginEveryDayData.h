#pragma once
// The daily login activity (type 23): one reward per day number, each day locked, free, paid or
// claimed as the server says. The cache keeps the day table of each activity and the day states
// (one store for the cache, in the order of the last state reply), sorts the table for display,
// asks before a paid claim, and answers the panel's questions.
//
// A state reply raises OnSpActTimeShowRefresh with the type 23. Replies lacking a member the
// cache reads are malformed (logged, nothing changed); a state array that repeats a day keeps
// the first with a logged error. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

enum class SpActivityRewardState : int32_t {
  REC_STATE_NONE = -1,
  REC_STATE_LOCK = 0,
  REC_STATE_FREE = 1,
  REC_STATE_COST = 2,
  REC_STATE_FINISH = 3,
};

struct LoginEveryDayInfo {
  int32_t actID = 0;
  int32_t day = 0;
  int32_t preShowDay = 0;  // below 1: none
  std::string preShowdes;
  std::vector<Reward> lisRewards;
  std::vector<Reward> lisCosts;
};

class ClientLoginEveryDayData : public Singleton<ClientLoginEveryDayData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientLoginEveryDayData";
  static constexpr int32_t kType = 23;

  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeLoginEveryday"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the day tables; the day states stay.
  void ClearCfgData() override;

  // A free day's claim at once, a paid day's after Yes in the box; nothing for other states.
  void OnSendGetReward(int32_t actID, int32_t day);
  // The activity's day table in display order; null when none is held.
  [[nodiscard]] std::shared_ptr<std::vector<LoginEveryDayInfo>> GetLGDCfgData(int32_t actID);
  // REC_STATE_NONE for a day the last state reply did not list.
  [[nodiscard]] SpActivityRewardState GetRewardStateByDay(int32_t day);
  // FREE 0, COST 1, LOCK 2, FINISH 3, NONE 4, other 5.
  [[nodiscard]] static int32_t GetStateSortValue(SpActivityRewardState state);
  // Negative when left goes first: state rank, then day.
  [[nodiscard]] int32_t sort(const LoginEveryDayInfo& left, const LoginEveryDayInfo& right);
  // The preview day of the first free day (else the smallest locked day); -1 when none.
  [[nodiscard]] int32_t GetPreShowDay(int32_t actID);
  // Some day is free while a login activity is shown.
  [[nodiscard]] bool CanCollect();
  // "MM/dd/yyyy HH:mm:ss - MM/dd/yyyy HH:mm:ss" of the two dates at midnight; empty when the
  // activity is not in the hub's open list.
  [[nodiscard]] std::string GetActDurationTime(int32_t act_id);

  std::map<int32_t, std::shared_ptr<std::vector<LoginEveryDayInfo>>> m_dicLGDcfg;
  std::vector<std::pair<int32_t, SpActivityRewardState>> m_dicCurLGDstate;  // day, state; reply order

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
