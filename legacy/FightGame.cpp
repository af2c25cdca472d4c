/*
 * Keeps a room's two views of its fighters in step, the ordered list and the map by UUID, clamps a
 * game's PvP points when they are read, and supplies the table of room reply handlers. The
 * header's layouts fill the same records from a reply body, and these methods then work on the
 * filled objects. Adding and removing must touch both containers, since the head count comes from
 * the list and lookup from the map.
 */
#include "legacy/FightGame.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"

namespace yarv {

void FightGame::TeamInfo::addFighter(const std::shared_ptr<FighterInfo>& fighter) {
  YARV_HOTFIX_VOID("FightGame.TeamInfo.addFighter", this, fighter);
  if (!fighter) {
    LogUtils::LogError("FightGame.TeamInfo.addFighter", "no fighter given: the room is left as it was");
    return;
  }
  Fighters.push_back(fighter);
  // A repeated UUID replaces the map entry but not the list entry: adding A, then B, both under
  // "u1", leaves two in the list and "u1" naming B.
  FightersByUUID.insert_or_assign(fighter->UUID, fighter);
}

void FightGame::TeamInfo::removeFighter(const std::string& uuid) {
  YARV_HOTFIX_VOID("FightGame.TeamInfo.removeFighter", this, uuid);
  const auto found = FightersByUUID.find(uuid);
  if (found == FightersByUUID.end()) return;
  // The fighter the dictionary names; an earlier fighter of the same UUID stays in the list.
  const auto at = std::find(Fighters.begin(), Fighters.end(), found->second);
  // The search compares pointers, not UUIDs. Both containers are public, so the mapped fighter may
  // be absent from the list, and erasing end() would be undefined.
  if (at != Fighters.end()) Fighters.erase(at);
  // Goes last because the search above reads found->second.
  FightersByUUID.erase(found);
}

std::string FightGame::TeamInfo::ToString() const {
  YARV_HOTFIX("FightGame.TeamInfo.ToString", this);
  return Format("游戏{0} 房间{1} 人数{2}/{3}", GameID, TeamIndex, static_cast<int32_t>(Fighters.size()),
                MaxFighterPerSide);
}

int32_t FightGame::GameInfo::PvPPoint() {
  YARV_HOTFIX("FightGame.GameInfo.PvPPoint", this);
  // The clamp is written back, so this getter cannot be const. SetPvPPoint(-5) stores -5, and the
  // next read turns it into 0.
  if (mPvPPoint < 0) mPvPPoint = 0;
  return mPvPPoint;
}

void FightGame::GameInfo::SetPvPPoint(int32_t value) {
  YARV_HOTFIX_VOID("FightGame.GameInfo.SetPvPPoint", this, value);
  mPvPPoint = value;
}

std::string FightGame::GameInfo::ToString() const {
  YARV_HOTFIX("FightGame.GameInfo.ToString", this);
  return Format("游戏{0} 每阵营{1}人 每人{2}个英雄 共{3}个阵营 使用地图{4}", GameID, MaxFighterPerSide,
                MaxHeroPerFighter, MaxSide, MapID);
}

namespace LegacyClient {

std::span<const LegacyHandlerRow> FightGameHandlers() {
  // Static storage keeps the returned span valid, as a span does not own its rows.
  static constexpr LegacyHandlerRow kFightGameHandlerRows[] = {
      LegacyRow<PFGGetGames>(),        LegacyRow<PFGGetGame>(),
      LegacyRow<PFGGetTeams>(),        LegacyRow<PFGGetTeam>(),
      LegacyRow<PFGGetCurTeam>(),      LegacyRow<PFGCreateTeam>(),
      LegacyRow<PFGJoinTeam>(),        LegacyRow<PFGLeaveTeam>(),
      LegacyRow<PFGKickTeamMember>(),  LegacyRow<PFGSetCard>(),
      LegacyRow<PFGStartQueuing>(),    LegacyRow<PFGStopQueuing>(),
      LegacyRow<PFGGetRankInfo>(),     LegacyRow<PFGQuickJoin>(),
      LegacyRow<PFGNotifyJoinTeam>(),  LegacyRow<PFGNotifyLeaveTeam>(),
      LegacyRow<PFGNotifyTeamMasterChanged>(), LegacyRow<PFGNotifyCardChanged>(),
      LegacyRow<PFGNotifyQueuing>(),   LegacyRow<PFGNotifyQueuingFinished>(),
      LegacyRow<PFGNotifyGameFinished>(),
  };
  return kFightGameHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
