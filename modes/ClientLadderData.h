#pragma once
// The ladder cache: the latest ladder replies, the fight kind the panels set, and the other
// player's team built for display (the local team store reads it as team type OtherPlayer). The
// values outlive a logout; another account's login clears them.

#include <memory>
#include <string_view>
#include <vector>

#include "containers/EnumCenter.h"
#include "fight/ModeFightRecords.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"
#include "modes/LadderModels.h"
#include "net/messages/records.pb.h"

namespace yarv {

class ClientLadderData : public Singleton<ClientLadderData> {
 public:
  static constexpr std::string_view kTypeName = "ClientLadderData";
  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  // A robot's cards and a player's take the indexes from here on.
  static constexpr int32_t kOtherIndexBase = 1000;

  void Initialize() override;
  void ClearDataOfAccount();

  std::shared_ptr<Ladder::LaddereInfoData> LaddereInfoData;
  std::shared_ptr<Ladder::LadderRankData> LadderRankData;
  std::shared_ptr<std::vector<gorun::protobuf::LadderRecord>> LadderRecordDatas;
  std::shared_ptr<Ladder::LadderAttackData> LadderAttackData;
  std::shared_ptr<Ladder::LadderFinishData> LadderFinishData;
  std::shared_ptr<std::vector<gorun::protobuf::LadderMemInfo>> LadderMemInfos;
  EnumCenter::LadderFightType LadderFightType = EnumCenter::LadderFightType::Challenge;

  // The other player's team and its slots; each builder replaces both lists with new ones.
  std::shared_ptr<CardList> UiOtherTeam = std::make_shared<CardList>();
  std::shared_ptr<PosList> UiOtherTeamPos = std::make_shared<PosList>();

  // A past fight's opponent: one card per record card, at positions 0, 1, ... naming the cards'
  // own index.
  std::shared_ptr<CardList> CreateCardsListForUI_DataFromLadderRecord(const gorun::protobuf::LadderRecord& record);
  // An opponent of the challenge list. A robot: the first cards row of each monster group that
  // has rows, with indexes 1000, 1001, ... at positions 0, 1, ... (groups without rows skipped).
  // A player: each card at position i with index 1000 + i, the card's own index included, so
  // that a position finds its card.
  std::shared_ptr<CardList> CreateCardsListForUI_DataFromLadderAttack(const gorun::protobuf::LadderMemInfo& info);
};

}  // namespace yarv
