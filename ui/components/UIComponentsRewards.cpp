// Rewards, costs, previews and the press tip of content cells.
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

namespace {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

constexpr float kTipPressSeconds = 0.05f;

}  // namespace

void UIComponents::SetItemPushInfo(engine::Transform* obj, int32_t type, int32_t value, UIHelper* uiHelper) {
  YARV_HOTFIX_VOID("UIComponents.SetItemPushInfo", obj, type, value, uiHelper);
  if (!Live(obj)) return;
  auto* press = ComponentExtention::RequireComponent<YarvGame::UI::PushListener>(obj);
  press->SetDown(YarvGame::UI::PushListener::VoidDelegate::Lambda([type, value](engine::Transform*, Value) {
                   auto* ui = YarvGame::UIManager::Instance();
                   if (ui) ui->GetAsync("ItemInfoUI", nullptr, true, false, {Value(type), Value(value)});
                 }),
                 Value());
  press->SetUp({}, Value());
  press->CurTime = kTipPressSeconds;
}

}  // namespace yarv
