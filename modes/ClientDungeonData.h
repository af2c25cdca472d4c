#pragma once
// The cache of the player's dungeon progress.

#include <memory>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "fight/DungeonType.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "modes/DungeonRecords.h"
#include "modes/DungeonStarCondition.h"
#include "session/ClientDataBase.h"

namespace gorun::protobuf {
class DungeonChallengeNumInfo;
}  // namespace gorun::protobuf

namespace yarv {

class ClientDungeonData : public Singleton<ClientDungeonData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientDungeonData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Requests the normal dungeon groups (not yet).
  void UpdateAllInfo() override;
  void FixedUpdate() override;
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();

  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  // The dungeon team: the held card of each entry's unique index (entries not held are
  // skipped); re-checks the main-team and hero badges and tells the local team store.
  void SetTeamCards(const CardList& cards);
  [[nodiscard]] const std::shared_ptr<CardList>& TeamCards() const { return mTeamCards; }

  // The endless-tower and giant teams and the slot lists; shared with the local team store.
  std::shared_ptr<CardList> ELTeamCards = std::make_shared<CardList>();
  std::shared_ptr<CardList> GorunTeam = std::make_shared<CardList>();
  std::shared_ptr<PosList> PosTeam = std::make_shared<PosList>();
  std::shared_ptr<PosList> PosELTeam = std::make_shared<PosList>();
  std::shared_ptr<PosList> GorunTeamPos = std::make_shared<PosList>();
  // The challenge counts of the current dungeons (UIComponents.GetDungeonInfo reads them).
  std::vector<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>> CurPropDungeonChallengeNumInfo;

  // The kind of the dungeon fight being played, and the kind of the activity dungeon played.
  EnumCenter::FightEndType DungeonFightType = EnumCenter::FightEndType::Dungeon;
  Dungeon::Type ActivityDungeonType = Dungeon::Type::T_Normal;

  using MetaDataList = std::vector<std::shared_ptr<Dungeon::MetaData>>;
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

 private:
  std::shared_ptr<CardList> mTeamCards = std::make_shared<CardList>();
};

}  // namespace yarv
