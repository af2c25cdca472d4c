/*
 * Holds the record of the logged-in player and changes it as server messages arrive. StartNetwork
 * binds the handlers to the current client and StopNetwork removes them from that same client.
 * onGetPlayer builds the record and then tells the rest of the program through events and session
 * slots; the guild, experience and QTE handlers change that record and do nothing while there is
 * none. A kick leads to a delayed logout notice, and ClearDataOnLogout drops the record.
 */
#include "session/ClientPlayerData.h"

#include <nlohmann/json.hpp>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/KvModule.h"
#include "frame/LiveInstance.h"
#include "frame/TotalTimeManager.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "session/TimeInvokeManager.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(ClientPlayerData);

namespace {
constexpr int32_t kRankSurvivalScoreServerGroup = 16;  // EnumCenter.RankType.RT_SurvivalScore_ServerGroup
}

void ClientPlayerData::Initialize() { YARV_HOTFIX_VOID("ClientPlayerData.Initialize", this); }

std::shared_ptr<Player> ClientPlayerData::PlayerData() {
  YARV_HOTFIX("ClientPlayerData.PlayerData", this);
  return m_playerData;
}

void ClientPlayerData::SetPlayerData(std::shared_ptr<Player> player) {
  YARV_HOTFIX_VOID("ClientPlayerData.SetPlayerData", this, player);
  m_playerData = std::move(player);
}

// While no record is held the answer is kUncreatedRole, so a caller has to compare with that
// constant to learn whether a player is loaded.
std::string ClientPlayerData::PlayerUUID() {
  YARV_HOTFIX("ClientPlayerData.PlayerUUID", this);
  return m_playerData ? m_playerData->UUID : std::string(kUncreatedRole);
}

// Returns a copy, so a list that a caller holds does not change when the next message replaces the
// stored one.
std::vector<pb::SOnOffInfo> ClientPlayerData::SystemOnOffInfos() {
  YARV_HOTFIX("ClientPlayerData.SystemOnOffInfos", this);
  return mSystemOnOffInfos;
}

void ClientPlayerData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientPlayerData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientPlayerData", "StartNetwork: no game-server client");
    return;
  }
  // A repeated start first removes the earlier subscriptions, so no handler stays bound twice. It
  // must come before the assignment below, because StopNetwork works on the stored client and then
  // forgets it.
  if (m_client) StopNetwork();
  m_client = client;
  // Each Add from here on has its Remove in StopNetwork, with the same delegate type and method. A
  // new subscription needs both, or the client would keep calling this object after the stop.
  client->OnGetPlayer.Add(engine::Delegate<int32_t, const pb::PlayerInfo*>::Bind<&ClientPlayerData::onGetPlayer>(this));
  client->OnNotifyJoinGuild.Add(engine::Delegate<std::string, std::string>::Bind<&ClientPlayerData::onNotifyJoinGuild>(this));
  client->OnNotifyExitGuild.Add(engine::Delegate<>::Bind<&ClientPlayerData::onNotifyExitGuild>(this));
  client->OnGetSystemOnOffInfo.Add(
      engine::Delegate<const std::vector<pb::SOnOffInfo>&>::Bind<&ClientPlayerData::onGetSystemOnOffInfo>(this));
  client->OnKick.Add(engine::Delegate<KickReason>::Bind<&ClientPlayerData::onKick>(this));
  client->OnGetMultiExpInfo.Add(engine::Delegate<const pb::MultiExpInfo&>::Bind<&ClientPlayerData::onGetMultiExpInfo>(this));
  client->OnGetQTEPerfectInfo.Add(
      engine::Delegate<const pb::QTEPerfectInfo&>::Bind<&ClientPlayerData::OnGetQTEPerfectInfo>(this));
  client->OnGetSurvivalRankRewardInfo.Add(
      engine::Delegate<const pb::GSS2CGetSurvivalRankRewardInfo&>::Bind<&ClientPlayerData::OnGetSurvivalRankRewardInfo>(
          this));
}

