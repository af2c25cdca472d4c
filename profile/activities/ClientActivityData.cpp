/*
 * Keeps the client's copy of the server's activities and turns lists, replies and timer callbacks
 * into state and events for the UI. StartNetwork hooks the client's notifications to the handlers
 * here, and Initialize must have bound the timer callbacks before a list arrives.
 * SetAndCheckActivityList splits the list into Activities and WaitOpenActivities and sets a timer
 * for each start or end still ahead; the timer callbacks and status notifications later edit the
 * same entries. Red dots are held separately and joined to activities by act id when queried. The
 * queries compare times with the server clock through GetTimeDiffValue.
 */
#include "profile/activities/ClientActivityData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "containers/EnumCenter.h"
#include "core/ActJson.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "net/SysError.h"
#include "profile/activities/ActivityCache.h"
#include "profile/activities/ActivityClient.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "profile/activities/SignInSystem.h"
#include "profile/activities/SpActivitySystem.h"
#include "session/ActivityReplySlots.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "states/modes/MainCitySlots.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/animation/Countdowns.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientActivityData);

namespace {

namespace pb = gorun::protobuf;

// kSignIn and kEndlessTower are compared with the number that arrives with a reply, the other
// three with the act_type of a list entry.
constexpr int32_t kSignIn = 20;
constexpr int32_t kEndlessTower = 4;
constexpr int32_t kFirstCharge = 29;
constexpr int32_t kDirectlyBuyGifts = 36;
constexpr int32_t kRewardCDKey = 38;
// The caches whose definitions StopNetwork clears, in that order.
constexpr int32_t kClearedOnStop[] = {23, 24, 25, 26, 27, 28, 29, 22, 21, 30, 31, 33, 36, 37, 38, 34, 40, 41};
// The types whose caches fetch their data as soon as the list arrives.
constexpr int32_t kFetchedOnList[] = {23, 32, 34, 39, 40};

using ReplyHandler = engine::Delegate<int32_t, const std::string&>;
using DotHandler = engine::Delegate<const pb::ActivityRedDot&>;
using StateHandler = engine::Delegate<const pb::ActivityStatusChange&>;
using BusHandler = EventCenter::EventHandler;
using Invoke = YarvGame::TimeInvokeManager;

// Runs during static initialisation and stores two callbacks in slots, so their callers need no
// direct dependency on this class. The lambdas fetch the instance when they are called, not when
// they are stored.
[[maybe_unused]] const bool kBadgeSlotFilled = [] {
  RedDotCheckManager::GetSlots().CheckAndChangeShowByType = [](int32_t type) {
    ClientActivityData::Instance()->CheckAndChangeShowByType(type);
  };
  MainCitySlots::Get().StopAllActivityTimer = [] {
    // Also called on the hub's leave at shutdown, after the cache may be gone.
    if (!ClientActivityData::Destroyed()) ClientActivityData::Instance()->StopAllActivityTimer();
  };
  return true;
}();

// An event raised while there is no live EventCenter is dropped, not queued.
void ActivityDataRaise(EEventKey key, std::initializer_list<Value> values = {}) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, values);
}

DateTime Now() {
  auto* clock = LiveInstance<ServerTimeManager>();
  return clock ? clock->GetNowTime() : DateTime{};
}

std::string DateText(int64_t seconds) {
  const DateTime d = DateTime::FromUnix(seconds);
  return std::to_string(d.Year()) + "." + std::to_string(d.Month()) + "." + std::to_string(d.Day());
}

// Sorts ascending by key. The sort is stable, so entries with equal keys keep the order they had
// in the source list.
template <class Key>
void SortBy(std::vector<pb::ActivityInfo>& list, Key key) {
  std::stable_sort(list.begin(), list.end(), [&](const pb::ActivityInfo& a, const pb::ActivityInfo& b) { return key(a) < key(b); });
}

std::string TypeName(int32_t type) {
  return EnumTraits<EnumCenter::ActivityType>::ToText(static_cast<EnumCenter::ActivityType>(type));
}

// The first open-list entry with that act id; null when none (valid until the list changes).
pb::ActivityInfo* FindOpen(std::vector<pb::ActivityInfo>& list, int32_t id) {
  // The status is not looked at: an activity that has ended stays in the list with status 0 and is
  // still found, so callers that need an open one must test the status themselves.
  for (auto& entry : list)
    if (entry.act_id() == id) return &entry;
  return nullptr;
}

}  // namespace

