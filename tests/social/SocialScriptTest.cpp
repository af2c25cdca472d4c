// The social features on the script bridge: the names their Parts give scripts, and panel-like
// scripts on the logged-in client against the bundled peers (the connector's sample guilds and
// friends, a chat peer relaying lines), reading the caches and records that the real replies
// filled and setting what C++ then reads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "containers/EnumCenter.h"
#include "net/SysError.h"
#include "peers/SampleFriends.h"
#include "peers/ScriptedPeer.h"
#include "panels/social/GuildCells.h"
#include "session/ClientPlayerData.h"
#include "social/ChatManager.h"
#include "social/ClientChatData.h"
#include "social/ClientMailData.h"
#include "social/ClientRankingData.h"
#include "social/Mail.h"
#include "social/guild/ClientGuildData.h"
#include "social/homeland/ClientHomelandData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/ScriptReach.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

// The guild records and requests, the guild cache.
TEST(SocialScriptNames, GuildNamesAreBound) {
  // Each entry is a dotted path, and a type stands beside its members, so Guild.GetGuildList and
  // Guild.GetGuildList.Page are separate lookups. The spelling is the key:
  // Client.guildModifyAnnoucement and Client.recieveGuildDonationChest are the names asked for,
  // and respelling one here alone asks for a different name. The four fields of the skill cell
  // carry the full YarvGame.UI path, and the guild script further down sets those same fields on a
  // live cell.
  const std::vector<std::string> names = {
      "Guild.FindGuildList", "Guild.GetGuildList", "Guild.GetMyGuildInfo", "Guild.GuildDonationRewardInfo",
      "Guild.GuildWorkShopInfo", "Guild.FindGuildList.ListInfo", "Guild.GetGuildList.ListInfo",
      "Guild.GetGuildList.MaxPage", "Guild.GetGuildList.Page", "Guild.GetMyGuildInfo.Announcement",
      "Guild.GetMyGuildInfo.Avatar", "Guild.GetMyGuildInfo.Curmem", "Guild.GetMyGuildInfo.Daycontributionaxmem",
      "Guild.GetMyGuildInfo.Exp", "Guild.GetMyGuildInfo.Level", "Guild.GetMyGuildInfo.Limitlevel",
      "Guild.GetMyGuildInfo.Maxmem", "Guild.GetMyGuildInfo.Members", "Guild.GetMyGuildInfo.MyInfo",
      "Guild.GetMyGuildInfo.Name", "Guild.GetMyGuildInfo.OnlineMem", "Guild.GetMyGuildInfo.Records",
      "Guild.GetMyGuildInfo.Uuid", "Guild.GetMyGuildInfo.Verify", "Guild.GuildDonationRewardInfo.DonationType",
      "Guild.GuildDonationRewardInfo.IsReceive", "Guild.GuildDonationRewardInfo.TodayDonation",
      "Guild.GuildDonationRewardInfo.getChestState", "Guild.GuildWorkShopInfo.Exp", "Guild.GuildWorkShopInfo.Level",
      "Guild.GuildWorkShopInfo.SkillsID", "Client.agreeJoinGuild", "Client.createGuild", "Client.dissolveGuild",
      "Client.exitGuild", "Client.findGuildList", "Client.getGuildDonationInfo", "Client.getGuildInfo",
      "Client.getGuildJoinList", "Client.getGuildList", "Client.getGuildWorkShopInfo", "Client.guildDonation",
      "Client.guildModifyAnnoucement", "Client.guildModifyAvatar", "Client.guildModifyOptions",
      "Client.guildSetPosition", "Client.guildTransfer", "Client.guildWorkShopDonation", "Client.joinGuild",
      "Client.kickOutGuild", "Client.learnGuildSkill", "Client.recieveGuildDonationChest",
      "Client.setModifyAnnouncement", "Client.upgradeGuildWorkShop", "Guild.FinishGuildWar",
      "Guild.GetGuildDungeonInfo", "Guild.GetGuildDungeonRanks", "Guild.GetGuildDungeonTypeInfo",
      "Guild.GetGuildWarInfo", "Guild.GetGuildWarPlayerInfo", "Guild.GetGuildWarRewardInfo",
      "Guild.ReceiveGuildWarReward", "Guild.StartGuildWar", "Guild.FinishGuildWar.BattleResult",
      "Guild.FinishGuildWar.BattleStar", "Guild.FinishGuildWar.DungeonId", "Guild.FinishGuildWar.PlayerUuid",
      "Guild.FinishGuildWar.Rewards", "Guild.GetGuildDungeonInfo.ChallengeMAXNum",
      "Guild.GetGuildDungeonInfo.ChallengeNum", "Guild.GetGuildDungeonInfo.CurrentHP",
      "Guild.GetGuildDungeonInfo.CurrentType", "Guild.GetGuildDungeonInfo.CurrentTypeName",
      "Guild.GetGuildDungeonInfo.DungeonID", "Guild.GetGuildDungeonInfo.DungeonRewards",
      "Guild.GetGuildDungeonInfo.EndTimeRest", "Guild.GetGuildDungeonInfo.ImageUrl",
      "Guild.GetGuildDungeonInfo.Phase", "Guild.GetGuildDungeonInfo.ProgressRewards",
      "Guild.GetGuildDungeonInfo.SelfRank", "Guild.GetGuildDungeonInfo.SelfTotalDamage",
      "Guild.GetGuildDungeonInfo.StartTimeRest", "Guild.GetGuildDungeonInfo.TotalHP",
      "Guild.GetGuildDungeonInfo.VitalityCost", "Guild.GetGuildDungeonRanks.Ranks",
      "Guild.GetGuildDungeonRanks.RanksRewards", "Guild.GetGuildDungeonRanks.SelfRank",
      "Guild.GetGuildDungeonTypeInfo.CurrentID", "Guild.GetGuildDungeonTypeInfo.NextID",
      "Guild.GetGuildDungeonTypeInfo.Types", "Guild.GetGuildWarInfo.AttackCount",
      "Guild.GetGuildWarInfo.AttackCountTotal", "Guild.GetGuildWarInfo.EnemyGuildStarInfo",
      "Guild.GetGuildWarInfo.HostilityWarInfo", "Guild.GetGuildWarInfo.IsHaveMy", "Guild.GetGuildWarInfo.KillList",
      "Guild.GetGuildWarInfo.MyGuildStarInfo", "Guild.GetGuildWarInfo.MyTotalStar", "Guild.GetGuildWarInfo.MyWarInfo",
      "Guild.GetGuildWarInfo.SignUp", "Guild.GetGuildWarInfo.StateIndex", "Guild.GetGuildWarInfo.TimeLeft",
      "Guild.GetGuildWarPlayerInfo.CanAttackNum", "Guild.GetGuildWarPlayerInfo.CardInfos",
      "Guild.GetGuildWarPlayerInfo.DungeonId", "Guild.GetGuildWarPlayerInfo.GuildName",
      "Guild.GetGuildWarPlayerInfo.GuildWarBattleData", "Guild.GetGuildWarPlayerInfo.PlayerAvatar",
      "Guild.GetGuildWarPlayerInfo.PlayerLevel", "Guild.GetGuildWarPlayerInfo.PlayerName",
      "Guild.GetGuildWarPlayerInfo.PlayerPower", "Guild.GetGuildWarPlayerInfo.PlayerUuid",
      "Guild.GetGuildWarPlayerInfo.Result", "Guild.GetGuildWarRewardInfo.GuildStar",
      "Guild.GetGuildWarRewardInfo.IsReceiveGuildReward", "Guild.GetGuildWarRewardInfo.IsReceivePersonReward",
      "Guild.GetGuildWarRewardInfo.PersonStar", "Guild.GetGuildWarRewardInfo.getChestState",
      "Guild.ReceiveGuildWarReward.Result", "Guild.ReceiveGuildWarReward.RewardIndex",
      "Guild.ReceiveGuildWarReward.Rewards", "Guild.ReceiveGuildWarReward.Type", "Guild.StartGuildWar.DefensiveSide",
      "Guild.StartGuildWar.DungeonId", "Guild.StartGuildWar.OffensiveSide", "Guild.StartGuildWar.PlayerUuid",
      "Guild.StartGuildWar.Result", "Client.claimGuildDungeonProgressReward", "Client.finishGuildDungeon",
      "Client.finishGuildWar", "Client.getGuildDungeonInfo", "Client.getGuildDungeonRanks",
      "Client.getGuildDungeonTypeInfo", "Client.getGuildWarFightingLogs", "Client.getGuildWarInfo",
      "Client.getGuildWarPlayerInfo", "Client.getGuildWarRewardInfo", "Client.guildWarSignUp",
      "Client.receiveGuildWarReward", "Client.setupGuildDungeonType", "Client.startGuildDungeon",
      "Client.startGuildWar", "ClientGuildData.AgreeJoinGuild", "ClientGuildData.ClearGuildListData",
      "ClientGuildData", "ClientGuildData.EnableUpdate", "ClientGuildData.FindGuildListInfo",
      "ClientGuildData.FinishGuildWarData", "ClientGuildData.GetCurGuildListPageNum",
      "ClientGuildData.GetGuildListInfo", "ClientGuildData.GetGuildListMaxPageNum",
      "ClientGuildData.GetGuildListPageData", "ClientGuildData.GetGuildListPageList",
      "ClientGuildData.GuildApplyForJoinMembers", "ClientGuildData.GuildDungeonData",
      "ClientGuildData.GuildDungeonRanks", "ClientGuildData.GuildDungeonStartInfo",
      "ClientGuildData.GuildDungeonTypeData", "ClientGuildData.GuildFightLogs", "ClientGuildData.GuildListInfoDic",
      "ClientGuildData.GuildSkillInfo", "ClientGuildData.GuildWarData", "ClientGuildData.GuildWarPlayerInfo",
      "ClientGuildData.GuildWarRewardInfo", "ClientGuildData.HavePageGuildListData", "ClientGuildData.MyGuildInfo",
      "ClientGuildData.Priority", "ClientGuildData.ReceiveGuildWarRewardData",
      "ClientGuildData.RemoveAtGuildApplyForJoinMembers", "ClientGuildData.RemoveAtMyGuildInfoMember",
      "ClientGuildData.RewardInfo", "ClientGuildData.SetFindGuildListInfo", "ClientGuildData.SetGetGuildListInfo",
      "ClientGuildData.SetGuildWarRewardInfo", "ClientGuildData.SetJoinGuildState",
      "ClientGuildData.ShutDownPriority", "ClientGuildData.StartGuildWarData", "ClientGuildData.StartNetWork",
      "ClientGuildData.StopNetwork",
      "YarvGame.UI.GuildSkillItem.index", "YarvGame.UI.GuildSkillItem.skillID",
      "YarvGame.UI.GuildSkillItem.skillgroupID", "YarvGame.UI.GuildSkillItem.ishero",
  };
  // The helper hands back a container of names rather than a flag, and the matcher prints its
  // elements on failure, so a broken binding shows up by name instead of as a bare false.
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// The friend model, events and requests, the friend cache and service.
TEST(SocialScriptNames, FriendsNamesAreBound) {
  // Requests start with a lower-case letter and the client's events with On:
  // Client.getCharmRewardInfo asks and Client.OnGetCharmRewardInfo carries the answer. The charm
  // test below uses two such pairs, so losing either half of a pair would leave a script able to
  // ask but not hear, or the reverse.
  const std::vector<std::string> names = {
      "Friend.FriendInfo", "Client.OnAddToBlackList", "Client.OnAddToFriendList", "Client.OnFindFriendByKeyName",
      "Client.OnGetAllFriendInfo", "Client.OnGetCharmRewardInfo", "Client.OnGetFriendApplicationList",
      "Client.OnGetFriendBlackList", "Client.OnGetFriendList", "Client.OnGetFriendRecommendList",
      "Client.OnModifyPlayerName", "Client.OnModifyPlayerSignature", "Client.OnProcessFriendApplication",
      "Client.OnReceiveCharmReward", "Client.OnReceiveFlowers", "Client.OnRemoveFromBlackList",
      "Client.OnRemoveFromFriendList", "Client.OnSendFlowers", "Client.addToBlackList", "Client.addToFriendList",
      "Client.findFriendByKeyName", "Client.getAllFriendInfo", "Client.getCharmRewardInfo",
      "Client.getFriendApplicationList", "Client.getFriendBlackList", "Client.getFriendList",
      "Client.getFriendRecommendList", "Client.modifyPlayerName", "Client.modifySignature",
      "Client.processFriendApplication", "Client.receiveCharmReward", "Client.receiveFlowers",
      "Client.removeFromBlackList", "Client.removeFromFriendList", "Client.sendDataToLogic", "Client.sendFlowers",
      "ClientFriendData.ClearDataOnLogout", "YarvGame.FriendService",
  };
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// The mail record, cache and requests.
TEST(SocialScriptNames, MailNamesAreBound) {
  // The cache's reply handlers, such as ClientMailData.onGetMailList, are listed next to the
  // Client requests and the cache's own methods, because scripts may reach all three layers.
  // Mail.enumMailState is a name apart from Mail.MailState and needs its own binding.
  const std::vector<std::string> names = {
      "ClientMailData", "ClientMailData.GetMailCreateTime", "ClientMailData.GetMailDeleteTime",
      "ClientMailData.GetMailList", "ClientMailData.GetRewardByMail", "Mail", "ClientMailData.ReadMail",
      "ClientMailData.RemoveMail", "ClientMailData.SaveAllReceiveRewards", "ClientMailData.SetMailRemove",
      "ClientMailData.SetMailState", "ClientMailData.SortMailList", "ClientMailData.StartNetwork",
      "ClientMailData.StopNetwork", "Client.getMailList", "Client.getRewardByMail", "ClientMailData.onGetMailList",
      "ClientMailData.onGetRewardByMail", "ClientMailData.onNotifyNewMail", "ClientMailData.onReadMail",
      "ClientMailData.onRemoveMail", "Client.readMail", "Client.removeMail", "Client.sendMail",
      "ClientMailData.DeleteAllMail", "ClientMailData.EnableUpdate", "ClientMailData.MailList",
      "ClientMailData.Priority", "ClientMailData.RecieveAllMail", "ClientMailData.RecieveAllRewards",
      "ClientMailData.ShutDownPriority", "ClientMailData.UnreadNum", "Mail.Content", "Mail.CreateTime",
      "Mail.IsRemoveMail", "Mail.MailResult", "Mail.MailState", "Mail.Rewards", "Mail.Title", "Mail.UUID",
      "Mail.ValidTime", "Mail.enumMailState",
  };
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// The chat record and cache.
TEST(SocialScriptNames, ChatNamesAreBound) {
  // ChatBuffer, GameId and MaxBufferPerChannel are data members rather than methods. The chat test
  // below reads the first two and assigns the third, so a binding that offered only the methods
  // would not be enough for it.
  const std::vector<std::string> names = {
      "ClientChatData.AddChat", "Chat", "ClientChatData.ClearAllBuffer", "ClientChatData.ClearBuffer",
      "ClientChatData", "ClientChatData.GetCurChatList", "ClientChatData.GetNewChatList", "Chat.Avatar",
      "Chat.ChatType", "Chat.Content", "Chat.DisplayType", "Chat.FromName", "Chat.FromUUID", "Chat.MessageId",
      "Chat.TargetName", "Chat.Time", "Chat.VipLevel", "ClientChatData.ChatBuffer", "ClientChatData.CurMessageId",
      "ClientChatData.GameId", "ClientChatData.MaxBufferPerChannel", "ClientChatData.MsgIds",
  };
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// The ranking cache and request.
TEST(SocialScriptNames, RankingNamesAreBound) {
  // ClientRankingData.onGetRankData belongs here although its name reads like a handler: the rank
  // script below calls it directly with a Lua table.
  const std::vector<std::string> names = {
      "ClientRankingData", "ClientRankingData.GetRankData", "ClientRankingData.GetRankDataByType",
      "ClientRankingData.GetSuperGiantRank", "ClientRankingData.OnFinishGetSuperGiantRank",
      "ClientRankingData.StartNetwork", "ClientRankingData.StopNetwork", "Client.getRankData",
      "ClientRankingData.onGetRankData", "ClientRankingData.EnableUpdate", "ClientRankingData.Priority",
      "ClientRankingData.ShutDownPriority",
  };
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// The homeland layout, cells and records, the homeland requests and cache.
TEST(SocialScriptNames, HomelandNamesAreBound) {
  // The layout's methods are listed under Homeland.HomelandLayout and the cell's under
  // Homeland.GridPosition. CreateShaps is spelled as scripts call it, and the homeland test below
  // uses that spelling too.
  const std::vector<std::string> names = {
      "Homeland.HomelandLayout.AddBuildingGridPosition", "Homeland.HomelandLayout.BuildingPositionDict",
      "Homeland.GridPosition.CreateShaps", "Homeland.HomelandLayout.DeSerialize",
      "Homeland.HomelandLayout.GetBuildingGridPosition", "Homeland.HomelandLayout.IsBeReclaimedTargetWasteland",
      "Homeland.HomelandLayout.IsExistBuildingPositionByUUID", "Homeland.HomelandLayout.ReclaimeTargetWasteland",
      "Homeland.HomelandLayout.RemoveBuildingGridPosition", "Homeland.HomelandLayout.Serialize",
      "Homeland.HomelandLayout.UpdateBuildingGridPosition", "Homeland.BuildingData.UpdateBuildingGridPosition",
      "Homeland.BuildingData.UpdateOutputInfo", "Homeland.HomelandLayout.WastelandLayoutList",
      "Client.cancelBuilding", "Client.createBuilding", "Client.finishBuilding", "Client.gainBuilding",
      "Client.getHomeland", "Client.homelandLayout", "Client.invokeBuilding", "Client.speedUpProduce",
      "Client.upgradeBuilding", "ClientHomelandData.AddHomelandBuildingInfo", "ClientHomelandData.CancelBuilding",
      "ClientHomelandData.ClearDataOnLogout", "ClientHomelandData", "ClientHomelandData.CreateBuilding",
      "ClientHomelandData.FinishBuilding", "ClientHomelandData.GainBuilding",
      "ClientHomelandData.GetAllBuildingDatas", "ClientHomelandData.Initialize", "ClientHomelandData.InvokeBuilding",
      "ClientHomelandData.IsNotBeReclaimedState", "ClientHomelandData.ModuleFixedUpdate",
      "ClientHomelandData.ModuleLateUpdate", "ClientHomelandData.ModuleUpdate",
      "ClientHomelandData.MoveHomelandBuilding", "ClientHomelandData.ReclaimWasteland",
      "ClientHomelandData.RemoveHomelandBuildingInfo", "ClientHomelandData.SendLayoutDataInfoToServer",
      "ClientHomelandData.Shutdown", "ClientHomelandData.SpeedUpProduce", "ClientHomelandData.StartNetwork",
      "ClientHomelandData.StopNetwork", "ClientHomelandData.UpdateAllInfo",
      "ClientHomelandData.UpdateHomelandBuildingInfo", "ClientHomelandData.UpgradeBuilding",
  };
  EXPECT_THAT(UnboundScriptNames(names), ::testing::IsEmpty());
}

// Fixture for the tests that run Lua against a logged-in client. A test starts a peer with
// StartWith, runs chunks with Run, pumps until the replies have landed, and then compares globals
// left by the chunks with what the C++ singletons hold. The chunks work on those same singletons
// through Instance(), so a change made on one side is visible on the other.
class SocialScriptTest : public ProfileTest {
 protected:
  // The base fixture is set up first, then the bridge is exposed on this test's environment. The
  // chunks reach C++ through the yarv table, so this has to happen before the first Run.
  void SetUp() override {
    ProfileTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  // Logged in to the game run on a connector peer with these options and the player's record.
  void StartWith(peer::PeerOptions options) {
    // The options arrive by value, so forcing pushPlayer changes this copy and not the caller's.
    // Without the pushed record the wait at the end of this function would have nothing to wait
    // for.
    options.pushPlayer = true;
    Start(options);
    Login();
    EnterGameRun();
    // Entering the game run does not mean that the player record has arrived, so the pump goes on
    // until it has. Tests rely on this: the chat test reads the UUID through PlayerData() with no
    // null check of its own.
    ASSERT_TRUE(PumpUntil([] { return ClientPlayerData::Instance()->PlayerData() != nullptr; }));
  }
  // The chunk's return value is dropped; results come back through Lua globals. Names assigned
  // without `local` live on in env, so a later chunk or Global can read them, while locals end
  // with their chunk. That is why the chunks fetch their caches anew but leave results such as
  // `count` global.
  void Run(const std::string& chunk) { (void)env.DoString<bool>(chunk, "social"); }
  template <class T>
  T Global(const std::string& name) {
    // Reads one global by its plain name. Values inside tables are therefore first copied into
    // globals of their own by the chunks, as the friends test does with p1 or r2.
    return env.Global().Get<T>(name);
  }

  // One environment serves all chunks of a test, which lets listeners added by one chunk fill
  // tables that a later chunk reads.
  engine::lua::Env env;
  peer::SampleFriends friends;  // outlives the peer
};

// The chat panel's script sends a world line as the panel does (the bus key), the chat peer
// relays it back, and the script reads it from the cache: the new lines once, then none, and
// the whole buffer by type and id.
TEST_F(SocialScriptTest, AChatPanelScriptReadsTheLineTheChatPeerRelayed) {
  StartWith({});
  // The chat peer is a second server beside the connector peer that StartWith started, with
  // options and a port of its own.
  peer::PeerOptions chatOptions;
  chatOptions.chatChannels = true;
  peer::ScriptedPeer chat(peer::PeerMode::Chat, chatOptions);
  // The address is handed to the manager directly, and the wait that follows holds the script back
  // until the chat login is complete. A line sent earlier would have no logged-in chat connection
  // to travel on.
  ChatManager::Instance()->onChatServerInfoGot("127.0.0.1", chat.port());
  ASSERT_TRUE(PumpUntil([] { return ChatManager::Instance()->CurrentState() == ChatManager::Status::Logined; }));
  // The cache is a singleton and may already hold lines. Emptying it after the login and before
  // the send is what allows the test to demand exactly one line below.
  ClientChatData::Instance()->ClearAllBuffer();

  // Must be set before the next chunk runs, since that chunk passes `me` as the sender's UUID.
  env.Global().Set("me", ClientPlayerData::Instance()->PlayerData()->UUID);
  Run(R"(
    yarv.EventCenter.Instance():SendNotify(yarv.EEventKey.SendChatInfo, yarv.ClientChatData.Instance().GameId, 7,
      yarv.Chat.Type.World, me, "Hero", "", "", "hello guild hall", 37, 5)
  )");
  // GetCurChatList is the right call to poll with: it leaves the line counted as new, so the
  // script's first GetNewChatList still returns it. Polling with GetNewChatList would use the line
  // up and the script would count 0.
  ASSERT_TRUE(PumpUntil([] { return !ClientChatData::Instance()->GetCurChatList(0).empty(); }));
  const auto kept = ClientChatData::Instance()->GetCurChatList(0);
  // Stops the test before kept[0] is read below if the list does not hold exactly one line.
  ASSERT_EQ(kept.size(), 1u);

  // Lua lists count from 1, so lines[1] is the same line as kept[0] in C++. The second
  // GetNewChatList runs with nothing received in between, which makes its length the proof that a
  // line is new once. ChatBuffer is indexed by type and then by message id, not by position, hence
  // the id taken from the line first.
  Run(R"(
    local cache = yarv.ClientChatData.Instance()
    local lines = cache:GetNewChatList(yarv.Chat.Type.World)
    count = #lines
    content = lines[1].Content
    from = lines[1].FromName
    id = lines[1].MessageId
    again = #cache:GetNewChatList(yarv.Chat.Type.World)
    buffered = cache.ChatBuffer[yarv.Chat.Type.World][id].Content
    cache.MaxBufferPerChannel = 5
  )");
  EXPECT_EQ(Global<int>("count"), 1);
  EXPECT_EQ(Global<std::string>("content"), "hello guild hall");
  // Compared with the C++ record rather than with "Hero", so the check is that both sides see the
  // same sender, whatever name the relayed line carries.
  EXPECT_EQ(Global<std::string>("from"), kept[0]->FromName());
  EXPECT_EQ(Global<int>("id"), kept[0]->MessageId());
  EXPECT_EQ(Global<int>("again"), 0);
  EXPECT_EQ(Global<std::string>("buffered"), "hello guild hall");
  // The other direction: the script assigned the limit and C++ reads the new value from the same
  // singleton.
  EXPECT_EQ(ClientChatData::Instance()->MaxBufferPerChannel, 5);
  ChatManager::Instance()->StopNetwork();  // before the chat peer goes
}

// A guild script asks for the first guild page and for a guild's information through the guild
// service's keys, reads the entries of both message lists from the cache once the sample guild
// peer answered, marks a listed guild and drops a member, and fills a guild skill cell.
TEST_F(SocialScriptTest, AGuildScriptReadsTheGuildAndMemberListsAndFillsASkillCell) {
  peer::PeerOptions options;
  // Makes the peer answer with the sample guild data that the fixed ids below, guild-1 and
  // member-2, come from.
  options.sampleGuild = true;
  StartWith(options);
  auto& cache = *ClientGuildData::Instance();
  // Both requests go out over the event bus, without calling the client directly, so the chunk
  // returns before there is anything to read.
  Run(R"(
    local bus = yarv.EventCenter.Instance()
    bus:SendNotify(yarv.EEventKey.GetGuildListInfo, 1)
    bus:SendNotify(yarv.EEventKey.GetMyGuildInfo, "guild-1")
  )");
  // The two answers are separate messages, so the wait asks for both. MyGuildInfo is tested as a
  // pointer because it stays null until its answer is in, and the code below dereferences it.
  ASSERT_TRUE(PumpUntil([&] { return cache.HavePageGuildListData(1) && cache.MyGuildInfo; }));
  // These strings are taken before the script runs because the script removes member-2. It builds
  // its own strings the same way, with a comma after every uuid, so a and b give "a,b," on both
  // sides. Comparing them checks the content and the order together.
  std::string guilds;
  for (const auto& g : cache.GetGuildListPageList(1)->ListInfo) guilds += g.uuid() + ",";
  std::string members;
  for (const auto& m : cache.MyGuildInfo->Members) members += m->uuid() + ",";
  // An empty string here would equal an empty string from the script, and the later comparison
  // would pass without having read a guild.
  ASSERT_FALSE(guilds.empty());
  // The removal can only be shown if the member was there to begin with; otherwise the last loop
  // over Members would pass for the wrong reason.
  ASSERT_NE(members.find("member-2"), std::string::npos);

  engine::SceneObject* cell = E().CreateObject("GuildSkillItem");
  // The component is created in C++ and the same pointer is given to the script, so assignments in
  // Lua land on this object and not on a copy.
  auto* item = cell->AddComponent<YarvGame::UI::GuildSkillItem>();
  env.Global().Set("item", item);
  // The order inside the chunk matters: the member string is built before
  // RemoveAtMyGuildInfoMember, so it still contains member-2 and can match the one built in C++.
  // The cell's fields are assigned and then read back through the bridge; a boolean cannot be
  // added in Lua, so ishero is first turned into 1 or 0.
  Run(R"(
    local cache = yarv.ClientGuildData.Instance()
    local page = cache:GetGuildListPageList(1)
    pageNum, maxPage = page.Page, cache:GetGuildListMaxPageNum()
    guilds = ""
    for _, g in ipairs(page.ListInfo) do guilds = guilds .. g.uuid .. "," end
    firstName = cache:GetGuildListPageData("guild-1").name
    members = ""
    for _, m in ipairs(cache.MyGuildInfo.Members) do members = members .. m.uuid .. "," end
    online = cache.MyGuildInfo.OnlineMem
    marked = cache:SetJoinGuildState("guild-1", true)
    cache:RemoveAtMyGuildInfoMember("member-2")
    item.index, item.skillID, item.skillgroupID, item.ishero = 2, 1002, 10, true
    read = item.index + item.skillID + item.skillgroupID + (item.ishero and 1 or 0)
  )");
  EXPECT_EQ(Global<int>("pageNum"), 1);
  EXPECT_EQ(Global<int>("maxPage"), cache.GetGuildListMaxPageNum());
  EXPECT_EQ(Global<std::string>("guilds"), guilds);
  // A fixed name of the sample guild, unlike the checks around it that compare with the cache. It
  // shows that looking up guild-1 finds the right entry and not merely some entry.
  EXPECT_EQ(Global<std::string>("firstName"), "Forge Guild");
  EXPECT_EQ(Global<std::string>("members"), members);
  EXPECT_EQ(Global<int>("online"), cache.MyGuildInfo->OnlineMem);
  // The call's return value and its effect are checked apart: `marked` is what the script was
  // told, and the next check asks the cached entry itself.
  EXPECT_TRUE(Global<bool>("marked"));
  EXPECT_TRUE(cache.GetGuildListPageData("guild-1")->join());
  // Walks the live cache, not the string taken earlier, so it sees the list as the script left it.
  for (const auto& m : cache.MyGuildInfo->Members) EXPECT_NE(m->uuid(), "member-2");
  EXPECT_EQ(item->index, 2);
  EXPECT_EQ(item->skillID, 1002);
  EXPECT_EQ(item->skillgroupID, 10);
  EXPECT_TRUE(item->ishero);
  // The four checks before this one prove that the script's writes reached C++; this one proves
  // its reads. The sum is 2 + 1002 + 10 + 1 = 1015, and a wrong value in one field would shift it.
  EXPECT_EQ(Global<int>("read"), 2 + 1002 + 10 + 1);
}

// A friends script sends the charm requests on the client and reads the sample peer's answers
// through the client's events: the points and claim state, a claim with its reward, the same
// claim refused, and the state that then shows the claim.
TEST_F(SocialScriptTest, AFriendsScriptSendsTheCharmRequestsAndReadsTheAnswers) {
  StartWith({});
  // Installed after the login and before the first charm request, so the answers are in place when
  // the script asks. `*peer` is the fixture's peer object, while `peer::` still means the
  // namespace, because name lookup before `::` ignores variables.
  friends.Install(*peer);
  // The listeners are added before anything is sent, so no answer can be missed. `rewards[1] and
  // rewards[1].Type` gives nil for an empty list, which keeps the refused claim from raising an
  // error inside the callback. The `and` chain sends in order and stops at the first request that
  // returns false, so `sent` is true only if all four went out: state, claim, claim again, state.
  Run(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    infos, claims = {}, {}
    client.OnGetCharmRewardInfo:Add(function(points, state) infos[#infos + 1] = {points = points, state = state} end)
    client.OnReceiveCharmReward:Add(function(index, result, rewards)
      claims[#claims + 1] = {index = index, result = result, rewards = #rewards,
                             type = rewards[1] and rewards[1].Type, value = rewards[1] and rewards[1].Value}
    end)
    sent = client:getCharmRewardInfo() and client:receiveCharmReward(0) and client:receiveCharmReward(0)
      and client:getCharmRewardInfo()
  )");
  EXPECT_TRUE(Global<bool>("sent"));
  // Two state answers and two claim answers make 4. The count is evaluated afresh on each poll
  // through the chunk's return value, which is why this uses DoString directly and not Run.
  ASSERT_TRUE(PumpUntil([&] { return env.DoString<int>("return #infos + #claims", "count").at(0) == 4; }));
  // Copies the table entries into single globals that Global can read. For the second claim only
  // the result and the reward count are copied, as its type and value are nil when no reward came
  // with it.
  Run(R"(
    p1, s1, p2, s2 = infos[1].points, infos[1].state, infos[2].points, infos[2].state
    i1, r1, n1, t1, v1 = claims[1].index, claims[1].result, claims[1].rewards, claims[1].type, claims[1].value
    r2, n2 = claims[2].result, claims[2].rewards
  )");
  // infos[1] is the answer from before the claims and infos[2] the one from after them, so the two
  // states show the change. The points are the same in both: claiming does not spend them.
  EXPECT_EQ(Global<int>("p1"), peer::SampleFriends::kSampleCharm);
  EXPECT_EQ(Global<int>("s1"), 0);
  EXPECT_EQ(Global<int>("i1"), 0);
  EXPECT_EQ(Global<int>("r1"), 0);
  // The first claim succeeds with result 0 and brings exactly one reward, of type 1 and value 5.
  EXPECT_EQ(Global<int>("n1"), 1);
  EXPECT_EQ(Global<int>("t1"), 1);
  EXPECT_EQ(Global<int>("v1"), 5);
  // The second claim names the same index 0 and must be refused with this code and an empty reward
  // list, so that a reward is not paid twice.
  EXPECT_EQ(Global<int>("r2"), static_cast<int>(SysError::E_AlreadyReceived));
  EXPECT_EQ(Global<int>("n2"), 0);
  EXPECT_EQ(Global<int>("p2"), peer::SampleFriends::kSampleCharm);
  EXPECT_EQ(Global<int>("s2"), 1);  // reward 0 claimed
}

// A mail panel's script asks the mail cache for the list and a rank panel's script asks the
// ranking cache for a board; once the sample mailbox and boards answered, the scripts read the
// mails with their rewards and the board's entries, and mark a mail read.
TEST_F(SocialScriptTest, MailAndRankScriptsReadWhatTheSampleServerAnswered) {
  peer::PeerOptions options;
  // Turns on the sample mailbox and ranking boards, which the waits and the fixed board numbers
  // below depend on.
  options.sampleSocial = true;
  StartWith(options);
  auto& mail = *ClientMailData::Instance();
  // The mail list is requested through its cache and the board by a direct call whose one argument
  // is a Lua table. Both return before the answers arrive.
  Run(R"(
    yarv.ClientMailData.Instance():GetMailList()
    yarv.ClientRankingData.Instance():onGetRankData({1, 10, 1})
  )");
  // The order of the tests matters: MailList is null until the first answer, so it is checked
  // before it is dereferenced. The board comes in a separate answer and is waited for as well.
  ASSERT_TRUE(PumpUntil([&] {
    return mail.MailList && !mail.MailList->empty() && ClientRankingData::Instance()->GetRankDataByType(EnumCenter::RankType::RT_Level);
  }));
  // The bound is tested before the element is read, so the scan may run off the end of the list.
  // It then leaves pick equal to the size, which the assertion after it turns into a failure
  // instead of a read past the end.
  size_t pick = 0;  // a mail with rewards
  while (pick < mail.MailList->size() && (*mail.MailList)[pick]->Rewards().empty()) ++pick;
  ASSERT_LT(pick, mail.MailList->size());
  const auto first = (*mail.MailList)[pick];
  // C++ counts from 0 and Lua from 1: a mail found at index 2 here is cache.MailList[3] in the
  // script.
  env.Global().Set("pick", static_cast<int>(pick + 1));
  // GetMailCreateTime is called with a dot because it is static and takes no instance, while the
  // cache's other methods use a colon. The values are read before SetMailState, which finds the
  // mail by UUID and not by position.
  Run(R"(
    local cache = yarv.ClientMailData.Instance()
    count, unread = #cache.MailList, cache.UnreadNum
    local first = cache.MailList[pick]
    title, rewards, rewardType, rewardValue = first.Title, #first.Rewards, first.Rewards[1].Type, first.Rewards[1].Value
    created = yarv.ClientMailData.GetMailCreateTime(first.CreateTime)
    cache:SetMailState(first.UUID, yarv.Mail.MailStateType.HaveRead)
    local board = yarv.ClientRankingData.Instance():GetRankDataByType(1)
    boardType, entries = board.type, #board.rankinfos
  )");
  EXPECT_EQ(Global<int>("count"), static_cast<int>(mail.MailList->size()));
  // The script read its count before it marked the mail and C++ reads the count now, so the two
  // agree only as long as SetMailState leaves UnreadNum as it was.
  EXPECT_EQ(Global<int>("unread"), mail.UnreadNum);
  EXPECT_EQ(Global<std::string>("title"), first->Title());
  EXPECT_EQ(Global<int>("rewards"), static_cast<int>(first->Rewards().size()));
  EXPECT_EQ(Global<int>("rewardType"), first->Rewards()[0].Type);
  EXPECT_EQ(Global<int>("rewardValue"), first->Rewards()[0].Value);
  // The script passed CreateTime on as a plain number; the cast gives the C++ call the same value
  // in the type it takes, and both must format it alike.
  EXPECT_EQ(Global<std::string>("created"), ClientMailData::GetMailCreateTime(static_cast<uint32_t>(first->CreateTime())));
  // `first` was taken before the script ran and still sees the new state, so the cache marked this
  // very record and did not swap in another.
  EXPECT_EQ(first->MailState(), Mail::MailStateType::HaveRead);
  EXPECT_EQ(Global<int>("boardType"), 1);
  EXPECT_EQ(Global<int>("entries"), 2);
}

// The homeland tables of the sample homeland's buildings and map.
class HomelandScriptTest : public SocialScriptTest {
 protected:
  // Supplies the configuration tables as script text ahead of the client's start, so that they are
  // already there when the homeland code looks them up.
  void BeforeBoot() override {
    // Buildings are keyed by id and then by level, both as strings, while the ID and Level fields
    // inside are numbers. Building 101 takes 4 by 4 cells and has two levels; 201, the one the
    // test places, takes 2 by 2 and has one. The map is 32 by 24 with the main building at
    // '16,12', its middle, so placing 201 at (8, 6) stays well inside the grid.
    UsePanelScripts({{"ui_ReconnectUI", "local t = {} return t"},
                     {"luasettings_building",
                      "return { ['101'] = { ['1'] = { ID = 101, Level = 1, Type = 1, GridSize_x = 4, GridSize_y = 4 },"
                      "                     ['2'] = { ID = 101, Level = 2, Type = 1, GridSize_x = 4, GridSize_y = 4 } },"
                      "         ['201'] = { ['1'] = { ID = 201, Level = 1, Type = 2, GridSize_x = 2, GridSize_y = 2 } } }"},
                     {"luasettings_homelandmapinfo",
                      "return { Homeland = { MapName = 'Homeland', MapWith = 32, MapHeight = 24, GridWidth = 1,"
                      " GridHeight = 1, MainBuildingInfo = '16,12' } }"}});
  }
};

// A homeland script places a building through the cache on a cell it makes, hears the sample
// homeland's answer on the client's event, and reads the layout and the records the cache
// then holds.
TEST_F(HomelandScriptTest, AHomelandScriptPlacesABuildingAndReadsTheLayout) {
  peer::PeerOptions options;
  options.sampleHomeland = true;
  StartWith(options);
  ClientHomelandData* cache = ClientHomelandData::Instance();
  // The dictionary can be null before the homeland has loaded, so that is tested first. Waiting
  // for hall-1 makes sure that the sample homeland is in the cache before a building is added to
  // it, and the level check at the end looks up that same id.
  ASSERT_TRUE(PumpUntil([&] { return cache->BuildingDataDict() && cache->BuildingDataDict()->Contains("hall-1"); }));
  // The listener is added before the request. `record and record.BuildingUUID or ""` turns a
  // missing record into an empty uuid, so a refused building fails the checks below instead of
  // raising an error in the callback. Building id 201 has to exist in the table given before the
  // start.
  Run(R"(
    local client = yarv.GameUpdate.Instance():GetClient()
    created = {}
    client.OnCreateBuilding:Add(function(result, record, x, y)
      created[#created + 1] = {result = result, uuid = record and record.BuildingUUID or "", x = x, y = y}
    end)
    sent = yarv.ClientHomelandData.Instance():CreateBuilding(201, yarv.Homeland.GridPosition.New(8, 6))
  )");
  EXPECT_TRUE(Global<bool>("sent"));
  // Waits for exactly one answer; the next chunk reads created[1] and would fail on an empty
  // table.
  ASSERT_TRUE(PumpUntil([&] { return env.DoString<int>("return #created", "count").at(0) == 1; }));
  // The position is read in two ways, by GetBuildingGridPosition and through BuildingPositionDict,
  // and both must find the new uuid. Count is read as a property and Find called as a method, the
  // two kinds of access a script needs on the dictionary.
  Run(R"(
    local cache = yarv.ClientHomelandData.Instance()
    result, uuid, x, y = created[1].result, created[1].uuid, created[1].x, created[1].y
    local layout = cache.HomelandLayoutData
    local cell = layout:GetBuildingGridPosition(uuid)
    px, py = cell.x, cell.y
    known = layout:IsExistBuildingPositionByUUID(uuid)
    text = layout:Serialize()
    listed = layout.BuildingPositionDict[uuid].x
    count = cache.BuildingDataDict.Count
    hallLevel = cache.BuildingDataDict:Find("hall-1").BuildingLevel
    cells = #yarv.Homeland.GridPosition.CreateShaps(2, 3)
  )");
  EXPECT_EQ(Global<int>("result"), 0);
  // The id comes back with the answer and was not chosen by the script, which sent only 201 and a
  // cell. The layout lookups below all use it.
  EXPECT_EQ(Global<std::string>("uuid"), "bld-1");
  EXPECT_EQ(Global<int>("x"), 8);
  EXPECT_EQ(Global<int>("y"), 6);
  EXPECT_EQ(Global<int>("px"), 8);
  EXPECT_EQ(Global<int>("py"), 6);
  EXPECT_TRUE(Global<bool>("known"));
  // Serialize returns an optional in C++, so a missing text is compared as an empty string.
  // Matching texts mean that the script's layout and the cache's are the same.
  EXPECT_EQ(Global<std::string>("text"), cache->HomelandLayoutData()->Serialize().value_or(""));
  EXPECT_EQ(Global<int>("listed"), 8);
  // Taken from the live dictionary instead of a fixed number, so the check does not depend on how
  // many buildings the sample homeland starts with.
  EXPECT_EQ(Global<int>("count"), cache->BuildingDataDict()->Count());
  EXPECT_EQ(Global<int>("hallLevel"), cache->BuildingDataDict()->Find("hall-1")->BuildingLevel());
  // A shape of 2 by 3 covers 2 * 3 = 6 cells, one list entry for each.
  EXPECT_EQ(Global<int>("cells"), 6);
}

}  // namespace
}  // namespace yarv::testing
