#pragma once
// The dungeon share of the game-server client: the events its reply rows raise over the dungeon
// models, kept per client (Client::Extension), and the waits of the chapter service on them. The
// rows are registered when the program loads; the requests are Client's own methods
// (net/ClientRequests.inc, bodies in DungeonClient.cpp).
//
// A handler decodes the whole message first: a malformed body (or a raw body shorter than its
// layout) is logged and dropped and raises nothing. Models are built and events raised only
// while someone is subscribed; the start and finish replies keep Global::m_dungeonUUID whatever.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "fight/BattleData.h"
#include "modes/DungeonRecords.h"
#include "modes/DungeonSet.h"
#include "modes/DungeonStarCondition.h"
#include "net/Client.h"
#include "net/CountedOnce.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "session/Reward.h"

namespace yarv {

struct DungeonClientEvents {
  using Groups = std::vector<std::shared_ptr<Dungeon::DungeonGroup>>;
  using MetaDataList = std::vector<std::shared_ptr<Dungeon::MetaData>>;
  using ChallengeNums = std::vector<std::shared_ptr<const gorun::protobuf::DungeonChallengeNumInfo>>;
  using Rewards = std::vector<Reward>;

  // Dungeon type, the groups in reply order.
  engine::Event<int32_t, std::shared_ptr<Groups>> OnGetDungeonGroups;
  // Dungeon type, group id, the dungeons in reply order.
  engine::Event<int32_t, int32_t, std::shared_ptr<MetaDataList>> OnGetDungeonsByGroupID;
  engine::Event<std::shared_ptr<Dungeon::Detail>> OnGetDungeonInfo;
  engine::Event<const ChallengeNums&> OnGetPropDungeonInfo;
  // result, dungeon id, time limit, the conditions in reply order, the battle record (null unless
  // the result is 0).
  engine::Event<int32_t, int32_t, int32_t, const Dungeon::StarConditionList&, std::shared_ptr<ClientCore::BattleData>>
      OnStartDungeon;
  // ok, win, uuid, stars, settlement (always null), first-clear rewards, fixed rewards, dungeon
  // id, first finish. Raised only for the uuid of the last start reply.
  engine::Event<int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement>, const Rewards&,
                const Rewards&, int32_t, bool>
      OnFinishDungeon;
  engine::Event<const std::vector<gorun::protobuf::DungeonStarRewardInfo>&> OnGetDungeonStarRewardInfo;
  // result, dungeon type, group id, star, rewards.
  engine::Event<int32_t, int32_t, int32_t, int32_t, const Rewards&> OnGetDungeonStarReward;
  // result, dungeon id, reward records.
  engine::Event<int32_t, int32_t, const std::vector<gorun::protobuf::RewardInfo>&> OnGetDungeonFirstRewards;
  // Raw body: dungeon id, price, count, maximum count.
  engine::Event<int32_t, int32_t, int32_t, int32_t> OnGetDungeonRefreshInfo;
  // Raw body: the result byte.
  engine::Event<int32_t> OnRefreshDungeon;
  // The guild-dungeon fight's start and finish replies, as parsed.
  engine::Event<const gorun::protobuf::GSS2CStartGuildDungeon&> OnStartGuildDungeon;
  engine::Event<const gorun::protobuf::GSS2CFinishGuildDungeon&> OnFinishGuildDungeon;

  // The chapter service's waits, one handler per outstanding request, oldest first. Declared
  // after the events they sit on, so that they leave them first when the client goes.
  CountedOnce<int32_t, int32_t, int32_t, const Dungeon::StarConditionList&, std::shared_ptr<ClientCore::BattleData>>
      StartDungeonWait{OnStartDungeon};
  CountedOnce<int32_t, bool, const std::string&, int32_t, std::shared_ptr<Dungeon::Settlement>, const Rewards&,
              const Rewards&, int32_t, bool>
      FinishDungeonWait{OnFinishDungeon};
  CountedOnce<int32_t, int32_t, int32_t, int32_t, const Rewards&> StarRewardWait{OnGetDungeonStarReward};
  CountedOnce<int32_t, int32_t, const std::vector<gorun::protobuf::RewardInfo>&> FirstRewardsWait{
      OnGetDungeonFirstRewards};
  CountedOnce<const gorun::protobuf::GSS2CStartGuildDungeon&> StartGuildDungeonWait{OnStartGuildDungeon};
  CountedOnce<const gorun::protobuf::GSS2CFinishGuildDungeon&> FinishGuildDungeonWait{OnFinishGuildDungeon};
};

// The events of a client. Defined beside the rows that raise them, so that a program that
// listens links the rows (a static link leaves out an object nothing references).
DungeonClientEvents& DungeonEvents(Client& client);

}  // namespace yarv