void ClientActivityData::Initialize() {
  YARV_HOTFIX_VOID("ClientActivityData.Initialize", this);
  using Entry = Invoke::TimeInvokeEvent;
  // The order matters: RegisterTimer takes index 0 for opening and index 1 for closing.
  m_activityTimers = {Entry::CallBack::Bind<&ClientActivityData::OnCheckOpenActByTimeCountDown>(this),
                      Entry::CallBack::Bind<&ClientActivityData::OnCheckCloseActByTimeEnd>(this)};
}

void ClientActivityData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientActivityData.StartNetwork", this);
  // Stopping first keeps a repeated start from subscribing the same handlers twice. It also means
  // that each start begins with no red dots.
  StopNetwork();
  // Without a GameUpdate or a client the three client subscriptions are skipped, while the event
  // bus registration below still takes place.
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  mClient = update ? update->GetClient() : nullptr;
  if (mClient) {
    mClient->OnDoActivityAction.Add(ReplyHandler::Bind<&ClientActivityData::DoActivityAction>(this));
    mClient->OnChangeActRedDots.Add(DotHandler::Bind<&ClientActivityData::OnChangeActRedDots>(this));
    mClient->OnChangeActState.Add(StateHandler::Bind<&ClientActivityData::OnChangeActState>(this));
  }
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->Register(EEventKey::OnRequirStartRandomDungeon, BusHandler::Bind<&ClientActivityData::OnStartRandomDungeon>(this));
}

void ClientActivityData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientActivityData.StopNetwork", this);
  // Removal goes to the client that was subscribed to, which need not be the current one. mClient
  // is a plain pointer, so that client must still exist when this runs. Each Bind has to name the
  // same method and object as in StartNetwork to match its subscription.
  if (mClient) {
    mClient->OnDoActivityAction.Remove(ReplyHandler::Bind<&ClientActivityData::DoActivityAction>(this));
    mClient->OnChangeActRedDots.Remove(DotHandler::Bind<&ClientActivityData::OnChangeActRedDots>(this));
    mClient->OnChangeActState.Remove(StateHandler::Bind<&ClientActivityData::OnChangeActState>(this));
  }
  mClient = nullptr;
  if (EventCenter* bus = LiveInstance<EventCenter>())
    bus->UnRegister(EEventKey::OnRequirStartRandomDungeon, BusHandler::Bind<&ClientActivityData::OnStartRandomDungeon>(this));
  // The activity lists and their timers are not touched here; the next SetAndCheckActivityList
  // replaces them.
  ActivitiyRedDots.clear();
  for (const int32_t type : kClearedOnStop)
    if (ActivityCache* cache = SpActivitySystem::ExistingCacheOf(type)) cache->ClearCfgData();
}

void ClientActivityData::OnStartRandomDungeon(Values values) {
  YARV_HOTFIX_VOID("ClientActivityData.OnStartRandomDungeon", this, values);
  if (auto* dungeon = LiveInstance<ClientRandomDungeonData>()) dungeon->OnStartRaomDungeon(values);
}

void ClientActivityData::StopAllActivityTimer() {
  YARV_HOTFIX_VOID("ClientActivityData.StopAllActivityTimer", this);
  // The manager is not brought back during shutdown just to remove nothing.
  if (!Invoke::Inited() || Invoke::Destroyed()) return;
  // The empty Value names no particular activity, so one call per callback covers the timers of
  // all activities.
  for (const auto& timer : m_activityTimers) Invoke::Instance()->UnRegInvokeEventWithData(timer, Value());
}

