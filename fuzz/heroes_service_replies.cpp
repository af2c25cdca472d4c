// Feeds arbitrary bodies under the hero-request reply ids through the game-server client's
// dispatch, with the giant and draw services subscribed: the team, helper, combine, binding,
// skill, experience, upgrade, star and purchase replies, the strengthening lines, the draw
// options and the draw result.
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "fuzz/support/ProxiedPackets.h"
#include "heroes/CardDrawService.h"
#include "heroes/ClientCardDrawData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/GorunUIService.h"
#include "net/Client.h"
#include "session/GameUpdate.h"

namespace {

constexpr yarv::S2CProtocol kIds[] = {
    yarv::S2CProtocol::S2C_SetMainTeam,          yarv::S2CProtocol::S2C_GetGorunDefensiveTeam,
    yarv::S2CProtocol::S2C_SetGorunDefensiveTeam, yarv::S2CProtocol::S2C_EquipGorunHelper,
    yarv::S2CProtocol::S2C_UnequipGorunHelper,   yarv::S2CProtocol::S2C_GetCardCombineInfo,
    yarv::S2CProtocol::S2C_CardCombine,          yarv::S2CProtocol::S2C_SetBrother,
    yarv::S2CProtocol::S2C_SkillUpgrade,         yarv::S2CProtocol::S2C_AddCardExp,
    yarv::S2CProtocol::S2C_AddCardExpByExpPool,  yarv::S2CProtocol::S2C_CardUpgrade,
    yarv::S2CProtocol::S2C_CardWaken,            yarv::S2CProtocol::S2C_BuyItem,
    yarv::S2CProtocol::S2C_GetCardStrengthen,    yarv::S2CProtocol::S2C_GetCardDrawInfo,
    yarv::S2CProtocol::S2C_CardDraw,
};

struct World {
  engine::Engine engine;
  yarv::YarvGame::GorunUIService giants;
  yarv::YarvGame::CardDrawService draws;
  World() {
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    giants.registerEvent();
    draws.registerEvent();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  (void)world;
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  auto* cache = yarv::ClientCardDrawData::Instance();
  for (int32_t i = -1; i < 12; ++i) (void)cache->IsCardToItem(i);
  yarv::LogUtils::Sink().Clear();
  return 0;
}