void ClientPlayerData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientPlayerData.StopNetwork", this);
  // Uses the client stored at the start, not the one GameUpdate has now, which may be another. It
  // is dereferenced below, so it must still be alive when the network is stopped. The member is
  // cleared first, so a second stop returns at once.
  Client* client = m_client;
  m_client = nullptr;
  if (!client) return;
  // The delegate is built anew for the removal, so it has to name the same method and object as
  // the one that was added.
  client->OnGetPlayer.Remove(engine::Delegate<int32_t, const pb::PlayerInfo*>::Bind<&ClientPlayerData::onGetPlayer>(this));
  client->OnNotifyJoinGuild.Remove(
      engine::Delegate<std::string, std::string>::Bind<&ClientPlayerData::onNotifyJoinGuild>(this));
  client->OnNotifyExitGuild.Remove(engine::Delegate<>::Bind<&ClientPlayerData::onNotifyExitGuild>(this));
  client->OnGetSystemOnOffInfo.Remove(
      engine::Delegate<const std::vector<pb::SOnOffInfo>&>::Bind<&ClientPlayerData::onGetSystemOnOffInfo>(this));
  client->OnKick.Remove(engine::Delegate<KickReason>::Bind<&ClientPlayerData::onKick>(this));
  client->OnGetMultiExpInfo.Remove(
      engine::Delegate<const pb::MultiExpInfo&>::Bind<&ClientPlayerData::onGetMultiExpInfo>(this));
  client->OnGetQTEPerfectInfo.Remove(
      engine::Delegate<const pb::QTEPerfectInfo&>::Bind<&ClientPlayerData::OnGetQTEPerfectInfo>(this));
  client->OnGetSurvivalRankRewardInfo.Remove(
      engine::Delegate<const pb::GSS2CGetSurvivalRankRewardInfo&>::Bind<&ClientPlayerData::OnGetSurvivalRankRewardInfo>(
          this));
}

void ClientPlayerData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientPlayerData.UpdateAllInfo", this);
  EventCenter::Instance()->SendNotify(EEventKey::RequireGorunTeam, {Value("ETT_Arena"), Value(int32_t{0})});
  getPlayer();
}

void ClientPlayerData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientPlayerData.ClearDataOnLogout", this);
  // The play-time counter stores only every 30 seconds and stops when the record goes: store
  // the record's count now, or the seconds since the last store would be lost.
  TotalTimeManager* time = LiveInstance<TotalTimeManager>();
  // Stores only if the counter runs on this very record: otherwise m_totalTime would not be its
  // current count. An empty uuid is left out because its key would belong to no player.
  if (time && time->m_start && m_playerData && time->Player() == m_playerData && !m_playerData->uuid.empty())
    engine::Engine::Current().Prefs().SetString(TotalTimeManager::Key(m_playerData->uuid),
                                                std::to_string(m_playerData->m_totalTime));
  // The record goes only after the store above, which reads the uuid and the count from it. Code
  // that still holds the shared pointer keeps the old record alive.
  m_playerData.reset();
  NeedLevelUpTips = false;
  LocalGuideDataInfo.reset();
}

void ClientPlayerData::getPlayer() { YARV_HOTFIX_VOID("ClientPlayerData.getPlayer", this); }
void ClientPlayerData::SetGuide(int32_t ID) { YARV_HOTFIX_VOID("ClientPlayerData.SetGuide", this, ID); }
void ClientPlayerData::SaveGuide(const std::vector<int32_t>& values) {
  YARV_HOTFIX_VOID("ClientPlayerData.SaveGuide", this, values);
}
bool ClientPlayerData::IsGuideFinished(int32_t ID) {
  YARV_HOTFIX("ClientPlayerData.IsGuideFinished", this, ID);
  return false;
}
void ClientPlayerData::ForceSetAllGuideStatus(bool status) {
  YARV_HOTFIX_VOID("ClientPlayerData.ForceSetAllGuideStatus", this, status);
}
int32_t ClientPlayerData::GetInt() {
  YARV_HOTFIX("ClientPlayerData.GetInt", this);
  return 1;
}

