/*
 * Asks the game server for the hero list. The cache finds the current client when it is called and
 * leaves the sending to it; the session hooks do nothing beyond their hot-fix check.
 */
#include "session/ClientCardsData.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "net/Client.h"
#include "net/messages/requests_a.pb.h"
#include "session/GameUpdate.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientCardsData);

bool Client::getCards() {
  YARV_HOTFIX("Client.getCards", this);
  return sendDataToLogic(C2SProtocol::C2S_GetCards, gorun::protobuf::GSC2SGetCards());
}

void ClientCardsData::Initialize() { YARV_HOTFIX_VOID("ClientCardsData.Initialize", this); }

void ClientCardsData::StartNetwork() { YARV_HOTFIX_VOID("ClientCardsData.StartNetwork", this); }

void ClientCardsData::StopNetwork() { YARV_HOTFIX_VOID("ClientCardsData.StopNetwork", this); }

void ClientCardsData::FixedUpdate() { YARV_HOTFIX_VOID("ClientCardsData.FixedUpdate", this); }

bool ClientCardsData::getCards(bool getSeverData) {
  YARV_HOTFIX("ClientCardsData.getCards", this, getSeverData);
  // GameUpdate or its client can be null, so both are tested. The client is looked up anew for
  // each call and not stored, so a call made after the client was replaced reaches the new one.
  Client* client = GameUpdate::Instance() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientCardsData", "getCards: no game-server client");
    return false;
  }
  return client->getCards();
}

void ClientCardsData::ClearDataOnLogout() {
  YARV_HOTFIX_VOID("ClientCardsData.ClearDataOnLogout", this);
  // Nothing is cached here yet.
}

}  // namespace yarv
