#pragma once
// The survival-training cache: the client's model of one run. The survival-training manager
// writes the server's replies and pushes into it; the mode's windows read it and ask it the
// checks that need the tables. It never talks to a server. Main thread only.
//
// Message records handed in are stored as they are (copies of the message objects). Every update
// that changes what a window shows raises its event-bus key (see each operation).
//
// Lifetime of its data: ClearData (the survival connection stops) empties the bag, the buffs and
// the two popup queues and keeps the rest for the next run to overwrite; a login of another
// account (ClientDataManager::AccountChanged) clears everything.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "net/messages/replies_b.pb.h"
#include "session/Reward.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/RunnerTables.h"

namespace yarv {
class GorunData;
class UIBase;
}

namespace yarv::SurvivalTraining {

enum class STEventType : int32_t {
  EE_LEAVE = 0, EE_NORMALDUNGEON = 1, EE_ENLITEDUNGEON = 2, EE_BOSSDUNGEON = 3, EE_RANDOM = 4, EE_CAMP = 5,
  EE_REWARD = 6, EE_SHOP = 7, EE_CARDEXCHANGE = 8, EE_TONEXTLAYER = 9,
};
enum class STGridState : int32_t { EGS_NORMAL = 0, EGS_COMPLETE = 1 };
enum class STCardOpType : int32_t {
  ECOT_NONE = 0, ECOT_RECOVER = 1, ECOT_EXCHANGE = 2, ECOT_CHARGE = 3, ECOT_CURE = 4, ECOT_ADDOUTBATTLESTATE = 5,
};
enum class DebuffState : int32_t { Poisoning = 0, Bloodlust = 1, FatalInjury = 2 };

// One level zone of a survival score ranking as the game server sent it.
class STRankData {
 public:
  static constexpr std::string_view kTypeName = "SurvivalTraining.STRankData";
  int32_t startLevel = 0;
  int32_t endLevel = 0;
  gorun::protobuf::RanksInfoGroup group;
  double RecivedDataTime = 0;  // the local clock when stored; nothing reads it

  // The two levels are groupinfos[0] and [1] (0 when missing).
  void UpdateByServerData(const gorun::protobuf::RanksInfoGroup& info);
  [[nodiscard]] const google::protobuf::RepeatedPtrField<gorun::protobuf::RankInfo>& RankInfo() const;
  // startLevel <= level <= endLevel.
  [[nodiscard]] bool IsSelfRank(int32_t selfEnterLevel) const;
  // "start-end".
  [[nodiscard]] std::string LevelZone() const;
};

class ClientSurvivalTrainingData : public Singleton<ClientSurvivalTrainingData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurvivalTrainingData";
  static constexpr int32_t MapCellNumX = 6;  // __MAPCELLNUM_X
  static constexpr int32_t MapCellNumY = 6;  // __MAPCELLNUM_Y
  static constexpr std::string_view SpecailMarkIcon = "ui/suvivaltraining/eventicons/4";  // __SpecailMarkIcon
  static constexpr std::string_view SpecailIconFolder = "ui/suvivaltraining/eventicons/";  // __SpecailIconFolder
  static constexpr int32_t kPrepareSlots = 8;
  static constexpr int32_t kEquipSlots = 6;
  static constexpr int32_t kRankServerGroup = 16;          // RT_SurvivalScore_ServerGroup
  static constexpr int32_t kRankServerGroupPrevious = 17;  // RT_SurvivalScore_ServerGroupPrevious

  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  using ItemList = std::vector<std::shared_ptr<Item>>;

  void Initialize() override;

  // The event window's hand-over (SurTrainingSearchEventUI.SetData: the window, the event row,
  // the cell), filled by the window's folder when it loads; empty, the window opens without data.
  static std::function<void(UIBase*, DataBase::events::Row, int32_t)>& SearchEventSetData();

