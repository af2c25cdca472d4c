// The typed text fields of UIComponents.
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/InputWidgets.h"

namespace yarv {

namespace {
// A destroyed transform can still be pointed at, so a null test alone is not enough.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }
}  // namespace

void UIComponents::SetInputText(engine::Transform* trans, const std::string& value) {
  YARV_HOTFIX_VOID("UIComponents.SetInputText", trans, value);
  if (!Live(trans)) {
    // Of the three methods here only this one reports a dead target; the other two return
    // silently.
    LogUtils::LogError("UIComponents.SetInputText error!");
    return;
  }
  ComponentExtention::RequireComponent<engine::InputField>(trans->Object())->SetText(value);
}

void UIComponents::SetInputFieldEnable(engine::Transform* trans, bool enable) {
  YARV_HOTFIX_VOID("UIComponents.SetInputFieldEnable", trans, enable);
  if (!Live(trans)) return;
  // Only the ability to interact changes; the text in the field stays.
  ComponentExtention::RequireComponent<engine::InputField>(trans->Object())->interactable = enable;
}

void UIComponents::GetInputText(engine::Transform* trans, InputCall changeValueCallBack, InputCall endEditCallBack,
                                int32_t BYTE_LIMIT) {
  // The hook line reads both callbacks, so it has to stay ahead of the moves below, which empty
  // them.
  YARV_HOTFIX_VOID("UIComponents.GetInputText", trans, changeValueCallBack, endEditCallBack, BYTE_LIMIT);
  if (!Live(trans)) return;
  auto* field = ComponentExtention::RequireComponent<YarvGame::UI::NewInputFiled>(trans->Object());
  // Init precedes SetInputText on every call, also when the component was already on the object.
  field->Init();
  field->SetInputText(std::move(changeValueCallBack), std::move(endEditCallBack), BYTE_LIMIT);
}

}  // namespace yarv
