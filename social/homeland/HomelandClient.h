#pragma once
// The homeland share of the game-server client: the events its reply rows (89 to 97) raise over
// the homeland model, kept per client (Client::Extension). The rows are registered when the
// program loads; the requests (getHomeland, homelandLayout, createBuilding, cancelBuilding,
// upgradeBuilding, finishBuilding, invokeBuilding, gainBuilding, speedUpProduce) are Client's
// own methods, with their bodies in HomelandClient.cpp.
//
// A handler decodes the whole message first: a malformed body is logged and dropped and raises
// nothing. A building reply carries a record only when its result is 0; the homeland is built
// only while someone is subscribed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "net/Client.h"
#include "social/homeland/Homeland.h"

namespace yarv {

struct HomelandClientEvents {
  using HomelandPtr = std::shared_ptr<Homeland>;
  using Record = Homeland::BuildingPtr;

  engine::Event<HomelandPtr> OnGetHomeland;
  // The server's copy of the layout text (empty when the field is absent).
  engine::Event<const std::optional<std::string>&> OnHomelandLayout;
  // result, record, grid_x, grid_y.
  engine::Event<int32_t, Record, int32_t, int32_t> OnCreateBuilding;
  // result, record (null unless the result is 0).
  engine::Event<int32_t, Record> OnCancelBuilding;
  engine::Event<int32_t, Record> OnUpgradeBuilding;
  engine::Event<int32_t, Record> OnFinishBuilding;
  engine::Event<int32_t, Record> OnInvokeBuilding;
  engine::Event<int32_t, Record> OnGainBuilding;
  engine::Event<int32_t, Record> OnSpeedUpProduce;
};

// The events of a client.
inline HomelandClientEvents& HomelandEvents(Client& client) { return client.Extension<HomelandClientEvents>(); }

}  // namespace yarv