// Routes a reply by its number: the two fixed numbers first, then a search of Activities by act
// id. A reply handed to a cache ends there, so the "Result" handling below is reached by sign-in,
// tower and unmatched replies.
void ClientActivityData::DoActivityAction(int32_t actType, const std::string& jsonString) {
  YARV_HOTFIX_VOID("ClientActivityData.DoActivityAction", this, actType, jsonString);
  std::string error;
  const auto parsed = ActJson::Parse(jsonString, error);
  if (!parsed) {
    LogUtils::LogError("ClientActivityData.DoActivityAction",
                       "the reply of activity " + std::to_string(actType) + " is no JSON object (" + error + "); dropped");
    return;
  }
  const ActJson json(*parsed);
  if (actType == kSignIn) {
    SignInSystem::DeserializeBase(json);
  } else if (actType == kEndlessTower) {
    SessionSlots::Run(ActivityReplySlots::Get().EndlessTowerReply, "EndlessTowerSystem.DeserializeBase", *parsed);
  } else {
    for (const auto& entry : Activities)
      if (entry.act_id() == actType) {
        // For example, a reply numbered 501 whose list entry has act_type 36 goes to the handling
        // of type 36. Returning at once also means the loop never resumes on a list that the
        // handler may have replaced.
        SpActivitySystem::DeserializeBase(json, entry.act_type());
        return;
      }
  }
  const ActJson result = json["Result"];
  if (result.IsNone()) return;
  // Raised before the value is read, so listeners are told of a result even when its text turns
  // out not to be a number.
  ActivityDataRaise(EEventKey::OnDoActivityActionResult);
  int32_t code = 0;
  const std::string text = result.Text();
  const auto read = InvariantFromChars(text.data(), text.data() + text.size(), code);
  // Checking the end pointer demands that the whole text is a number: "12" passes, while "12x"
  // would stop at the x and is logged as no integer.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) {
    LogUtils::LogError("ClientActivityData.DoActivityAction",
                       "the \"Result\" of activity " + std::to_string(actType) + " is no integer: " + result.JsonText());
    return;
  }
  if (code != 0)
    LogUtils::LogError("DoActivityAction-------------type = " + TypeName(actType) +
                       " result = " + ToText(static_cast<SysError>(code)));
}

// The argument must not be one of this object's own two lists, because both are cleared before it
// is read. Entries whose status is neither 0 nor 1 are left out.
void ClientActivityData::SetAndCheckActivityList(const std::vector<ActivityInfo>& lis) {
  YARV_HOTFIX_VOID("ClientActivityData.SetAndCheckActivityList", this);
  // Old timers have to go before new ones are registered, or an activity present in both lists
  // would have its callbacks run twice.
  StopAllActivityTimer();
  Activities.clear();
  WaitOpenActivities.clear();
  for (const auto& entry : lis) {
    if (entry.status() == 1) {
      Activities.push_back(entry);
      CheckSomeSpecialActState(entry);
    } else if (entry.status() == 0) {
      WaitOpenActivities.push_back(entry);
    }
  }
  // Entries whose start has passed since the server built the list are opened here. With now at
  // 1000, a start at 1060 gives a delay of 60 and a timer, while a start at 900 gives -100 and the
  // entry moves on to Activities with status 1.
  for (auto& waiting : WaitOpenActivities) {
    const int32_t delay = GetTimeDiffValue(waiting.begin_time());
    if (delay >= 0) {
      RegisterTimer(true, waiting, delay);
      continue;
    }
    waiting.set_status(1);
    const auto same = std::find_if(Activities.begin(), Activities.end(),
                                   [&](const ActivityInfo& open) { return open.act_id() == waiting.act_id(); });
    // An entry with the same act id is replaced, not doubled, since lookups by id stop at the
    // first match.
    if (same != Activities.end()) Activities.erase(same);
    Activities.push_back(waiting);
  }
  // Must follow the loop above so that activities opened there get their end checked too. One that
  // started at 900 and ended at 950 is opened and then, with now at 1000, set to status 0 here. It
  // stays in the list, and no close timer is set for it.
  for (auto& open : Activities) {
    const int32_t delay = GetTimeDiffValue(open.end_time());
    if (delay < 0)
      open.set_status(0);
    else
      RegisterTimer(false, open, delay);
  }
  ActivityDataRaise(EEventKey::OnSpActMainUIStateChange);
  // ActivitiyGroups is not filled by this method, so the groups must be in place before the call
  // for their red dots to be worked out.
  const auto groups = ActivitiyGroups;  // a handler may take a new list
  for (const auto& group : groups) CheckSpActivityRedDotByGroup(group.id());
  // Copied for the same reason as the groups: sending a request may lead to a change of Activities
  // during the loop.
  const auto opened = Activities;
  for (const auto& open : opened)
    if (open.status() == 1) SpActivitySystem::SendSpAction(open.act_id(), "info");
}

