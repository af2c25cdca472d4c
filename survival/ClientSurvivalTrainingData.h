#pragma once
// The survival-training cache. A start-up skeleton: it keeps the stored rank-reward message,
// the team and the prepare team with their slots.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "net/messages/replies_b.pb.h"
#include "frame/Singleton.h"
#include "heroes/Card.h"

namespace yarv {

class ClientSurvivalTrainingData : public Singleton<ClientSurvivalTrainingData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurvivalTrainingData";

  void Initialize() override;
  // Requests rank data of a rank kind (not yet).
  void RequireRankData(int32_t type);
  // Stores the rank-reward message.
  void SetRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info);

  // A player-attribute change (type and signed change) while the crawl runs (not yet).
  void SetAttributeChange(int32_t attributeType, int32_t value);

  gorun::protobuf::GSS2CGetSurvivalRankRewardInfo RankRewardInfo;
  // A finished run waits for its result panel in the hub.
  bool m_NeedToShowFinish = false;

  using CardList = std::vector<std::shared_ptr<Card>>;
  using PosList = std::vector<Team::PosTeamInfo>;
  static constexpr int32_t kPrepareSlots = 8;
  // Puts a hero into a slot of the team (a new slot record when the slot has none) and rebuilds
  // the team.
  void ChangePosIndex(int32_t cardIndex, int32_t formationpos);
  // Puts a hero into one of the 8 prepare slots (8 empty slots made first when there are none),
  // rebuilds the prepare team and stores it under the player's uuid and "_STTeam": each slot's
  // hero id, or -1, followed by ";". A slot outside 0 to 7 is logged and changes nothing.
  void ChangePreparePosIndex(int32_t cardIndex, int32_t formationpos);
  // Rebuilds the team from its slots: the held hero of each slot's unique index.
  void ResetTeamByPosInfo();

  // Shared with the local team store.
  std::shared_ptr<CardList> StTeamCards = std::make_shared<CardList>();
  std::shared_ptr<CardList> StTeamPrepareCards = std::make_shared<CardList>();
  std::shared_ptr<PosList> STTeamPosInfo = std::make_shared<PosList>();
  std::shared_ptr<PosList> STTeamPreparePosInfo = std::make_shared<PosList>();
};

}  // namespace yarv
