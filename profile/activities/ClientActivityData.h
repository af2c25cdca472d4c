#pragma once
// The activity hub: the activity list with its groups and the server's red dots, the open and
// waiting lists with their open and close timers, the status and red-dot updates, the routing of
// every activity reply, and the helpers that the activity panels and scripts call.
//
// Time: now is the server's UTC clock (ServerTimeManager::GetNowTime); an activity time is an
// unsigned count of seconds since 1970-01-01 00:00:00 UTC. An activity is shown when it is in
// the open list with status 1 and its end lies in the future. Timers run in TimeInvokeManager on
// unscaled time and are all cancelled by StopAllActivityTimer (leaving the main city) and by
// each new list.
//
// Reply routing (DoActivityAction): act_type 20 goes to the sign-in codec and 4 to the endless
// tower whatever activity bears that id (the server overloads act_type); any other reply goes
// to the cache of the type of the first open-list entry with that act id, and a reply for an
// id that is not open reaches no cache. The sign-in, tower and unrouted replies that carry
// "Result" then raise OnDoActivityActionResult, a non-zero result logged by its SysError name.
// A text that is no JSON object is logged and dropped.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "frame/Singleton.h"
#include "net/messages/records.pb.h"
#include "session/ClientDataBase.h"
#include "session/Reward.h"
#include "session/ServerTimeManager.h"
#include "session/TimeInvokeManager.h"

namespace yarv {

class Client;
namespace YarvGame::UI {
class UITimeCountDown;
}

class ClientActivityData : public Singleton<ClientActivityData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientActivityData";
  using ActivityInfo = gorun::protobuf::ActivityInfo;

  void Initialize() override;
  // Subscribes to the activity reply, the red-dot and the status notifications of the current
  // client, and puts the random-dungeon start on OnRequirStartRandomDungeon.
  void StartNetwork() override;
  // Undoes StartNetwork, empties the red dots and clears the definitions of 18 caches.
  void StopNetwork() override;
  // Cancels every open and close timer.
  void StopAllActivityTimer();

  // Reply routing (see above).
  void DoActivityAction(int32_t actType, const std::string& jsonString);
  // Takes a new list: timers rebuilt, waiting activities whose start passed opened, open ones
  // whose end passed set to status 0; then OnSpActMainUIStateChange, every group's red dot and
  // an "info" request per open activity.
  void SetAndCheckActivityList(const std::vector<ActivityInfo>& lis);
  void OnChangeActRedDots(const gorun::protobuf::ActivityRedDot& info);
  void OnChangeActState(const gorun::protobuf::ActivityStatusChange& info);

  // Shown activities of the group, by sortorder (equal sortorders in no defined order).
  [[nodiscard]] std::vector<ActivityInfo> GetActivityInfosByGroup(int32_t group);
  [[nodiscard]] bool CheckActListState(int32_t group);
  // The first group's name with that id; empty when unknown.
  [[nodiscard]] std::string GetGroupNameByID(int32_t ID);
  // A copy of the first open-list entry with that id, whatever its status; empty when none.
  [[nodiscard]] std::optional<ActivityInfo> GetActivityInfoByID(int32_t id);
  // "yyyy.M.d - yyyy.M.d" in the server's zone; empty for an unknown id.
  [[nodiscard]] std::string GetActDurationTime(int32_t act_id);
  // Some shown activity of the group has its red dot; also pushes the first-charge badge.
  [[nodiscard]] bool GetSpActivityRedDotByGroup(int32_t group);
  // Raises OnSpGroupRedDotChange [group, GetSpActivityRedDotByGroup(group)].
  void CheckSpActivityRedDotByGroup(int32_t group);
  // One activity's red dot: types 36 and 38 keep their own (asked of their cache; an activity
  // no cache has seen is lit), the others the server's while the activity has status 1.
  [[nodiscard]] bool CheckActRedDotByID(int32_t act_ID);
  // Some open activity of the type (status 1) has the server's red dot set.
  [[nodiscard]] bool CheckActRedStateByType(int32_t actType);
  // Only type 29 does something: the first-charge badge (WCDT_FirstCharge) takes
  // CheckActRedStateByType(29).
  void CheckAndChangeShowByType(int32_t actType);
  // Some activity of the type is shown.
  [[nodiscard]] bool CheckActStateByType(int32_t actType);
  // Opens "SpActivityMainUI" with [act_group, act_id] of the first open activity (status 1) of
  // the type; nothing when there is none.
  void OpenSpecifiedActUI(int32_t actType);
  // Whole seconds to the activity's end; 0 for an id not in the open list.
  [[nodiscard]] int32_t GetCountDown(int32_t actID);
  // Shows the end count-down ("{0}d:{1}h:{2}m:{3}s") when maxDay is -1 or the whole days left
  // are not above it, else hides the label's object; nothing for a null label or unknown id.
  void SetActCountDownTimeShow(YarvGame::UI::UITimeCountDown* labTime, int32_t actID, int32_t maxDay);
  // Shown activities with an advert, by advertiseSortOrder.
  [[nodiscard]] std::vector<ActivityInfo> GetADList();
  // An amount in hundredths, shortened: "1.23M", "12.35K", "999.99".
  [[nodiscard]] static std::string ChangeChargeNum(float orgNum);
  // A count, shortened: "1.5K", "2M", "999".
  [[nodiscard]] static std::string ChangeItemNum(float orgNum);
  // Shows activity rewards (merged when isMerge); card rewards then open "NewHeroShowUI" with
  // [none, 0, "IsfromActivity", the card types]. Nothing for an empty list.
  void ShowRewards(const std::vector<Reward>& lisRewards, bool isMerge);
  // Whole seconds from now until an activity time, truncated; negative when past.
  [[nodiscard]] int32_t GetTimeDiffValue(int32_t orgTime);
  // The activity is shown: status 1 and its end in the future.
  [[nodiscard]] bool IsShown(const ActivityInfo& info);

  // The open list: the activities the last list gave as open, and those opened since.
  std::vector<ActivityInfo> Activities;
  // The waiting list: the activities the last list gave with status 0.
  std::vector<ActivityInfo> WaitOpenActivities;
  std::vector<gorun::protobuf::ActivityGroup> ActivitiyGroups;
  // The server's activity red dots.
  std::vector<gorun::protobuf::ActivityRedDot> ActivitiyRedDots;
  // The origin of every activity time.
  static constexpr DateTime OrgDateTime{0};

 private:
  void CheckSomeSpecialActState(const ActivityInfo& info);
  void OnCheckOpenActByTimeCountDown(const Value& userdata);
  void OnCheckCloseActByTimeEnd(const Value& userdata);
  void RegisterTimer(bool open, const ActivityInfo& info, int32_t delay);
  void OnStartRandomDungeon(Values values);

  // The open and the close timer callbacks (every registration uses one of the two).
  std::vector<YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBack> m_activityTimers;
  // The client whose replies this cache listens to.
  Client* mClient = nullptr;
};

}  // namespace yarv
