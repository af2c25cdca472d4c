/*
 * Holds the on/off state of each badge and passes on real changes. Server notices and the session
 * slot all end in onNewNotifyRedDot, which stores the state, then tells RedDotCheckManager and
 * last the OnRedDotChanged listeners. The Check methods that take a class, item types or an
 * attribute work the other way: they pick entries from the manager's check table and have it run
 * them again. Subscriptions last from StartNetwork to StopNetwork.
 */
#include "heroes/ClientRedDotData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/RedDotCheckManager.h"
#include "net/Client.h"
#include "session/GameUpdate.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientRedDotData);

void ClientRedDotData::Initialize() { YARV_HOTFIX_VOID("ClientRedDotData.Initialize", this); }

void ClientRedDotData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientRedDotData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientRedDotData", "StartNetwork: no game-server client");
    return;
  }
  // A repeated start first drops the earlier subscriptions, so one notice is not handled twice.
  // StopNetwork nulls m_client, so the new pointer must be stored after it.
  if (m_client) StopNetwork();
  m_client = client;
  client->OnNotifyWhatCanDo.Add(engine::Delegate<int64_t>::Bind<&ClientRedDotData::onNotifyWhatCanDo>(this));
  client->OnUpdateWhatCanDo.Add(engine::Delegate<int32_t, bool>::Bind<&ClientRedDotData::onUpdateWhatCanDo>(this));
}

void ClientRedDotData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientRedDotData.StopNetwork", this);
  Client* client = m_client;
  m_client = nullptr;
  if (!client) return;
  // These delegates must name the same methods and object as those added in StartNetwork; change
  // both places together.
  client->OnNotifyWhatCanDo.Remove(engine::Delegate<int64_t>::Bind<&ClientRedDotData::onNotifyWhatCanDo>(this));
  client->OnUpdateWhatCanDo.Remove(engine::Delegate<int32_t, bool>::Bind<&ClientRedDotData::onUpdateWhatCanDo>(this));
}

void ClientRedDotData::onNotifyWhatCanDo(int64_t flags) {
  YARV_HOTFIX_VOID("ClientRedDotData.onNotifyWhatCanDo", this, flags);
  const auto bits = static_cast<uint64_t>(flags);
  // Each notice writes all 64 types, so a clear bit switches a badge off: flags of 5 turns types 0
  // and 2 on and the other 62 off. Types of 64 and above keep their state.
  for (int32_t n = 0; n < 64; ++n) onNewNotifyRedDot(static_cast<RedDotType>(n), ((bits >> n) & 1u) != 0);
}

void ClientRedDotData::onUpdateWhatCanDo(int32_t type, bool valid) {
  YARV_HOTFIX_VOID("ClientRedDotData.onUpdateWhatCanDo", this, type, valid);
  onNewNotifyRedDot(static_cast<RedDotType>(type), valid);
}

namespace {
// The initialiser runs during static initialisation and fills the session slot. The instance is
// looked up on each call, so a notice that finds none is dropped.
[[maybe_unused]] const bool kRedDotSlotFilled = [] {
  SessionSlots::Get().NotifyRedDot = [](int32_t type, bool show) {
    if (auto* dots = ClientRedDotData::Instance()) dots->onNewNotifyRedDot(static_cast<RedDotType>(type), show);
  };
  return true;
}();
}  // namespace

void ClientRedDotData::onNewNotifyRedDot(RedDotType type, bool show) {
  YARV_HOTFIX_VOID("ClientRedDotData.onNewNotifyRedDot", this, type, show);
  auto it = mStates.find(type);
  // A type not seen before counts as off, so a first notice of false is stored but raises nothing,
  // while a first true is passed on.
  const bool before = it != mStates.end() && it->second;
  if (it == mStates.end()) mStates.emplace(type, show);
  else it->second = show;
  // The state is already written here, so listeners that call GetRedDotState see the new value,
  // and a nested call with the same value ends at this line.
  if (before == show) return;
  if (auto* checks = RedDotCheckManager::Instance()) checks->ChangeRedDotState(type, show);
  OnRedDotChanged.Invoke(type, show);
}

bool ClientRedDotData::GetRedDotState(RedDotType type) {
  YARV_HOTFIX("ClientRedDotData.GetRedDotState", this, type);
  auto it = mStates.find(type);
  return it != mStates.end() && it->second;
}

bool ClientRedDotData::CheckRedDotActive(const std::vector<RedDotType>& types) {
  YARV_HOTFIX("ClientRedDotData.CheckRedDotActive", this, types);
  return std::any_of(types.begin(), types.end(), [this](RedDotType t) {
    auto it = mStates.find(t);
    return it != mStates.end() && it->second;
  });
}

void ClientRedDotData::CheckCardAndGorunRedDotState(int32_t type) {
  YARV_HOTFIX_VOID("ClientRedDotData.CheckCardAndGorunRedDotState", this, type);
  auto* checks = RedDotCheckManager::Instance();
  if (!checks) return;
  // Type 1 runs the hero checks, 2 the giant checks, and any other value, such as 3, both.
  const bool heroes = type != 2;
  const bool giants = type != 1;
  for (const auto& check : RedDotCheckManager::Checks())
    if ((heroes && check.group == RedDotCheckManager::Group::Heroes) ||
        (giants && check.group == RedDotCheckManager::Group::Giants))
      checks->OnCheckRedDotByType(check.type);
  if (type == 1) checks->OnCheckRedDotByType(RedDotType::WCDT_Brother);
}

void ClientRedDotData::CheckRedDotByItemChange(const std::vector<Item::Type>& types) {
  YARV_HOTFIX_VOID("ClientRedDotData.CheckRedDotByItemChange", this, types);
  auto* checks = RedDotCheckManager::Instance();
  if (!checks) return;
  // The outer loop runs over the checks, not the item types, so a check that lists two of the
  // changed types still runs once. An empty list runs none.
  for (const auto& check : RedDotCheckManager::Checks())
    if (std::any_of(types.begin(), types.end(), [&](Item::Type t) {
          return std::find(check.items.begin(), check.items.end(), t) != check.items.end();
        }))
      checks->OnCheckRedDotByType(check.type);
}

void ClientRedDotData::CheckRedDotByAttributeChange(int32_t attributeType) {
  YARV_HOTFIX_VOID("ClientRedDotData.CheckRedDotByAttributeChange", this, attributeType);
  auto* checks = RedDotCheckManager::Instance();
  if (!checks) return;
  const auto attr = static_cast<AttributeType>(attributeType);
  for (const auto& check : RedDotCheckManager::Checks())
    if (std::find(check.attributes.begin(), check.attributes.end(), attr) != check.attributes.end())
      checks->OnCheckRedDotByType(check.type);
}

// Raises no event. All types then read as off, so the next true notice counts as a change again,
// even for a badge that was on before.
void ClientRedDotData::Clear() {
  YARV_HOTFIX_VOID("ClientRedDotData.Clear", this);
  mStates.clear();
}

}  // namespace yarv
