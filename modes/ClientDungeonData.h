#pragma once
// The cache of the player's dungeon progress.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "engine/Event.h"
#include "fight/DungeonType.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "modes/DungeonRecords.h"
#include "modes/DungeonSet.h"
#include "modes/DungeonStarCondition.h"
#include "session/ClientDataBase.h"

namespace gorun::protobuf {
class DungeonChallengeNumInfo;
class DungeonStarRewardInfo;
}  // namespace gorun::protobuf

namespace yarv {

class Client;

class ClientDungeonData : public Singleton<ClientDungeonData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientDungeonData";

  void Initialize() override;
  // Subscribes the live path to the current client's dungeon replies (and to OnAllDataUpdated).
  void StartNetwork() override;
  void StopNetwork() override;
  // A group refresh: requests the normal groups; its group handler joins the client once.
  void UpdateAllInfo() override;
  void FixedUpdate() override;
  // Empties the chapter stores (in place); keeps the teams, the detail, the challenge counts,
  // the activity lists and the loading state, which another account's login clears.
  void ClearDataOnLogout();
  // What ClearDataOnLogout keeps, for a login of another account.
  void ClearDataOfAccount();

  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  using Groups = std::vector<std::shared_ptr<Dungeon::DungeonGroup>>;
  using MetaDataList = std::vector<std::shared_ptr<Dungeon::MetaData>>;
  using ChallengeNums = std::vector<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>>;

  // A reward of the last finished fight, first-clear or not.
  struct DungeonReward {
    static constexpr std::string_view kTypeName = "ClientDungeonData.DungeonReward";
    DungeonReward() = default;
    DungeonReward(Reward reward, bool first) : mIsFirst(first), mReward(reward) {}
    bool mIsFirst = false;
    Reward mReward;
  };
  // The star rewards of one group of one type, as the per-group store keeps them.
  struct DungeonStarReward {
    int32_t mCurStar = 0;
    Dungeon::Type mDungeonType = Dungeon::Type::T_Normal;
    int32_t mGroupID = 0;
    int32_t mMaxStar = 0;
    std::vector<std::shared_ptr<Dungeon::StarReward>> mRewards;
  };

  // Raised when a group refresh has no group left to load.
  engine::Event<> OnAllDataUpdated;

  // The dungeon team: the held card of each entry's unique index (null entries and entries not
  // held are skipped), refilled into the same list object; re-checks the main-team and hero
  // badges and tells the local team store.
  void SetTeamCards(const CardList& cards);
  [[nodiscard]] const std::shared_ptr<CardList>& TeamCards() const { return mTeamCards; }
  // Swaps two entries of the main team; indexes outside it are logged and change nothing.
  void ExchangeTeamCard(int32_t index1, int32_t index2);
  // Puts the card at the index when the index lies inside the main team.
  void ChangeTeamCard(int32_t index, std::shared_ptr<Card> card);
  // Re-points the formations' entries of each main-team card with that card index.
  void RefreshTeamCard(int32_t oldIndex, const std::shared_ptr<Card>& newData);

  // The endless-tower and giant teams and the slot lists; shared with the local team store.
  std::shared_ptr<CardList> ELTeamCards = std::make_shared<CardList>();
  std::shared_ptr<CardList> GorunTeam = std::make_shared<CardList>();
  std::shared_ptr<PosList> PosTeam = std::make_shared<PosList>();
  std::shared_ptr<PosList> PosELTeam = std::make_shared<PosList>();
  std::shared_ptr<PosList> GorunTeamPos = std::make_shared<PosList>();
  // The endless-tower team as read: a new list of the same length, each entry the held card of
  // its card index (null when no longer held, a null entry staying null), which replaces the
  // stored one. Set: stores the list object and tells the local team store.
  std::shared_ptr<CardList> GetELTeamCards();
  void SetELTeamCards(std::shared_ptr<CardList> cards);
  // PosTeam and PosELTeam as read: sorted in place by position.
  const std::shared_ptr<PosList>& GetPosTeam();
  const std::shared_ptr<PosList>& GetPosELTeam();
  // Stores the giant team and re-checks the giant badges.
  void SetGorunTeam(std::shared_ptr<CardList> cards);
  // GorunTeamPos sorted in place by position.
  const std::shared_ptr<PosList>& SortedGorunTeamPos();
  [[nodiscard]] bool isGorunInTeam(int32_t index);
  // The position of the first giant entry (by position) with the card index; -1 when none.
  [[nodiscard]] int32_t GetGorunTeamPos(int32_t index);
  std::vector<std::vector<int32_t>> GorunTeamCardList;  // kept for the scripts