void ClientActivityData::RegisterTimer(bool open, const ActivityInfo& info, int32_t delay) {
  YARV_HOTFIX_VOID("ClientActivityData.RegisterTimer", this, open, delay);
  auto* timer = LiveInstance<Invoke>();
  // The size test guards the indexing below: before Initialize has run there are no callbacks, and
  // the registration is skipped.
  if (!timer || m_activityTimers.size() != 2) return;
  // The activity travels with the timer as its user data. The callbacks take the id and the time
  // from it, then look up the entry in the current list and change that one.
  timer->RegInvokeEvent(m_activityTimers[open ? 0 : 1], static_cast<float>(delay), Value::Boxed(info));
}

// Starts the data fetch for the types in kFetchedOnList; other types, and types without a cache,
// are passed over.
void ClientActivityData::CheckSomeSpecialActState(const ActivityInfo& info) {
  YARV_HOTFIX_VOID("ClientActivityData.CheckSomeSpecialActState", this);
  if (std::find(std::begin(kFetchedOnList), std::end(kFetchedOnList), info.act_type()) == std::end(kFetchedOnList)) return;
  if (ActivityCache* cache = SpActivitySystem::CacheOf(info.act_type())) cache->GetActData(info.act_id());
}

void ClientActivityData::OnCheckOpenActByTimeCountDown(const Value& userdata) {
  YARV_HOTFIX_VOID("ClientActivityData.OnCheckOpenActByTimeCountDown", this, userdata);
  const auto info = userdata.Get<ActivityInfo>();
  if (!info) return;
  // Returns while the start is still ahead: 5 seconds left gives -5 and stops, 0 or a past start
  // goes on. The widening to 64 bits matters because the difference can be the smallest int32_t,
  // which has no positive counterpart in 32 bits.
  if (-static_cast<int64_t>(GetTimeDiffValue(info->begin_time())) < 0) return;
  for (auto& waiting : WaitOpenActivities) {
    if (waiting.act_id() != info->act_id()) continue;
    waiting.set_status(1);
    Activities.push_back(waiting);
    // The events raised below can lead to a new list, which would leave the reference dangling, so
    // the rest works on a copy. The entry itself remains in WaitOpenActivities with status 1.
    const ActivityInfo opened = waiting;
    // Its close timer too, so that it does not stay open until the next list.
    const int32_t delay = GetTimeDiffValue(opened.end_time());
    if (delay >= 0) RegisterTimer(false, opened, delay);
    CheckSpActivityRedDotByGroup(opened.act_group());
    ActivityDataRaise(EEventKey::OnSpActRedDotChange);
    ActivityDataRaise(EEventKey::OnSpActMainUIStateChange);
    return;
  }
}

void ClientActivityData::OnCheckCloseActByTimeEnd(const Value& userdata) {
  YARV_HOTFIX_VOID("ClientActivityData.OnCheckCloseActByTimeEnd", this, userdata);
  const auto info = userdata.Get<ActivityInfo>();
  if (!info) return;
  // The same test as for opening, applied to the end time: a callback that comes before the end
  // changes nothing.
  if (-static_cast<int64_t>(GetTimeDiffValue(info->end_time())) < 0) return;
  for (auto& open : Activities) {
    if (open.act_id() != info->act_id()) continue;
    // The entry is closed by its status and not erased, so lookups by id still find it while
    // IsShown rejects it. The status has to change before the red dot check, which would otherwise
    // still count this activity.
    open.set_status(0);
    const int32_t group = open.act_group();
    CheckSpActivityRedDotByGroup(group);
    ActivityDataRaise(EEventKey::OnSpActRedDotChange);
    ActivityDataRaise(EEventKey::OnSpActMainUIStateChange);
    return;
  }
}

// The open list is searched first, and the waiting list is tried when no open entry has the id.
// The main UI event is raised on each path, even for an id found in neither list.
void ClientActivityData::OnChangeActState(const pb::ActivityStatusChange& info) {
  YARV_HOTFIX_VOID("ClientActivityData.OnChangeActState", this);
  for (auto& open : Activities)
    if (open.act_id() == info.act_id()) {
      open.set_status(info.status());
      ActivityDataRaise(EEventKey::OnSpActMainUIStateChange);
      return;
    }
  for (auto& waiting : WaitOpenActivities)
    if (waiting.act_id() == info.act_id()) {
      waiting.set_status(info.status());
      break;
    }
  ActivityDataRaise(EEventKey::OnSpActMainUIStateChange);
}

