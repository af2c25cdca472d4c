// The guild, guild war and guild dungeon requests of the game-server client (declared in
// net/ClientRequests.inc): a fresh message with the listed fields set from the arguments, the
// others at their defaults, handed to sendDataToLogic. True when the request was queued; false
// when it was not (an exception on the way is logged there). No argument is checked.
#include "core/HotFix.h"
#include "net/Client.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

// Every call sends a request, even for a page asked for before. The check for a page already held
// is made by the caller, GuildService::onGetGuildListInfo, which comes here only when
// ClientGuildData has nothing for it.
bool Client::getGuildList(int32_t page) {
  // The macro gets the method's name as a plain string, followed by this and the arguments. The
  // compiler does not tie that string to the method, so a rename has to be carried over here by
  // hand, as in the methods below.
  YARV_HOTFIX("Client.getGuildList", this, page);
  pb::GSC2SGetGuildLists request;
  request.set_page(page);
  // Protocol id and message are picked separately, so a method made by copying this one needs both
  // changed. The request is a local that is destroyed on return, so nothing may hold on to it
  // after sendDataToLogic comes back.
  return sendDataToLogic(C2SProtocol::C2S_GetGuildLists, request);
}

bool Client::findGuildList(const std::string& key) {
  YARV_HOTFIX("Client.findGuildList", this, key);
  pb::GSC2SFindGuildLists request;
  // The protobuf setter copies the text, so key only has to live for the length of this call.
  request.set_keyname(key);
  return sendDataToLogic(C2SProtocol::C2S_FindGuildLists, request);
}

bool Client::getGuildInfo(const std::string& uuid) {
  YARV_HOTFIX("Client.getGuildInfo", this, uuid);
  pb::GSC2SGetGuildInfo request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildInfo, request);
}

// The avatar is one number standing for four parts. GuildService::onCreateGuild joins them with
// UIComponents::CombineGuildAvatar before calling; here the number is sent as it comes.
bool Client::createGuild(int32_t avatar, const std::string& name) {
  YARV_HOTFIX("Client.createGuild", this, avatar, name);
  pb::GSC2SCreateGuild request;
  request.set_avatar(avatar);
  request.set_name(name);
  return sendDataToLogic(C2SProtocol::C2S_CreateGuild, request);
}

bool Client::joinGuild(const std::string& uuid, int32_t type) {
  YARV_HOTFIX("Client.joinGuild", this, uuid, type);
  pb::GSC2SJoinGuild request;
  request.set_uuid(uuid);
  request.set_type(type);
  return sendDataToLogic(C2SProtocol::C2S_JoinGuild, request);
}

// Takes the same arguments as joinGuild but fills a different message under a different id.
// GuildService sets no wait after this request, so the return value is all its handler learns
// about the outcome.
bool Client::agreeJoinGuild(const std::string& uuid, int32_t type) {
  YARV_HOTFIX("Client.agreeJoinGuild", this, uuid, type);
  pb::GSC2SAgreeJoinGuild request;
  request.set_uuid(uuid);
  request.set_type(type);
  return sendDataToLogic(C2SProtocol::C2S_AgreeJoinGuild, request);
}

bool Client::exitGuild() {
  YARV_HOTFIX("Client.exitGuild", this);
  // With no field to set, the message is built as a temporary. It lives until the whole return
  // expression has been evaluated, which covers the call to sendDataToLogic.
  return sendDataToLogic(C2SProtocol::C2S_ExitGuild, pb::GSC2SExitGuild());
}

bool Client::kickOutGuild(const std::string& uuid) {
  YARV_HOTFIX("Client.kickOutGuild", this, uuid);
  pb::GSC2SKickOutGuild request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_KickOutGuild, request);
}

bool Client::dissolveGuild() {
  YARV_HOTFIX("Client.dissolveGuild", this);
  return sendDataToLogic(C2SProtocol::C2S_DissolveGuild, pb::GSC2SDissolveGuild());
}

bool Client::getGuildJoinList() {
  YARV_HOTFIX("Client.getGuildJoinList", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildJoinLists, pb::GSC2SGetGuildJoinLists());
}

// GuildService::onModifyAnnouncement sends through this method. The text lands in the content
// field unchanged, an empty one included.
bool Client::setModifyAnnouncement(const std::string& content) {
  YARV_HOTFIX("Client.setModifyAnnouncement", this, content);
  pb::GSC2SGuildModifyAnnouncement request;
  request.set_content(content);
  return sendDataToLogic(C2SProtocol::C2S_GuildModifyAnnouncement, request);
}

