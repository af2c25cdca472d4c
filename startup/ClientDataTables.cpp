// The caches the data-cache manager starts, refreshes and ticks, in their orders; and the pause
// relay of the script tools, which the network pump fills.
#include <string>

#include "heroes/ClientRedDotData.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientTeamDungeonData.h"
#include "profile/activities/ClientActivityData.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/ClientTaskData.h"
#include "session/ClientVipSystemData.h"
#include "session/SessionSlots.h"
#include "session/SystemConfig.h"
#include "social/ClientChatData.h"
#include "social/friends/ClientFriendData.h"
#include "social/guild/ClientGuildData.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/ClientMailData.h"
#include "social/ClientRankingData.h"
#include "startup/GorunTools.h"

namespace yarv {

namespace {

// Makes an entry from a cache's type name and a lookup. Instance() is called only when the lookup
// runs, so filling the tables touches no cache.
template <class C>
ClientDataManager::CacheEntry Cache() {
  return {std::string(C::kTypeName), []() -> ClientDataBase* { return C::Instance(); }, nullptr};
}

// The lambda runs during static initialisation, for its side effect of filling the tables and the
// pause slot; the constant's value carries no information.
[[maybe_unused]] const bool kClientDataTablesRegistered = [] {
  auto& tables = ClientDataManager::CacheTables();
  tables.start = {
      Cache<ClientPlayerData>(),
      Cache<ClientCardsData>(),
      Cache<ClientBagData>(),
      Cache<ClientHomelandData>(),
      Cache<ClientFriendData>(),
      Cache<YarvGame::SystemConfig>(),
      Cache<ClientMailData>(),
      Cache<ClientRedDotData>(),
      Cache<ClientTeamDungeonData>(),
      Cache<ClientVipSystemData>(),
      Cache<ClientTaskData>(),
      Cache<ClientActivityData>(),
      {std::string(ClientChatData::kTypeName), nullptr,
       [] {
         // Chat is the exception in this list: it has no lookup and supplies an action instead,
         // which empties its buffers if the instance exists.
         if (auto* chat = ClientChatData::Instance()) chat->ClearAllBuffer();
       }},
      Cache<ClientGuildData>(),
      Cache<ClientShopData>(),
      Cache<ClientRankingData>(),
      Cache<ClientDungeonData>(),
      Cache<TeamLocalData>(),
  };
  // These six are all in the start list too, but in another order: dungeon data is third here and
  // next to last there.
  tables.updateAll = {
      Cache<ClientPlayerData>(), Cache<ClientBagData>(),  Cache<ClientDungeonData>(),
      Cache<ClientHomelandData>(), Cache<ClientTaskData>(), Cache<ClientFriendData>(),
  };
  // Not a subset of updateAll: card data is ticked but not refreshed there.
  tables.tick = {Cache<ClientBagData>(), Cache<ClientCardsData>(), Cache<ClientDungeonData>()};

  // Each call replaces both callbacks together, so a caller that wants to change one must pass the
  // other again.
  SessionSlots::Get().SetPauseCallbacks = [](std::function<void()> pause, std::function<void()> resume) {
    GorunTools::onPauseGame = std::move(pause);
    GorunTools::onContinueGame = std::move(resume);
  };
  return true;
}();

}  // namespace

}  // namespace yarv
