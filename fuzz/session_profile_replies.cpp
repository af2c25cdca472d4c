// Feeds arbitrary bodies under the task, shop, VIP, profile and attribute-change reply ids
// through the game-server client's dispatch into the live caches: the task lists and
// notifications, the completion and daily replies, the shop contents and results, the VIP
// information and gifts, the player-attribute notifications (applied to a held player record),
// the player record (built into a Player and read), the avatar, rename and signature results,
// the timed-vitality replies and the two binary notices (opened features and modules).
//
// Input: [message]... with each message as [id selector][length, 16-bit little-endian][body].
// The client is built once per process (it never connects); a player record is made before each
// input, and after it the caches, the record and the script heap's garbage (the failed lookups of
// the error notices) go, so an input frees what it took and libFuzzer's leak check stays cheap.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/lua/LuaEnv.h"
#include "frame/XLuaManager.h"
#include "fuzz/support/ProxiedPackets.h"
#include "heroes/ClientBagData.h"
#include "net/Client.h"
#include "net/messages/session.pb.h"
#include "session/ClientPlayerData.h"
#include "session/ClientShopData.h"
#include "session/ClientTaskData.h"
#include "session/ClientVipSystemData.h"
#include "session/Player.h"
#include "session/ProfileClient.h"
#include "session/GameUpdate.h"

namespace {

constexpr yarv::S2CProtocol kIds[] = {
    yarv::S2CProtocol::S2C_GetTaskList,     yarv::S2CProtocol::S2C_NotifyTask,
    yarv::S2CProtocol::S2C_CompleteTask,    yarv::S2CProtocol::S2C_GetDailyInfo,
    yarv::S2CProtocol::S2C_GetDailyReward,  yarv::S2CProtocol::S2C_GetCommodities,
    yarv::S2CProtocol::S2C_BuyCommodity,    yarv::S2CProtocol::S2C_RefreshCommodities,
    yarv::S2CProtocol::S2C_GetBuyNumInfo,   yarv::S2CProtocol::S2C_BuyNum,
    yarv::S2CProtocol::S2C_BuyGold,         yarv::S2CProtocol::S2C_GetVipInfos,
    yarv::S2CProtocol::S2C_ReceiveVipGift,  yarv::S2CProtocol::S2C_NotifyModified,
    yarv::S2CProtocol::S2C_GetPlayer,       yarv::S2CProtocol::S2C_SetAvatar,
    yarv::S2CProtocol::S2C_NotifyGotRewards, yarv::S2CProtocol::S2C_NotifyFeatureOpened,
    yarv::S2CProtocol::S2C_NotifyNewModuleOpened, yarv::S2CProtocol::S2C_GetTimingVitalityInfo,
    yarv::S2CProtocol::S2C_GetTimingVitality, yarv::S2CProtocol::S2C_Rename,
    yarv::S2CProtocol::S2C_ModifySignature,
};

// Reads what a record built from the reply holds, as the panels do.
void ReadPlayer(int32_t, const gorun::protobuf::PlayerInfo* info) {
  if (!info) return;
  yarv::Player player(*info);
  for (const auto& r : player.AllRewards) player.AddPlayerInfoData(r.Type, r.Value + 1);
  (void)player.GetReward(3);
  (void)player.GetMultiexpLastTime();
  (void)player.GetPerfectLastTime();
  for (const auto& slot : player.TeamSlotInfos)
    for (const auto& e : slot.SlotEquipInfos) (void)e.item;
}

struct World {
  engine::Engine engine;
  World() {
    yarv::GameUpdate::Instance()->StartNetwork("127.0.0.1", 9);
    yarv::ClientTaskData::Instance()->StartNetwork();
    yarv::ClientShopData::Instance()->StartNetwork();
    yarv::ClientVipSystemData::Instance()->StartNetwork();
    yarv::ClientBagData::Instance()->StartNetwork();
    yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
    client->OnGetPlayer.Add(engine::Delegate<int32_t, const gorun::protobuf::PlayerInfo*>::Lambda(&ReadPlayer));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();  // lives until the process ends
  yarv::Client* client = yarv::GameUpdate::Instance()->GetClient();
  if (!client) std::abort();
  yarv::ClientPlayerData::Instance()->SetPlayerData(std::make_shared<yarv::Player>());

  yarv::fuzz::DispatchAll(*client, kIds, data, size);
  auto* tasks = yarv::ClientTaskData::Instance();
  for (int32_t kind = 0; kind <= 3; ++kind) (void)tasks->GetTasksByType(static_cast<yarv::Task::TaskType>(kind));
  // What the input built goes before the next one.
  tasks->Tasks.clear();
  tasks->DailyInfos.clear();
  tasks->CurDailyPoint = tasks->CurFinishedID = 0;
  auto* shop = yarv::ClientShopData::Instance();
  shop->ShopData.reset();
  shop->IsAutoRefresh = shop->AutoRefreshResult = false;
  auto* vip = yarv::ClientVipSystemData::Instance();
  vip->VipSystemInfo.reset();
  vip->VipSystemLevel = 0;
  yarv::ClientPlayerData::Instance()->ClearDataOnLogout();
  for (yarv::XLuaManager* host : world->engine.FindObjectsOfType<yarv::XLuaManager>())
    if (yarv::XLuaManager::LuaEnv* env = host->Env()) env->FullGc();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
