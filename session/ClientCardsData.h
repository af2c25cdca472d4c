#pragma once
// The cache of the player's heroes. A start-up skeleton: it requests the hero list but keeps
// no pages yet.

#include <string_view>

#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientCardsData : public Singleton<ClientCardsData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientCardsData";
  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  void FixedUpdate() override;
  // Requests all owned heroes (the argument is ignored). False when no request was queued: no
  // network runs or the send failed.
  bool getCards(bool getSeverData);
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();
};

}  // namespace yarv
