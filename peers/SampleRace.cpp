/*
 * Plays the battle server for one race at a time, turning each packet of the client into its
 * replies. A loading opens the race, a loaded report starts it and a game over closes it. mEnded
 * ties these together, so the end of a race is told once however often the client resends it.
 */
#include "peers/SampleRace.h"

#include "net/messages/session.pb.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

// Returns serialized bytes, as the loading reply carries each player's data as a string. The card
// UUIDs are built on the player's, so the two racers' cards differ although their heroes are the
// same.
std::string Racer(const std::string& uuid, const std::string& name, int32_t type, int32_t level) {
  pb::ParkourBattleData p;
  p.set_player_uuid(uuid);
  p.set_player_name(name);
  p.set_score(1200);
  p.set_level(20);
  p.set_avatar(2);
  auto* card = p.add_cards();
  card->set_id(1001);
  card->set_level(5);
  card->set_uuid(uuid + "-card");
  auto* second = p.add_cards();
  second->set_id(1003);
  second->set_level(3);
  second->set_uuid(uuid + "-card-2");
  auto* repair = p.add_repairs();
  repair->set_key(type);
  repair->set_value(level);
  return p.SerializeAsString();
}

}  // namespace

bool SampleRace::Answer(uint8_t pid, const std::vector<uint8_t>& body, const Send& send, const Over& over) {
  switch (pid) {
    case 3: {  // loading
      // Without this reset, the end of a second race would not be told to `over`.
      mEnded = false;
      pb::BSS2CGameLoading reply;
      reply.set_game_type(kGameType);
      reply.set_game_id(kGameId);
      reply.add_player_datas(Racer(mOpponent, "Rival", 6, 2));
      reply.add_player_datas(Racer(mLocal, "Hero", 1, 2));
      reply.set_random_seed(11);
      reply.set_battle_uuid("race-1");
      send(3, reply);
      return true;
    }
    case 4: {  // loaded
      pb::BSS2CGameLoaded loaded;
      loaded.set_uuid(mLocal);
      // One packet gets two replies, the loaded notice first and then the start.
      send(4, loaded);
      pb::BSS2CGameStart start;
      start.set_frame_id(0);
      send(5, start);
      return true;
    }
    case 8: {  // game over
      pb::BSC2SGameOver request;
      const bool parsed = request.ParseFromArray(body.data(), static_cast<int>(body.size()));
      pb::BSS2CGameOver reply;
      reply.set_game_type(kGameType);
      reply.set_game_id(kGameId);
      reply.set_battle_uuid("race-1");
      for (const auto& r : request.result_info()) *reply.add_result_infos() = r;
      send(8, reply);
      if (!parsed || mEnded) return true;  // a resent game over ends nothing more
      for (const auto& r : request.result_info())
        if (r.player_uuid() == mLocal) {
          // Set before the call, so a game over arriving from within `over` is not told again. A
          // result other than 1 counts as lost, and the first entry of the local player decides.
          mEnded = true;
          if (over) over(mLocal, r.result() == 1 ? 1 : 0);
          break;
        }
      return true;
    }
    case 7: {  // exit
      pb::BSC2SGameExit request;
      request.ParseFromArray(body.data(), static_cast<int>(body.size()));
      pb::BSS2CGameExit reply;
      reply.set_player_uuid(mLocal);
      reply.set_type(request.type());
      send(7, reply);
      return true;
    }
    default: return false;
  }
}

}  // namespace yarv::peer
