#include "profile/ClientActivityData.h"

#include "core/HotFix.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "states/modes/MainCitySlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientActivityData);

namespace {

constexpr int32_t kFirstCharge = 29;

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

void ClientActivityData::StartNetwork() { YARV_HOTFIX_VOID("ClientActivityData.StartNetwork", this); }

void ClientActivityData::StopNetwork() { YARV_HOTFIX_VOID("ClientActivityData.StopNetwork", this); }

bool ClientActivityData::CheckActRedStateByType(int32_t actType) {
  YARV_HOTFIX("ClientActivityData.CheckActRedStateByType", this, actType);
  for (const auto& activity : Activities) {
    if (activity.act_type() != actType || activity.status() != 1) continue;
    for (const auto& dot : ActivitiyRedDots)
      if (dot.act_id() == activity.act_id()) {
        if (dot.breddot()) return true;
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