  // --- grid and events ---
  // The first cell with that id; null when none.
  [[nodiscard]] gorun::protobuf::S_MapGridInfo* GetGridInfoByID(int32_t id);
  [[nodiscard]] std::vector<gorun::protobuf::S_MapGridInfo> GetAllOpenedGrid() const;
  // A confirmed move: CurPos, the cell opened, EEventKey_SurvivalMove(index). Nothing without a grid.
  void OnMoveToGrid(int32_t index);
  // Opens the cell and its up to eight neighbours that the grid holds.
  void SetAroundGridShowState(int32_t index);
  void OnSelectEvent(const gorun::protobuf::SurvivalS2CSelectEvent& info);
  // Copies status, event ids and opened onto the stored cell; gizmo_type stays.
  void OnChangeGridStatus(const gorun::protobuf::S_MapGridInfo& info);
  // The row, or null for an id of 0 or less or not in the table.
  [[nodiscard]] DataBase::events::Row GetEventBaseInfoByID(int32_t id);
  [[nodiscard]] std::string GetEventIconByEventId(int32_t id);
  [[nodiscard]] std::string GetEventTitleIconByEventId(int32_t id);
  // Whether the player can pay the event's gem, supply, willpower and relic costs.
  [[nodiscard]] bool CheckEventEnableToDeal(int32_t id);
  // The cost parser: nullopt when a piece holds a ',' (the cost is not tested), else the sum of
  // the pieces that read as integers.
  [[nodiscard]] static std::optional<int32_t> PraseToCheck(const std::string& text);
  // The relic check against the unworn bag items.
  [[nodiscard]] bool PraseAndCheckRelics(const std::string& text);
  void OnSTEnterEvent(const gorun::protobuf::SurvivalS2CEnterEvent& info);
  // "cardHalf/" + the model of the first monster group's card, or "".
  [[nodiscard]] std::string GetEventDungeonBossIcon(int32_t dungeonID);
  // The monster groups of the script's DAFightArea actions, in script order.
  [[nodiscard]] std::vector<std::shared_ptr<GorunData>> ParseDungeonScriptMonsterInfo(const std::string& script);
  [[nodiscard]] std::vector<DataBase::leader::Row> GetLeadersList();

  // --- heroes ---
  void SetSurvivalCards(const std::vector<gorun::protobuf::S_CardInfoForBattle>& cards);
  void OnAddCard(const gorun::protobuf::S_CardInfoForBattle& card);
  [[nodiscard]] std::shared_ptr<CardList> GetSurvivalAllCards() const { return SurvivalAllcards; }
  [[nodiscard]] int32_t GetCurLifeByIndex(int32_t index) const;
  [[nodiscard]] int32_t GetMaxLifeByIndex(int32_t index) const;
  [[nodiscard]] int32_t GetCurPowerByIndex(int32_t index) const;
  [[nodiscard]] bool IsCardDead(int32_t index) const;
  void OnChnageCardCurLife(int32_t index, int32_t value);
  void OnChnageCardCurPower(int32_t index, int32_t value);
  void OnModifyCards(const gorun::protobuf::SurvivalS2CModifyCard& info);
  void OnResetCardCurPower(int32_t index);
  void StCardsOpRet(STCardOpType type, const std::vector<int32_t>& indexs);
  [[nodiscard]] int32_t TotalFC() const;
  [[nodiscard]] int32_t GetTeamPower() const;

  // --- teams ---
  void SetPosTeam(const std::vector<int32_t>& indexs);
  void ResetTeamByPosInfo();
  // Drops the dead from the battle team; true when a living hero is left.
  bool CheckBattleTeam();
  // Moves a hero onto a battle-team position (swapping with the hero there); a Bloodlust hero on
  // either side shows "debuff : lock pos" and changes nothing.
  void ChangePosIndex(int32_t cardIndex, int32_t formationpos);
  // Moves an owned hero onto one of the 8 prepare positions (made first when there are none) and
  // stores the team under "<uuid>_STTeam"; a position outside 0 to 7 changes nothing.
  void ChangePreparePosIndex(int32_t cardIndex, int32_t formationpos);

  // --- bag and equipment ---
  void SetBagData(const std::vector<gorun::protobuf::S_ItemInfo>& items);
  [[nodiscard]] ItemList GetListBagInfos(const std::vector<Item::Type>& types) const;
  [[nodiscard]] std::shared_ptr<Item> GetItemByIndex(int32_t index) const;
  [[nodiscard]] bool CheckIsOnEquip(int32_t index) const;
  // The lowest slot 0 to 5 that no record with an item_index of 1 or more holds; -1 when full.
  [[nodiscard]] int32_t GetFreeEquipSlot() const;
  void OnEquipItemSuc(const gorun::protobuf::SurvivalS2CEquip& info);
  void OnModifyItem(const gorun::protobuf::SurvivalS2CModifyItem& info);
  void OnAddItem(const gorun::protobuf::S_ItemInfo& info);
  void CheckItemInUnlockList(int32_t id);
  [[nodiscard]] bool IsItemOpenInAtlas(int32_t id) const;
  [[nodiscard]] int32_t GetItemNumInBag(int32_t id) const;

