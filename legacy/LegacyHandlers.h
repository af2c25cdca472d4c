#pragma once
// Reply handlers of the older binary bodies: each is declared once, by its name, the parameters
// of its event in order and its layout over them (legacy/LegacyLayout.h, arguments A0 ... A9):
//
//     struct PSyncWorldBossHP : LegacyHandler<"onSyncWorldBossHP", int32_t> {
//       using Fields = layout::Seq<layout::Int32<layout::A0>>;
//     };
//
// A handler reads its whole body from offset 2 (bytes 0-1 are the message id) whether or not
// anyone listens, then raises its event once, only while it has subscribers, with the values
// read; it keeps nothing. An empty handler (Fields = layout::Empty) reads and raises nothing.
// The event of handler "onX" is "OnX"; its arguments are the values read, lent for the call:
// a subscriber copies what it keeps (records travel as std::shared_ptr, which it may keep).
//
// Scripts subscribe to a handler's event on the client by the event's name
// (client.OnSyncWorldBossHP:Add(f)); a handler that hands its values on in its own way has no
// event of its own here.
//
// No handler is in a client's table of server messages until a script enters it by name under
// an id of its choosing (LegacyHandlers::Register; script: yarv.LegacyHandlers.Register(id, name)).
// Every declared handler is listed in LegacyHandlers::All(), which the fuzz target walks.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Event.h"
#include "engine/lua/LuaEvent.h"
#include "legacy/LegacyLayout.h"
#include "net/Client.h"

namespace yarv {

// A handler name as a template argument.
template <size_t N>
struct LegacyName {
  char text[N]{};
  constexpr LegacyName(const char (&s)[N]) { std::copy_n(s, N, text); }
  [[nodiscard]] constexpr std::string_view View() const { return {text, N - 1}; }
};

template <LegacyName Name, class... A>
struct LegacyHandler {
  static constexpr std::string_view kName = Name.View();
  using Args = std::tuple<A...>;
  using Event = engine::Event<const A&...>;
};

namespace legacydetail {

// The event of handler H on one client.
template <class H>
struct EventOf {
  typename H::Event Event;
};

template <class H>
constexpr bool kEmpty = std::is_same_v<typename H::Fields, layout::Empty>;

// "Client.onX", the hot-fix slot of a handler.
template <class H>
struct Slot {
  static constexpr auto kText = [] {
    std::array<char, H::kName.size() + 8> t{};
    constexpr std::string_view prefix = "Client.";
    std::copy(prefix.begin(), prefix.end(), t.begin());
    std::copy(H::kName.begin(), H::kName.end(), t.begin() + prefix.size());
    return t;
  }();
};

}  // namespace legacydetail

// The event that handler H raises on `client`.
template <class H>
typename H::Event& LegacyEvent(Client& client) {
  return client.Extension<legacydetail::EventOf<H>>().Event;
}

// Reads the body of `message` as handler H does. Throws LegacyReadError (naming the handler,
// the field and the offset) when the message does not hold what the layout says.
template <class H>
typename H::Args ReadLegacyBody(std::span<const uint8_t> message) {
  typename H::Args args{};
  if constexpr (!legacydetail::kEmpty<H>) {
    if (message.size() < 2) throw LegacyReadError(H::kName, 0, "message id", message.size(), "no message id");
    ByteReader reader(message, 2);
    layout::detail::ReadFields<typename H::Fields>(reader, args, H::kName);
  }
  return args;
}

// The handler as a client's table calls it: read, then raise. A read failure drops the message
// with the failure logged (handler, field, offset) and raises nothing.
template <class H>
void DispatchLegacy(Client& client, std::span<const uint8_t> message) {
  YARV_HOTFIX_VOID(legacydetail::Slot<H>::kText.data(), &client, message);
  if constexpr (!legacydetail::kEmpty<H>) {
    typename H::Args args;
    try {
      args = ReadLegacyBody<H>(message);
    } catch (const ByteReadError& e) {
      LogUtils::LogError("Client." + std::string(H::kName), e.what());
      return;
    }
    if constexpr (requires { H::Raise(client, args); }) {
      H::Raise(client, args);  // a handler that hands its values on in its own way
    } else {
      auto& event = LegacyEvent<H>(client);
      if (!event.Empty()) std::apply([&event](const auto&... a) { event.Invoke(a...); }, args);
    }
  }
}

namespace legacydetail {
// The handler's own event: raised by DispatchLegacy, not by a handler's Raise.
template <class H>
constexpr bool kOwnEvent = !kEmpty<H> && !requires(Client& c, const typename H::Args& a) { H::Raise(c, a); };

template <class H>
void* EventOfClient(void* client) {
  return &LegacyEvent<H>(*static_cast<Client*>(client));
}
}  // namespace legacydetail

// One row of the table of declared handlers.
struct LegacyHandlerRow {
  std::string_view Name;
  Client::FeatureReply Dispatch = nullptr;
  // Reads a message as the handler does; throws LegacyReadError.
  void (*Read)(std::span<const uint8_t> message) = nullptr;
  bool Empty = false;
  // The handler's event on a client, for scripts ("OnX" of "onX"); null for a handler with none.
  void* (*EventOf)(void* client) = nullptr;
  const engine::lua::detail::EventOps* EventOps = nullptr;
};

template <class H>
constexpr LegacyHandlerRow LegacyRow() {
  LegacyHandlerRow row{H::kName, &DispatchLegacy<H>, [](std::span<const uint8_t> m) { (void)ReadLegacyBody<H>(m); },
                       legacydetail::kEmpty<H>};
  if constexpr (legacydetail::kOwnEvent<H>) {
    row.EventOf = &legacydetail::EventOfClient<H>;
    row.EventOps = &engine::lua::detail::EventOpsOf<typename H::Event>::kOps;
  }
  return row;
}

class LegacyHandlers {
 public:
  static constexpr std::string_view kTypeName = "LegacyHandlers";

  // Every declared handler, feature by feature.
  static std::span<const LegacyHandlerRow> All();
  // "OnX", the script name of handler "onX"'s event.
  static std::string EventName(std::string_view handlerName);
  // The row of handler `name` ("onGetWorldBossInfo"); null when no handler has that name.
  static const LegacyHandlerRow* Find(std::string_view name);
  // Enters handler `name` into the clients' tables of server messages under `id`: the live
  // clients at once and every client started later. False, with an error logged, for an
  // unknown name or an id the client's own replies use; a later registration of an id replaces
  // an earlier one.
  [[nodiscard]] static bool Register(int32_t id, const std::string& name);
};

}  // namespace yarv
