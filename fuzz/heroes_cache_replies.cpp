// Feeds arbitrary bodies under the hero, bag and badge reply ids through the game-server
// client's dispatch into the live caches: the hero list and single-card replies, the main team,
// the card notifications, the bag pages, the item notifications and the badge flag set.
//
// Input: [message]... as fuzz/support/CacheReplies.h writes it.
// The client is built once per process (it never connects) and the caches are reset and a load
// started before each input, so pages are applied. The card rows come from script tables that
// have no scripts here, so each card retries their load and leaves script-heap garbage (the
// failed requires' messages): a full collection after each input frees it, so an input frees
// what it took and libFuzzer's leak check after it stays cheap.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/HotFix.h"
#include "fuzz/support/CacheReplies.h"
#include "fuzz/support/ProxiedPackets.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/lua/LuaEnv.h"
#include "frame/XLuaManager.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "net/Client.h"
#include "net/messages/session.pb.h"
#include "session/GameUpdate.h"

namespace {

struct World {
  engine::Engine engine;
  World() {
    // Requests "succeed" without a link, so every load stays open for the input's pages.
    yarv::hotfix::Bind("Client.getCards", [](yarv::Values) { return yarv::Value(true); });
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  auto* cards = yarv::ClientCardsData::Instance();
  auto* bag = yarv::ClientBagData::Instance();
  cards->ClearDataOnLogout();
  (void)cards->getCards(true);
  bag->UpdateAllItems();

  yarv::fuzz::DispatchAll(*client, yarv::fuzz::kCacheReplyIds, data, size, [&] {
    cards->FixedUpdate();
    bag->FixedUpdate();
  });
  (void)bag->GetAllSortItems();
  // What the input built goes before the next one.
  cards->ClearDataOnLogout();
  bag->ClearDataOnLogout();
  // The script host the table loads made (found, not made: it cannot start without scripts).
  for (yarv::XLuaManager* host : world->engine.FindObjectsOfType<yarv::XLuaManager>())
    if (yarv::XLuaManager::LuaEnv* env = host->Env()) env->FullGc();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
