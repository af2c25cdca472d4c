// Script exposure of the ladder: its models and star arithmetic, the ladder cache (the panels set
// the fight kind and build the opponent's team) and the ladder's client events.
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "modes/ClientLadderData.h"
#include "modes/GiantTowerLadderClient.h"
#include "modes/LadderModels.h"
#include "modes/ModeCacheExpose.h"

namespace yarv::ladder_expose {
namespace {

using namespace Ladder;

// The table of the class that holds the static star arithmetic.
struct LadderStatics {};

// (stars within the rank reached, that rank's ladder_1 row or nil).
std::tuple<int32_t, DataBase::ladder_1::Row> StageStarData(int32_t totalStar) {
  // Unpacks the native StageStar into a tuple, so that StageStar itself needs no script class
  // here. If the first rank walked takes 3 stars, a totalStar of 2 gives 2 and that rank's row.
  StageStar s = GetOneStageStarData(totalStar);
  return {s.curStar, s.curData};
}

using Events = GiantTowerLadderEvents;
// Scripts subscribe through these references to the same events the services' waits sit on. Where
// an event starts with a number, that is the reply's result, to be read before the model.
engine::Event<int32_t, std::shared_ptr<LaddereInfoData>>& InfoEvent(Client& c) { return GiantTowerLadder(c).OnGetLadderInfo; }
engine::Event<std::shared_ptr<LadderRankData>>& RankEvent(Client& c) { return GiantTowerLadder(c).OnGetLadderRank; }
engine::Event<Events::Records>& RecordEvent(Client& c) { return GiantTowerLadder(c).OnGetLadderRecord; }
engine::Event<int32_t, std::shared_ptr<LadderAttackData>>& AttackEvent(Client& c) { return GiantTowerLadder(c).OnLadderAttack; }
engine::Event<int32_t, std::shared_ptr<LadderFinishData>>& FinishEvent(Client& c) { return GiantTowerLadder(c).OnLadderFinish; }
engine::Event<Events::Members>& ListEvent(Client& c) { return GiantTowerLadder(c).OnGetLadderChallengeLis; }

const engine::lua::Registration kLadderExposed([] {
  // Names for the numbers found in Stage. Stage decides how the other ladder values are to be
  // read, so a panel compares it with these first.
  lua::Enumeration<LadderType>("Ladder.LadderType",
                               {{"Invalid", LadderType::Invalid}, {"Normal", LadderType::Normal}, {"Highest", LadderType::Highest}});
  // LadderStatics is an empty tag: the function is a free one, and a script class needs some type
  // to hang on. Its name "Ladder" is also the prefix of the models' names below.
  lua::Class<LadderStatics>("Ladder").Static<&StageStarData>("GetOneStageStarData");
  // The stage changes the meaning of the values: on Normal, CurRankId is the Rank of a ladder_1
  // row, on Highest it is the reply's value itself. CurStar and CurMaxStar are worked out on
  // Normal only.
  lua::Class<LaddereInfoData>("Ladder.LaddereInfoData")
      .Property<&LaddereInfoData::CurRankId>("CurRankId")
      .Property<&LaddereInfoData::TotalStar>("TotalStar")
      .Property<&LaddereInfoData::CurStar>("CurStar")
      .Property<&LaddereInfoData::CurMaxStar>("CurMaxStar")
      .Property<&LaddereInfoData::MaxStar>("MaxStar")
      .Property<&LaddereInfoData::CurCombo>("CurCombo")
      .Property<&LaddereInfoData::WeekMaxStar>("WeekMaxStar")
      .Property<&LaddereInfoData::Stage>("Stage")
      .Property<&LaddereInfoData::ChallengeCount>("ChallengeCount")
      .Property<&LaddereInfoData::ChallengeMaxCount>("ChallengeMaxCount");
  lua::Class<LadderRankData>("Ladder.LadderRankData").Property<&LadderRankData::LadderRanks>("LadderRanks");
  lua::Class<LadderAttackData>("Ladder.LadderAttackData")
      .Property<&LadderAttackData::IsRobot>("IsRobot")
      .Property<&LadderAttackData::Cards>("Cards")
      .Property<&LadderAttackData::CardInfoForBattles>("CardInfoForBattles")
      .Property<&LadderAttackData::Rank>("Rank")
      .Property<&LadderAttackData::Result>("Result");
  // Rewards holds one entry for each reward in the reply, in the reply's order, and is empty when
  // there are none.
  lua::Class<LadderFinishData>("Ladder.LadderFinishData")
      .Field<&LadderFinishData::IsWin>("IsWin")
      .Field<&LadderFinishData::CurRankId>("CurRankId")
      .Field<&LadderFinishData::TotalStar>("TotalStar")
      .Field<&LadderFinishData::CurStar>("CurStar")
      .Field<&LadderFinishData::CurMaxStar>("CurMaxStar")
      .Field<&LadderFinishData::CurCombo>("CurCombo")
      .Field<&LadderFinishData::Stage>("Stage")
      .Property<&LadderFinishData::Rewards>("Rewards");

  // The panels set LadderFightType in the cache; these names spare them from writing bare numbers.
  lua::Enumeration<EnumCenter::LadderFightType>(
      "EnumCenter.LadderFightType",
      {{"Challenge", EnumCenter::LadderFightType::Challenge}, {"Sweep", EnumCenter::LadderFightType::Sweep}});
  auto cache = lua::Class<ClientLadderData>("ClientData.ClientLadderData");
  // Several cache fields share their names with the model types. Behind ClientLadderData:: such a
  // name means the field, while a bare LadderRankData in this namespace still means the model.
  mode_expose::ModuleMembers(cache)
      .Field<&ClientLadderData::LaddereInfoData>("LaddereInfoData")
      .Field<&ClientLadderData::LadderRankData>("LadderRankData")
      .Field<&ClientLadderData::LadderRecordDatas>("LadderRecordDatas")
      .Field<&ClientLadderData::LadderAttackData>("LadderAttackData")
      .Field<&ClientLadderData::LadderFinishData>("LadderFinishData")
      .Field<&ClientLadderData::LadderMemInfos>("LadderMemInfos")
      .Field<&ClientLadderData::LadderFightType>("LadderFightType")
      .Field<&ClientLadderData::UiOtherTeam>("UiOtherTeam")
      .Property<&ClientLadderData::UiOtherTeamPos>("UiOtherTeamPos")
      .Method<&ClientLadderData::CreateCardsListForUI_DataFromLadderRecord>("CreateCardsListForUI_DataFromLadderRecord")
      .Method<&ClientLadderData::CreateCardsListForUI_DataFromLadderAttack>("CreateCardsListForUI_DataFromLadderAttack");

  // The feats exposure opens the same "Client" class with events of its own, so the names used
  // here have to differ from those there.
  lua::Class<Client>("Client")
      .Event<&InfoEvent>("OnGetLadderInfo")
      .Event<&RankEvent>("OnGetLadderRank")
      .Event<&RecordEvent>("OnGetLadderRecord")
      .Event<&AttackEvent>("OnLadderAttack")
      .Event<&FinishEvent>("OnLadderFinish")
      .Event<&ListEvent>("OnGetLadderChallengeLis");
});

}  // namespace
}  // namespace yarv::ladder_expose
