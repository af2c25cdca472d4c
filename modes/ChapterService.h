#pragma once
// The service through which the chapter panels and the dungeon state reach the game server for
// story and guild dungeons: the chapter queries, the formation step, the start and the finish
// report of a fight, the main-team slots, the giant teams with their working list, the giant
// helpers, the chapter star rewards, the first-clear rewards and card combining.
//
// Every handler reads its numbers through their text (service_args::IntAt): a value that does
// not parse fails the handler before anything is sent. A reply is awaited through a counted wait
// of the client (one answer per request sent); a request that could not be sent awaits nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "heroes/Card.h"
#include "session/BaseService.h"

namespace gorun::protobuf {
class DungeonStarRewardInfo;
}

namespace yarv::YarvGame {

class ChapterService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ChapterService";

  void registerEvent() override;
  void unregisterEvent() override;

  // Chapter queries and the formation step.
  void setCurrentDungeonId(Values values);
  void getAllDungeonsData(Values values);
  void requireAllDungenGroups(Values values);
  void requireDungeonsByGroupID(Values values);
  void requireDungeonInfo(Values values);
  void requirePropDungeonInfo(Values values);
  void requireFroamation(Values values);
  // Start and finish of a story dungeon and of a guild dungeon.
  void requireStartDungeon(Values values);
  void requireStartGuildDungeon(Values values);
  void requireFinishDungeon(Values values);
  void RequireFinishDungeonAtLose(Values values);
  void requireFinishGuildDungeon(Values values);
  void RequireFinishGuildDungeonAtLose(Values values);
  // Team slots, giant teams, helpers, rewards, combining.
  void requireChangeTeamSlotIndex(Values values);
  void requireTeamSlotInfo(Values values);
  void requireGorunTeam(Values values);
  void setGorunTeam(Values values);
  void addGorunTeamList(Values values);
  void reduceGorunTeamList(Values values);
  void exchangeTeamList(Values values);
  void clearGorunTeamList(Values values);
  void equipGorunHelper(Values values);
  void unequipGorunHelper(Values values);
  void requireDungeonStarRewardInfo(Values values);
  void requireDungeonStarReward(Values values);
  void getDungeonFirstRewards(Values values);
  void onGetCardCombineInfo(Values values);
  void onCardCombine(Values values);

  // The star-reward-info reply: stored in the dungeon cache, then OnDungeonStarRewardInfoGot.
  void onGetGungeonStarRewardInfo(const std::vector<gorun::protobuf::DungeonStarRewardInfo>& infos);
  // No caller uses it: false.
  static bool CheckTeamFunction(const std::vector<std::shared_ptr<Card>>& teamCards,
                                const std::vector<Team::PosTeamInfo>& teamPos);

  // The working giant team: one (position, card index) entry per occupied position.
  std::vector<Team::PosTeamInfo> gorunTeamList;

  // The team's and the player's experience and levels at the last finish report (-1 for an
  // empty team slot).
  std::vector<int32_t> mOldExps;
  std::vector<int32_t> mOldLevels;
  int32_t mOldPlayerExp = 0;
  int32_t mOldPlayerLevel = 0;

 private:
  void snapshotTeam();
  void sendFinish(bool guild, bool win, int32_t star, bool raid);
  void enterDungeon();
  void finishReply(int32_t ok, bool win, int32_t star, int32_t dungeonId, bool firstFinish,
                   const std::vector<Reward>& firstRewards, const std::vector<Reward>& fixedRewards, bool chapter);
};

}  // namespace yarv::YarvGame
