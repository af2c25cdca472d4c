/*
 * Defines the message ids of each server link and maps an id to its name, the kind of body behind
 * it and the protobuf class that represents that body. Each enumeration has its own table of rows,
 * selected at compile time by the Table specialisation for its type. Find and Parse hand that
 * table to an untyped search by number or by name; Name and Prototype build on Find, and ToText
 * and EnumTraits build on Name and Parse. Numbers and names repeat between the enumerations, so an
 * id has a meaning only together with its enumeration type.
 */
#pragma once
// Message ids of every server link, and what the body behind each id carries.
//
//     if (const auto* proto = ProtocolIds::Prototype(S2CProtocol::S2C_GetMailList)) {
//       std::unique_ptr<google::protobuf::Message> message(proto->New());   // a GSS2CGetMailList
//     }
//     ProtocolIds::Name(C2SProtocol::C2S_GetMailList);                      // "C2S_GetMailList"
//
// The value ending in _Count of each enumeration is one more than its last id and is never sent.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <google/protobuf/message.h>

#include "core/HotFix.h"
#include "core/Value.h"

namespace yarv {

// Connector packet ids (the `pid`), client to connector.
enum class CC2SProtocol : int32_t {
  // The pid is the first byte of a packet, so these values have to stay within 0 to 255.
  // CC2S_Proxy wraps the game-logic requests: its body is ProxyData, two id bytes and then the
  // message. In a plain packet the 13-byte header puts the game-logic id at offset 13 and its
  // message at offset 15.
  CC2S_Ping = 0, CC2S_Login = 1, CC2S_ReLogin = 2, CC2S_Proxy = 3, CC2S_Count = 4,
};

// Connector packet ids (the `pid`), connector to client.
enum class CS2CProtocol : int32_t {
  // Values 0 to 3 match the client's ids, but 4 is a real packet here while it is CC2S_Count in
  // the other direction. A raw pid therefore has to be cast to the enumeration of the direction it
  // travelled in.
  CS2C_Ping = 0, CS2C_Login = 1, CS2C_ReLogin = 2, CS2C_Proxy = 3, CS2C_ReqSubPackage = 4, CS2C_Count = 5,
};

// Game-logic request ids: the 16-bit id in front of a proxied request.
enum class C2SProtocol : int32_t {
  // These values go into the two id bytes of ProxyData, low byte first: C2S_GetMailList (10) is
  // written as 0A 00. ProxyData::Build takes a uint16_t, so an id above 65535 would lose its upper
  // bits.
  C2S_Ping = 0, C2S_Login = 1, C2S_SelectRole = 2, C2S_Create = 3, C2S_TextProtocol = 4, C2S_Chat = 5,
  // No value is named for 6 to 9, so an id is not a position in the table. C2S_GetMailList has id
  // 10 but is the seventh value, at index 6; rows have to be found by their id field.
  C2S_GetMailList = 10, C2S_RemoveMail = 11, C2S_GetRewardByMail = 12, C2S_SendMail = 13, C2S_ReadMail = 14,
  C2S_GetPlayer = 15, C2S_GetCard = 16, C2S_GetCards = 17, C2S_GetBag = 18, C2S_EquipItem = 19,
  C2S_UnequipItem = 20, C2S_SellItem = 21, C2S_RepurchaseItem = 22, C2S_AddRewardForTest = 23,
  C2S_GetEquipUpgradeInfo = 24, C2S_EquipUpgrade = 25, C2S_GetEquipAdvanceInfo = 26, C2S_EquipAdvance = 27,
  C2S_GetEquipUpgradeStarInfo = 28, C2S_EquipUpgradeStar = 29, C2S_GetSpecEquipUpgradeInfo = 30,
  C2S_SpecEquipUpgrade = 31, C2S_GetSpecEquipAdvanceInfo = 32, C2S_SpecEquipAdvance = 33,
  C2S_GetEquipMasterInfo = 34, C2S_GetDungeonGroups = 35, C2S_GetDungeons = 36, C2S_GetDungeonInfo = 37,
  C2S_StartDungeon = 38, C2S_FinishDungeon = 39, C2S_RaidsDungeon = 40, C2S_GetDungeonRefreshInfo = 41,
  C2S_RefreshDungeon = 42, C2S_GetItemCombineInfo = 43, C2S_GetItemCombineInfoByDstItem = 44,
  C2S_ItemCombine = 45, C2S_GetCardUpgradeInfo = 46, C2S_CardUpgrade = 47, C2S_GetCardStrengthen = 48,
  C2S_CardStrengthen = 49, C2S_GetCardSkillUpgradeInfo = 50, C2S_GetSkillUpgradeInfo = 51,
  C2S_SkillUpgrade = 52, C2S_GetCardDrawInfo = 53, C2S_CardDraw = 54, C2S_GetAchievements = 55,
  C2S_GetAchievementReward = 56, C2S_GetAchiDailyReward = 57, C2S_AddCardExp = 58, C2S_GetCardPushes = 59,
  C2S_GetCommodities = 60, C2S_BuyCommodity = 61, C2S_RefreshCommodities = 62,
  C2S_GetActivityDungeonTypeInfo = 63, C2S_GetActivityDungeons = 64, C2S_GetCardCombineInfo = 65,
  C2S_CardCombine = 66, C2S_GetActivityList = 67, C2S_GetActivityInfo = 68, C2S_DoActivityAction = 69,
  C2S_GetHomeland = 70, C2S_HomelandLayout = 71, C2S_CreateBuilding = 72, C2S_CancelBuilding = 73,
  C2S_UpgradeBuilding = 74, C2S_FinishBuilding = 75, C2S_InvokeBuilding = 76, C2S_GainBuilding = 77,
  C2S_SpeedUpProduce = 78, C2S_GetLadderInfo = 79, C2S_GetLadderRank = 80, C2S_GetLadderRecord = 81,
  C2S_LadderAttack = 82, C2S_LadderFinish = 83, C2S_GetMainTeam = 84, C2S_SetMainTeam = 85,
  C2S_SetAvatar = 86, C2S_UseItem = 87, C2S_GetTaskList = 88, C2S_CompleteTask = 89, C2S_GetDailyInfo = 90,
  C2S_GetDailyReward = 91, C2S_GetGuildLists = 92, C2S_FindGuildLists = 93, C2S_GetGuildInfo = 94,
  C2S_CreateGuild = 95, C2S_JoinGuild = 96, C2S_AgreeJoinGuild = 97, C2S_ExitGuild = 98,
  C2S_KickOutGuild = 99, C2S_DissolveGuild = 100, C2S_GetGuildJoinLists = 101,
  C2S_GuildModifyAnnouncement = 102, C2S_GuildModifyOptions = 103, C2S_GuildModifyAvatar = 104,
  C2S_GetGuildDonationInfo = 105, C2S_GuildDonation = 106, C2S_ReceiveGuildDonationChest = 107,
  C2S_GetGuildWorkshopInfo = 108, C2S_GuildWorkshopDonation = 109, C2S_UpgradeGuildWorkshop = 110,
  C2S_LearnGuildSkill = 111, C2S_GuildSetPosition = 112, C2S_GuildTransfer = 113, C2S_GetFriendList = 114,
  C2S_GetFriendRecommendList = 115, C2S_FindFriendByKeyName = 116, C2S_GetFriendApplicationList = 117,
  C2S_GetFriendBlackList = 118, C2S_SendFlowers = 119, C2S_ReceiveFlowers = 120, C2S_AddToFriendList = 121,
  C2S_AddToBlackList = 122, C2S_RemoveFromFriendList = 123, C2S_RemoveFromBlackList = 124,
  C2S_ProcessFriendApplication = 125, C2S_GetCharmRewardInfo = 126, C2S_ReceiveCharmReward = 127,
  C2S_ModifySignature = 128, C2S_GetAllFriendInfo = 129, C2S_Rename = 130, C2S_GetGorunTeam = 131,
  C2S_SetGorunTeam = 132, C2S_EquipGorunHelper = 133, C2S_UnequipGorunHelper = 134, C2S_FrameMatch = 135,
  C2S_FrameSure = 136, C2S_GetHomelandDecorationInfo = 137, C2S_BuyHomelandDecoration = 138,
  C2S_VisitHomeland = 139, C2S_GetGuildWarInfo = 140, C2S_GetGuildWarPlayerInfo = 141,
  C2S_GuildWarSignUp = 142, C2S_StartGuildWar = 143, C2S_FinishGuildWar = 144,
  C2S_GetGuildWarFightingLogs = 145, C2S_GetGuildWarRewardInfo = 146, C2S_ReceiveGuildWarReward = 147,
  C2S_GetHomelandGornTeam = 148, C2S_SetHomelandGorunTeam = 149, C2S_GetSearchInfo = 150,
  C2S_UnlockStronghold = 151, C2S_GetStrongholdInfo = 152, C2S_SetStrongholdGorunTeam = 153,
  C2S_ReceiveStronghold = 154, C2S_StartAttackStronghold = 155, C2S_FinishAttackStronghold = 156,
  C2S_GetSearchLogs = 157, C2S_GetSearchAllStrongholdGorunTeam = 158, C2S_SetGorunDefensiveTeam = 159,
  C2S_GetGorunDefensiveTeam = 160, C2S_GetDungeonStarRewardInfo = 161, C2S_GetDungeonStarReward = 162,
  C2S_GetTeams = 163, C2S_CreateTeam = 164, C2S_SetTeamConditions = 165, C2S_JoinTeam = 166,
  C2S_ExitTeam = 167, C2S_DissolveTeam = 168, C2S_SetTeamCards = 169, C2S_SetReadyState = 170,
  C2S_GetTeamInfo = 171, C2S_StartTeamGame = 172, C2S_KickOutTeamPlayer = 173,
  C2S_SendHelpInfoToOtherPlayer = 174, C2S_GetVipInfos = 175, C2S_ReceiveVipGift = 176,
  C2S_GetBuyNumInfo = 177, C2S_BuyNum = 178, C2S_BuyGold = 179, C2S_SetGuide = 180, C2S_SearchUnlockFog = 181,
  C2S_SearchCompleteEventPoint = 182, C2S_SearchGetOccupiedTimeInfos = 183,
  C2S_SearchGetOccupiedTimeReward = 184, C2S_SearchUnlockEventPoint = 185, C2S_GetDungeonFirstRewards = 186,
  C2S_GetParkourInfo = 187, C2S_UpgradeParkour = 188, C2S_ParkourMatch = 189,
  C2S_GetParkourSeasonReward = 190, C2S_GetRankData = 191, C2S_CancelParkourMatch = 192,
  C2S_GetTimingVitalityInfo = 193, C2S_GetTimingVitality = 194, C2S_GetBrennorGorunInfo = 195,
  C2S_StartBrennorGorun = 196, C2S_FinishBrennorGorun = 197, C2S_GetBrennorGorunReward = 198,
  C2S_GetBrennorGorunRank = 199, C2S_GetDungeonChallengeNum = 200, C2S_TeamGameExchange = 201,
  C2S_AddCardExpByExpPool = 202, C2S_GetLadderChallengeList = 203, C2S_GetFeatsInfo = 204,
  C2S_GetFeatsReward = 205, C2S_GetRandomChallengeInfo = 206, C2S_GetFeatsShopInfo = 207,
  C2S_BuyFeatsShop = 208, C2S_GetFeatsDailyReward = 209, C2S_GetCardCommentaryInfo = 210,
  C2S_CommentCard = 211, C2S_ThumbCard = 212, C2S_GetSurvivalBaseInfoAtArenaUI = 213,
  C2S_GetSurvivalBaseInfo = 214, C2S_StartSurvival = 215, C2S_ResetSurvival = 216, C2S_ExitSurvival = 217,
  C2S_SetBrother = 218, C2S_SelectTeamCard = 219, C2S_SuggestTeamCard = 220, C2S_FinishTeamGame = 221,
  C2S_GetCardWakenInfo = 222, C2S_CardWaken = 223, C2S_GetEquipmentDecomposeInfo = 224,
  C2S_EquipmentDecompose = 225, C2S_EquipmentBaqtize = 226, C2S_EquipmentBaqtizeSave = 227,
  C2S_GetFormula = 228, C2S_RefreshFormula = 229, C2S_GetEndlessTeam = 230, C2S_SetEndlessTeam = 231,
  C2S_GetFormationTeam = 232, C2S_SetFormationTeam = 233, C2S_SendGuideStepToServer = 234,
  C2S_SubpackageFinish = 235, C2S_GetGuildDungeonInfo = 236, C2S_GetGuildDungeonRanks = 237,
  C2S_GetGuildDungeonTypeInfo = 238, C2S_StartGuildDungeon = 239, C2S_FinishGuildDungeon = 240,
  C2S_ClaimGuildDungeonProgressReward = 241, C2S_SetupGuildDungeonType = 242, C2S_BuyItem = 243,
  // Because of the gap at 6 to 9, C2S_Count is not the number of requests: 241 ids are named below
  // 245. It serves as an upper bound for ids, not as a table size. A new last id has to move it up
  // as well.
  C2S_GetSurvivalRankRewardInfo = 244, C2S_Count = 245,
};

// Game-logic reply and notification ids: the 16-bit id in front of a proxied message.
enum class S2CProtocol : int32_t {
  // Requests and replies are numbered separately. The first six agree, but C2S_GetMailList is 10
  // and S2C_GetMailList is 27, so a reply id cannot be derived from the request id by keeping the
  // number or adding a fixed offset.
  S2C_Ping = 0, S2C_Login = 1, S2C_SelectRole = 2, S2C_Create = 3, S2C_TextProtocol = 4, S2C_Chat = 5,
  // Ids 7 to 13 have no name, which puts S2C_DayChanged (14) at table index 7. The values from 14
  // to 26 have no request of the same name in C2SProtocol, so code that handles them cannot count
  // on a matching request.
  S2C_SystemTimestamp = 6, S2C_DayChanged = 14, S2C_NotifyModified = 15, S2C_NotifyAddItem = 16,
  S2C_NotifyItemModified = 17, S2C_NotifyAddCard = 18, S2C_NotifyWhatCanDo = 19, S2C_NotifyCardModified = 20,
  S2C_NotifyGotRewards = 21, S2C_NotifyFeatureOpened = 22, S2C_NotifyNewModuleOpened = 23,
  S2C_SystemParasInfo = 24, S2C_SystemOnOffInfo = 25, S2C_Kick = 26, S2C_GetMailList = 27,
  S2C_RemoveMail = 28, S2C_GetRewardByMail = 29, S2C_SendMail = 30, S2C_ReadMail = 31, S2C_GetPlayer = 32,
  S2C_GetCard = 33, S2C_GetCards = 34, S2C_GetBag = 35, S2C_EquipItem = 36, S2C_UnequipItem = 37,
  S2C_SellItem = 38, S2C_RepurchaseItem = 39, S2C_AddRewardForTest = 40, S2C_GetEquipUpgradeInfo = 41,
  S2C_EquipUpgrade = 42, S2C_GetEquipAdvanceInfo = 43, S2C_EquipAdvance = 44,
  S2C_GetEquipUpgradeStarInfo = 45, S2C_EquipUpgradeStar = 46, S2C_GetSpecEquipUpgradeInfo = 47,
  S2C_SpecEquipUpgrade = 48, S2C_GetSpecEquipAdvanceInfo = 49, S2C_SpecEquipAdvance = 50,
  S2C_GetEquipMasterInfo = 51, S2C_GetItemCombineInfo = 52, S2C_GetItemCombineInfoByDstItem = 53,
  S2C_ItemCombine = 54, S2C_GetDungeonGroups = 55, S2C_GetDungeons = 56, S2C_GetDungeonInfo = 57,
  S2C_StartDungeon = 58, S2C_FinishDungeon = 59, S2C_RaidsDungeon = 60, S2C_GetCardUpgradeInfo = 61,
  S2C_CardUpgrade = 62, S2C_GetCardStrengthen = 63, S2C_CardStrengthen = 64, S2C_GetCardSkillUpgradeInfo = 65,
  S2C_GetSkillUpgradeInfo = 66, S2C_SkillUpgrade = 67, S2C_GetCardDrawInfo = 68, S2C_CardDraw = 69,
  S2C_GetAchievements = 70, S2C_GetAchievementReward = 71, S2C_GetAchiDailyReward = 72, S2C_AddCardExp = 73,
  S2C_GetLadderInfo = 74, S2C_GetLadderRank = 75, S2C_GetLadderRecord = 76, S2C_LadderAttack = 77,
  S2C_LadderFinish = 78, S2C_GetCommodities = 79, S2C_BuyCommodity = 80, S2C_RefreshCommodities = 81,
  S2C_GetCardCombineInfo = 82, S2C_CardCombine = 83, S2C_GetDungeonRefreshInfo = 84, S2C_RefreshDungeon = 85,
  S2C_GetActivityList = 86, S2C_GetActivityInfo = 87, S2C_DoActivityAction = 88, S2C_GetHomeland = 89,
  S2C_HomelandLayout = 90, S2C_CreateBuilding = 91, S2C_CancelBuilding = 92, S2C_UpgradeBuilding = 93,
  S2C_FinishBuilding = 94, S2C_InvokeBuilding = 95, S2C_GainBuilding = 96, S2C_SpeedUpProduce = 97,
  S2C_GetMainTeam = 98, S2C_SetMainTeam = 99, S2C_SetAvatar = 100, S2C_UseItem = 101, S2C_NotifyTask = 102,
  S2C_GetTaskList = 103, S2C_CompleteTask = 104, S2C_GetDailyInfo = 105, S2C_GetDailyReward = 106,
  S2C_GetGuildLists = 107, S2C_FindGuildLists = 108, S2C_GetGuildInfo = 109, S2C_CreateGuild = 110,
  S2C_JoinGuild = 111, S2C_AgreeJoinGuild = 112, S2C_ExitGuild = 113, S2C_KickOutGuild = 114,
  S2C_DissolveGuild = 115, S2C_GetGuildJoinLists = 116, S2C_GuildModifyAnnouncement = 117,
  S2C_GuildModifyOptions = 118, S2C_GuildModifyAvatar = 119, S2C_NotifyJoinGuild = 120,
  S2C_NotifyExitGuild = 121, S2C_GetGuildDonationInfo = 122, S2C_GuildDonation = 123,
  S2C_ReceiveGuildDonationChest = 124, S2C_GetGuildWorkshopInfo = 125, S2C_GuildWorkshopDonation = 126,
  S2C_UpgradeGuildWorkshop = 127, S2C_LearnGuildSkill = 128, S2C_GuildSetPosition = 129,
  S2C_GuildTransfer = 130, S2C_GetFriendList = 131, S2C_GetFriendRecommendList = 132,
  S2C_FindFriendByKeyName = 133, S2C_GetFriendApplicationList = 134, S2C_GetFriendBlackList = 135,
  S2C_SendFlowers = 136, S2C_ReceiveFlowers = 137, S2C_AddToFriendList = 138, S2C_AddToBlackList = 139,
  S2C_RemoveFromFriendList = 140, S2C_RemoveFromBlackList = 141, S2C_ProcessFriendApplication = 142,
  S2C_GetCharmRewardInfo = 143, S2C_ReceiveCharmReward = 144, S2C_ModifySignature = 145,
  S2C_GetAllFriendInfo = 146, S2C_Rename = 147, S2C_GetGorunTeam = 148, S2C_SetGorunTeam = 149,
  S2C_EquipGorunHelper = 150, S2C_UnequipGorunHelper = 151, S2C_FrameMatch = 152, S2C_FrameSure = 153,
  S2C_GetHomelandDecorationInfo = 154, S2C_BuyHomelandDecoration = 155, S2C_VisitHomeland = 156,
  S2C_GetGuildWarInfo = 157, S2C_GetGuildWarPlayerInfo = 158, S2C_GuildWarSignUp = 159,
  S2C_StartGuildWar = 160, S2C_FinishGuildWar = 161, S2C_GetGuildWarFightingLogs = 162,
  S2C_GetGuildWarRewardInfo = 163, S2C_ReceiveGuildWarReward = 164, S2C_GetHomelandGornTeam = 165,
  S2C_SetHomelandGorunTeam = 166, S2C_GetSearchInfo = 167, S2C_UnlockStronghold = 168,
  S2C_GetStrongholdInfo = 169, S2C_SetStrongholdGorunTeam = 170, S2C_ReceiveStronghold = 171,
  S2C_StartAttackStronghold = 172, S2C_FinishAttackStronghold = 173, S2C_GetSearchLogs = 174,
  S2C_GetSearchAllStrongholdGorunTeam = 175, S2C_SetGorunDefensiveTeam = 176, S2C_GetGorunDefensiveTeam = 177,
  S2C_GetDungeonStarRewardInfo = 178, S2C_GetDungeonStarReward = 179, S2C_GetTeams = 180,
  S2C_CreateTeam = 181, S2C_SetTeamConditions = 182, S2C_JoinTeam = 183, S2C_ExitTeam = 184,
  S2C_DissolveTeam = 185, S2C_SetTeamCards = 186, S2C_SetReadyState = 187, S2C_GetTeamInfo = 188,
  S2C_StartTeamGame = 189, S2C_FinishTeamGame = 190, S2C_KickOutTeamPlayer = 191,
  S2C_SendHelpInfoToOtherPlayer = 192, S2C_HelpInfoFromOtherPlayer = 193, S2C_GetVipInfos = 194,
  S2C_ReceiveVipGift = 195, S2C_GetBuyNumInfo = 196, S2C_BuyNum = 197, S2C_BuyGold = 198, S2C_SetGuide = 199,
  S2C_SearchUnlockFog = 200, S2C_SearchCompleteEventPoint = 201, S2C_SearchGetOccupiedTimeInfos = 202,
  S2C_SearchGetOccupiedTimeReward = 203, S2C_SearchUnlockEventPoint = 204, S2C_GetDungeonFirstRewards = 205,
  S2C_GetParkourInfo = 206, S2C_UpgradeParkour = 207, S2C_ParkourMatch = 208, S2C_FinishParkour = 209,
  S2C_GetParkourSeasonReward = 210, S2C_GetRankData = 211, S2C_CancelParkourMatch = 212,
  S2C_GetTimingVitalityInfo = 213, S2C_GetTimingVitality = 214, S2C_GetBrennorGorunInfo = 215,
  S2C_StartBrennorGorun = 216, S2C_FinishBrennorGorun = 217, S2C_BrennorGorunNotify = 218,
  S2C_GetBrennorGorunReward = 219, S2C_GetBrennorGorunRank = 220, S2C_UpdateWhatCanDo = 221,
  S2C_GetDungeonChallengeNum = 222, S2C_AddCardExpByExpPool = 223, S2C_GetLadderChallengeList = 224,
  S2C_GetFeatsInfo = 225, S2C_GetFeatsReward = 226, S2C_GetRandomChallengeInfo = 227,
  S2C_GetFeatsShopInfo = 228, S2C_BuyFeatsShop = 229, S2C_GetFeatsDailyReward = 230,
  S2C_GetCardCommentaryInfo = 231, S2C_CommentCard = 232, S2C_ThumbCard = 233,
  S2C_GetSurvivalBaseInfoAtArenaUI = 234, S2C_GetSurvivalBaseInfo = 235, S2C_StartSurvival = 236,
  S2C_ResetSurvival = 237, S2C_ExitSurvival = 238, S2C_SetBrother = 239, S2C_GetCardWakenInfo = 240,
  S2C_CardWaken = 241, S2C_GetEquipmentDecomposeInfo = 242, S2C_EquipmentDecompose = 243,
  S2C_EquipmentBaqtize = 244, S2C_EquipmentBaqtizeSave = 245, S2C_GetFormula = 246, S2C_RefreshFormula = 247,
  S2C_ActivityRedDotInfo = 248, S2C_ActivityStatusChange = 249, S2C_GetEndlessTeam = 250,
  S2C_SetEndlessTeam = 251, S2C_GetFormationTeam = 252, S2C_SetFormationTeam = 253,
  // From 256 on an id needs both bytes. S2C_SubpackageFinishRewardState (255) travels as FF 00 and
  // S2C_GetGuildDungeonInfo (256) as 00 01; code that kept only the low byte would take the second
  // for S2C_Ping.
  S2C_SyncMultiExpInfo = 254, S2C_SubpackageFinishRewardState = 255, S2C_GetGuildDungeonInfo = 256,
  S2C_GetGuildDungeonRanks = 257, S2C_GetGuildDungeonTypeInfo = 258, S2C_StartGuildDungeon = 259,
  S2C_FinishGuildDungeon = 260, S2C_ClaimGuildDungeonProgressReward = 261, S2C_SetupGuildDungeonType = 262,
  // As in the request enumeration, the gap makes this a bound and not a count: 259 ids are named
  // below 266.
  S2C_SyncQTEPerfectInfo = 263, S2C_BuyItem = 264, S2C_GetSurvivalRankRewardInfo = 265, S2C_Count = 266,
};

// Chat-server request ids (the `pid`).
enum class ChatC2SProtocol : int32_t {
  // PlainClient::sendPacket casts the request to uint8_t, so a value above 255 would go out as a
  // different id. The names overlap with C2SProtocol but the numbers do not follow it: C2S_Chat is
  // 2 here and 5 there, C2S_JoinTeam is 3 here and 166 there.
  C2S_Ping = 0, C2S_Login = 1, C2S_Chat = 2, C2S_JoinTeam = 3, C2S_ExitTeam = 4, C2S_JoinGuild = 5,
  C2S_ExitGuild = 6, C2S_Count = 7,
};

// Chat-server reply ids (the first byte of a reply).
enum class ChatS2CProtocol : int32_t {
  // PlainClient::dispatch looks up the first byte of a packet among the values registered by
  // fillProtocols, so a reply id above 255 could never be matched. The message itself starts at
  // offset 2, behind a byte that is not read.
  S2C_Ping = 0, S2C_Login = 1, S2C_Chat = 2, S2C_JoinTeam = 3, S2C_ExitTeam = 4, S2C_JoinGuild = 5,
  S2C_ExitGuild = 6, S2C_Count = 7,
};

// Battle-server request ids (the `pid`).
enum class BSC2SProtocol : int32_t {
  BSC2S_Ping = 0, BSC2S_Login = 1, BSC2S_Relogin = 2, BSC2S_GameLoading = 3, BSC2S_GameLoaded = 4,
  BSC2S_GameStart = 5, BSC2S_GameSyn = 6, BSC2S_GameExit = 7, BSC2S_GameOver = 8, BSC2S_ReqFrame = 9,
  // Up to 9 the battle requests and replies share their numbers; from here on they part.
  // BSC2S_RoundData is sent as 10, but a reply numbered 10 is BSS2C_RoundStart.
  BSC2S_RoundData = 10, BSC2S_GetRoundData = 11, BSC2S_RoundEnd = 12, BSC2S_Count = 13,
};

// Battle-server reply ids (the first byte of a reply).
enum class BSS2CProtocol : int32_t {
  // These are matched against one byte, like the chat replies, and have to stay within 0 to 255.
  BSS2C_Ping = 0, BSS2C_Login = 1, BSS2C_Relogin = 2, BSS2C_GameLoading = 3, BSS2C_GameLoaded = 4,
  BSS2C_GameStart = 5, BSS2C_GameSyn = 6, BSS2C_GameExit = 7, BSS2C_GameOver = 8, BSS2C_ReqFrame = 9,
  // The round replies have an order of their own: RoundEnd is 12 as a request and 11 as a reply,
  // RoundData is 10 and 12, GetRoundData is 11 and 14. Casting a request number to this
  // enumeration compiles but names another message.
  BSS2C_RoundStart = 10, BSS2C_RoundEnd = 11, BSS2C_RoundData = 12, BSS2C_UpdatePlayerState = 13,
  BSS2C_GetRoundData = 14, BSS2C_RoundStatus = 15, BSS2C_Count = 16,
};

// Survival-training server request ids.
enum class STC2SProtocol : int32_t {
  // Several names also exist in C2SProtocol with other numbers: C2S_GetPlayer is 3 here and 15
  // there, C2S_UseItem is 6 here and 87 there. Logged text such as "C2S_UseItem" does not tell
  // which link it belongs to, and Parse needs the right enumeration to turn it back into a number.
  C2S_Ping = 0, C2S_Login = 1, C2S_Logout = 2, C2S_GetPlayer = 3, C2S_GetCards = 4, C2S_GetBag = 5,
  C2S_UseItem = 6, C2S_DelItem = 7, C2S_Equip = 8, C2S_SetTeam = 9, C2S_CardsExchange = 10, C2S_Open = 11,
  C2S_Selection = 12, C2S_EnterNextFloor = 13, C2S_StartBattle = 14, C2S_FinishBattle = 15,
  C2S_GetChestAward = 16, C2S_CloseShop = 17, C2S_CommitCardOpInfo = 18, C2S_CommitChoiceRewardInfo = 19,
  C2S_EnterEvent = 20, C2S_Count = 21,
};

// Survival-training server reply and notification ids.
enum class STS2CProtocol : int32_t {
  // Only 0 to 5 agree with the requests. After that the numbers separate: C2S_UseItem is 6 and
  // S2C_UseItem is 11, while 6 in this direction is S2C_ModifyResource.
  S2C_Ping = 0, S2C_Login = 1, S2C_Logout = 2, S2C_GetPlayer = 3, S2C_GetCards = 4, S2C_GetBag = 5,
  S2C_ModifyResource = 6, S2C_AddItem = 7, S2C_ModifyItem = 8, S2C_AddCard = 9, S2C_ModifyCard = 10,
  S2C_UseItem = 11, S2C_Equip = 12, S2C_RewardShow = 13, S2C_GridStatusChange = 14, S2C_AddState = 15,
  S2C_RemoveState = 16, S2C_ModifyState = 17, S2C_Open = 18, S2C_Selection = 19, S2C_EnterNextFloor = 20,
  S2C_StartBattle = 21, S2C_FinishBattle = 22, S2C_GetChestAward = 23, S2C_EnterCardOpFlow = 24,
  // The names do not pair up by swapping the prefix either: C2S_CommitCardOpInfo (18) has
  // S2C_CommitCardOpInfoRet (25) as its nearest name here, with a suffix added.
  S2C_CommitCardOpInfoRet = 25, S2C_EnterChoiceRewardFlow = 26, S2C_CommitChoiceRewardInfoRet = 27,
  S2C_SurvivalEnd = 28, S2C_EnterEvent = 29, S2C_AddOutBattleState = 30, S2C_RemoveOutBattleState = 31,
  S2C_ModifyOutBattleState = 32, S2C_OutBattleStateExecuteResult = 33, S2C_Count = 34,
};
// Limits the lookups to the enumerations that have a table, so another type is rejected at compile
// time instead of failing at link time. A new id enumeration needs an entry in this list, a
// declared Table specialisation and a definition of it; Find, Name, Prototype, Parse, ToText and
// EnumTraits then accept it unchanged.
template <class E>
concept ProtocolEnum =
    std::is_same_v<E, CC2SProtocol> || std::is_same_v<E, CS2CProtocol> || std::is_same_v<E, C2SProtocol> ||
    std::is_same_v<E, S2CProtocol> || std::is_same_v<E, ChatC2SProtocol> || std::is_same_v<E, ChatS2CProtocol> ||
    std::is_same_v<E, BSC2SProtocol> || std::is_same_v<E, BSS2CProtocol> || std::is_same_v<E, STC2SProtocol> ||
    std::is_same_v<E, STS2CProtocol>;

// What follows an id on the wire.
enum class ProtocolBody : uint8_t {
  // This is the one kind that goes with a class name and a prototype. For the other kinds
  // Prototype gives null, so a null there does not prove that the body is empty; the kind has to
  // be read from the row to tell Raw from Empty.
  Message,  // one encoded message of the entry's class
  Raw,      // raw bytes that the feature reads field by field (4-byte little-endian integers)
  Empty,    // no bytes at all
  NotRead,  // a body that the client does not read
  None,     // nothing is known to travel under the value (never sent, or the _Count value)
};

// One row of an id table.
struct ProtocolEntry {
  // Held as a plain integer so that one row type, and one pair of search functions, serves every
  // enumeration. Rows have to be in ascending order of this field, which FindById relies on.
  int32_t id;
  std::string_view name;     // the enumeration value's name, "S2C_GetMailList"
  ProtocolBody body;
  std::string_view message;  // full class name for ProtocolBody::Message, "gorun.protobuf.GSS2CGetMailList"
  // A function and not a pointer to the instance, so a row can be set up without touching the
  // message object; the instance is fetched when Prototype calls it. The pointer has to be checked
  // before the call.
  const google::protobuf::Message& (*prototype)();  // that class's default instance; null otherwise
};

// The public templates fix the enumeration type, choose the table and convert the result; the
// private searches work on plain rows and integers and so need no template. The functions are all
// static and the class declares no data besides its type name.
class ProtocolIds {
 public:
  static constexpr std::string_view kTypeName = "ProtocolIds";

