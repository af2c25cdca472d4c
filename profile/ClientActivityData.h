#pragma once
// The cache of the activities. So far it keeps the open activities and the server's activity
// red dots, pushes the first-charge badge, and routes the activity replies: while the network
// runs it listens to the client's activity reply.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "net/messages/records.pb.h"
#include "session/TimeInvokeManager.h"
#include "session/ClientDataBase.h"

namespace yarv {

class Client;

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

  // One activity reply: its text parsed as a JSON object; type 4 (the endless tower) goes to the
  // tower's reader (ActivityReplySlots); a reply with "Result" then raises
  // OnDoActivityActionResult, a non-zero result logged. A text that is no JSON object is logged
  // and dropped.
  void DoActivityAction(int32_t actType, const std::string& text);

  // Removes this cache's timed open and close checks from the timed-call manager (other
  // entries stay).
  void StopAllActivityTimer();

 private:
  // The timed checks this cache has registered (none are registered yet).
  std::vector<YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData> m_activityTimers;
  // The client whose activity replies this cache listens to.
  Client* mClient = nullptr;
};

}  // namespace yarv