void ClientActivityData::OnChangeActRedDots(const pb::ActivityRedDot& info) {
  YARV_HOTFIX_VOID("ClientActivityData.OnChangeActRedDots", this);
  const auto held = std::find_if(ActivitiyRedDots.begin(), ActivitiyRedDots.end(),
                                 [&](const pb::ActivityRedDot& dot) { return dot.act_id() == info.act_id(); });
  if (held != ActivitiyRedDots.end()) {
    // An unchanged dot ends here, which spares the group check and the events.
    if (held->breddot() == info.breddot()) return;
    ActivitiyRedDots.erase(held);
  }
  // Erasing the old dot before adding the new one keeps a single dot per activity, as the readers
  // stop at the first match. The new dot must be stored before the group check, which reads this
  // list.
  ActivitiyRedDots.push_back(info);
  // A dot for an activity that is not in the open list is stored all the same, but there is no
  // group to check yet.
  if (const ActivityInfo* entry = FindOpen(Activities, info.act_id())) CheckSpActivityRedDotByGroup(entry->act_group());
  ActivityDataRaise(EEventKey::OnSpActRedDotChange);
}

bool ClientActivityData::IsShown(const ActivityInfo& info) {
  YARV_HOTFIX("ClientActivityData.IsShown", this);
  // An end equal to now counts as over: 1 second left is shown, 0 is not. Testing the time as well
  // as the status hides an activity at its end even if the close timer has not run yet.
  return info.status() == 1 && GetTimeDiffValue(info.end_time()) > 0;
}

// Returns copies, so a caller can keep walking the result while Activities changes.
std::vector<ClientActivityData::ActivityInfo> ClientActivityData::GetActivityInfosByGroup(int32_t group) {
  YARV_HOTFIX_AS(std::vector<ActivityInfo>, "ClientActivityData.GetActivityInfosByGroup", this, group);
  std::vector<ActivityInfo> list;
  for (const auto& entry : Activities)
    if (entry.act_group() == group && IsShown(entry)) list.push_back(entry);
  SortBy(list, [](const ActivityInfo& a) { return a.sortorder(); });
  return list;
}

bool ClientActivityData::CheckActListState(int32_t group) {
  YARV_HOTFIX("ClientActivityData.CheckActListState", this, group);
  return !GetActivityInfosByGroup(group).empty();
}

std::string ClientActivityData::GetGroupNameByID(int32_t ID) {
  YARV_HOTFIX("ClientActivityData.GetGroupNameByID", this, ID);
  for (const auto& group : ActivitiyGroups)
    if (group.id() == ID) return group.name();
  return {};
}

std::optional<ClientActivityData::ActivityInfo> ClientActivityData::GetActivityInfoByID(int32_t id) {
  YARV_HOTFIX_AS(std::optional<ActivityInfo>, "ClientActivityData.GetActivityInfoByID", this, id);
  if (const ActivityInfo* entry = FindOpen(Activities, id)) return *entry;
  return std::nullopt;
}

std::string ClientActivityData::GetActDurationTime(int32_t act_id) {
  YARV_HOTFIX("ClientActivityData.GetActDurationTime", this, act_id);
  const ActivityInfo* entry = FindOpen(Activities, act_id);
  if (!entry) return {};
  auto* clock = LiveInstance<ServerTimeManager>();
  const int64_t offset = clock ? clock->mServerOffsetUTCTime : 0;
  // Adding the offset before splitting into a date can move the day: a start of 86000 with an
  // offset of 3600 becomes 89600 and prints as 1970.1.2 instead of 1970.1.1. The cast reads the
  // stored time as unsigned, so values above the int32_t range do not become dates before 1970.
  return Format("{0} - {1}", DateText(static_cast<uint32_t>(entry->begin_time()) + offset),
                DateText(static_cast<uint32_t>(entry->end_time()) + offset));
}

bool ClientActivityData::GetSpActivityRedDotByGroup(int32_t group) {
  YARV_HOTFIX("ClientActivityData.GetSpActivityRedDotByGroup", this, group);
  bool lit = false;
  for (const auto& entry : GetActivityInfosByGroup(group))
    if (CheckActRedDotByID(entry.act_id())) {
      lit = true;
      break;
    }
  // Runs whether or not the group is lit, so querying a group has a side effect: the call for type
  // 29 refreshes the first-charge badge, and the other numbers in the range do nothing.
  for (int32_t type = 22; type <= 41; ++type) CheckAndChangeShowByType(type);
  return lit;
}

