#pragma once
// The priced activity caches on the frame of ActivityCache:
//   31 ClientTigerDrawRewadsData   the slot-machine board: draws, a grand-prize choice, rerolls
//   28 ClientFestivalCardDrawData  single and ten draws at a normal or a discounted price
//   33 ClientMonthCardData         card types with rewards, states and gifts bought for resources
// Each checks the first cost of a purchase against what the player owns
// (UIComponents::GetPlayerMaterialNum) before it sends; the server judges every cost. Replies
// lacking a member a cache reads, reward pairs of fewer than two numbers (where no placeholder is
// due) and prices that are no integer text are malformed: logged, nothing changed. Main thread
// only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "profile/activities/ActivityCache.h"

namespace yarv {

// Reads of the priced caches: an integer as a number or as the text of one.
[[nodiscard]] std::optional<int32_t> IntText(const ActJson& value);

// --- slot-machine draw ---

struct TigerDrawRewadsExInfo {
  int32_t id = 0;
  int32_t needValue = 0;
  std::vector<Reward> lisRewards;
};

struct TigerDrawRewadsActData {
  int32_t actID = 0;
  std::vector<TigerDrawRewadsExInfo> _ExInfos;
};

struct TigerDrawFinalRewad {
  int32_t id = 0;
  Reward reward;
  bool operator==(const TigerDrawFinalRewad&) const = default;
};

struct TigerDrawStateInfo {
  std::vector<TigerDrawFinalRewad> lisFinalRewards;
  std::vector<Reward> lisGridState;  // Type: slot number, Value: its current value
  std::vector<Reward> lisCurGetRewards;
  void Clear();
};

class ClientTigerDrawRewadsData : public Singleton<ClientTigerDrawRewadsData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientTigerDrawRewadsData";
  static constexpr int32_t kGems = 1;
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializTigerDrawReward"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the static parts and clears m_isUseItem; the board, the costs and the item stay.
  void ClearCfgData() override;

  // The draw item when owned in the needed amount (m_isUseItem set), else gems of drawCost.
  [[nodiscard]] Reward GetDrawCostItem();
  // "draw" when the cost is owned; else toast 313 and false.
  bool OnSendDrawReward(int32_t actID);
  // "refresh" when the gems cover refreshCost; else toast 96.
  void OnSendRefresh(int32_t actID);
  // {"ActID", "Action": "choice", "curchoice"}; the choice changes with the reply.
  void OnSendChoice(int32_t actID, int32_t choice);
  void OnSendReset(int32_t actID);
  void OnSendGetProgReward(int32_t actID, int32_t id);
  [[nodiscard]] bool CanRefresh() const;
  [[nodiscard]] std::shared_ptr<TigerDrawRewadsActData> GetTDRCfgData(int32_t actID);
  [[nodiscard]] int32_t GetExRewardInfoState(int32_t id);
  // The largest requirement; -1 without a static part or progress rewards.
  [[nodiscard]] int32_t GetMaxTimes(int32_t actID);
  [[nodiscard]] std::optional<TigerDrawFinalRewad> GetFinalReward();
  [[nodiscard]] std::optional<TigerDrawFinalRewad> GetRewardByID(int32_t id);
  // The last claim's rewards, merged, through the hub; the list stays.
  void ShowRewards();

  std::map<int32_t, std::shared_ptr<TigerDrawRewadsActData>> m_dicTDRcfg;
  TigerDrawStateInfo m_SateInfo;
  std::map<int32_t, int32_t> m_dicCurTDRExstate;
  std::vector<std::string> m_lisRewardRecords;  // each entry's JSON text
  int32_t curRewardChoice = 0;
  int32_t curAchNum = 0;
  int32_t refreshCost = 0;
  int32_t drawCost = 0;
  std::optional<Reward> drawcostItem;
  bool m_isUseItem = false;
  std::vector<Reward> lisRewardsWaitToShow;

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  bool ReadProgState(const ActJson& list, std::map<int32_t, int32_t>& out);
  bool ReadGrid(const ActJson& list, std::vector<Reward>& out);
  bool ReadChoices(const ActJson& list, std::vector<TigerDrawFinalRewad>& out);
};

// --- festival card draw ---

struct FestivalCardDrawDetailInfo {
  int32_t id = 0;
  std::vector<Reward> lisRewards;
};

struct FestivalCardDrawExInfo {
  int32_t id = 0;
  int32_t needValue = 0;
  std::vector<Reward> lisRewards;
};

struct FestivalCardDrawActData {
  int32_t actID = 0;
  int32_t oneCost = 0;
  int32_t onediscountCost = 0;
  int32_t tenCost = 0;
  int32_t tendiscountCost = 0;
  int32_t discountTimesLeft = 0;
  std::string url;
  std::vector<FestivalCardDrawDetailInfo> _infos;
  std::vector<FestivalCardDrawExInfo> _ExInfos;
  // The discounted prices while discounted draws remain.
  [[nodiscard]] int32_t GetCurOneCost() const;
  [[nodiscard]] int32_t GetCurTenCost() const;
};

