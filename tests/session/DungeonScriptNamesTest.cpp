// The names the dungeon share gives scripts, checked against the bridge's registry: a binding
// dropped or renamed later fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

// The dungeon requests and events of the game-server client.
TEST(DungeonScriptNames, ClientRequestsAndEventsAreBound) {
  // The strings are literal script paths, written without the yarv prefix that scripts put in
  // front. Here the names starting in lower case are requests that a script calls, and those
  // starting with On are events that a script subscribes to with Add. Case counts, so a binding
  // must keep each name exactly as it is spelled here. The requests getDungeonsByGroupID and
  // getDungeonInfo are not in this list; DungeonScriptTest covers them by calling them.
  const std::vector<std::string> names = {
      "Client.getActivityDungeonTypeInfo", "Client.getActivityDungeons", "Client.getDungeonRefreshInfo",
      "Client.raidsDungeon", "Client.refreshDungeon", "Client.OnGetDungeonGroups",
      "Client.OnGetDungeonsByGroupID", "Client.OnGetDungeonInfo", "Client.OnGetPropDungeonInfo",
      "Client.OnStartDungeon", "Client.OnFinishDungeon", "Client.OnGetDungeonStarRewardInfo",
      "Client.OnGetDungeonStarReward", "Client.OnGetDungeonFirstRewards", "Client.OnGetDungeonRefreshInfo",
      "Client.OnRefreshDungeon", "Client.OnStartGuildDungeon", "Client.OnFinishGuildDungeon"};
  // Comparing with an empty vector, rather than asking only whether the result is empty, makes a
  // failure print the names that came back, so the missing bindings can be read straight from the
  // test output. The check is about presence alone: a name bound to the wrong member, or to a
  // function with other arguments, still passes here and has to be caught by a test that runs a
  // script.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The dungeon cache and the formation record the chapter service hands the formation panel.
TEST(DungeonScriptNames, CacheIsBound) {
  // A type and its members are separate entries, so ClientDungeonData.DungeonReward can be bound
  // while its mIsFirst is not, and the test tells the two cases apart. Spellings such as
  // DungeonAotoChangeNewChapter and IsOpenDungeonAotoFight are part of the names under test;
  // changing one here without the binding makes the lookup ask for a different name. TeamCards is
  // listed twice, which does not alter the outcome: while it is bound, neither entry is reported.
  const std::vector<std::string> names = {
      "ClientDungeonData.ActivityDungeonDic", "ClientDungeonData.ActivityDungeonType",
      "ClientDungeonData.AllDungeonGroups", "ClientDungeonData.AllDungeons", "ClientDungeonData.ChangeTeamCard",
      "ClientDungeonData.ClearDataOnLogout", "ClientDungeonData", "ClientDungeonData.CurAttackDungeonType",
      "ClientDungeonData.CurDetail", "ClientDungeonData.CurDungeonID", "ClientDungeonData.CurDungeons",
      "ClientDungeonData.CurPropDungeonChallengeNumInfo", "ClientDungeonData.CurRewards",
      "ClientDungeonData.CurStarConditions", "ClientDungeonData.DungeonGroups", "ClientDungeonData.ELTeamCards",
      "ClientDungeonData.ExchangeTeamCard", "ClientDungeonData.FinishDungeon",
      "ClientDungeonData.GetAllDungeonGroups", "ClientDungeonData.GetBoxRewards",
      "ClientDungeonData.GetDungeonState", "ClientDungeonData.GetDungeons", "ClientDungeonData.GetStarReward",
      "ClientDungeonData.IsAllDataUpdated", "ClientDungeonData.OnAllDataUpdated",
      "ClientDungeonData.OnGetDungeonBoxRewardInfo", "ClientDungeonData.OnGetDungeonGroups",
      "ClientDungeonData.OnGetDungeonStarRewardInfo", "ClientDungeonData.OnGetDungeonsByGroupID",
      "ClientDungeonData.PosELTeam", "ClientDungeonData.PosTeam", "ClientDungeonData.RefreshTeamCard",
      "ClientDungeonData.StartNetwork", "ClientDungeonData.StopNetwork", "ClientDungeonData.TeamCards",
      "ClientDungeonData.UpdateAllInfo", "ClientDungeonData.UpdateDungeonGroup",
      "ClientDungeonData.hasAttackDungeons",
      "ClientDungeonData.ActivityDungeonId", "ClientDungeonData.CheckActivityDungeonRedDot",
      "ClientDungeonData.CurActivityDungeons", "ClientDungeonData.DungeonAotoChangeNewChapter",
      "ClientDungeonData.DungeonAtLast", "ClientDungeonData.DungeonFightType",
      "ClientDungeonData.DungeonStarConditionData", "ClientDungeonData.DungeonStarNum",
      "ClientDungeonData.FirstFinishDungeon", "ClientDungeonData.GetActivityDungeonData",
      "ClientDungeonData.GetActivityDungeonList", "ClientDungeonData.GetChapterRewardInfoByTypeAndID",
      "ClientDungeonData.GetDungeonData", "ClientDungeonData.GetGorunTeamPos",
      "ClientDungeonData.GetLastCanSweepId", "ClientDungeonData.GetStarNumByBit", "ClientDungeonData.GorunTeam",
      "ClientDungeonData.GorunTeamCardList", "ClientDungeonData.GorunTeamPos",
      "ClientDungeonData.IsAlreadyGetDungeonRewardsInfo", "ClientDungeonData.IsOpenDungeonAotoFight",
      "ClientDungeonData.OpenCurrent", "ClientDungeonData.OpenDetail",
      "ClientDungeonData.RefreshActivityDungeonRewardData", "ClientDungeonData.RefreshActivityDungeonWinData",
      "ClientDungeonData.SetDungeonRewardsInfo", "ClientDungeonData.UpdateRewardGetState",
      "ClientDungeonData.isGorunInTeam", "ClientDungeonData.DungeonReward.mIsFirst",
      "ClientDungeonData.DungeonReward.mReward", "ClientDungeonData.DungeonReward",
      "ClientDungeonData.TeamCards", "FormationUIData", "FormationUIData.callbackKey",
      "FormationUIData.callbackParam"};
  // FormationUIData and its two callback members are looked up in the same call as the cache, so a
  // failure here may concern either type; the printed names show which.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The dungeon model, its records and enumerations, the actions and the animation clip events.
TEST(DungeonScriptNames, ModelIsBound) {
  // The path records where a member is bound, not just that it exists: Star, IsPassed and ToString
  // are expected under Dungeon.MetaData, while Name, ID and Gold are expected directly under
  // Dungeon. Moving one between the two levels therefore fails this test. For enumerations both
  // the type and its values are listed, as with Dungeon.GameType and Dungeon.GameType.GT_Attack,
  // because binding the type does not prove that a value is there. An enumerator added later is
  // not covered until its name is added here.
  const std::vector<std::string> names = {
      "Dungeon.MetaData.CanChallenge", "Dungeon.MetaData.CurChallengeNum", "Dungeon",
      "Dungeon.DungeonIconPosition", "Dungeon.MetaData.ExDrops", "Dungeon.MetaData.FirstReward",
      "Dungeon.GetTypeNameString", "Dungeon.MetaData.IsPassed", "Dungeon.MapName",
      "Dungeon.MetaData.MaxChallengeNum", "Dungeon.MetaData.Star", "Dungeon.MetaData.ToString",
      "Dungeon.BoxReward", "Dungeon.CardExperience", "Dungeon.ChallengeNum", "Dungeon.Description",
      "Dungeon.Detail", "Dungeon.DungeonChallengNum", "Dungeon.DungeonClientStarRewardInfo",
      "Dungeon.DungeonGameType", "Dungeon.DungeonIcon", "Dungeon.DungeonType", "Dungeon.ExpRewardID",
      "Dungeon.Experience", "Dungeon.GameType", "Dungeon.Gold", "Dungeon.GroupID", "Dungeon.Honours",
      "Dungeon.ID", "Dungeon.LevelLimitation", "Dungeon.Loot", "Dungeon.MetaData", "Dungeon.Monster",
      "Dungeon.MonsterRewardID", "Dungeon.Name", "Dungeon.PreDungeonID", "Dungeon.PvPSeasonPoint",
      "Dungeon.RefreshResult", "Dungeon.RewardID", "Dungeon.SceneUrl", "Dungeon.Settlement",
      "Dungeon.StarReward", "Dungeon.StartResult", "Dungeon.TimeLimitation", "Dungeon.Type",
      "Dungeon.VitalityNeed", "Dungeon.BoxReward.Result", "Dungeon.BoxReward.Result.R_Already",
      "Dungeon.BoxReward.Result.R_Failed", "Dungeon.BoxReward.Result.R_Ok", "Dungeon.GameType.GT_Attack",
      "Dungeon.GameType.GT_Defense", "Dungeon.GameType.GT_Guard", "Dungeon.GameType.GT_Normal",
      "Dungeon.GameType.GT_Siege", "Dungeon.GameType.GT_Tower", "Dungeon.GameType.GT_TwoTowers",
      "Dungeon.GameType.GT_Unknown", "Dungeon.RefreshResult.RR_Failed", "Dungeon.RefreshResult.RR_NoEnoughGems",
      "Dungeon.RefreshResult.RR_NoEnoughNum", "Dungeon.RefreshResult.RR_NotRequired",
      "Dungeon.RefreshResult.RR_Ok", "Dungeon.StartResult.SR_CardTypeError", "Dungeon.StartResult.SR_Colddown",
      "Dungeon.StartResult.SR_ExtraMemberError", "Dungeon.StartResult.SR_LevelLimitation",
      "Dungeon.StartResult.SR_MemberError", "Dungeon.StartResult.SR_NoEnoughChallgenNum",
      "Dungeon.StartResult.SR_NoEnoughVitality", "Dungeon.StartResult.SR_NotInTeam",
      "Dungeon.StartResult.SR_NotOpen", "Dungeon.StartResult.SR_Ok", "Dungeon.StartResult.SR_Unknown",
      "Dungeon.Type.T_Activity", "Dungeon.Type.T_Elite", "Dungeon.Type.T_Endless",
      "Dungeon.Type.T_GuildDungeon", "Dungeon.Type.T_Normal", "Dungeon.Type.T_Other",
      "Dungeon.Type.T_RandomChallenge", "Dungeon.Type.T_Story", "Dungeon.Type.T_Survival",
      "Dungeon.Type.T_Team", "Dungeon.Type.T_Unknown", "YarvGame.AnimationClipEventInfo", "Dungeon.Action",
      "Dungeon.DAAIParkour", "Dungeon.DAFightArea", "Dungeon.DAMonster", "Dungeon.DAMovie", "Dungeon.DAParkour",
      "Dungeon.DAStoryLineTrigger", "Dungeon.DASupport", "Dungeon.DATimeLineStage", "Dungeon.MonsterInfo",
      "Dungeon.SupportActor"};
  // Only the names of the enumerators are checked, not their numbers. A T_Story bound with another
  // value would pass here, but DungeonScriptTest would notice, since it expects the script to see
  // that type as 8.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The star conditions, the dungeon registry and the chapter groups.
TEST(DungeonScriptNames, StarConditionsAndRegistryAreBound) {
  // Dungeon.StarCondition.Type is a member of the star condition and a different path from the
  // enumeration Dungeon.Type in the model list. Dungeon.MetaData appears in both lists, so losing
  // it fails both tests.
  const std::vector<std::string> names = {
      "Dungeon.StarCondition.ConvertStarConditionTypeFromName", "Dungeon.StarCondition.Create",
      "Dungeon.StarCondition.ToString", "Dungeon.StarCondition", "Dungeon.StarCondition.Finish",
      "Dungeon.StarCondition.Params", "Dungeon.StarCondition.Type", "Dungeon.MetaData", "DungeonGroup",
      "DungeonSet", "DungeonSet.Dungeons", "DungeonSet.GetNormalDungeonGroupNum", "DungeonSet.getDungeon",
      "DungeonSet.getDungeonGroupByType", "DungeonSet.loadConfig", "DungeonSet.processOneLine",
      "DungeonGroup.CurStar", "DungeonGroup.DungeonNum", "DungeonGroup.ID", "DungeonGroup.ImgName",
      "DungeonGroup.MaxStar", "DungeonGroup.Name", "DungeonGroup.OpenNum"};
  // An empty result means that the condition, registry and group names all resolve; whether
  // DungeonSet.loadConfig or getDungeon work is not exercised by this lookup.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace yarv::testing