void ClientPlayerData::onGetPlayer(int32_t result, const pb::PlayerInfo* info) {
  YARV_HOTFIX_VOID("ClientPlayerData.onGetPlayer", this, result);
  // An answer without player info, or with self() false, is dropped before anything changes, so
  // the record held so far stays.
  if (!info || !info->self()) return;
  // A new record takes the place of the old one instead of being updated in it. Code that kept the
  // earlier pointer goes on reading old values and has to fetch PlayerData again.
  auto player = std::make_shared<Player>(*info);
  m_playerData = player;
  // The play-time counter counts on this record (its count was read when it was built).
  if (TotalTimeManager* time = LiveInstance<TotalTimeManager>()) time->StartCounting(player);
  // Raised after the record is stored and the counter started, so a listener that calls PlayerData
  // gets the new record.
  OnDataUpdatedFinish.Invoke();
  // These feature calls come before the OnPlayerDataGot notice, so they have been made by the time
  // its listeners run. The guide call takes its save data from the record just built.
  auto& slots = SessionSlots::Get();
  SessionSlots::Run(slots.TeamOnLogin, "TeamLocalData.OnLogin");
  SessionSlots::Run(slots.SurvivalRequireRankData, "ClientSurvivalTrainingData.RequireRankData",
                    kRankSurvivalScoreServerGroup);
  SessionSlots::Run(slots.SurvivalRequireBaseInfo, "SurvivalTrainingManager.OnRequirSurvivalBaseInfo", false);
  SessionSlots::Run(slots.GuideOnReciveData, "GuideManager.OnReciveData", player->ServerGuideSaveDataInfo);
  EventCenter::Instance()->SendNotify(EEventKey::OnPlayerDataGot);
  // The flag makes the report a one-time step: later player answers find it set and skip it. It
  // lives in Global and ClearDataOnLogout does not touch it, so it outlasts the record.
  if (!Global::PlayerInfoSentToKvModule) {
    Global::PlayerInfoSentToKvModule = true;
    ReportToPlatform(*player);
  }
}

void ClientPlayerData::ReportToPlatform(const Player& player) {
  YARV_HOTFIX_VOID("ClientPlayerData.ReportToPlatform", this);
  const std::shared_ptr<ServerItem>& server = Global::CurrentServer;
  // The ordered type writes the keys in the order they are added here; the plain json type would
  // sort them by name.
  nlohmann::ordered_json report;
  report["Type"] = "PlayerLogin";
  report["ServerName"] = server ? server->Name : std::string();
  // Numbers are sent as text, so id 12 becomes "12". Without a current server the name and the id
  // are empty strings, and both keys are still present.
  report["ServerID"] = server ? std::to_string(server->ID) : std::string();
  report["Account"] = "";
  report["UUID"] = player.UUID;
  // Bytes in the name that are not valid UTF-8 are replaced when the report is dumped; the default
  // error handler would throw there.
  report["Name"] = player.Name;
  report["Level"] = std::to_string(player.Level);
  report["VipLevel"] = std::to_string(player.VipLevel);
  // The report carries personal data: it goes to the SDK only, never to the log.
  const std::string text = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // updateInfo needs a live instance; while there is none, the static infoUpdate takes the same
  // text.
  if (KvModule::Instance) KvModule::Instance->updateInfo(text);
  else KvModule::infoUpdate(text);
}

void ClientPlayerData::onNotifyJoinGuild(std::string name, std::string uuid) {
  YARV_HOTFIX_VOID("ClientPlayerData.onNotifyJoinGuild", this, name, uuid);
  if (!m_playerData) return;
  // The record is changed before the chat call and the notice, so whoever reads the guild from it
  // in response sees the new one.
  m_playerData->SetGuildUUID(uuid);
  m_playerData->SetGuildName(name);
  SessionSlots::Run(SessionSlots::Get().ChatJoinGuild, "ChatManager.chatJoinGuild", name, uuid);
  // The heroes are requested again only if the record lists guild skills; with an empty
  // GuildskillID no request goes out.
  if (!m_playerData->GuildskillID.empty()) SessionSlots::Run(SessionSlots::Get().GetCards, "ClientCardsData.getCards");
  EventCenter::Instance()->SendNotify(EEventKey::OnJoinGuildSuccess);
}

