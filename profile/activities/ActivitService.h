#pragma once
// The service of the time-limited activities: the event-bus requests of the activity protocol
// become server requests.
// - GetActivityList (432): the list request; its one answer goes to the hub (groups, red dots,
//   then SetAndCheckActivityList). Each request waits for one answer (CountedOnce).
// - DoActivityAction [activity type name, JSON text] (436, sign-in and the endless tower): the
//   activity request of that type (1 to 41).
// - DoSpActivityAction [act id, JSON text] (437, the activity caches): the activity request
//   with the act id as its act_type, for an id above 0.
// A name that is no activity type, a type outside 1 to 41 or an id of 0 or below is logged and
// sends nothing.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace gorun::protobuf {
class GSS2CGetActivityList;
}

namespace yarv::YarvGame {

class ActivitService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.ActivitService";

  void registerEvent() override;
  void unregisterEvent() override;

  void onGetActivityList(Values values);
  void GetActivityList(const gorun::protobuf::GSS2CGetActivityList& msg);
  void onDoActivityAction(Values values);
  void onDoSpActivityAction(Values values);
};

}  // namespace yarv::YarvGame