  // The challenge counts of the current dungeons (UIComponents.GetDungeonInfo reads them).
  ChallengeNums CurPropDungeonChallengeNumInfo;

  // Panel state kept for the scripts.
  bool OpenDetail = false;
  bool OpenCurrent = false;
  bool DungeonAtLast = false;
  bool DungeonAotoChangeNewChapter = false;
  // The last finish cleared a chapter's last dungeon for the first time.
  bool FirstFinishDungeon = false;

  // The kind of the dungeon fight being played, and the kind of the last dungeon-list reply.
  EnumCenter::FightEndType DungeonFightType = EnumCenter::FightEndType::Dungeon;
  Dungeon::Type ActivityDungeonType = Dungeon::Type::T_Normal;
  int32_t ActivityDungeonId = 0;  // the activity entered
  int32_t CurAttackDungeonType = 0;
  int32_t CurDungeonID = 0;
  std::map<std::string, bool> CurStarConditions;
  std::vector<DungeonReward> CurRewards;

  // Group lists by type and dungeon lists by group, as last received; null before the first.
  std::shared_ptr<std::map<int32_t, std::shared_ptr<Groups>>> AllDungeonGroups;
  std::shared_ptr<std::map<int32_t, std::shared_ptr<MetaDataList>>> AllDungeons;
  // The group list of the group refresh; null before the first.
  std::shared_ptr<Groups> DungeonGroups;
  [[nodiscard]] const std::shared_ptr<Groups>& GetAllDungeonGroups() const { return DungeonGroups; }
  // Activity dungeons by activity row id, ascending by id; null before the first activity reply.
  std::shared_ptr<std::map<int32_t, std::shared_ptr<MetaDataList>>> ActivityDungeonDic;

  // The dungeons of the group shown last, and the activity dungeons shown now; null before any.
  std::shared_ptr<MetaDataList> CurDungeons;
  std::shared_ptr<MetaDataList> CurActivityDungeons;
  // The first entry of CurDungeons with the id; null when the list is null or has none.
  [[nodiscard]] std::shared_ptr<Dungeon::MetaData> GetDungeonData(int32_t dungeonId);
  // The same in CurActivityDungeons.
  [[nodiscard]] std::shared_ptr<Dungeon::MetaData> GetActivityDungeonData(int32_t dungeonId);
  // The detail of the dungeon opened last; null when none was opened (the dungeon state clears it).
  std::shared_ptr<Dungeon::Detail> CurDetail;
  // The star conditions of the last rated fight (met ones first) and the stars it earned.
  std::shared_ptr<Dungeon::StarConditionList> DungeonStarConditionData;
  int32_t DungeonStarNum = 0;

  // Live-path reply handlers.
  void onDungeonGroupsGot(int32_t type, std::shared_ptr<Groups> groups);
  void onGetDungeonsByGroupID(int32_t type, int32_t groupID, std::shared_ptr<MetaDataList> dungeons);
  void onDungeonInfoGot(std::shared_ptr<Dungeon::Detail> detail);
  void onPropDungeonInfoGot(const ChallengeNums& infos);
  void onAllDungeonsDataGot();

