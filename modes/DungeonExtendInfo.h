#pragma once
// The star rating of the fight being played. Entering a fight mode turns the star-condition cell
// of the current dungeon (Global::curDungeonID) into `conditions`; the end of the fight tests
// each condition against the fight record (DungeonFightRecord), keeps the star mask per dungeon
// and hands the conditions, met ones first, and the star count to the dungeon cache.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "modes/DungeonStarCondition.h"

namespace yarv {

class DungeonExtendInfo : public Singleton<DungeonExtendInfo> {
 public:
  static constexpr std::string_view kTypeName = "DungeonExtendInfo";

  // The conditions of the current fight, in cell order until SaveFightStarRating re-orders them;
  // null until a first parse. Replaced only by a parse for a dungeon id above 0.
  static inline std::shared_ptr<Dungeon::StarConditionList> conditions;

  // Runs InitData.
  void Initialize() override;
  // An empty mask table.
  void InitData();
  // Drops the mask table.
  void ReleaseData();

  // Global::curDungeonID above 0: `conditions` = the parse of its `dungeons` row's cell; a
  // missing row logs its error and gives an empty list. Otherwise nothing changes.
  void InitDungeonStarCondition();
  // The same with the `stdungeons` row.
  void InitSTDungeonStarCondition();
  // A new list from a StarInfoConditions cell: spaces, double quotes and ")" removed, split at
  // ";", each piece read by StarCondition::Create; pieces without a name are skipped. A name that
  // is no condition type makes the whole cell invalid: logged, and an empty list (bit positions
  // would no longer match the cell's).
  [[nodiscard]] static std::shared_ptr<Dungeon::StarConditionList> ParseStarCondition(std::string_view conditionScript);

  // Whether the condition holds on the fight record. Missing or non-numeric parameters are
  // logged and the condition is not met.
  [[nodiscard]] bool isConditionFinished(const Dungeon::StarCondition& condition);
  // Stores the mask of `conditions` for Global::curDungeonID (bit i % 32 for condition i met);
  // false, storing nothing, when `conditions` is null.
  bool CountCurDungeonStar();
  void SetDungeonStarInfo(int32_t dungeonId, int32_t mask);
  // The stored mask; 0 when none.
  [[nodiscard]] int32_t GetDungeonStarInfo(int32_t dungeonId) const;

  // End of a fight: counts, marks each condition Finish (its bit set and the dungeon finished),
  // puts the finished ones first, gives the list and the star count to ClientDungeonData and
  // returns the mask of the count (bits in cell order).
  int32_t SaveFightStarRating();

 private:
  std::map<int32_t, int32_t> mDungeonStarInfos;  // dungeon id -> star mask of its last rating
};

}  // namespace yarv