void ClientPlayerData::onNotifyExitGuild() {
  YARV_HOTFIX_VOID("ClientPlayerData.onNotifyExitGuild", this);
  if (!m_playerData) return;
  // Empty strings stand for no guild. As on joining, the record is changed first, then the chat,
  // the heroes and the listeners follow.
  m_playerData->SetGuildUUID("");
  m_playerData->SetGuildName("");
  SessionSlots::Run(SessionSlots::Get().ChatExitGuild, "ChatManager.chatExitGuild");
  if (!m_playerData->GuildskillID.empty()) SessionSlots::Run(SessionSlots::Get().GetCards, "ClientCardsData.getCards");
  EventCenter::Instance()->SendNotify(EEventKey::OnGuildMemberExitResult);
}

void ClientPlayerData::onGetSystemOnOffInfo(const std::vector<pb::SOnOffInfo>& infos) {
  YARV_HOTFIX_VOID("ClientPlayerData.onGetSystemOnOffInfo", this);
  // Replaces the whole list, so an entry that the new message lacks is gone. The copy is needed
  // because the argument is only a reference to the sender's data.
  mSystemOnOffInfos = infos;
}

void ClientPlayerData::onKick(KickReason reason) {
  YARV_HOTFIX_VOID("ClientPlayerData.onKick", this, reason);
  auto& slots = SessionSlots::Get();
  // The reason decides only about the message box: a reason other than these two shows none, but
  // the logout below is registered all the same.
  if (reason == KickReason::KR_KickByOtherUser) {
    const std::string text = SessionSlots::Run<std::string>(slots.GetDescription, "UIComponents.GetDescription",
                                                            kKickByOtherUserText);
    SessionSlots::Run(slots.ShowBox, "Message.Show", std::string("Notice"), text, MessageBoxCallBack());
  } else if (reason == KickReason::KR_Forbidden) {
    SessionSlots::Run(slots.ShowBox, "Message.Show", std::string("Notice"),
                      std::string("You have been kicked off by the system. Please contact our customer support to "
                                  "learn more."),
                      MessageBoxCallBack());
  }
  // Each kick registers the one shared callback again: two kicks give two logouts.
  YarvGame::TimeInvokeManager* invoke = YarvGame::TimeInvokeManager::Instance();
  // The logout follows after kKickLogoutDelay whether or not the player answers the box, whose
  // callback is empty.
  if (invoke)
    invoke->RegInvokeEvent(engine::Delegate<>::Bind<&ClientPlayerData::onKickLogout>(this), kKickLogoutDelay);
}

void ClientPlayerData::onKickLogout() {
  YARV_HOTFIX_VOID("ClientPlayerData.onKickLogout", this);
  // Only sends the notice; the record is still there at this point, as ClearDataOnLogout is not
  // called from here.
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
}

void ClientPlayerData::onGetMultiExpInfo(const pb::MultiExpInfo& info) {
  YARV_HOTFIX_VOID("ClientPlayerData.onGetMultiExpInfo", this);
  // Info that comes before the record exists is dropped, not kept for later.
  if (m_playerData) m_playerData->UpdateMultiexpinfo(info);
}

void ClientPlayerData::OnGetQTEPerfectInfo(const pb::QTEPerfectInfo& info) {
  YARV_HOTFIX_VOID("ClientPlayerData.OnGetQTEPerfectInfo", this);
  // The server sends the time left, and the record keeps the end time on the local clock. With
  // LocalNow at 1000 and 60 left the end is 1060, so code that reads it must compare with the same
  // clock.
  if (m_playerData) m_playerData->AutoFightPerfectState_EndTime = Player::LocalNow() + info.timeleft();
}

void ClientPlayerData::OnGetSurvivalRankRewardInfo(const pb::GSS2CGetSurvivalRankRewardInfo& info) {
  YARV_HOTFIX_VOID("ClientPlayerData.OnGetSurvivalRankRewardInfo", this);
  // The data is handed over before the notice is sent. The notice carries no data itself, so its
  // listeners depend on this order.
  SessionSlots::Run(SessionSlots::Get().SurvivalRankRewardInfo, "ClientSurvivalTrainingData.RankRewardInfo", info);
  EventCenter::Instance()->SendNotify(EEventKey::OnGetSurvivalRankRewardInfo);
}

}  // namespace yarv
