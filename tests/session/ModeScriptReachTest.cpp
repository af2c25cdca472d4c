// The names that the mode panels' scripts reach on the tower, giant challenge, team room, feats,
// search map and ladder, checked against the bridge's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

using testing::UnboundScriptNames;
using Names = std::vector<std::string>;

// Unlike the flow tests, the tests here start no peer and log nobody in: they hand over a list of
// dotted names and expect none to come back as unbound. They show that a name can be reached, not
// that its value is right.
TEST(ModeScriptReachTest, EndlessTowerGraphCacheAndProtocol) {
  // Names are written without the leading yarv. that the scripts use, so
  // yarv.EndlessTowerSystem.SendAction is listed as EndlessTowerSystem.SendAction. Lua keys are
  // case-sensitive, so keep every spelling letter for letter as the scripts have it. The cache is
  // listed both bare and under ClientData, since each path is a name of its own.
  const Names names = {
      "ClientEndlessTowerData", "EndlessTowerSystem", "EndlessTowerSystem.SendAction",
      "EndlessTowerSystem.SendAttackAction", "EndlessTowerSystem.SendWipeBuffAction", "EndlessTowerSystem.SendNotifyLua",
      "EndlessTower.EndlessTowerInfo.Status", "EndlessTower.EndlessTowerInfo.Log.LevelType",
      "EndlessTower.EndlessTowerInfo.CurLevelInfo.Stage",
      // The graph.
      "EndlessTower.Buff.BuffPos", "EndlessTower.EndlessTowerRaid.LevelInfo.BuffPos",
      "EndlessTower.EndlessTowerWipe.Buffs3choose", "EndlessTower.EndlessTowerWipe.Buffs6choose",
      "EndlessTower.EndlessTowerWipe.Buffs9choose", "EndlessTower.WipeBuff.num", "EndlessTower.EndlessTowerAttack",
      "EndlessTower.EndlessTowerData", "EndlessTower.EndlessTowerInfo", "EndlessTower.EndlessTowerAttack.Buffs",
      "EndlessTower.EndlessTowerAttack.CurStar", "EndlessTower.EndlessTowerAttack.Index",
      "EndlessTower.EndlessTowerAttack.IsWin", "EndlessTower.EndlessTowerAttack.Star",
      "EndlessTower.EndlessTowerAttack.TotalBuffs", "EndlessTower.EndlessTowerData.EndlessTowerAttackData",
      "EndlessTower.EndlessTowerData.EndlessTowerBUffs", "EndlessTower.EndlessTowerData.EndlessTowerInfoData",
      "EndlessTower.EndlessTowerData.EndlessTowerRaidDatas", "EndlessTower.EndlessTowerData.WipeDatas",
      "EndlessTower.EndlessTowerInfo.Buffs", "EndlessTower.EndlessTowerInfo.CurLevel",
      "EndlessTower.EndlessTowerInfo.CurLevelData", "EndlessTower.EndlessTowerInfo.CurLevelInfo",
      "EndlessTower.EndlessTowerInfo.CurStar", "EndlessTower.EndlessTowerInfo.LogList",
      "EndlessTower.EndlessTowerInfo.MaxLevel", "EndlessTower.EndlessTowerInfo.MaxStar",
      "EndlessTower.EndlessTowerInfo.RefreshCount", "EndlessTower.EndlessTowerInfo.TotalBuffs",
      "EndlessTower.EndlessTowerInfo.CurLevelInfo.BattleId", "EndlessTower.EndlessTowerInfo.CurLevelInfo.Level",
      "EndlessTower.EndlessTowerInfo.CurLevelInfo.Rewards", "EndlessTower.WipeBuff.Serialize",
      // The cache.
      "ClientData.ClientEndlessTowerData", "ClientData.ClientEndlessTowerData.AllEndlessTowerData",
      "ClientData.ClientEndlessTowerData.EnableUpdate", "ClientData.ClientEndlessTowerData.IsRaidEndlessTower",
      "ClientData.ClientEndlessTowerData.Priority", "ClientData.ClientEndlessTowerData.RaidEndlessTowerLogs",
      "ClientData.ClientEndlessTowerData.ShutDownPriority", "ClientData.ClientEndlessTowerData.GetCanRaidToLevel",
      "ClientData.ClientEndlessTowerData.RemoveAtRaidListInfo",
      "ClientData.ClientEndlessTowerData.SetEndlessTowerBuyBuffs",
      // The tower team's replies.
      "Client.OnGetEndlessTeam", "Client.OnSetEndlessTeam"};
  // Comparing with an empty list, rather than checking a count, makes a failure print the names
  // that did not resolve.
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

// Several words appear in two roles here. StartGiantInfo, for example, is a member of the cache
// under ClientData and also a model type under SuperGiantChallenge, and binding one does not bind
// the other.
TEST(ModeScriptReachTest, GiantChallengeModelsCacheAndEvents) {
  // Not const, because the loop below appends to it. The full paths come first, then the members
  // that share one prefix.
  Names names = {"ClientData.ClientSuperGiantChallengeData.FinishGiantInfo",
                 "ClientData.ClientSuperGiantChallengeData.GetGiantRank",
                 "ClientData.ClientSuperGiantChallengeData.GetGiantReward",
                 "ClientData.ClientSuperGiantChallengeData.StartGiantInfo",
                 "ClientData.ClientSuperGiantChallengeData.GiantInfo",
                 "SuperGiantChallenge.GiantInfo",
                 "SuperGiantChallenge.StartGiantInfo.DungeonId",
                 "SuperGiantChallenge.FinishGiantInfo.Rewards",
                 "SuperGiantChallenge.GetGiantReward.Value",
                 "SuperGiantChallenge.GetGiantRank.Ranks",
                 "Client.OnGetSuperGiantInfo",
                 "Client.OnStartSuperGiant",
                 "Client.OnFinishSuperGiant",
                 "Client.OnGetSuperGiantRewards",
                 "Client.OnGetSuperGiantRank"};
  // Each member is joined to the prefix, so Hp becomes SuperGiantChallenge.GiantInfo.Hp. The
  // prefix is wrapped in std::string because two C strings cannot be added with +. CurTimes,
  // MaxTimes and TotalHPNum are among those the giant screen's flow test reads.
  for (const char* m : {"BossId", "Buffs", "CurTimes", "DamageReward", "HistoryDamageSingle", "Hp", "HpNum", "MaxTimes",
                        "PerTotalHp", "RankPos", "RankReward", "RankoneData", "RemainSecend", "SingleData", "State",
                        "TotalHPNum", "TotleDamage"})
    names.push_back(std::string("SuperGiantChallenge.GiantInfo.") + m);
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

// The team is reached through ClientCore, while its player and permission types sit under
// MultipleTeam directly. The two loops therefore use different prefixes, and a name moved from one
// to the other would be a different path.
TEST(ModeScriptReachTest, TeamRoomModelCacheAndEvents) {
  Names names = {"ClientCore.MultipleTeam", "MultipleTeam.TeamPlayer", "MultipleTeam.Permisson.FriendOrGuild",
                 "ClientTeamDungeonData.GetMyAllFriendData", "ClientTeamDungeonData.SendInviteInfo",
                 "Client.OnGetDungeonTeams", "Client.OnGetTeamInfo", "Client.OnStartTeamGame",
                 "Client.OnFinishTeamGame"};
  // Members of the team itself, such as ClientCore.MultipleTeam.Players.
  for (const char* m : {"CanJoin", "GameId", "HighLevel", "IP", "Index", "LowLevel", "MaxTimes", "Permission", "Players",
                        "Port", "RewardTimes"})
    names.push_back(std::string("ClientCore.MultipleTeam.") + m);
  // Members of one player in the team. The names mix cases, as in lisSelectCards beside Cards, and
  // must stay as they are.
  for (const char* m : {"Avatar", "Cards", "Identity", "Level", "Name", "Position", "State", "UUID", "lisSelectCards",
                        "lisSuggestCards"})
    names.push_back(std::string("MultipleTeam.TeamPlayer.") + m);
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

// Short enough to be written out in full. FeatsInfo and FeatsShopInfo are each checked as a field
// of the cache and, through one of their members, as a type under Feats.
TEST(ModeScriptReachTest, FeatsCacheAndEvents) {
  const Names names = {"ClientData.ClientFeatsData", "ClientData.ClientFeatsData.EnableUpdate",
                       "ClientData.ClientFeatsData.FeatsInfo", "ClientData.ClientFeatsData.FeatsShopInfo",
                       "ClientData.ClientFeatsData.Priority", "ClientData.ClientFeatsData.ShutDownPriority",
                       "Feats.FeatsInfo.GroupInfo", "Feats.FeatsShopInfo.FeatsShopGoodsInfo",
                       "Client.OnGetFeatsInfo", "Client.OnGetFeatsShopInfo"};
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

// Case and prefix tell apart names that look alike. Survey.GetSearchInfo is the model,
// Client.getSearchInfo the request and Client.OnGetSearchInfo the event for its reply; each needs
// its own binding.
TEST(ModeScriptReachTest, SearchMapCacheModelsEventsAndWalker) {
  // Holds the types, the events and a few single members. The loops below add the longer member
  // lists, one prefix at a time, and the single check at the end covers them all.
  Names names = {"ClientSurveyData",
                 "Survey.GetOccupiedTimeInfo",
                 "Survey.GetSearchInfo",
                 "Survey.GetStrongholdInfo",
                 "Survey.StartAttackStronghold",
                 "Survey.GetOccupiedTimeInfo.FirstOccupiedTimeInfo",
                 "Survey.GetOccupiedTimeInfo.IsReceiveReward",
                 "Survey.GetOccupiedTimeInfo.PointOccupiedTimeInfos",
                 "Survey.GetOccupiedTimeInfo.getChestState",
                 "Survey.GetStrongholdInfo.GetAttackReward",
                 "Survey.FinishEventType.Fight",
                 "Client.OnSetStrongholdGorunTeam",
                 "Client.OnGetSearchInfo",
                 "Client.OnGetStrongholdInfo"};
  // This cache is reached as ClientSurveyData with no ClientData in front, unlike the feats and
  // ladder caches. The map's flow test uses the same path to read SearchInfoData and call
  // GetAllGorunCountInStrongholds.
  for (const char* m : {"AllStrongholdInfoData", "AttackCoolDownCards", "CheckStrongholdEventPoint",
                        "FinishAttackStrongholdRewards", "FinishEventPointType", "GetAllGorunCountInStrongholds",
                        "GetCurStrongholdGoRunNum", "GetSpecialFirstReward", "GetSpecialPropsByStrongholdId",
                        "GetSurveyOccupiedTimeInfo", "IsWinAttackEventPoint", "ReceiveStrongholds", "SearchInfoData",
                        "SearchLogs", "StartAttackStrongholdData", "StrongholdGorunTeams", "StrongholdInfoData",
                        "SurveyAttackType", "id"})
    names.push_back(std::string("ClientSurveyData.") + m);
  // The search requests, which the map panels send themselves.
  for (const char* m : {"finishAttackStronghold", "getSearchAllStrongholdGorunTeam", "getSearchCompleteEventPoint",
                        "getSearchGetOccupiedTimeInfos", "getSearchGetOccupiedTimeReward", "getSearchInfo",
                        "getSearchLogs", "getSearchUnlockEventPoint", "getSearchUnlockFog", "getStrongholdInfo",
                        "getUnlockStrongholdo", "receiveStronghold", "setStrongholdGorunTeam", "startAttackStronghold"})
    names.push_back(std::string("Client.") + m);
  // EventPoints and PublicStrongholdInfos are the two lists that the map's flow test walks with
  // ipairs.
  for (const char* m : {"CurNeedUnlockFogId", "CurUnlockToFogId", "EventPoints", "PublicStrongholdInfos", "Room",
                        "SearchBuff", "UnlockFogs"})
    names.push_back(std::string("Survey.GetSearchInfo.") + m);
  // IsOccupied and StrongholdId also appear in the next loop. They are not duplicates, since the
  // full path includes the type and each type binds its own members.
  for (const char* m : {"Buffs", "CardInfos", "IsOccupied", "OccupiedAvatar", "OccupiedLevel", "OccupiedName",
                        "OccupiedTime", "OccupiedUuid", "Output", "OutputTime", "ProtectTime", "StrongholdId"})
    names.push_back(std::string("Survey.GetStrongholdInfo.") + m);
  // Produces paths such as Survey.StartAttackStronghold.OffensiveSide, the members of the attack's
  // own model.
  for (const char* m : {"AttackRewards", "DefensiveSide", "DungeonId", "IsOccupied", "OffensiveSide", "StrongholdId"})
    names.push_back(std::string("Survey.StartAttackStronghold.") + m);
  // The camera walker of the map panel.
  for (const char* m : {"Init", "InitData", "OnEventPointCallBack", "OnPointClickItemInfo", "OnStrongholdCallBack",
                        "SetClicked", "isLookForward"})
    names.push_back(std::string("YarvGame.UI.NewSurveySplineWalker.") + m);
  // Checks the whole list at once, so one run reports every name missing from any of the groups
  // above.
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

// LadderAttackData, LadderFinishData, LadderRankData and LaddereInfoData are each listed as a type
// under Ladder and again, in the last loop, as a field of the cache. A script gets the object
// through the cache and its members through the type, so both bindings have to exist.
TEST(ModeScriptReachTest, LadderModelsCacheAndEvents) {
  Names names = {"Ladder.GetOneStageStarData", "Ladder.LadderAttackData", "Ladder.LadderFinishData",
                 "Ladder.LaddereInfoData", "Ladder.LadderRankData", "Ladder.LadderRankData.LadderRanks",
                 "EnumCenter.LadderFightType.Sweep", "Client.OnGetLadderInfo", "Client.OnGetLadderRank",
                 "Client.OnGetLadderRecord", "Client.OnLadderAttack", "Client.OnLadderFinish",
                 "Client.OnGetLadderChallengeLis"};
  // IsRobot is what the ladder flow test reads once the attack is answered.
  for (const char* m : {"CardInfoForBattles", "Cards", "IsRobot", "Rank", "Result"})
    names.push_back(std::string("Ladder.LadderAttackData.") + m);
  // The ladder flow test reads IsWin and CurStar and assigns TotalStar. This test covers only that
  // the names exist, so whether a member can be written is left to the flow test.
  for (const char* m : {"CurCombo", "CurMaxStar", "CurRankId", "CurStar", "IsWin", "Rewards", "Stage", "TotalStar"})
    names.push_back(std::string("Ladder.LadderFinishData.") + m);
  // Six of these names, such as CurStar and Stage, also belong to LadderFinishData. They are
  // repeated because members are looked up per type.
  for (const char* m : {"ChallengeCount", "ChallengeMaxCount", "CurCombo", "CurMaxStar", "CurRankId", "CurStar", "MaxStar",
                        "Stage", "TotalStar", "WeekMaxStar"})
    names.push_back(std::string("Ladder.LaddereInfoData.") + m);
  // Besides the data fields this includes the module's own hooks, such as Initialize, ModuleUpdate
  // and Shutdown, so renaming one of those in the binding fails here too. LadderFightType is the
  // field that the flow test sets to EnumCenter.LadderFightType.Sweep.
  for (const char* m : {"CreateCardsListForUI_DataFromLadderAttack", "CreateCardsListForUI_DataFromLadderRecord",
                        "EnableUpdate", "Initialize", "LadderAttackData", "LadderFightType", "LadderFinishData",
                        "LadderMemInfos", "LadderRankData", "LadderRecordDatas", "LaddereInfoData", "ModuleFixedUpdate",
                        "ModuleLateUpdate", "ModuleUpdate", "Priority", "ShutDownPriority", "Shutdown", "UiOtherTeam",
                        "UiOtherTeamPos"})
    names.push_back(std::string("ClientData.ClientLadderData.") + m);
  EXPECT_EQ(UnboundScriptNames(names), Names{});
}

}  // namespace
}  // namespace yarv
