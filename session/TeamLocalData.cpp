/*
 * Gives the five session hooks bodies that hold nothing but their hot-fix macro, so beyond what
 * that macro does, calling them leaves the object unchanged.
 */
#include "session/TeamLocalData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(TeamLocalData);

void TeamLocalData::Initialize() { YARV_HOTFIX_VOID("TeamLocalData.Initialize", this); }

void TeamLocalData::StartNetwork() { YARV_HOTFIX_VOID("TeamLocalData.StartNetwork", this); }

void TeamLocalData::StopNetwork() { YARV_HOTFIX_VOID("TeamLocalData.StopNetwork", this); }

void TeamLocalData::OnLogin() { YARV_HOTFIX_VOID("TeamLocalData.OnLogin", this); }

void TeamLocalData::OnLogout() { YARV_HOTFIX_VOID("TeamLocalData.OnLogout", this); }

}  // namespace yarv