void ClientActivityData::CheckSpActivityRedDotByGroup(int32_t group) {
  YARV_HOTFIX_VOID("ClientActivityData.CheckSpActivityRedDotByGroup", this, group);
  const bool lit = GetSpActivityRedDotByGroup(group);
  ActivityDataRaise(EEventKey::OnSpGroupRedDotChange, {Value(group), Value(lit)});
}

bool ClientActivityData::CheckActRedDotByID(int32_t act_ID) {
  YARV_HOTFIX("ClientActivityData.CheckActRedDotByID", this, act_ID);
  const ActivityInfo* entry = FindOpen(Activities, act_ID);
  // Null entries count as not open, so an unknown id falls through to the dot list and yields
  // false even when a dot is held for it.
  const bool open = entry && entry->status() == 1;
  // These two types ignore the server's dot while open. Once closed they take the path below,
  // which gives false.
  if (open && (entry->act_type() == kDirectlyBuyGifts || entry->act_type() == kRewardCDKey)) {
    ActivityCache* cache = SpActivitySystem::CacheOf(entry->act_type());
    // Without its cache in the program no cache has seen the activity: lit.
    return cache ? cache->GetActRedDotState(act_ID) : true;
  }
  for (const auto& dot : ActivitiyRedDots)
    if (dot.act_id() == act_ID) return open && dot.breddot();
  return false;
}

bool ClientActivityData::CheckActRedStateByType(int32_t actType) {
  YARV_HOTFIX("ClientActivityData.CheckActRedStateByType", this, actType);
  // Unlike CheckActRedDotByID, this reads just the server's dots and never asks a cache. Several
  // activities may share the type, so an unlit one does not end the search.
  for (const auto& activity : Activities) {
    if (activity.act_type() != actType) continue;
    for (const auto& dot : ActivitiyRedDots)
      if (dot.act_id() == activity.act_id()) {
        if (activity.status() == 1 && dot.breddot()) return true;
        break;  // the first dot held for the activity is its dot
      }
  }
  return false;
}

// Filters on the type first, so callers can pass any type without looking up activities for
// nothing.
void ClientActivityData::CheckAndChangeShowByType(int32_t actType) {
  YARV_HOTFIX_VOID("ClientActivityData.CheckAndChangeShowByType", this, actType);
  if (actType != kFirstCharge) return;
  if (auto* dots = LiveInstance<ClientRedDotData>())
    dots->onNewNotifyRedDot(RedDotType::WCDT_FirstCharge, CheckActRedStateByType(kFirstCharge));
}

bool ClientActivityData::CheckActStateByType(int32_t actType) {
  YARV_HOTFIX("ClientActivityData.CheckActStateByType", this, actType);
  for (const auto& entry : Activities)
    if (entry.act_type() == actType && IsShown(entry)) return true;
  return false;
}

void ClientActivityData::OpenSpecifiedActUI(int32_t actType) {
  YARV_HOTFIX_VOID("ClientActivityData.OpenSpecifiedActUI", this, actType);
  for (const auto& entry : Activities) {
    if (entry.act_type() != actType || entry.status() != 1) continue;
    // The window is requested for the first match only; if no UIManager is alive, the search still
    // ends here.
    if (auto* ui = LiveInstance<UIManager>())
      ui->GetAsync("SpActivityMainUI", [](UIBase*) {}, true, false, {Value(entry.act_group()), Value(entry.act_id())});
    return;
  }
}

int32_t ClientActivityData::GetCountDown(int32_t actID) {
  YARV_HOTFIX("ClientActivityData.GetCountDown", this, actID);
  const ActivityInfo* entry = FindOpen(Activities, actID);
  // An activity that has ended but is still in the list gives a negative number, so a caller
  // cannot take 0 as the sole sign that time is up.
  return entry ? GetTimeDiffValue(entry->end_time()) : 0;
}

