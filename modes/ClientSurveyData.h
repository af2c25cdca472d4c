#pragma once
// The survey cache: the latest reply of each kind of the search map (kept as given, each write
// replacing the former value), the progress of one attack between the panel, the service and
// the fight state, and five derived queries. Filled by SurveyService; read by the search badges,
// the formation hub, the stronghold fight's loader and the panel scripts. It outlives a logout,
// but the login of another account clears what it holds. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "frame/Singleton.h"
#include "heroes/TeamLocalData.h"
#include "modes/Survey.h"
#include "tables/DungeonTables.h"

namespace yarv {

class ClientSurveyData : public Singleton<ClientSurveyData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurveyData";
  using GetStrongholdInfoList = std::vector<std::shared_ptr<Survey::GetStrongholdInfo>>;

  void Initialize() override;

  // The reward text of the stronghold's first special-prop row; "" (logged) without one.
  [[nodiscard]] std::string GetSpecialFirstReward(int32_t StrongholdId);
  // The stronghold's special-prop rows sorted in place by `times` (the table's own list, so
  // later readers see that order); null (logged) when the stronghold has none.
  [[nodiscard]] std::shared_ptr<DataBase::specialprops::RowList> GetSpecialPropsByStrongholdId(int32_t StrongholdId);
  // The giants the player has placed over the strongholds the player holds; 0 without search
  // information.
  [[nodiscard]] int32_t GetAllGorunCountInStrongholds();
  // The giants placed in a stronghold of the player; 6 for a stronghold that is not the
  // player's (or unknown, or without search information).
  [[nodiscard]] int32_t GetCurStrongholdGoRunNum(int32_t id);
  // A stronghold of the player has an open event point (state 0) among its three: ids
  // 3 id - 2 to 3 id.
  [[nodiscard]] bool CheckStrongholdEventPoint(int32_t id);

  // Every stronghold detail fetched, at most one per id, sorted in place by StrongholdId on
  // each read (the list itself is returned).
  GetStrongholdInfoList& AllStrongholdInfoData();
  // Drops what belongs to the account logged in before (another account's login).
  void ClearDataOfAccount();

  // Stronghold id of the last attack the server accepted; 0 until then.
  int32_t id = 0;
  // The last search information; none until the first reply.
  std::shared_ptr<Survey::GetSearchInfo> SearchInfoData;
  // The last stronghold detail received (refused ones too).
  std::shared_ptr<Survey::GetStrongholdInfo> StrongholdInfoData;
  std::vector<gorun::protobuf::RewardInfo> ReceiveStrongholds;
  // The last attack-start reply's model, refused ones too.
  std::shared_ptr<Survey::StartAttackStronghold> StartAttackStrongholdData;
  std::vector<Reward> FinishAttackStrongholdRewards;
  Survey::CoolDownMap AttackCoolDownCards;
  std::vector<gorun::protobuf::SearchLog> SearchLogs;
  std::vector<StrongholdGorunTeam> StrongholdGorunTeams;
  // The last occupied-time model, the player's own entry taken out of its list.
  std::shared_ptr<Survey::GetOccupiedTimeInfo> GetSurveyOccupiedTimeInfo;
  // What the current attack is aimed at; the stronghold fight's loader reads it.
  EnumCenter::SurveyAttackType SurveyAttackType = EnumCenter::SurveyAttackType::Stronghold;
  // Written by the panel before it completes an event point; 0 at creation (none of the kinds).
  Survey::FinishEventType FinishEventPointType = static_cast<Survey::FinishEventType>(0);
  // The last fight of the mode reported a win.
  bool IsWinAttackEventPoint = false;

 private:
  // The first stronghold with the id when the player holds it, else null.
  const gorun::protobuf::StrongholdInfo* OwnStronghold(int32_t id);

  GetStrongholdInfoList mAllStrongholdInfoData;
};

}  // namespace yarv
