#pragma once
// The friends window against the connector peer's sample friends, as a player goes through it:
// the full friend list asked for through the request-then-open manager opens "FriendUI" on the
// friends tab; the search tab's recommendations, then a search by name, and a friend request
// sent from the found row; the requests tab's applicant accepted from its row; the friends tab
// again with the new friend; the window closed through the window manager. Prints, each line
// beginning "friends: ", the rows as the list shows them (name and online text or the row's
// button) and each answer as the panel's result handlers receive it.

#include <functional>
#include <string>

#include "engine/Engine.h"

namespace yarv {

// Steps the engine in real time through the visit, for at most `maxFrames` frames. True when the
// request was answered, the applicant accepted and shown among the friends, and the window
// closed. Needs the game-run state current and the sample friends on the peer.
bool RunSampleFriends(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames);

}  // namespace yarv
