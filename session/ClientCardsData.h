#pragma once
// The cache of the player's heroes.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ClientCardsData : public Singleton<ClientCardsData> {
 public:
  static constexpr std::string_view kTypeName = "ClientCardsData";

  void Initialize() override;
  // Drops what belongs to the account that logs out.
  void ClearDataOnLogout();
};

}  // namespace yarv
