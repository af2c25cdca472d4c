#pragma once
// The step reward activities: a list of steps with a threshold and rewards, a server-kept state
// per step (0 not reached, also for a step without a state; 1 claimable; 2 claimed) and the
// counters the server reports. The client never compares a counter with a threshold.
//
//   21 ClientGrowthRewardsData   the fund: "picture" per step, "exinfo" product and return rate
//   22 ClientAccRechargeData     the accumulated recharge ("totalcharged")
//   30 ClientDailyDiscountData   daily recharge, one step per day ("day" keys, "curday")
//   41 ClientConsumeRewardsData  the consumption of one currency ("consumetype", "totalconsume")
//
// One state store per cache. The daily recharge and consumption caches sort their step list by
// state rank (1, 0, 2, other) then id; the consumption cache claims only a claimable step and a
// claim reply adds one to the step's state, the others set it to 2. Reward pairs of fewer than
// two numbers are (-2, -2) in the first three caches' definitions and skipped (logged) otherwise;
// a repeated state key keeps the first ("SameKey------id = " / "SameKey------day = "). Replies
// lacking a member the cache reads are malformed: logged, nothing changed. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

// One step (GrowthRewardsDetailInfo, AccRechargeDetailInfo, DailyDiscountRewardsDetailInfo,
// ConsumeRewardsDetailInfo; needValue is the consumption step's req).
struct StepRewardDetailInfo {
  int32_t id = 0;
  int32_t needValue = 0;
  std::string picture;  // the fund's
  std::vector<Reward> lisRewards;
};

// One activity's definition (GrowthRewardsActData, AccRechargeActData,
// DailyDiscountRewardsActData, ConsumeRewardsInfo).
struct StepRewardActData {
  int32_t actID = 0;
  std::string productid;    // the fund's
  int32_t returnvalue = 0;  // the fund's
  int32_t costType = 0;     // the consumption's
  std::vector<StepRewardDetailInfo> _infos;
};

class StepRewardCache : public ActivityCache {
 public:
  // What sets the four apart.
  struct Shape {
    std::string_view cacheName, entryName;
    std::string_view key;  // the step key of info rows and state entries: "id" or "day"
    bool placeholderPairs = false;
    bool sorted = false;
    bool claimOnlyClaimable = false;  // the consumption cache; its claim reply adds one
  };
  explicit StepRewardCache(Shape shape) : m_shape(shape) {}

  [[nodiscard]] std::string_view CacheName() const override { return m_shape.cacheName; }
  [[nodiscard]] std::string_view EntryName() const override { return m_shape.entryName; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the definitions; states and counters stay.
  void ClearCfgData() override;

  [[nodiscard]] int32_t GetRewardStateByID(int32_t id);
  void OnSendGetReward(int32_t actID, int32_t id);
  // The activity's definition, or null.
  [[nodiscard]] std::shared_ptr<StepRewardActData> GetRecord(int32_t actID);
  // State 1 ranks 0, 0 ranks 1, 2 ranks 2, others 3.
  [[nodiscard]] static int32_t GetStateSortValue(int32_t state);
  // Negative when left goes first: state rank, then id.
  [[nodiscard]] int32_t sort(const StepRewardDetailInfo& left, const StepRewardDetailInfo& right);

  std::map<int32_t, std::shared_ptr<StepRewardActData>> m_dicCfg;  // by act id
  std::map<int32_t, int32_t> m_dicCurState;                          // by step id (day)
  int32_t purchased = 0;     // the fund is held (as sent)
  int32_t curAchNum = 0;     // the recharge total
  int32_t curDay = 0;        // the daily recharge's day
  int32_t totalConsume = 0;  // the consumption total

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  Shape m_shape;
};

class ClientGrowthRewardsData : public Singleton<ClientGrowthRewardsData>, public StepRewardCache {
 public:
  static constexpr std::string_view kTypeName = "ClientGrowthRewardsData";
  ClientGrowthRewardsData();
  void Initialize() override;
  [[nodiscard]] std::shared_ptr<StepRewardActData> GetGRData(int32_t actID) { return GetRecord(actID); }
};

class ClientAccRechargeData : public Singleton<ClientAccRechargeData>, public StepRewardCache {
 public:
  static constexpr std::string_view kTypeName = "ClientAccRechargeData";
  ClientAccRechargeData();
  void Initialize() override;
  [[nodiscard]] std::shared_ptr<StepRewardActData> GetARData(int32_t actID) { return GetRecord(actID); }
};

class ClientDailyDiscountData : public Singleton<ClientDailyDiscountData>, public StepRewardCache {
 public:
  static constexpr std::string_view kTypeName = "ClientDailyDiscountData";
  ClientDailyDiscountData();
  void Initialize() override;
  [[nodiscard]] std::shared_ptr<StepRewardActData> GetGRData(int32_t actID) { return GetRecord(actID); }
};

class ClientConsumeRewardsData : public Singleton<ClientConsumeRewardsData>, public StepRewardCache {
 public:
  static constexpr std::string_view kTypeName = "ClientConsumeRewardsData";
  ClientConsumeRewardsData();
  void Initialize() override;
  [[nodiscard]] std::shared_ptr<StepRewardActData> GetCfgData(int32_t actID) { return GetRecord(actID); }
  // The first step of the activity with that id; empty when none (or no definition).
  [[nodiscard]] std::optional<StepRewardDetailInfo> GetCfgByID(int32_t actID, int32_t id);
};

}  // namespace yarv
