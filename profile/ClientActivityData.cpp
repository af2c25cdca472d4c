/*
 * Listens to the game client's activity replies between StartNetwork and StopNetwork, parses each
 * as JSON and passes it on to the endless-tower slot and the event bus. Apart from that, it works
 * out whether an activity type has a lit red dot by matching the open list and the dot list on the
 * activity id. Other code reaches the cache through two slots filled during static initialization.
 * mClient remembers which client carries the reply handler, so start and stop must both go through
 * it.
 */
#include "profile/ClientActivityData.h"

#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Json.h"
#include "frame/EventCenter.h"
#include "profile/ActivityClient.h"
#include "session/ActivityReplySlots.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "states/modes/MainCitySlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientActivityData);

namespace {

constexpr int32_t kFirstCharge = 29;
constexpr int32_t kEndlessTower = 4;

using ReplyHandler = engine::Delegate<int32_t, const std::string&>;

// The lambda runs for its side effect; the bool only gives it something to initialize. Instance is
// asked for inside the slots, when they are called, so filling them does not create the cache.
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

}  // namespace

void ClientActivityData::Initialize() { YARV_HOTFIX_VOID("ClientActivityData.Initialize", this); }

void ClientActivityData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientActivityData.StartNetwork", this);
  // Stopping first keeps a repeated start from adding the handler twice or leaving it behind on an
  // earlier client.
  StopNetwork();
  GameUpdate* update = GameUpdate::Inited() ? GameUpdate::Instance() : nullptr;
  mClient = update ? update->GetClient() : nullptr;
  if (mClient) ActivityEvents(*mClient).OnDoActivityAction.Add(ReplyHandler::Bind<&ClientActivityData::DoActivityAction>(this));
}

void ClientActivityData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientActivityData.StopNetwork", this);
  // The handler is removed from the remembered client, not from whichever one GameUpdate holds
  // now. With mClient null, a second stop does nothing.
  if (mClient)
    ActivityEvents(*mClient).OnDoActivityAction.Remove(ReplyHandler::Bind<&ClientActivityData::DoActivityAction>(this));
  mClient = nullptr;
}

void ClientActivityData::DoActivityAction(int32_t actType, const std::string& text) {
  YARV_HOTFIX_VOID("ClientActivityData.DoActivityAction", this, actType, text);
  if (text.size() > engine::kMaxJsonBytes) {
    LogUtils::LogError("ClientActivityData.DoActivityAction", "the reply of activity type " + std::to_string(actType) + " is too long");
    return;
  }
  // With exceptions switched off, broken text gives a discarded value, which the next test rejects
  // together with arrays and bare numbers.
  const auto reply = engine::JsonValue::parse(text, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) {
    LogUtils::LogError("ClientActivityData.DoActivityAction",
                       "the reply of activity type " + std::to_string(actType) + " is no JSON object");
    return;
  }
  // The tower gets the whole reply before "Result" is looked for, so a reply without that field
  // still reaches it.
  if (actType == kEndlessTower)
    SessionSlots::Run(ActivityReplySlots::Get().EndlessTowerReply, "EndlessTowerSystem.DeserializeBase", reply);
  auto it = reply.find("Result");
  if (it == reply.end()) return;
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::OnDoActivityActionResult);
  // Comparing as a double accepts 0 and 0.0; the string "0" is no number and is logged as a
  // failure. The event above has already gone out in either case.
  const bool ok = it->is_number() && it->get<double>() == 0;
  if (!ok) LogUtils::LogError("ClientActivityData.DoActivityAction", "activity type " + std::to_string(actType) + " answered " + it->dump());
}

bool ClientActivityData::CheckActRedStateByType(int32_t actType) {
  YARV_HOTFIX("ClientActivityData.CheckActRedStateByType", this, actType);
  for (const auto& activity : Activities) {
    if (activity.act_type() != actType || activity.status() != 1) continue;
    for (const auto& dot : ActivitiyRedDots)
      if (dot.act_id() == activity.act_id()) {
        if (dot.breddot()) return true;
        // This leaves only the inner loop: if activities 7 and 8 share the type and the first dot
        // of 7 is off, 8 is still examined.
        break;  // the first dot held for the activity is its dot
      }
  }
  return false;
}

void ClientActivityData::CheckAndChangeShowByType(int32_t actType) {
  YARV_HOTFIX_VOID("ClientActivityData.CheckAndChangeShowByType", this, actType);
  if (actType != kFirstCharge) return;
  if (auto* dots = ClientRedDotData::Instance())
    dots->onNewNotifyRedDot(RedDotType::WCDT_FirstCharge, CheckActRedStateByType(kFirstCharge));
}

void ClientActivityData::StopAllActivityTimer() {
  YARV_HOTFIX_VOID("ClientActivityData.StopAllActivityTimer", this);
  using Invoke = YarvGame::TimeInvokeManager;
  // The manager is not brought back during shutdown just to remove nothing.
  if (Invoke::Inited() && !Invoke::Destroyed())
    for (const auto& check : m_activityTimers) Invoke::Instance()->UnRegInvokeEvent(check);
  m_activityTimers.clear();
}

}  // namespace yarv
