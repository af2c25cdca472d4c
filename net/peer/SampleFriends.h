#pragma once
// The connector peer's side of the friends, as a server of the sample data: the full friend
// reply (two friends, one online, one offline, and a stranger who left two flowers; one pending
// application; no flower sent), followed by a team invitation from the online friend; the
// application list (that one applicant); recommendations and search (the stranger); the friend
// operations answered with success for their uuid; the invitation send answered with success.
//
// Install puts it on a connector peer as the scripted answers of those requests. The object
// must outlive the peer. Answers run on the peer thread.

namespace yarv::peer {

class ScriptedPeer;

class SampleFriends {
 public:
  void Install(ScriptedPeer& peer);
};

}  // namespace yarv::peer