  // The group refresh and the per-group store.
  void OnGetDungeonGroups(int32_t dungeonType, std::shared_ptr<Groups> dungeonGroups);
  void UpdateDungeonGroup(int32_t groupID);
  void OnGetDungeonsByGroupID(int32_t groupID, std::shared_ptr<MetaDataList> dungeons);
  void OnGetDungeonStarRewardInfo(int32_t type, int32_t groupID, int32_t curStar, int32_t maxStar,
                                  std::vector<std::shared_ptr<Dungeon::StarReward>> infos);
  void OnGetDungeonBoxRewardInfo(int32_t dungeonType, int32_t groupID,
                                 const std::vector<std::shared_ptr<Dungeon::BoxReward>>& infos);
  [[nodiscard]] bool IsAllDataUpdated();
  // The stored dungeons of the group of that type, in stored order (a new list); null when the
  // group is not stored.
  [[nodiscard]] std::shared_ptr<MetaDataList> GetDungeons(int32_t dungeonType, int32_t groupID);
  [[nodiscard]] std::shared_ptr<MetaDataList> GetDungeons(int32_t groupID);
  // Passed or starred (true); not passed or not stored (false).
  [[nodiscard]] bool GetDungeonState(int32_t dungeonID);
  [[nodiscard]] bool hasAttackDungeons(int32_t dungeonType);
  [[nodiscard]] const DungeonStarReward* GetStarReward(int32_t dungeonType, int32_t groupID);
  [[nodiscard]] const std::map<int32_t, std::shared_ptr<Dungeon::BoxReward>>* GetBoxRewards(int32_t dungeonType,
                                                                                          int32_t groupID);
  // A won dungeon marks its group loading; the last of its group starts a group refresh.
  void FinishDungeon(int32_t dungeonID, bool win, int32_t star);

  // The chapter star-reward table.
  [[nodiscard]] bool IsAlreadyGetDungeonRewardsInfo();
  void SetDungeonRewardsInfo(const std::vector<gorun::protobuf::DungeonStarRewardInfo>& lisRewards);
  [[nodiscard]] std::shared_ptr<Dungeon::DungeonClientStarRewardInfo> GetChapterRewardInfoByTypeAndID(int32_t type,
                                                                                                   int32_t group_id);
  void UpdateRewardGetState(int32_t type, int32_t group_id, int32_t star);
  // How many of bits 0, 1 and 2 of a star mask are set.
  [[nodiscard]] static int32_t GetStarNumByBit(int32_t bitNum);

  // Activity dungeons.
  [[nodiscard]] std::shared_ptr<MetaDataList> GetActivityDungeonList(int32_t id);
  [[nodiscard]] static int32_t GetLastCanSweepId(const MetaDataList& list);
  void RefreshActivityDungeonWinData(int32_t id, int32_t dungeonId, bool win);
  void RefreshActivityDungeonRewardData(int32_t id, int32_t dungeonId);
  // On when an activity open today (server clock) and unlocked by level has challenges left. A
  // piece of OpenTime that is no integer is logged and turns nothing on.
  [[nodiscard]] bool CheckActivityDungeonRedDot();
  [[nodiscard]] bool IsOpenDungeonAotoFight();

 private:
  void attach(bool on);
  void checkAllUpdated();
  void UpdateRewardStarInfo(int32_t type, int32_t groupID, const MetaDataList& dungeons);

  std::shared_ptr<CardList> mTeamCards = std::make_shared<CardList>();
  std::map<int32_t, std::map<int32_t, std::shared_ptr<Dungeon::DungeonClientStarRewardInfo>>> allDungeonStarRewardInfo;
  bool mUpdatingGroups = false;
  std::set<int32_t> mLoadingGroups;
  std::map<int32_t, int32_t> mGroupIDByDungeonID;
  std::map<int32_t, Dungeon::Type> mDungeonTypeByDungeonID;
  std::map<Dungeon::Type, std::map<int32_t, DungeonStarReward>> mStarRewards;
  std::map<int32_t, std::shared_ptr<MetaDataList>> mDungeons;
  std::map<Dungeon::Type, std::map<int32_t, std::map<int32_t, std::shared_ptr<Dungeon::BoxReward>>>> mLevelRewards;
  std::map<Dungeon::Type, bool> mHasAttackDungeon;
  // The client whose replies the live path and the group refresh listen to.
  Client* mClient = nullptr;
};

}  // namespace yarv
