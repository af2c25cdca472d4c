#pragma once
// The mask panel: a full-screen block whose circular busy image "bgmask/Round" shows once the
// panel has been shown for 2 seconds of game time. Hiding the panel hides the image and
// withdraws a pending show, so a panel shown again waits its full 2 seconds.

#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Scheduler.h"
#include "ui/framework/UIBase.h"

namespace yarv::YarvGame::UI {

class MaskUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.MaskUI";
  static constexpr float kRoundDelay = 2;

  engine::Ref<engine::SceneObject> mRoundIma;

  void ShowRoundImage();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Withdraw();
  Scheduler::Timer m_roundTimer;
};

}  // namespace yarv::YarvGame::UI

namespace yarv {
using YarvGame::UI::MaskUI;
}  // namespace yarv
