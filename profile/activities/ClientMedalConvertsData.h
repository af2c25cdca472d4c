#pragma once
// The exchange activity (type 24): offers that give rewards for a price, each usable a limited
// number of times. Offers are held per activity and sorted for display after each state reply
// (used up last, affordable by the first cost first, then id); the counts are one set for the
// cache. An exchange is sent only below the offer's limit; the server judges the price. Replies
// lacking a member the cache reads are malformed: logged, nothing changed. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

struct MedalConvertsInfo {
  int32_t actID = 0;
  int32_t id = 0;
  int32_t timeslimit = 0;
  std::vector<Reward> lisRewards;
  std::vector<Reward> lisCosts;  // the first decides affordability
};

class ClientMedalConvertsData : public Singleton<ClientMedalConvertsData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientMedalConvertsData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeMedalConverts"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the offers only; the counts stay.
  void ClearCfgData() override;

  // The activity's offers in their current order; empty without them.
  [[nodiscard]] std::optional<std::vector<MedalConvertsInfo>> GetMCCfgData(int32_t actID);
  [[nodiscard]] std::optional<MedalConvertsInfo> GetMcCfgByID(int32_t actID, int32_t id);
  // Times used; 0 without a count.
  [[nodiscard]] int32_t GetRewardStateByID(int32_t id);
  // "exchange" with "Param" = id while the offer is listed and below its limit.
  void OnSendGetReward(int32_t actID, int32_t id);
  // The display order: negative when `left` comes first, positive when `right` does, 0 for the
  // same id. Used-up offers compare by id among themselves; an offer without costs is affordable.
  [[nodiscard]] int32_t sort(const MedalConvertsInfo& left, const MedalConvertsInfo& right);

  std::map<int32_t, std::vector<MedalConvertsInfo>> m_dicMCcfg;
  std::map<int32_t, int32_t> m_dicCurMCstate;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
