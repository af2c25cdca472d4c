// Feeds arbitrary bodies under the formation reply ids through the game-server client's dispatch
// into the local team store, and arbitrary stored prepare texts into its rebuild at login.
//
// Input: [message]... with each message as [selector][length, 16-bit little-endian][body]. The
// selector picks the formation reply, the formation change reply, or (any other value) a stored
// prepare text that the own record's login rebuild reads. The client is built once per process
// (it never connects); a few heroes are held so that replies and texts can name them, and
// stand-in owners hold the other teams' lists.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "net/Client.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/session.pb.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "survival/ClientSurvivalTrainingData.h"

namespace {

using yarv::fuzz::Dispatch;
using yarv::fuzz::Proxied;

struct World {
  engine::Engine engine;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    yarv::hotfix::Bind("Client.getCards", [](yarv::Values) { return yarv::Value(true); });
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    (void)yarv::ClientCardsData::Instance()->getCards(true);
    gorun::protobuf::GSS2CGetCards page;
    for (int32_t i = 0; i < 4; ++i) {
      auto* c = page.add_infos();
      c->set_index(i);
      c->set_id(1001 + i);
    }
    const std::string bytes = page.SerializeAsString();
    Dispatch(*client, Proxied(*client, yarv::S2CProtocol::S2C_GetCards, reinterpret_cast<const uint8_t*>(bytes.data()),
                              bytes.size()));
    Dispatch(*client, Proxied(*client, yarv::S2CProtocol::S2C_GetCards, nullptr, 0));
    (void)yarv::ClientSurvivalTrainingData::Instance();
    yarv::TeamLocalData::Instance()->StartNetwork();
    // The owners of the other teams live above this target: stand-ins hold their lists, so the
    // getters reach lists rather than logging an empty slot at every call. The other player's
    // team keeps no owner, for the empty-slot path.
    auto& sources = yarv::TeamLocalData::TeamSources();
    for (int32_t type = 0; type <= 8; ++type) {
      const auto t = static_cast<yarv::TeamType>(type);
      if (t == yarv::TeamType::OtherPlayer) continue;
      if (!sources.cards.count(t)) {
        auto list = std::make_shared<yarv::TeamLocalData::CardList>();
        ownedCards.push_back(list);
        sources.cards[t] = [list] { return list; };
      }
      if (!sources.pos.count(t)) {
        auto list = std::make_shared<yarv::TeamLocalData::PosList>();
        ownedPos.push_back(list);
        sources.pos[t] = [list] { return list; };
      }
    }
  }
  // Empties what an input may have put in the stand-in owners' lists.
  void Reset() {
    for (auto& list : ownedCards) list->clear();
    for (auto& list : ownedPos) list->clear();
  }
  std::vector<std::shared_ptr<yarv::TeamLocalData::CardList>> ownedCards;
  std::vector<std::shared_ptr<yarv::TeamLocalData::PosList>> ownedPos;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  auto* teams = yarv::TeamLocalData::Instance();
  size_t at = 0;
  while (size - at >= 3) {
    const uint8_t selector = data[at];
    const size_t n = std::min<size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
    at += 3;
    if (selector % 3 == 0) {
      Dispatch(*client, Proxied(*client, yarv::S2CProtocol::S2C_GetFormationTeam, data + at, n));
    } else if (selector % 3 == 1) {
      Dispatch(*client, Proxied(*client, yarv::S2CProtocol::S2C_SetFormationTeam, data + at, n));
    } else {
      world->engine.Prefs().SetString(yarv::TeamLocalData::PrepareKey(yarv::ClientPlayerData::Instance()->PlayerUUID()),
                                      std::string(reinterpret_cast<const char*>(data + at), n));
      teams->OnLogin();
    }
    at += n;
    for (int32_t type = -1; type <= 9; ++type) {
      (void)teams->GetTeam(static_cast<yarv::TeamType>(type));
      (void)teams->GetPos(static_cast<yarv::TeamType>(type));
    }
  }
  teams->OnLogout();
  world->Reset();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
