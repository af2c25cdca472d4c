#pragma once
// The small claim-style activity caches on the frame of ActivityCache:
//   37 ClientTimeLimitRankData        a timed leaderboard: the whole picture in one state reply
//   32 ClientLifeTimeRewardsData      one reward behind a countdown on the server clock
//   25 ClientTopUpDrawBackData        the daily consumption return (day -1: the claimable return)
//   29 ClientFirstChargeData          the first-recharge reward (its dot mirrored by the hub)
//   39 ClientRechargeExtraRewardsData an extra reward per product while the activity is open
// Replies lacking a member a cache reads are malformed: logged, nothing changed. Times come from
// the server clock (ServerTimeManager) with its zone offset, never from the device clock. Main
// thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"
#include "session/ServerTimeManager.h"

namespace yarv {

struct TimeLimitSingleRankInfo {
  int32_t rank = 0;
  std::string name;
  std::string Rankvalue;
  std::vector<Reward> lisRewards;
};

struct TimeLimitRankActData {
  int32_t act_id = 0;
  int32_t rankType = 0;
  std::string rankTitle;
  int32_t rankTimeLeft = 0;
  int32_t rankRewardState = 0;
  std::vector<TimeLimitSingleRankInfo> tlrRewards;  // the ranked rows, reply order
  TimeLimitSingleRankInfo MyRankInfo;               // the last row of the last reply
};

class ClientTimeLimitRankData : public Singleton<ClientTimeLimitRankData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientTimeLimitRankData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializTimeLimitRankData"; }
  [[nodiscard]] FetchForm Form() const override { return FetchForm::StateOnly; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  void ClearCfgData() override;
  [[nodiscard]] std::shared_ptr<TimeLimitRankActData> GetDBGData(int32_t actID);
  // "getReward" without "Param"; `type` is not sent.
  void OnSendGetReward(int32_t actID, int32_t type);

  std::map<int32_t, std::shared_ptr<TimeLimitRankActData>> m_dicTLRcfg;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

struct LifeTimeRewardsState {
  int32_t actID = 0;
  DateTime endTime{kMinTime};  // server clock (UTC)
  static constexpr int64_t kMinTime = -62135596800;  // 0001-01-01 00:00:00
  std::vector<Reward> lisRewards;
  void Clear();
};

class ClientLifeTimeRewardsData : public Singleton<ClientLifeTimeRewardsData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientLifeTimeRewardsData";
  static constexpr int32_t kType = 32;
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializLifeTimeRewards"; }
  [[nodiscard]] FetchForm Form() const override { return FetchForm::InfoAndState; }
  // Nothing: the one state record stays until the next state reply.
  void ClearCfgData() override;
  // Seconds from the server's now to the end, with fractions; negative once past.
  [[nodiscard]] double GetTimeCountDown();
  void OnSendGetReward(int32_t actID);

  LifeTimeRewardsState m_curStateInfo;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

struct TopUpDrawBackInfo {
  int32_t actID = 0;
  int32_t day = 0;
  int32_t itemtype = 0;
  int32_t returnradio = 0;
};

struct TopUpDrawBackState {
  int32_t day = 0;  // -1: the claimable return
  int32_t totalcost = 0;
  int32_t returnvalue = 0;
  int32_t state = 0;  // 1 claimable, 2 claimed
};

class ClientTopUpDrawBackData : public Singleton<ClientTopUpDrawBackData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientTopUpDrawBackData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeTopUpDrawBack"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the definitions; the state records stay.
  void ClearCfgData() override;
  // Only while day -1 is claimable (state 1).
  void OnSendGetReward(int32_t actID);
  [[nodiscard]] std::optional<TopUpDrawBackInfo> GetTUDBCfgDataByDay(int32_t actID, int32_t day);
  [[nodiscard]] std::optional<TopUpDrawBackState> GetRewardStateByDay(int32_t day);
  // Seconds from the server's now to the midnight `day + 1` days ahead, in the server's zone.
  [[nodiscard]] double GetCountDown(int32_t day);

  std::map<int32_t, std::vector<TopUpDrawBackInfo>> m_dicTUDBcfg;
  std::map<int32_t, TopUpDrawBackState> m_dicCurTUDBstate;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

struct FirstChargeActData {
  int32_t actID = 0;
  std::string iconUrl;
  std::vector<Reward> lisRewards;
};

class ClientFirstChargeData : public Singleton<ClientFirstChargeData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientFirstChargeData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeFirstCharge"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the definitions; m_curState stays.
  void ClearCfgData() override;
  void OnSendGetReward(int32_t actID);
  [[nodiscard]] std::shared_ptr<FirstChargeActData> GetFCfgData(int32_t actID);

  std::map<int32_t, std::shared_ptr<FirstChargeActData>> m_dicFCcfg;
  int32_t m_curState = -1;  // -1 until a state reply

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

struct RechargeExtraReward {
  std::string productID;
  std::optional<Reward> ExtraReward;  // empty until set
};

class ClientRechargeExtraRewardsData : public Singleton<ClientRechargeExtraRewardsData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientRechargeExtraRewardsData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializRechargeExtraRewardsData"; }
  [[nodiscard]] FetchForm Form() const override { return FetchForm::StateOnly; }
  void ClearCfgData() override;
  // The extra reward of the first entry with exactly that product id, only while a type-39
  // activity is shown; empty otherwise.
  [[nodiscard]] std::optional<Reward> GetExtraInfoByProductID(const std::string& productid);

  std::vector<RechargeExtraReward> m_curStateInfo;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
