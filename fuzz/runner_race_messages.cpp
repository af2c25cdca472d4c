// Feeds arbitrary bodies under the battle-server ids the runner race handles (login, loading,
// loaded, game start, exit, game over) to the race session's battle client, with the session
// subscribed as a race runs: the loading notice becomes the race data (stored in the league cache
// and read back through the opponent's attribute lookup), a game over or exit ends the session,
// which the next input starts again; the notice boxes a failed race queues are answered after each
// input. The client never connects, and one client serves every session of the run (a client
// made per session would start and stop a socket thread per input). The tables load empty.
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
#include <cstdint>
#include <exception>
#include <memory>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/EmptyTables.h"
#include "fuzz/support/ProxiedPackets.h"
#include "net/BattleClient.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/ClientParkour2DData.h"
#include "ui/Message.h"

namespace {

using yarv::BSS2CProtocol;

constexpr BSS2CProtocol kIds[] = {
    BSS2CProtocol::BSS2C_Login,    BSS2CProtocol::BSS2C_GameLoading, BSS2CProtocol::BSS2C_GameLoaded,
    BSS2CProtocol::BSS2C_GameStart, BSS2CProtocol::BSS2C_GameExit,    BSS2CProtocol::BSS2C_GameOver,
};

// A battle client whose link is never opened (so never closed either).
class QuietBattleClient final : public yarv::BattleClient {
 public:
  using BattleClient::BattleClient;
  bool reconnect() override { return false; }
  bool reconnectToOther(std::string, int32_t) override { return false; }
  void close() override {}
};

struct World {
  engine::Engine engine;
  World() {
    yarv::fuzz::StartEveryTableEmpty();
    // A session's start subscribes the manager again and renews the protocol table; its end
    // unsubscribes it, so the kept client carries nothing from one session to the next.
    yarv::AIParkourBattleManager::ClientFactory() = [](const std::string& host, int32_t port) {
      static const auto client = std::make_shared<QuietBattleClient>(host, port);
      return client;
    };
    yarv::AIParkourBattleManager::Instance()->LocalPlayerUUID = "player-1";
    yarv::ClientParkour2DData::Instance()->LocalPlayerUUID = "player-1";
  }
};

void Ensure(yarv::AIParkourBattleManager& race) {
  if (race.battleClient()) return;
  race.mSvrBattleHostname = "127.0.0.1";
  race.mSvrBattleHostport = 9;
  race.StartBattleNetWork();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  auto& race = *yarv::AIParkourBattleManager::Instance();
  Ensure(race);
  yarv::fuzz::DispatchAllBattle([&race] { return race.battleClient(); }, kIds, data, size, [&race] {
    try {  // the parkour table loads empty: the lookup finds no row
      (void)yarv::ClientParkour2DData::Instance()->GetPropAttr(6, false);
    } catch (const std::exception&) {
    }
    if (!race.battleClient()) Ensure(race);
  });
  race.ClearData();
  yarv::ClientParkour2DData::Instance()->ClearDataOfAccount();
  // A failed race leaves its notice box queued: answered, so that the queue does not grow.
  if (auto* box = yarv::YarvGame::UI::Message::Instance())
    while (box->Answer(false)) {
    }
  yarv::LogUtils::Sink().Clear();
  return 0;
}