bool Client::guildModifyAnnoucement(const std::string& text) {
  YARV_HOTFIX("Client.guildModifyAnnoucement", this, text);
  (void)text;  // the announcement goes out without its text
  return sendDataToLogic(C2SProtocol::C2S_GuildModifyAnnouncement, pb::GSC2SGuildModifyAnnouncement());
}

// Both parameters are int32_t, so swapped arguments still compile. A call with (30, 1) sends
// limitlevel 30 and verify 1.
bool Client::guildModifyOptions(int32_t limitlevel, int32_t verify) {
  YARV_HOTFIX("Client.guildModifyOptions", this, limitlevel, verify);
  pb::GSC2SGuildModifyOptions request;
  request.set_limitlevel(limitlevel);
  request.set_verify(verify);
  return sendDataToLogic(C2SProtocol::C2S_GuildModifyOptions, request);
}

bool Client::guildModifyAvatar(int32_t avatar) {
  YARV_HOTFIX("Client.guildModifyAvatar", this, avatar);
  pb::GSC2SGuildModifyAvatar request;
  // As in createGuild, this is the already combined number, not one of its parts.
  request.set_avatar(avatar);
  return sendDataToLogic(C2SProtocol::C2S_GuildModifyAvatar, request);
}

bool Client::getGuildDonationInfo() {
  YARV_HOTFIX("Client.getGuildDonationInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildDonationInfo, pb::GSC2SGetGuildDonationInfo());
}

bool Client::guildDonation(int32_t type) {
  YARV_HOTFIX("Client.guildDonation", this, type);
  pb::GSC2SGuildDonation request;
  // guildWorkShopDonation fills a field of the same name, but in another message and under another
  // id, so the two donation requests are not interchangeable.
  request.set_donationtype(type);
  return sendDataToLogic(C2SProtocol::C2S_GuildDonation, request);
}

bool Client::recieveGuildDonationChest(int32_t index) {
  YARV_HOTFIX("Client.recieveGuildDonationChest", this, index);
  pb::GSC2SReceiveGuildDonationChest request;
  // The index goes out as given, with no shift between counting from 0 and from 1: a caller's 0 is
  // sent as 0.
  request.set_chestindex(index);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveGuildDonationChest, request);
}

bool Client::getGuildWorkShopInfo() {
  YARV_HOTFIX("Client.getGuildWorkShopInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildWorkshopInfo, pb::GSC2SGetGuildWorkshopInfo());
}

bool Client::guildWorkShopDonation(int32_t type) {
  YARV_HOTFIX("Client.guildWorkShopDonation", this, type);
  pb::GSC2SGuildWorkshopDonation request;
  request.set_donationtype(type);
  return sendDataToLogic(C2SProtocol::C2S_GuildWorkshopDonation, request);
}

bool Client::upgradeGuildWorkShop() {
  YARV_HOTFIX("Client.upgradeGuildWorkShop", this);
  return sendDataToLogic(C2SProtocol::C2S_UpgradeGuildWorkshop, pb::GSC2SUpgradeGuildWorkshop());
}

// Just the skill id travels; no level or price is sent along.
bool Client::learnGuildSkill(int32_t skillid) {
  YARV_HOTFIX("Client.learnGuildSkill", this, skillid);
  pb::GSC2SLearnGuildSkill request;
  request.set_skillid(skillid);
  return sendDataToLogic(C2SProtocol::C2S_LearnGuildSkill, request);
}

bool Client::guildSetPosition(const std::string& uuid, int32_t position) {
  YARV_HOTFIX("Client.guildSetPosition", this, uuid, position);
  pb::GSC2SGuildSetPosition request;
  request.set_uuid(uuid);
  request.set_position(position);
  return sendDataToLogic(C2SProtocol::C2S_GuildSetPosition, request);
}

bool Client::guildTransfer(const std::string& uuid) {
  YARV_HOTFIX("Client.guildTransfer", this, uuid);
  pb::GSC2SGuildTransfer request;
  request.set_uuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_GuildTransfer, request);
}

bool Client::getGuildWarInfo() {
  YARV_HOTFIX("Client.getGuildWarInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildWarInfo, pb::GSC2SGetGuildWarInfo());
}

bool Client::getGuildWarPlayerInfo(const std::string& uuid) {
  YARV_HOTFIX("Client.getGuildWarPlayerInfo", this, uuid);
  pb::GSC2SGetGuildWarPlayerInfo request;
  // The id goes into playeruuid here, as in startGuildWar and finishGuildWar, while getGuildInfo
  // and the member requests use a field called uuid.
  request.set_playeruuid(uuid);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildWarPlayerInfo, request);
}

