#pragma once
// The connector peer's side of the time-limited activities, as a server of the sample data: the
// list (group 1 "Festival" with the open random dungeon 101 and the open first-charge reward 102,
// whose server red dot is lit, the random dungeon 103 that opens in an hour, the open sharing
// activity 104 (two days, day 1 current and open, its claim paid) and the open reward codes 105
// ("WELCOME" granted, "USED" used, "WAIT" in progress, any other code unknown); group 2
// "Rewards" with one open claim-style activity of each type 21, 22, 23, 25, 30, 32, 37, 39 and
// 41 under the act id 200 + type, answered with info and state bodies of their caches' keys and
// a claim of a reward (the "Param" and "Type" it names) once, with the rewards the info lists for
// the day it names or else 10 gems, a second claim of it refused with "Result" 1; the daily
// login 223's server red dot is lit until its free day 1 is claimed (the claim pushes it out,
// S2C_ActivityRedDotInfo, and later lists keep it out), and its state shows the days claimed as
// taken (3); a claim's currency rewards are paid into the player's purse, each told to the
// client (S2C_NotifyModified) before the claim's answer;
// group 3 "Offers" with the exchange 224, the festival draw 228, the slot machine 231, the
// month card 233, the timed gifts 234 and the direct gifts 236 likewise, answering their draws,
// the slot machine's choice and reroll (prizes 3 and 1, the next reroll 40 gems), the exchange
// and the gift purchases), the activity actions of those ids ("info" and "state" answered,
// dungeon 1401 for the random dungeon, whose "finishdungeon" pays 200 gold; any other word
// refused with "Result" 1) and the sign-in calendar (activity
// type 20: "info" a five-day calendar with day 2 missed, the claims answered with 100 gold).
//
// Install puts it on a connector peer as the scripted answer of 67 and 69; the actions of the
// endless tower (type 4) then go to a sample modes' server of its own. Each player the peer
// answers (ScriptedPeer::playerUuid) has its own sign-in, claims and tower. The object must
// outlive the peer. Answers run on the peer thread.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "peers/SampleModes.h"

namespace yarv::peer {

class ScriptedPeer;

class SampleActivities {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  // Answers an activity request (its id and the message bytes behind the id) of the player
  // `player`; false for an id it does not answer, or an activity action of another type (the
  // endless tower's).
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send, const std::string& player = {});
  // Also pays the claims into the peer's purse.
  void Install(ScriptedPeer& peer);

  static constexpr int32_t kRandomDungeon = 101;
  static constexpr int32_t kFirstCharge = 102;
  static constexpr int32_t kLater = 103;
  static constexpr int32_t kShare = 104;
  static constexpr int32_t kRewardCode = 105;
  static constexpr int32_t kSignIn = 20;
  static constexpr int32_t kDailyLoginType = 23;
  static constexpr int32_t kDailyLogin = 200 + kDailyLoginType;

 private:
  struct PlayerState {
    bool signedIn = false;  // today's sign-in taken
    std::set<std::string> claimed;  // the claim-style rewards given, by act id, "Param" and "Type"
    SampleModes tower;  // the endless tower's actions
  };
  std::map<std::string, PlayerState> mPlayers;  // by player uuid
  std::map<int32_t, int32_t>* mSharedPurse = nullptr;  // the purse of the player being answered
};

}  // namespace yarv::peer
