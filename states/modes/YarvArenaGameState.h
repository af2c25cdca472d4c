#pragma once
// Game-run states 3 and 4: the ladder and the guild war, both on "map001".
//
// The ladder registers its exit handler on entry, before the others, and removes it last; its
// round limit is m_maxRound (10); at AllEnd it posts LadderAttackEnd [result, Rank, rounds].
// The guild war hides the shared background effect on entry, fights up to 999 rounds and posts
// FinishGuildWar [PlayerUuid, DungeonId, stars, rounds, result]: a draw or a win marks the dungeon
// finished and sends at least one round; a loss is sent as 0 with the rounds unchanged. Both
// close the fight panels 2 s after AllEnd.

#include <memory>
#include <string_view>

#include "fight/ModeFightRecords.h"
#include "states/modes/YarvFightModeGameState.h"

namespace yarv {

class YarvArenaGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvArenaGameState";
  static constexpr std::string_view kMapName = "map001";

  YarvArenaGameState();

  FightResult& arenaMatchResult = MatchResult;
  std::shared_ptr<Ladder::LadderAttackData> mMatchInfoData;
  int32_t m_maxRound = 10;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kLadderAttackData; }
  bool TakeRecord(const Value& record) override { return TakeTyped(record, mMatchInfoData); }
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 5; }
  int32_t LoadingLeaveKind() const override { return 5; }
  std::string BattleMapName() const override { return std::string(kMapName); }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override { return m_maxRound; }
  void PostEndEvent() override { ArenaFinishAttack(); }
  bool ExitHandlerFirst() const override { return true; }

 private:
  void ArenaFinishAttack();
};

class YarvGuildGameState : public YarvFightModeGameState {
 public:
  static constexpr std::string_view kTypeName = "YarvGuildGameState";
  static constexpr std::string_view kMapName = "map001";
  static constexpr int32_t kMaxRound = 999;

  YarvGuildGameState();

  FightResult& guildMatchResult = MatchResult;
  std::shared_ptr<Guild::StartGuildWar> mMatchInfoData;

 protected:
  std::string_view DataKey() const override { return YarvFsm::kStartGuildWarData; }
  bool TakeRecord(const Value& record) override { return TakeTyped(record, mMatchInfoData); }
  void FillFightData(FightData& data) override;
  int32_t LoadingEnterKind() const override { return 4; }
  int32_t LoadingLeaveKind() const override { return 5; }
  std::string BattleMapName() const override { return std::string(kMapName); }
  std::shared_ptr<FightServe> CreateSession() override;
  int32_t RoundLimit() override { return kMaxRound; }
  void PostEndEvent() override { GuildFinishAttack(); }

 private:
  void GuildFinishAttack();
};

}  // namespace yarv
