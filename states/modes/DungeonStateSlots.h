#pragma once
// What the dungeon state reaches in folders above states/: filled by their owners when they
// initialise. An empty slot logs once and answers the stated default.

#include <cstdint>
#include <functional>
#include <optional>

#include "containers/EnumCenter.h"
#include "fight/DungeonType.h"
#include "fight/FightTypes.h"

namespace yarv {

class UIBase;

struct DungeonStateSlots {
  // DungeonExtendInfo.InitDungeonStarCondition() (default: nothing).
  std::function<void()> InitDungeonStarCondition;
  // DungeonExtendInfo.InitSTDungeonStarCondition() (default: nothing).
  std::function<void()> InitSTDungeonStarCondition;
  // DungeonExtendInfo.SaveFightStarRating(): the current dungeon's star bits (default 0).
  std::function<int32_t()> SaveFightStarRating;
  // ClientDungeonData.DungeonFightType (default Dungeon).
  std::function<EnumCenter::FightEndType()> DungeonFightType;
  // ClientDungeonData.ActivityDungeonType (default T_Normal).
  std::function<Dungeon::Type()> ActivityDungeonType;
  // IsPassed of ClientDungeonData.GetActivityDungeonData(id) when `activity`, else of
  // GetDungeonData(id); none when the cache has no data for the id (default none).
  std::function<std::optional<bool>(int32_t dungeonId, bool activity)> DungeonPassed;
  // ClientDungeonData.CurDetail = none (default: nothing).
  std::function<void()> ClearCurDetail;
  // ClientDungeonData.OpenDetail and DungeonAotoChangeNewChapter = false, when a survival battle
  // is left (default: nothing).
  std::function<void()> ClearDetailAndAutoChapter;
  // ClientRandomDungeonData.isRandomDungeon (default false).
  std::function<bool()> IsRandomDungeon;
  // ClientRandomDungeonData.OnFinishRandomDungeon(result, star bits) (default: nothing).
  std::function<void(FightResult, int32_t)> FinishRandomDungeon;
  // ParkourUI.ClearData() on the fetched panel (default: nothing).
  std::function<void(UIBase*)> ClearParkourUI;

  static DungeonStateSlots& Get();
};

}  // namespace yarv
