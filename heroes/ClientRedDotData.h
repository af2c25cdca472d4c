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
  // Subscribes to the server's notification dots.
  void StartNetwork() override;
  void StopNetwork() override;

  // Sets a badge; OnRedDotChanged is raised only when the state changes (an unknown badge
  // reads as hidden).
  void onNewNotifyRedDot(RedDotType type, bool show);
  [[nodiscard]] bool GetRedDotState(RedDotType type);
  // Re-checks the hero badges (type 1 or 3) and the giant badges (type 2 or 3).
  void CheckCardAndGorunRedDotState(int32_t type);
  // Re-checks the badges that depend on the listed item types.
  void CheckRedDotByItemChange(const std::vector<Item::Type>& types);
  // Re-checks the badges that depend on a player attribute.
  void CheckRedDotByAttributeChange(int32_t attributeType);
  // Forgets every badge state.
  void Clear();

  engine::Event<RedDotType, bool> OnRedDotChanged;

 private:
  void onNotifyWhatCanDo(int64_t flags);
  Client* m_client = nullptr;
  std::map<RedDotType, bool> mStates;
};

}  // namespace yarv
