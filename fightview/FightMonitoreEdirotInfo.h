#pragma once
// A monitor panel for trying states out in a running fight. Its controls call the three
// operations; nothing in the client does. The fields are set on the component in the scene.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"

namespace yarv {

class FightMonitoreEdirotInfo : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FightMonitoreEdirotInfo";
  // How long after an added state the hero panels are told to refresh.
  static constexpr float kRefreshDelay = 1.0f;

  // Adds state `testStateID` to unit `targetUnitIndex` of the fight registered under id 0 (source
  // -1), then after kRefreshDelay s sends EEventKey::CSE_Fight_UpdateHerosInfo []. Without that
  // fight: a logged error, nothing added.
  void OnAddState();
  // EEventKey::CSE_Fight_State_Effect [targetUnitIndex, testStateID, buffColor].
  void OnSimulationStateEffect();
  // Shows the main panel when it is hidden, hides it when shown; nothing without a panel.
  void OnOff();

  // The authored fields; the panel is an object of the monitor's template.
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("testStateID", &FightMonitoreEdirotInfo::testStateID),
                           engine::TemplateField("targetUnitIndex", &FightMonitoreEdirotInfo::targetUnitIndex),
                           engine::TemplateField("buffColor", &FightMonitoreEdirotInfo::buffColor),
                           engine::TemplateField("mainPanel", &FightMonitoreEdirotInfo::mainPanel));
  }

  int32_t testStateID = 0;
  int32_t targetUnitIndex = 0;
  int32_t buffColor = 0;
  // The panel object, by its transform.
  engine::Ref<engine::Transform> mainPanel;
};

}  // namespace yarv
