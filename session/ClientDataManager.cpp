/*
 * Reaches the caches through tables of getters: each pass resolves an entry at that moment and
 * calls one hook on the result. StartNetwork raises the flag that ModuleUpdate tests and
 * StopNetwork lowers it, while UpdateAll compares accounts before it refreshes.
 */
#include "session/ClientDataManager.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/Global.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientDataManager);

// The function-local static is built on first use, so code that fills the tables while the program
// loads need not wait for this file's statics.
ClientDataManager::Tables& ClientDataManager::CacheTables() {
  static Tables tables;
  return tables;
}

void ClientDataManager::Initialize() { YARV_HOTFIX_VOID("ClientDataManager.Initialize", this); }

bool ClientDataManager::EnableUpdate() const {
  YARV_HOTFIX("ClientDataManager.EnableUpdate", this);
  return true;
}

void ClientDataManager::Shutdown() { YARV_HOTFIX_VOID("ClientDataManager.Shutdown", this); }

// An entry without a getter counts as one whose getter answers null. ModuleUpdate comes through
// here too, so a tick entry that stays null is logged every frame.
ClientDataBase* ClientDataManager::Resolve(const CacheEntry& entry) {
  YARV_HOTFIX("ClientDataManager.Resolve", entry.name);
  ClientDataBase* cache = entry.get ? entry.get() : nullptr;
  if (!cache) LogUtils::LogError("ClientDataManager", entry.name + " is not available; skipped");
  return cache;
}

void ClientDataManager::StartNetwork() {
  YARV_HOTFIX_VOID("ClientDataManager.StartNetwork", this);
  mIsTickDataCache = true;
  for (const CacheEntry& entry : CacheTables().start) {
    if (entry.clearInsteadOfStart) {
      entry.clearInsteadOfStart();
      continue;
    }
    if (ClientDataBase* cache = Resolve(entry)) cache->StartNetwork();
  }
}

void ClientDataManager::StopNetwork() {
  YARV_HOTFIX_VOID("ClientDataManager.StopNetwork", this);
  mIsTickDataCache = false;
  for (const CacheEntry& entry : CacheTables().start) {
    if (entry.clearInsteadOfStart) continue;
    if (ClientDataBase* cache = Resolve(entry)) cache->StopNetwork();
  }
}

engine::Event<>& ClientDataManager::AccountChanged() {
  static engine::Event<> event;
  return event;
}

void ClientDataManager::UpdateAll() {
  YARV_HOTFIX_VOID("ClientDataManager.UpdateAll", this);
  // An empty stored account means no login yet, which raises nothing. After a login as "a",
  // another as "a" is silent and one as "b" raises the event.
  if (!mLastAccount.empty() && mLastAccount != Global::account) AccountChanged().Invoke();
  mLastAccount = Global::account;
  for (const CacheEntry& entry : CacheTables().updateAll)
    if (ClientDataBase* cache = Resolve(entry)) cache->UpdateAllInfo();
}

void ClientDataManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ClientDataManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (!mIsTickDataCache) return;
  for (const CacheEntry& entry : CacheTables().tick)
    if (ClientDataBase* cache = Resolve(entry)) cache->FixedUpdate();
}

}  // namespace yarv
