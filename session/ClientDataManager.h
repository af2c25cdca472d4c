#pragma once
// The data-cache manager: starts and stops every cache with the session's network, refreshes
// the main ones after login and ticks three of them every frame while the network runs.
//
// The caches live in the folders of their features, above this one; the tables of what to reach
// in which order are filled when the program loads by the folder that knows them all
// (startup/ClientDataTables.cpp). A getter may answer null (a cache that cannot be created): it
// is logged and skipped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"
#include "session/ClientDataBase.h"

namespace yarv {

class ClientDataManager : public SingletonComponent<ClientDataManager> {
 public:
  static constexpr std::string_view kTypeName = "ClientDataManager";

  struct CacheEntry {
    std::string name;  // the cache's class name, for logs
    std::function<ClientDataBase*()> get;
    // Its start is the clearing of its buffers (ClearAllBuffer), and it is not stopped.
    std::function<void()> clearInsteadOfStart;
  };
  struct Tables {
    std::vector<CacheEntry> start;      // start order; stop runs the same order
    std::vector<CacheEntry> updateAll;  // UpdateAllInfo after login
    std::vector<CacheEntry> tick;       // FixedUpdate every frame
  };
  static Tables& CacheTables();
  // Raised by UpdateAll, before the refreshes, when the account logged in differs from the one
  // of the previous login (Global::account): every cache that keeps data over a logout joins it
  // to drop what belonged to the previous account.
  static engine::Event<>& AccountChanged();

  // The caches are ticked while it is true: exactly while a session's network runs.
  bool mIsTickDataCache = false;

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  void StartNetwork();
  void StopNetwork();
  void UpdateAll();

 private:
  static ClientDataBase* Resolve(const CacheEntry& entry);
  std::string mLastAccount;  // the account of the last login
};

}  // namespace yarv
