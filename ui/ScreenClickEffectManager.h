#pragma once
// The effect shown where the player touches the screen, on every screen but the login screen.
// The effect hangs under the UI root's holder "ClickEffect", which is switched to show and hide
// it. Each press hides it and shows it again at the press point; while the pointer is held
// within 0.5 px of the press point it is placed there again every frame, and once it has moved
// further the effect stays where it is until the next press.

#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace engine {
class Canvas;
}

namespace yarv {

class ScreenClickEffectManager : public SingletonComponent<ScreenClickEffectManager> {
 public:
  static constexpr std::string_view kTypeName = "ScreenClickEffectManager";
  static constexpr std::string_view mEffectPath = "ui/UIEffect/UI_DianJi_TongYong";
  static constexpr std::string_view kHolderName = "ClickEffect";

  void Initialize() override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void LoadEffect();
  void OnPointerClick();

  engine::Ref<engine::Transform> mEffect;
  engine::Ref<engine::Transform> mParent;
  engine::Vec3 mDownPos{0, 0, 0};
  engine::Vec3 mUpPos{0, 0, 0};
  float mDis = 0.5f;
  engine::Ref<engine::Canvas> mCanvas;

 private:
  engine::Vec3 GetUiPos(engine::Vec3 mousePos);
};

}  // namespace yarv
