#pragma once
// The connector peer's side of the friends, as a server of the sample data: the full friend
// reply (two friends, one online, one offline, and a stranger who left two flowers; one pending
// application; no flower sent), followed by a team invitation from the online friend; the
// application list (that one applicant); recommendations and search (the stranger); the friend
// operations answered with success for their uuid; the invitation send answered with success;
// the charm (kSampleCharm points, rewards 0 and 1, each claimable once: a second claim is refused
// with E_AlreadyReceived, another index with E_InvalidParam).
//
// Install puts it on a connector peer as the scripted answers of those requests; each player the
// peer answers (ScriptedPeer::playerUuid) claims the charm rewards of its own. The object must
// outlive the peer. Answers run on the peer thread.

#include <cstdint>
#include <map>
#include <string>

namespace yarv::peer {

class ScriptedPeer;

class SampleFriends {
 public:
  static constexpr int32_t kSampleCharm = 120;
  void Install(ScriptedPeer& peer);

 private:
  std::map<std::string, uint32_t> m_charmRewardState;  // by player: a bit per claimed reward; peer thread only
};

}  // namespace yarv::peer
