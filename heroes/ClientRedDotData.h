#pragma once
// The badge store: the state of every notification dot, the server's (its flag set) and the
// client-side ones that RedDotCheckManager evaluates; and the re-checks that caches ask for
// when what a badge depends on changes.

#include <map>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"
#include "heroes/Item.h"
#include "heroes/RedDotType.h"
#include "session/ClientDataBase.h"

namespace yarv {

class Client;

class ClientRedDotData : public Singleton<ClientRedDotData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientRedDotData";

  void Initialize() override;
  // Subscribes to the server's notification dots (the whole flag set and single updates) of the
  // game-server client; StopNetwork removes them.
  void StartNetwork() override;
  void StopNetwork() override;

  // Sets a badge; only when the state changes are its badge objects switched and
  // OnRedDotChanged raised (an unknown badge reads as hidden).
  void onNewNotifyRedDot(RedDotType type, bool show);
  [[nodiscard]] bool GetRedDotState(RedDotType type);
  // True when any of the types is on.
  [[nodiscard]] bool CheckRedDotActive(const std::vector<RedDotType>& types);
  // Re-checks the hero badges (type 1 or 3; with 1 also WCDT_Brother) and the giant badges
  // (type 2 or 3); any other type reads as 3.
  void CheckCardAndGorunRedDotState(int32_t type);
  // Runs the badge checks that declare one of the listed item types.
  void CheckRedDotByItemChange(const std::vector<Item::Type>& types);
  // Runs the badge checks that declare the player attribute.
  void CheckRedDotByAttributeChange(int32_t attributeType);
  // Forgets every badge state.
  void Clear();

  engine::Event<RedDotType, bool> OnRedDotChanged;

 private:
  // The server's flag set: bit n is badge n (0 to 63).
  void onNotifyWhatCanDo(int64_t flags);
  void onUpdateWhatCanDo(int32_t type, bool valid);
  Client* m_client = nullptr;
  std::map<RedDotType, bool> mStates;
};

}  // namespace yarv
