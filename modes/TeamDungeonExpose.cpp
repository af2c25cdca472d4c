// Script exposure of the team-dungeon room model and cache and of the room's client events, for
// the room panels' scripts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/MultipleTeam.h"
#include "modes/TeamDungeonClient.h"

namespace yarv::team_dungeon_expose {
namespace {

using ClientCore::MultipleTeam;

// The suggestions as shared records, which the bridge hands to scripts.
std::optional<std::vector<std::shared_ptr<MultipleTeam::TeamSuggestCard>>> Suggestions(const MultipleTeam::TeamPlayer& p) {
  const auto& list = p.lisSuggestCards();
  // Keeps an absent list apart from an empty one: the first leaves as nullopt, the second as a
  // vector with no elements.
  if (!list) return std::nullopt;
  std::vector<std::shared_ptr<MultipleTeam::TeamSuggestCard>> out;
  // Each record is a fresh copy, so a change made to one does not reach the player, and two reads
  // of the property give different objects with equal content.
  for (const auto& s : *list) out.push_back(std::make_shared<MultipleTeam::TeamSuggestCard>(s));
  return out;
}

// Turns the enumeration value into a plain number, so the room's Permission property is an int32_t
// and not a Permisson.
int32_t PermissionOf(const MultipleTeam& t) { return static_cast<int32_t>(t.Permission()); }
ClientTeamDungeonData* TeamCache() { return ClientTeamDungeonData::Instance(); }
// Returns shared ownership: the room stays alive for its holder even after the cache has moved on
// to another one.
std::shared_ptr<MultipleTeam> CurRoom(const ClientTeamDungeonData& c) { return c.CurTeamInfo(); }
// Copies the list but not the rooms. Adding or removing an entry in the result leaves the cache as
// it is, while a change to a room, such as its RewardTimes, is seen by everyone who shares it.
std::vector<std::shared_ptr<MultipleTeam>> CurRooms(const ClientTeamDungeonData& c) { return c.CurTeams; }
// Reduces the friend records to their uuids, in the order the cache gives them; no friends gives
// an empty list.
std::vector<std::string> FriendsToInvite(ClientTeamDungeonData& c) {
  std::vector<std::string> out;
  for (const auto& f : c.GetMyAllFriendData()) out.push_back(f.uuid);
  return out;
}
// Folds the bool and the output argument into one return value. When GetCurBuffID answers false
// the result is 0, whatever it may have written to buff, so a script reads 0 as no buff.
int32_t CurBuff(ClientTeamDungeonData& c) {
  int32_t buff = 0;
  return c.GetCurBuffID(buff) ? buff : 0;
}

// The events live in the client's extension and are not members of Client, so the binding below
// has no member pointer to use and goes through these functions. They return auto& because a
// subscription must land on the client's own event; plain auto would ask for a copy.
auto& TeamsEvent(Client& c) { return TeamDungeonEvents(c).OnGetDungeonTeams; }
auto& CreateEvent(Client& c) { return TeamDungeonEvents(c).OnCreatATeam; }
auto& ConditionsEvent(Client& c) { return TeamDungeonEvents(c).OnSetTeamConditions; }
auto& JoinEvent(Client& c) { return TeamDungeonEvents(c).OnJoinTeam; }
auto& ExitEvent(Client& c) { return TeamDungeonEvents(c).OnExitTeam; }
auto& DissolveEvent(Client& c) { return TeamDungeonEvents(c).OnDissolveTeam; }
auto& CardsEvent(Client& c) { return TeamDungeonEvents(c).OnSetTeamCards; }
auto& ReadyEvent(Client& c) { return TeamDungeonEvents(c).OnSetReadyState; }
auto& InfoEvent(Client& c) { return TeamDungeonEvents(c).OnGetTeamInfo; }
auto& StartEvent(Client& c) { return TeamDungeonEvents(c).OnStartTeamGame; }
auto& FinishEvent(Client& c) { return TeamDungeonEvents(c).OnFinishTeamGame; }
auto& KickEvent(Client& c) { return TeamDungeonEvents(c).OnKickOutTeamPlayer; }

// The strings are the names scripts use. A C++ member can be renamed freely while its string
// stays, but a changed string breaks the scripts that use it.
const engine::lua::Registration kTeamDungeonExposed([] {
  // The spelling Permisson is part of the name scripts see, so correcting it on one side alone
  // would break the lookup.
  lua::Enumeration<MultipleTeam::Permisson>("MultipleTeam.Permisson",
                                            {{"Public", MultipleTeam::Permisson::Public},
                                             {"FriendOrGuild", MultipleTeam::Permisson::FriendOrGuild},
                                             {"Private", MultipleTeam::Permisson::Private}});
  lua::Class<MultipleTeam::TeamSuggestCard>("MultipleTeam.TeamSuggestCard")
      .Field<&MultipleTeam::TeamSuggestCard::card_uuid>("card_uuid")
      .Field<&MultipleTeam::TeamSuggestCard::player_uuid>("player_uuid");
  // lisSuggestCards goes through the Suggestions wrapper, while the other properties call the
  // player's accessors directly. All are bound with a getter alone.
  lua::Class<MultipleTeam::TeamPlayer>("MultipleTeam.TeamPlayer")
      .Property<&MultipleTeam::TeamPlayer::Avatar>("Avatar")
      .Property<&MultipleTeam::TeamPlayer::Cards>("Cards")
      .Property<&MultipleTeam::TeamPlayer::Identity>("Identity")
      .Property<&MultipleTeam::TeamPlayer::Level>("Level")
      .Property<&MultipleTeam::TeamPlayer::Name>("Name")
      .Property<&MultipleTeam::TeamPlayer::State>("State")
      .Property<&MultipleTeam::TeamPlayer::UUID>("UUID")
      .Property<&MultipleTeam::TeamPlayer::Position>("Position")
      .Property<&MultipleTeam::TeamPlayer::lisSelectCards>("lisSelectCards")
      .Property<&Suggestions>("lisSuggestCards");
  // RewardTimes is the one property here bound with a setter; the others have just a getter.
  // Permission takes the PermissionOf wrapper to arrive as a number.
  lua::Class<MultipleTeam>("ClientCore.MultipleTeam")
      .Property<&MultipleTeam::RewardTimes, &MultipleTeam::SetRewardTimes>("RewardTimes")
      .Property<&MultipleTeam::MaxTimes>("MaxTimes")
      .Property<&MultipleTeam::GameId>("GameId")
      .Property<&MultipleTeam::Index>("Index")
      .Property<&MultipleTeam::LowLevel>("LowLevel")
      .Property<&MultipleTeam::HighLevel>("HighLevel")
      .Property<&PermissionOf>("Permission")
      .Property<&MultipleTeam::Players>("Players")
      .Property<&MultipleTeam::IP>("IP")
      .Property<&MultipleTeam::Port>("Port")
      .Property<&MultipleTeam::CanJoin>("CanJoin")
      .Property<&MultipleTeam::NeedReconnectStatus>("NeedReconnectStatus");
  // Some names hide a wrapper with another form than the C++ method: GetMyAllFriendData yields
  // uuids instead of friend records, and GetCurBuffID returns the id instead of filling an
  // argument. CurGameType and CurTeamIndex are bound as the cache's own fields.
  lua::Class<ClientTeamDungeonData>("ClientTeamDungeonData")
      .Static<&TeamCache>("Instance")
      .Field<&ClientTeamDungeonData::CurGameType>("CurGameType")
      .Field<&ClientTeamDungeonData::CurTeamIndex>("CurTeamIndex")
      .Property<&CurRooms>("CurTeams")
      .Property<&CurRoom>("CurTeamInfo")
      .Method<&FriendsToInvite>("GetMyAllFriendData")
      .Method<&ClientTeamDungeonData::GetCurDungeonID>("GetCurDungeonID")
      .Method<&ClientTeamDungeonData::GetDungeonNameByGameTypeAndID>("GetDungeonNameByGameTypeAndID")
      .Method<&ClientTeamDungeonData::GetColorByUUID>("GetColorByUUID")
      .Method<&ClientTeamDungeonData::InitBuffIDs>("InitBuffIDs")
      .Method<&CurBuff>("GetCurBuffID")
      .Method<&ClientTeamDungeonData::GetBuffIDByNum>("GetBuffIDByNum")
      .Method<&ClientTeamDungeonData::CheckGameOpen>("CheckGameOpen")
      .Method<&ClientTeamDungeonData::SendInviteInfo>("SendInviteInfo");
  // A script's handler gets the arguments in the order TeamDungeonClientEvents declares them:
  // OnCreatATeam passes the result and then the room index, OnFinishTeamGame the battle result,
  // the game id and the rewards.
  lua::Class<Client>("Client")
      .Event<&TeamsEvent>("OnGetDungeonTeams")
      .Event<&CreateEvent>("OnCreatATeam")
      .Event<&ConditionsEvent>("OnSetTeamConditions")
      .Event<&JoinEvent>("OnJoinTeam")
      .Event<&ExitEvent>("OnExitTeam")
      .Event<&DissolveEvent>("OnDissolveTeam")
      .Event<&CardsEvent>("OnSetTeamCards")
      .Event<&ReadyEvent>("OnSetReadyState")
      .Event<&InfoEvent>("OnGetTeamInfo")
      .Event<&StartEvent>("OnStartTeamGame")
      .Event<&FinishEvent>("OnFinishTeamGame")
      .Event<&KickEvent>("OnKickOutTeamPlayer");
});

}  // namespace
}  // namespace yarv::team_dungeon_expose