void ClientActivityData::SetActCountDownTimeShow(YarvGame::UI::UITimeCountDown* labTime, int32_t actID, int32_t maxDay) {
  YARV_HOTFIX_VOID("ClientActivityData.SetActCountDownTimeShow", this, actID, maxDay);
  if (!labTime) return;
  const ActivityInfo* entry = FindOpen(Activities, actID);
  if (!entry) return;
  const int32_t seconds = GetTimeDiffValue(entry->end_time());
  // Division drops the part day: 180000 seconds are 2 days and a half-remainder of 7200 seconds,
  // so the label shows with maxDay 2 and is hidden with maxDay 1.
  const int32_t days = seconds / 86400;
  engine::SceneObject* object = labTime->Object();
  if (maxDay == -1 || days <= maxDay) {
    if (object) object->SetActive(true);
    labTime->SetTime1(YarvGame::UI::UITimeCountDown::ETimeType::DD_HH_MM_SS, static_cast<float>(seconds),
                      "{0}d:{1}h:{2}m:{3}s", "", false);
  } else if (object) {
    object->SetActive(false);
  }
}

std::vector<ClientActivityData::ActivityInfo> ClientActivityData::GetADList() {
  YARV_HOTFIX_AS(std::vector<ActivityInfo>, "ClientActivityData.GetADList", this);
  std::vector<ActivityInfo> list;
  // Selects across all groups; an entry needs a non-empty advertiseinfo and must still be shown.
  for (const auto& entry : Activities)
    if (!entry.advertiseinfo().empty() && IsShown(entry)) list.push_back(entry);
  SortBy(list, [](const ActivityInfo& a) { return a.advertisesortorder(); });
  return list;
}

std::string ClientActivityData::ChangeChargeNum(float orgNum) {
  YARV_HOTFIX("ClientActivityData.ChangeChargeNum", orgNum);
  // The thresholds apply after the division by 100: 250000 becomes 2500 and prints as "2.50K",
  // while 99900 becomes 999 and stays without a suffix. Negative amounts never reach a threshold
  // and are printed in full.
  const float v = orgNum / 100;
  if (v / 1000000 >= 1) return Format("{0:N2}M", v / 1000000);
  if (v / 1000 >= 1) return Format("{0:N2}K", v / 1000);
  return Format("{0:N2}", v);
}

std::string ClientActivityData::ChangeItemNum(float orgNum) {
  YARV_HOTFIX("ClientActivityData.ChangeItemNum", orgNum);
  // The larger unit has to be tested first, since 1500000 also passes the test for thousands. It
  // prints as "1.5M", and 1500 as "1.5K"; here the number is not rounded to two places.
  if (orgNum / 1000000 >= 1) return Format("{0}M", orgNum / 1000000);
  if (orgNum / 1000 >= 1) return Format("{0}K", orgNum / 1000);
  return Format("{0}", orgNum);
}

void ClientActivityData::ShowRewards(const std::vector<Reward>& lisRewards, bool isMerge) {
  YARV_HOTFIX_VOID("ClientActivityData.ShowRewards", this, isMerge);
  if (lisRewards.empty()) return;
  // Taken before the calls below, so the rewards stay the same even if one of those calls changes
  // the list behind the reference.
  const std::vector<Reward> copy = lisRewards;
  std::vector<int32_t> cards;
  const std::string card = EnumTraits<EnumCenter::RewardType>::ToText(static_cast<EnumCenter::RewardType>(0));
  // Cards are gathered from the unmerged rewards, so two rewards of the same card type give two
  // entries in the list passed to the hero window.
  for (const Reward& reward : copy)
    if (UIComponents::GetRewardType(reward.Type) == card) cards.push_back(reward.Type);
  if (auto* box = LiveInstance<Message>()) box->ShowAwards(isMerge ? UIComponents::RewardMerger(copy) : copy);
  if (cards.empty()) return;
  if (auto* ui = LiveInstance<UIManager>())
    ui->GetAsync("NewHeroShowUI", [](UIBase*) {}, true, false,
                 {Value(), Value(0), Value(std::string("IsfromActivity")), Value::Boxed(cards)});
}

int32_t ClientActivityData::GetTimeDiffValue(int32_t orgTime) {
  YARV_HOTFIX("ClientActivityData.GetTimeDiffValue", this, orgTime);
  // The sum is done in 64 bits with the time read as unsigned. With now at 1000, a time of 1060
  // gives 60 and one of 940 gives -60.
  const int64_t diff = OrgDateTime.seconds + static_cast<int64_t>(static_cast<uint32_t>(orgTime)) - Now().seconds;
  // Clamping keeps the sign right for far-off times: 4294967295 with now at 1700000000 is
  // 2594967295 seconds away, which would wrap to a negative number in int32_t and look past. It is
  // returned as 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(diff, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace yarv
