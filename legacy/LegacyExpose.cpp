// Script exposure of the legacy handlers' registration and of every handler's own event on the
// script class of the client (from the handler table). The features' records, holders, sets and
// tables are exposed by their own *Expose.cpp files.
#include <deque>

#include "frame/LuaValue.h"
#include "legacy/LegacyHandlers.h"
#include "net/Client.h"

namespace yarv {
namespace {

const engine::lua::Registration kLegacyExposeRegistered([] {
  lua::Class<LegacyHandlers>("LegacyHandlers").Static<&LegacyHandlers::Register>("Register");
  static std::deque<engine::lua::detail::EventAccess> access;
  auto client = lua::Class<Client>("Client");
  for (const LegacyHandlerRow& row : LegacyHandlers::All()) {
    if (!client.Active()) break;
    if (!row.EventOf) continue;
    access.push_back({row.EventOf, row.EventOps});
    client.Event(LegacyHandlers::EventName(row.Name), &access.back());
  }
});

}  // namespace
}  // namespace yarv
