/*
 * Shows and hides the waiting panel by asking the UI manager for it under one fixed panel name.
 */
#include "ui/WaitConnectMgr.h"

#include <string>

#include "core/TypeRegistry.h"
#include "ui/UIManager.h"

namespace yarv::WaitConnectMgr {

YARV_REGISTER_TYPE(WaitConnectMgr);

void WaitConnectMgr::ShowPop() { UIManager::Instance()->Get(std::string(kPanelName), true); }

void WaitConnectMgr::HidePop() { UIManager::Instance()->Close(std::string(kPanelName)); }

}  // namespace yarv::WaitConnectMgr
