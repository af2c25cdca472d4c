/*
 * Fades a full mask image to transparent and then closes its panel. DoEffect restores full opacity
 * through reset, works out a fade speed and starts a coroutine whose step lowers the alpha each
 * time it runs. When the step returns true, the closing function shuts the panel by name, provided
 * the UI manager exists.
 */
#include "ui/framework/AutoMask.h"

#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "frame/CoroutineTool.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(AutoMask);

void AutoMask::reset() {
  YARV_HOTFIX_VOID("AutoMask.reset", this);
  engine::Color c = Mask->color;
  c.a = 1;
  Mask->SetColor(c);
}

void AutoMask::DoEffect() {
  YARV_HOTFIX_VOID("AutoMask.DoEffect", this);
  if (!Mask) {
    LogUtils::Log(Format("<color=yellow>{0}</color>", "did you just forget initiate the Mask?"));
    return;
  }
  reset();
  // Must follow reset, which sets alpha to 1: with the default 0.8 s the speed is 1 / 0.8 = 1.25
  // alpha per second, or 0.025 for a 0.02 s frame.
  const float speed = TimeDistance > 0 ? Mask->color.a / TimeDistance : INFINITY;
  // The step holds this reference instead of the panel, so it can notice that the image is gone
  // and end.
  engine::Ref<engine::Image> mask(Mask.get());
  engine::Engine* eng = engine::Engine::TryCurrent();
  CoroutineTool::Instance()->StartCoroutine(
      [] {
        if (UIManager::Inited()) UIManager::Instance()->Close(std::string(kPanelName));
      },
      [mask, speed, eng] {
        if (!mask) return true;
        if (mask->color.a <= 0) return true;
        engine::Color c = mask->color;
        c.a -= speed * (eng ? eng->Time().deltaTime : 0);
        mask->SetColor(c);
        return c.a <= 0;
      });
}

}  // namespace yarv::YarvGame::UI
