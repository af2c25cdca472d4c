#pragma once
// The history of the current dungeon fight that the star conditions and the finish reports read.
// The engine shows it every performance action it hands out (FightCore::DequeuePerformanceAction,
// children included) and every quick-time grade it takes (FightCore::OnQteResult); the runner
// stretch reports its own grades and completion.
//
// Damage: each life loss of an enemy copy is credited to the copy of the hero whose cast came
// last (FPACastSkill), or to the shared counter when no hero copy has that index.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "frame/Singleton.h"
#include "net/SendServerRecord.h"

namespace yarv {

class DungeonFightRecord : public Singleton<DungeonFightRecord> {
 public:
  static constexpr std::string_view kTypeName = "DungeonFightRecord";
  void Initialize() override;

  // Clears the teams, grades, flags, round number and kill counters (the star conditions stay).
  void InitData();
  // The conditions of the next fight, each not met.
  void SetStarCondition(const std::vector<std::string>& conditions);
  // Marks the dungeon finished; a second mark logs "Repeat finish dungeon". True.
  bool SignFinishDungeon();
  void AddParkourQTEResult(int32_t grade);
  bool SignCompleteParkour();
  void AddBattleQTEResult(int32_t grade);

  [[nodiscard]] int32_t GetTargetQTEPerformanceNumInParkour(int32_t grade) const;
  [[nodiscard]] int32_t GetTargetQTEPerformanceNumInBattle(int32_t grade) const;
  // At least one grade recorded and every one at least `grade`.
  [[nodiscard]] bool AllQTEResultsNotBelowTargetTypeParkour(int32_t grade) const;
  [[nodiscard]] bool AllQTEResultsNotBelowTargetTypeBattle(int32_t grade) const;
  // False for an empty team; category 0 quality, 1 type, 2 sub-type equal to `value` for every
  // hero; another category true.
  [[nodiscard]] bool OnlyTargetTypeGoIntoBattle(int32_t category, int32_t value) const;
  // False for an empty team; else every hero's life / maxLife >= percent / 100 (a hero with no
  // maximum fails).
  [[nodiscard]] bool AllCharacterLifeRamainNotLess(int32_t percent) const;
  [[nodiscard]] int32_t GetTeamPlayerTotalDamage() const;
  [[nodiscard]] YarvGame::SendServerRecord CreateRecord() const;

  // One action handed out by the engine, with its children.
  void OnAction(const PerformanceActionPtr& action);

  bool FinishDungeon = false;
  bool IsSelfHeroDead = false;
  bool IsActiveSkill = false;
  bool IsInstantKill = false;
  bool CompleteParkour = false;
  bool NoDkillDamage = true;
  int32_t MultiKill = 0;
  int32_t SkillLimit = 0;
  int32_t FightRoundNum = 0;
  std::vector<std::shared_ptr<FightUnit>> TeamPlayers;  // by slot; entries may be null
  std::vector<std::shared_ptr<FightUnit>> TeamEnemy;
  std::vector<int32_t> QTEResultsInTheBattle;
  std::vector<int32_t> QTEResultsInParkour;
  std::map<std::string, bool> StarConditions;
  int32_t SharedDamage = 0;  // losses no hero copy could be credited with

 private:
  std::shared_ptr<FightUnit> Find(const std::vector<std::shared_ptr<FightUnit>>& team, int32_t index) const;
  int32_t m_lastActorIndex = -1;
  int32_t m_killsThisRound = 0;
};

}  // namespace yarv