bool Client::guildWarSignUp() {
  YARV_HOTFIX("Client.guildWarSignUp", this);
  return sendDataToLogic(C2SProtocol::C2S_GuildWarSignUp, pb::GSC2SGuildWarSignUp());
}

bool Client::startGuildWar(const std::string& uuid, int32_t dungeonId, const std::vector<int32_t>& cards) {
  YARV_HOTFIX("Client.startGuildWar", this, uuid, dungeonId, cards);
  pb::GSC2SStartGuildWar request;
  request.set_playeruuid(uuid);
  request.set_dungeon_id(dungeonId);
  // Appends to a repeated field, so order and duplicates are kept: {7, 3, 7} goes out as 7, 3, 7.
  // An empty vector leaves the field empty and the request is still sent.
  for (int32_t index : cards) request.add_cards(index);
  return sendDataToLogic(C2SProtocol::C2S_StartGuildWar, request);
}

// Four int32_t parameters follow each other, so a mixed-up order compiles and ends in the wrong
// fields. A negative result is not raised to 0 here; GuildService::onFinishGuildWar does that
// before it calls.
bool Client::finishGuildWar(const std::string& playerUuid, int32_t dungeonId, int32_t battleStar, int32_t battleRound, int32_t result) {
  YARV_HOTFIX("Client.finishGuildWar", this, playerUuid, dungeonId, battleStar, battleRound, result);
  pb::GSC2SFinishGuildWar request;
  request.set_playeruuid(playerUuid);
  request.set_dungeon_id(dungeonId);
  request.set_battle_star(battleStar);
  request.set_battle_round(battleRound);
  request.set_battle_result(result);
  return sendDataToLogic(C2SProtocol::C2S_FinishGuildWar, request);
}

bool Client::getGuildWarFightingLogs() {
  YARV_HOTFIX("Client.getGuildWarFightingLogs", this);
  // The id says FightingLogs and the message type FightLogs, so a search for one spelling does not
  // find the other.
  return sendDataToLogic(C2SProtocol::C2S_GetGuildWarFightingLogs, pb::GSC2SGetGuildWarFightLogs());
}

bool Client::getGuildWarRewardInfo() {
  YARV_HOTFIX("Client.getGuildWarRewardInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildWarRewardInfo, pb::GSC2SGetGuildWarRewardInfo());
}

// The index comes first and the type second, the same order in which
// GuildService::onReceiveGuildWarReward reads them from its event.
bool Client::receiveGuildWarReward(int32_t index, int32_t type) {
  YARV_HOTFIX("Client.receiveGuildWarReward", this, index, type);
  pb::GSC2SReceiveGuildWarReward request;
  request.set_reward_index(index);
  request.set_type(type);
  return sendDataToLogic(C2SProtocol::C2S_ReceiveGuildWarReward, request);
}

bool Client::getGuildDungeonInfo() {
  YARV_HOTFIX("Client.getGuildDungeonInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildDungeonInfo, pb::GSC2SGetGuildDungeonInfo());
}

bool Client::getGuildDungeonRanks() {
  YARV_HOTFIX("Client.getGuildDungeonRanks", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildDungeonRanks, pb::GSC2SGetGuildDungeonRanks());
}

bool Client::getGuildDungeonTypeInfo() {
  YARV_HOTFIX("Client.getGuildDungeonTypeInfo", this);
  return sendDataToLogic(C2SProtocol::C2S_GetGuildDungeonTypeInfo, pb::GSC2SGetGuildDungeonTypeInfo());
}

bool Client::claimGuildDungeonProgressReward(int32_t progress) {
  YARV_HOTFIX("Client.claimGuildDungeonProgressReward", this, progress);
  pb::GSC2SClaimGuildDungeonProgressReward request;
  request.set_progress(progress);
  return sendDataToLogic(C2SProtocol::C2S_ClaimGuildDungeonProgressReward, request);
}

// The parameter's long name ends up in a field called just type. The current value is read through
// a separate request, getGuildDungeonTypeInfo.
bool Client::setupGuildDungeonType(int32_t guildDungeonType) {
  YARV_HOTFIX("Client.setupGuildDungeonType", this, guildDungeonType);
  pb::GSC2SSetupGuildDungeonType request;
  request.set_type(guildDungeonType);
  return sendDataToLogic(C2SProtocol::C2S_SetupGuildDungeonType, request);
}

}  // namespace yarv
