/*
 * Passes the two time values of a frame from the manager to the keepers in its list, in list
 * order.
 */
#include "session/ConnectKeeper.h"

#include "core/HotFix.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(ConnectKeeperMgr);

ConnectKeeper::ConnectKeeper(ClientBase* client, const Info& info) {
  (void)client;
  (void)info;
}

void ConnectKeeper::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ConnectKeeper.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void ConnectKeeperMgr::Initialize() { YARV_HOTFIX_VOID("ConnectKeeperMgr.Initialize", this); }

void ConnectKeeperMgr::RegKeeper(ClientBase* client, const ConnectKeeper::Info& info) {
  YARV_HOTFIX_VOID("ConnectKeeperMgr.RegKeeper", this);
  (void)client;
  (void)info;
}

void ConnectKeeperMgr::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("ConnectKeeperMgr.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  // Entries are followed without a null test, so the list must hold real keepers, and a keeper
  // must not erase itself from the list during its own update.
  for (const auto& keeper : mKeepersList) keeper->ModuleUpdate(elapseSeconds, realElapseSeconds);
}

}  // namespace yarv::YarvGame
