#include "peers/SampleRunOptions.h"

namespace yarv::peer {

void SampleLoginOptions(PeerOptions& o) {
  o.pingPeriodMs = 20000;
  o.samplePages = true;
  o.whatCanDoAfterBag = std::string("\x21\0\0\0\0\0\0\0", 8);  // badges 0 and 5
}

void SampleRunOptions(PeerOptions& o) {
  o.pushPlayerAfterHeroes = true;  // the run's login rebuilds the stored prepare team then
  o.pushPlayer = true;
  o.sampleTasks = true;
  o.pushLevelAfterTasks = 10;
  // The hub's open levels: shop, card draw and story dungeons from 1, team 5, arena 8, endless
  // tower 10, guild 12, search map 15, giant challenge 20.
  o.systemOnOff = {{32, 1}, {0, 1}, {17, 1}, {21, 5}, {33, 8}, {26, 10}, {25, 12}, {24, 15}, {34, 20}};
  // Three guild war attacks a member; the friend caps: 50 friends, 10 flowers received and 10
  // sent a day.
  o.systemParas = {{69, 3}, {72, 50}, {73, 10}, {74, 10}};
  o.sampleDungeons = true;  // the chapter 11 of the sample data, started and finished
  o.sampleTeams = true;     // team-dungeon rooms with two scripted members
  o.sampleModes = true;     // the giant challenge, the endless tower and the ladder of the sample data
  o.sampleSurvey = true;    // the sample search map, its attacks and event points checked
  o.sampleLeague = true;    // the runner league; matches name --league-battle-port
  o.sampleSocial = true;    // the sample mailbox and the leaderboards
  o.sampleGuild = true;     // the sample guilds, their war and their dungeon's overviews
  o.sampleHomeland = true;  // the sample homeland, its placements and upgrades checked
}

PeerOptions SampleChatOptions(const PeerOptions& connector) {
  PeerOptions chat;
  chat.chatChannels = true;
  chat.playerUuid = connector.playerUuid;
  chat.playerName = connector.playerName;
  chat.chatWelcome = "Welcome to the world channel!";
  return chat;
}

}  // namespace yarv::peer
