#pragma once
// The run's login exchange with a connector peer, through the network pump (GameUpdate) as the
// login panel would drive it. The engine is stepped one frame at a time in real time while
// waiting; the pump dispatches the client's packets inside those frames. Every packet exchanged
// is printed by name. The identify code, the session id and the device description are never
// printed.

#include <cstdint>
#include <functional>
#include <string>

#include "app/RunBudget.h"
#include "engine/Engine.h"

namespace yarv {

// Through the open login panel (LoginUI) when there is one: types a user name and a password,
// signs in on a web center of its own on loopback (listing the connector at `host`:`port`) and
// presses Play; without one it fetches the server list, starts the network on the saved server
// and logs in itself. Then it reaches the game-run state, rides out one drop of the link with
// reconnect and relogin, and logs out. False, with the reason printed, when a step fails, when `maxFrames`
// frames pass first, or when `budget` is stopped during a wait (the step is noted in it); a run
// that got as far as the game-run state logs out before it returns. `beforeLogout`, when given,
// runs once the relogin is through, with the game-run state current and the session up; it
// steps the engine itself and spends the frames it steps from `budget`.
//
// `hooks.reached`, when given, is told each step of the exchange once it is through, in order:
// "login", "caches", "tutorial", "tasks", "hub", "activities", "mail", "chat", "drop", "logout".
// `hooks.beforeDrop` runs like `beforeLogout`, after the chat and before the link is dropped.
// `hooks.newRole`, when given, runs like it once the login panel's game login said the account
// has no role yet, and creates it (true) before the exchange goes on.
struct PeerLoginHooks {
  std::function<void(const std::string& step)> reached;
  std::function<void()> beforeDrop;
  std::function<bool()> newRole;
};
bool RunPeerLogin(engine::Engine& engine, const std::string& host, uint16_t port,
                  const std::function<void(const std::string&)>& print, int maxFrames, RunBudget& budget,
                  const std::function<void()>& beforeLogout = {}, const PeerLoginHooks& hooks = {});

// Straight to the connector at `host`:`port` (server id 1, no web center): logs in, enters the
// game-run state and holds the session until `budget` is spent, riding out drops, bad serials,
// garbage frames and stale pings as the pump does; then logs out. False when the first login
// does not succeed. Before the logout it prints the proxied replies handed to their handlers, by
// message id, as one line "dispatched: ID=COUNT ID=COUNT ...". A signal ends the hold early (the
// step is noted in `budget`).
bool RunPeerSession(engine::Engine& engine, const std::string& host, uint16_t port,
                    const std::function<void(const std::string&)>& print, RunBudget& budget);

}  // namespace yarv
