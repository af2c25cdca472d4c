#pragma once
// The cache of the activities. So far it keeps the open activities and the server's activity
// red dots, and pushes the first-charge badge; its session hooks subscribe to nothing yet.

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "net/messages/records.pb.h"
#include "session/TimeInvokeManager.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientActivityData : public Singleton<ClientActivityData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientActivityData";

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;

  // Some open activity of the type (status 1) has the server's red dot set.
  [[nodiscard]] bool CheckActRedStateByType(int32_t actType);
  // Only type 29 does something: the first-charge badge (WCDT_FirstCharge) takes
  // CheckActRedStateByType(29).
  void CheckAndChangeShowByType(int32_t actType);

  // The open list: the activities last given as open, and those opened since.
  std::vector<gorun::protobuf::ActivityInfo> Activities;
  // The server's activity red dots.
  std::vector<gorun::protobuf::ActivityRedDot> ActivitiyRedDots;

  // Removes this cache's timed open and close checks from the timed-call manager (other
  // entries stay).
  void StopAllActivityTimer();

 private:
  // The timed checks this cache has registered (none are registered yet).
  std::vector<YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData> m_activityTimers;
};

}  // namespace yarv