class ClientFestivalCardDrawData : public Singleton<ClientFestivalCardDrawData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientFestivalCardDrawData";
  static constexpr int32_t kGems = 1;
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializeFestivalCardDraw"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the static parts; states, records and the state prices stay.
  void ClearCfgData() override;

  // One draw (type 0) or ten (type 1) with "Param" -1. The price checked is the latest state
  // reply's for this activity once one has come, else the static part's; without a static part,
  // for another type or short of gems: toast 313 and false.
  bool OnSendDrawReward(int32_t actID, int32_t type);
  void OnSendGetReward(int32_t actID, int32_t id);
  [[nodiscard]] std::shared_ptr<FestivalCardDrawActData> GetFCDfgData(int32_t actID);
  [[nodiscard]] int32_t GetExRewardInfoState(int32_t id);
  [[nodiscard]] int32_t GetMaxTimes(int32_t actID);

  std::map<int32_t, std::shared_ptr<FestivalCardDrawActData>> m_dicFCDcfg;
  std::map<int32_t, int32_t> m_dicCurFCDExstate;
  std::vector<std::string> m_lisRewardRecords;
  int32_t curAchNum = 0;
  int32_t curoneCost = 0;
  int32_t curonediscountCost = 0;
  int32_t curtenCost = 0;
  int32_t curtendiscountCost = 0;
  int32_t curdiscountTimesLeft = 0;
  int32_t m_stateActID = -1;  // the activity of the latest state reply; -1 before one

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;

 private:
  bool ReadPrice(const ActJson& reply, std::string_view name, int32_t& normal, int32_t& discounted);
};

// --- month card ---

struct MonthCardDetailInfo {
  int32_t type = 0;
  std::string icon;
  std::string name;
  std::string midDes;
  std::string disDes;
  std::vector<Reward> lisRewards;
  std::vector<Reward> lisDailyRewards;
};

struct MonthCardExInfo {
  int32_t id = 0;
  int32_t timelimt = 0;
  std::vector<Reward> lisRewards;
  std::vector<Reward> lisCosts;  // only the first is checked on the client
};

struct MonthCardActData {
  int32_t actID = 0;
  std::map<int32_t, MonthCardDetailInfo> DetailInfoType;
  std::vector<int32_t> typeOrder;  // the card types in the order they first arrived
  std::map<int32_t, std::vector<MonthCardExInfo>> ExInfoType;
};

struct MonthCardStateInfo {
  int32_t type = 0;
  int32_t purchased = 0;
  int32_t rewadsState = 0;
  int32_t dailyrewardsState = 0;
  int32_t dayLeft = 0;
};

class ClientMonthCardData : public Singleton<ClientMonthCardData>, public ActivityCache {
 public:
  static constexpr std::string_view kTypeName = "ClientMonthCardData";
  void Initialize() override;
  [[nodiscard]] std::string_view CacheName() const override { return kTypeName; }
  [[nodiscard]] std::string_view EntryName() const override { return "DeserializMonthCards"; }
  [[nodiscard]] bool HasCfgData(int32_t actID) const override;
  // Empties the static parts only.
  void ClearCfgData() override;

  [[nodiscard]] std::shared_ptr<MonthCardActData> GetMCCfgData(int32_t actID);
  [[nodiscard]] std::optional<std::vector<int32_t>> GetMCTypes(int32_t actID);
  [[nodiscard]] std::optional<MonthCardDetailInfo> GetDetailInfoByType(int32_t actID, int32_t type);
  [[nodiscard]] std::optional<std::vector<MonthCardExInfo>> GetExInfoByType(int32_t actID, int32_t type);
  // The states are one set for the cache: `actID` plays no part.
  [[nodiscard]] std::optional<MonthCardStateInfo> GetCurStateInfo(int32_t actID, int32_t type);
  // Purchases left of the gift (the first counter of the type naming it); -1 without one.
  [[nodiscard]] int32_t GetRewardStateByID(int32_t type, int32_t id);
  void OnSendGetReward(int32_t actID, int32_t type);
  // {"ActID", "Action": "buyGift", "Type", "ID"} when the gift is listed, has a price and the
  // first cost is owned; toast 96 when it is not.
  void OnSendBuyGift(int32_t actID, int32_t type, int32_t id);

  std::map<int32_t, std::shared_ptr<MonthCardActData>> m_dicMCcfg;
  std::map<int32_t, MonthCardStateInfo> m_curStateNormalInfo;
  std::map<int32_t, std::vector<Reward>> m_curStateExInfo;  // Type: gift id, Value: purchases left

 protected:
  bool OnAction(ActionType action, int32_t actID, const ActJson& reply) override;
};

}  // namespace yarv
