/*
 * The session hooks of the bag cache hold nothing beyond their hotfix macro, except UpdateAllInfo,
 * which forwards to UpdateAllItems.
 */
#include "session/ClientBagData.h"

#include "core/HotFix.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientBagData);

void ClientBagData::Initialize() { YARV_HOTFIX_VOID("ClientBagData.Initialize", this); }

void ClientBagData::StartNetwork() { YARV_HOTFIX_VOID("ClientBagData.StartNetwork", this); }

void ClientBagData::StopNetwork() { YARV_HOTFIX_VOID("ClientBagData.StopNetwork", this); }

void ClientBagData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientBagData.UpdateAllInfo", this);
  UpdateAllItems();
}

void ClientBagData::FixedUpdate() { YARV_HOTFIX_VOID("ClientBagData.FixedUpdate", this); }

// Reached through UpdateAllInfo, but public, so this step can also run alone.
void ClientBagData::UpdateAllItems() { YARV_HOTFIX_VOID("ClientBagData.UpdateAllItems", this); }

}  // namespace yarv
