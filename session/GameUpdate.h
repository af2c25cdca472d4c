#pragma once
// The network pump: owns the game-server client and steps it every frame once the network runs.

#include <memory>
#include <string_view>

#include "frame/Singleton.h"
#include "net/Client.h"

namespace yarv {

class GameUpdate : public Singleton<GameUpdate> {
 public:
  static constexpr std::string_view kTypeName = "GameUpdate";

  void Initialize() override;
  bool EnableUpdate() const override;
  // The game-server client; null until the network starts.
  Client* GetClient();

  bool m_enableUpdate = false;

 private:
  std::unique_ptr<Client> m_client;
};

}  // namespace yarv