  // Every value of the enumeration, `_Count` included, in ascending id order.
  template <ProtocolEnum E>
  static std::span<const ProtocolEntry> Table();
  // The row of an id; null for a value that the enumeration does not name.
  template <ProtocolEnum E>
  static const ProtocolEntry* Find(E id);
  // The value's name; empty for a value that the enumeration does not name.
  template <ProtocolEnum E>
  static std::string_view Name(E id);
  // The default instance of the class carried under the id (New() makes a fresh message of it);
  // null when no message travels under it.
  template <ProtocolEnum E>
  static const google::protobuf::Message* Prototype(E id);
  // The value whose name is `name`.
  template <ProtocolEnum E>
  static std::optional<E> Parse(std::string_view name);

 private:
  // Searches of a table sorted by id.
  static const ProtocolEntry* FindById(std::span<const ProtocolEntry> table, int32_t id);
  // Ascending ids leave the names out of alphabetical order: S2C_Kick (26) stands before
  // S2C_GetMailList (27). A binary search by name over the same table would therefore miss
  // entries.
  static const ProtocolEntry* FindByName(std::span<const ProtocolEntry> table, std::string_view name);
};

// The primary Table template has no body here, so each enumeration depends on its own
// specialisation. C++ wants an explicit specialisation declared before any use that would
// instantiate it, which is why these stand ahead of the functions that call Table. A full
// specialisation is not implicitly inline: a body placed in this header without inline would be
// defined once in every source file that includes it.
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<CC2SProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<CS2CProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<C2SProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<S2CProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<ChatC2SProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<ChatS2CProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<BSC2SProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<BSS2CProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<STC2SProtocol>();
template <>
std::span<const ProtocolEntry> ProtocolIds::Table<STS2CProtocol>();

template <ProtocolEnum E>
const ProtocolEntry* ProtocolIds::Find(E id) {
  YARV_HOTFIX("ProtocolIds.Find", id);
  // Any int32_t may be cast to E, since the enumerations have a fixed underlying type, so a number
  // straight from the wire can be looked up before it is known to be valid. C2SProtocol value 7
  // falls in the gap and gives null.
  return FindById(Table<E>(), static_cast<int32_t>(id));
}

template <ProtocolEnum E>
std::string_view ProtocolIds::Name(E id) {
  YARV_HOTFIX("ProtocolIds.Name", id);
  const ProtocolEntry* entry = Find(id);
  // The view refers to the text of the row and copies nothing. An unknown id gives an empty view,
  // which ToText uses as its sign to fall back to the number.
  return entry ? entry->name : std::string_view();
}

template <ProtocolEnum E>
const google::protobuf::Message* ProtocolIds::Prototype(E id) {
  YARV_HOTFIX("ProtocolIds.Prototype", id);
  const ProtocolEntry* entry = Find(id);
  // Null covers two cases, an id without a row and a row without a message class; a caller that
  // must tell them apart has to use Find. The instance is shared and const, so it must not be
  // deleted or changed; New() on it creates a separate message that the caller owns.
  return entry && entry->prototype ? &entry->prototype() : nullptr;
}

// E cannot be deduced from the text, so the caller has to name it, as in Parse<S2CProtocol>(name).
template <ProtocolEnum E>
std::optional<E> ProtocolIds::Parse(std::string_view name) {
  YARV_HOTFIX("ProtocolIds.Parse", name);
  // The names include their prefix, so "S2C_GetMailList" is the text to pass, not "GetMailList".
  // The rows for the _Count values are in the table too: "C2S_Count" yields 245, and a caller that
  // wants an id it can send has to rule that out.
  const ProtocolEntry* entry = FindByName(Table<E>(), name);
  if (!entry) return std::nullopt;
  // The row's id came from the table of this same enumeration, so the cast gives back one of its
  // named values.
  return static_cast<E>(entry->id);
}

// The text form of an id: its name, or the decimal number for a value without one.
template <ProtocolEnum E>
std::string ToText(E id) {
  const std::string_view name = ProtocolIds::Name(id);
  // C2SProtocol value 10 gives "C2S_GetMailList", while 7 gives "7". The text is a fresh string
  // and does not depend on the table.
  return name.empty() ? std::to_string(static_cast<int32_t>(id)) : std::string(name);
}

// A partial specialisation for the id enumerations only; the ProtocolEnum constraint is what sets
// it apart from the general EnumTraits template. It gives generic code that works through
// EnumTraits the names from the tables, with no separate list to keep in step.
template <ProtocolEnum E>
struct EnumTraits<E> {
  static constexpr bool kHasNames = true;
  static std::string_view Name(E id) { return ProtocolIds::Name(id); }
  // The yarv:: qualifier is needed: inside this struct a plain ToText would find this member first
  // and call itself without end.
  static std::string ToText(E id) { return yarv::ToText(id); }
  // This does not fully reverse ToText. A named value survives the round trip, but the decimal
  // text of an unnamed one, such as "7", matches no row name and gives nullopt.
  static std::optional<E> Parse(std::string_view text) { return ProtocolIds::Parse<E>(text); }
};

}  // namespace yarv