  // --- resources, buffs and states ---
  void OnModifyResource(const gorun::protobuf::SurvivalS2CModifyResource& info);
  // Held back in m_SaveReward during a survival battle (game-run state 11), shown at once while
  // the manager is logged in, else dropped.
  void SetAttributeChange(int32_t attributeType, int32_t value);
  void OnCheckSaveAttriChangeShow();
  void OnChangeBuffs(const gorun::protobuf::S_State& state, bool isAdd);
  void ModifyState(const gorun::protobuf::S_State& state);
  void OnChangeOutBattleBuffs(const gorun::protobuf::S_OutBattleState& state, bool isAdd);
  void ModifyOutBattleState(const gorun::protobuf::S_OutBattleState& state);
  [[nodiscard]] std::vector<DataBase::outbattlestate::Row> GetDebuffList(int32_t index);
  [[nodiscard]] int32_t GetDebuffListDurationTime(int32_t index, int32_t id) const;
  [[nodiscard]] bool IsDebuff(int32_t index, DebuffState state);
  // The passive states a survival battle gives each of the player's heroes: the id of every run
  // buff (CurBuffs), then the stitematlas EffectID (above 0) of every worn item (CurEquipInfo
  // through GetItemByIndex) that is a relic, or a normal piece of equipment in a slot (position
  // 0 or more). A worn item without a stitematlas row is logged and adds nothing.
  [[nodiscard]] std::vector<int32_t> GetBattleExtraBuffs() const;

  // --- season, ranking, clean-up ---
  [[nodiscard]] std::string SeasonTimeStr() const;
  // Sets the season's start and end from base-info seconds (start read unsigned).
  void SetSeasonTime(int32_t startSeconds, int32_t durationSeconds);
  // Shows the wait mask "STRankData_<rank type name>" (10 s) and asks the ranking cache over the
  // bus (GetRankData: type, 1, 1); the reply (SessionSlots::SurvivalRankData) hides the mask.
  void RequireRankData(int32_t type);
  void UpdateByServerData(const gorun::protobuf::GSS2CGetRankData& reply, int32_t type);
  void SetRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info);
  void ClearData();
  void SetBattleInfo(const gorun::protobuf::SurvivalS2CStartBattle& info);
  // Everything back to its state at creation (another account logged in).
  void ClearDataOfAccount();
  // EnterLevel; writing 0 stores the player's level instead.
  void SetEnterLevel(int32_t level);

  // --- fields ---
  int32_t CurChanllengeCount = 0, CurChanllengeCountMax = 0;
  int32_t Score = 0, HighScore = 0;
  int32_t EnterLevel = 0;
  int32_t Floor = 0;
  int32_t CurFloor = -1;
  int32_t CurPos = -1;
  int32_t LastClickGridID = 0;
  // Seconds since 1970-01-01 00:00:00 UTC.
  int64_t SeasonStartDate = 0, SeasonEndDate = 0;
  std::vector<gorun::protobuf::S_MapGridInfo> CurMapGridInfo;
  std::vector<gorun::protobuf::S_EquipInfo> CurEquipInfo;
  std::vector<gorun::protobuf::S_State> CurBuffs;
  std::vector<gorun::protobuf::S_OutBattleState> CurOutBattleStates;
  std::vector<gorun::protobuf::S_CardInfoForBattle> m_OrgCardInfo;
  std::shared_ptr<CardList> SurvivalAllcards;  // null until the first card list
  // Shared with the local team store.
  std::shared_ptr<PosList> STTeamPosInfo = std::make_shared<PosList>();
  std::shared_ptr<CardList> StTeamCards = std::make_shared<CardList>();
  std::shared_ptr<PosList> STTeamPreparePosInfo = std::make_shared<PosList>();
  std::shared_ptr<CardList> StTeamPrepareCards = std::make_shared<CardList>();
  ItemList m_lisBagInfos;
  std::vector<int32_t> m_UnlockItems;
  gorun::protobuf::SurvivalS2CStartBattle stBattleInfo;
  float DynamicAttackParam = 0, DynamicLifeParam = 0, DynamicDefenseParam = 0;
  std::vector<Reward> m_SaveReward;
  // A run end not yet shown (null: none).
  std::shared_ptr<gorun::protobuf::SurvivalS2CSurvivalEnd> m_NeedToShowFinish;
  std::deque<int32_t> m_waitToShowRelics, m_waitToShowBuffs;
  std::vector<STRankData> SurvivalScore_ServerGroup, SurvivalScore_ServerGroupPrevious;
  std::optional<STRankData> CacheRank;
  gorun::protobuf::GSS2CGetSurvivalRankRewardInfo RankRewardInfo;

 private:
  const gorun::protobuf::S_CardInfoForBattle* Hero(int32_t index) const;
  gorun::protobuf::S_CardInfoForBattle* Hero(int32_t index);
  void RebuildAllCards();
  DataBase::outbattlestate::Row StateRow(int32_t id);
};

}  // namespace yarv::SurvivalTraining

namespace yarv {
using SurvivalTraining::ClientSurvivalTrainingData;
}  // namespace yarv
