#pragma once
// Opens a main-city feature for a sample run as a player gets there: a tap on the hub's button.
// A button the player's level still locks, or a hub that is not up, is passed by: the feature's
// data is asked for through the request-then-open manager, as the button does past its gate.

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "panels/hub/MainBgUI.h"
#include "session/ClientPlayerData.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UINameType.h"
#include "ui/framework/UIBase.h"

namespace yarv {

// Taps the hub's button of `feature` or requests `kind`; says which it did.
inline std::string TapHubFeature(MainBgUI::Feature feature, UINameType kind) {
  UIBase* main = YarvGame::UIManager::Inited() ? YarvGame::UIManager::Instance()->GetExistsUI("MainUI") : nullptr;
  engine::Transform* bg = main && !main->IsDestroyed() && main->Object()->ActiveInHierarchy()
                              ? main->GetTransform()->Find("MainBg")
                              : nullptr;
  auto* hub = bg ? bg->Object()->GetComponent<MainBgUI>() : nullptr;
  engine::Transform* button = hub ? hub->Button(feature) : nullptr;
  const auto player = ClientPlayerData::Instance()->PlayerData();
  const std::string gate(MainBgUI::Features()[static_cast<size_t>(feature)].openLevel);
  const int32_t open = gate.empty() ? 0 : UIComponents::DefaultSystemOpenLevel(gate);
  const int32_t level = player ? player->Level : 0;
  if (button && level >= open) {
    UIComponents::SimulationClick(button);
    return "the hub's button tapped";
  }
  RequestCommonProtocolManater::Instance()->StartRequestData(kind, {});
  return button ? "the hub's button locked until level " + std::to_string(open) + " (level " +
                      std::to_string(level) + "): asked for as it does"
                : std::string("no hub shown: asked for as its button does");
}

}  // namespace yarv
