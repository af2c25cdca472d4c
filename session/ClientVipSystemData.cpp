/*
 * Keeps the last VIP information and the level of the last gift taken, and announces both kinds of
 * reply on the event bus. StartNetwork stores the client together with its life token and adds two
 * handlers; StopNetwork uses the token to decide whether there is still a client to remove them
 * from. A successful gift reply updates the cached list in place, so the taken levels stay current
 * until the next full information replaces it.
 */
#include "session/ClientVipSystemData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "session/GameUpdate.h"
#include "session/ProfileClient.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientVipSystemData);

namespace {
using VipInfoPtr = std::shared_ptr<VipSystemData::VipInfo>;
}  // namespace

void ClientVipSystemData::Initialize() { YARV_HOTFIX_VOID("ClientVipSystemData.Initialize", this); }

void ClientVipSystemData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientVipSystemData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientVipSystemData", "StartNetwork: no game-server client");
    return;
  }
  if (m_client) StopNetwork();
  m_client = client;
  m_clientLife = client->LuaLifeToken();
  auto& e = ProfileEvents(*client);
  e.OnGetVipInfos.Add(engine::Delegate<VipInfoPtr>::Bind<&ClientVipSystemData::onGetVipInfos>(this));
  e.OnReceiveVipGift.Add(engine::Delegate<SysError, int32_t>::Bind<&ClientVipSystemData::onReceiveVipGift>(this));
}

void ClientVipSystemData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientVipSystemData.StopNetwork", this);
  // Read before the two members are cleared; afterwards it would be false in every case and the
  // handlers would stay on a living client.
  const bool lives = SubscribedClientLives();
  Client* client = m_client;
  m_client = nullptr;
  m_clientLife.reset();
  // A client that went away took the handlers with it.
  if (!client || !lives) return;
  auto& e = ProfileEvents(*client);
  e.OnGetVipInfos.Remove(engine::Delegate<VipInfoPtr>::Bind<&ClientVipSystemData::onGetVipInfos>(this));
  e.OnReceiveVipGift.Remove(engine::Delegate<SysError, int32_t>::Bind<&ClientVipSystemData::onReceiveVipGift>(this));
}

bool ClientVipSystemData::SubscribedClientLives() const {
  YARV_HOTFIX("ClientVipSystemData.SubscribedClientLives", this);
  const std::shared_ptr<engine::LifeToken> life = m_clientLife.lock();
  // The token can outlive the client while someone else holds it, so alive is tested as well as
  // the lock.
  return m_client && life && life->alive;
}

void ClientVipSystemData::onGetVipInfos(VipInfoPtr info) {
  YARV_HOTFIX_VOID("ClientVipSystemData.onGetVipInfos", this, info);
  VipSystemInfo = std::move(info);
  EventCenter::Instance()->SendNotify(EEventKey::OnGetVipInfosResult);
}

void ClientVipSystemData::onReceiveVipGift(SysError result, int32_t vipLevel) {
  YARV_HOTFIX_VOID("ClientVipSystemData.onReceiveVipGift", this, result, vipLevel);
  if (result != SysError::E_Ok) {
    SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", static_cast<int32_t>(result));
  } else {
    VipSystemLevel = vipLevel;
    // The list holds each taken level once: a repeated success reply, or one for a level the
    // latest information already lists, adds nothing.
    if (VipSystemInfo) {
      auto& gifts = VipSystemInfo->ReceiveGifts;
      // With levels 1 and 2 listed, a reply for 2 changes nothing and one for 3 appends it.
      if (std::find(gifts.begin(), gifts.end(), vipLevel) == gifts.end()) gifts.push_back(vipLevel);
    }
  }
  // Sent for success and failure alike, after the cache is updated; listeners tell them apart by
  // the first argument.
  EventCenter::Instance()->SendNotify(EEventKey::OnReceiveVipGiftResult,
                                      {Value(static_cast<int32_t>(result)), Value(vipLevel)});
}

}  // namespace yarv
