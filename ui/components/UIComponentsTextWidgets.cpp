// The text widgets and count-downs of UIComponents.
#include <string>
#include <utility>

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/UIText.h"
#include "ui/UIComponents.h"
#include "ui/widgets/animation/Countdowns.h"
#include "ui/widgets/text/MultiLanguageText.h"
#include "ui/widgets/text/ScrollingTexts.h"

namespace yarv {

namespace {
// Attaches text behaviour such as links, scrolling and count-downs to UI nodes. Each function
// checks its node with this test, gets the widget component it needs on the node's object through
// RequireComponent, and passes the settings on. A null or destroyed node ends the call without a
// log entry. No state is kept here: text, callbacks and timing live in the widget.
bool LiveTextWidget(const engine::Transform* t) { return t && !t->IsDestroyed(); }
}  // namespace

void UIComponents::SetUIHerfText(engine::Transform* trans, const std::string& content, HrefCall _call) {
  YARV_HOTFIX_VOID("UIComponents.SetUIHerfText", trans, content);
  if (!LiveTextWidget(trans)) return;
  auto* text = ComponentExtention::RequireComponent<UIUtilities::MultiLanguageTextWithUrl>(trans->Object());
  if (!text) return;
  text->SetText(WithLineBreaks(content));
  // Earlier listeners go first, so that setting the text of a reused node again does not make one
  // click run several handlers, or the handler of the old text.
  text->onHrefClick().RemoveAllListeners();
  text->onHrefClick().AddListener(_call);
}

void UIComponents::SetScrollText(engine::Transform* trans, const std::string& text) {
  YARV_HOTFIX_VOID("UIComponents.SetScrollText", trans, text);
  if (!LiveTextWidget(trans)) return;
  auto* scroll = ComponentExtention::RequireComponent<YarvGame::UI::NewScrollText>(trans->Object());
  // Init comes before the content here, and InitScrollText runs the same Init without setting a
  // text.
  scroll->Init();
  scroll->SetTextContent(text);
}

void UIComponents::InitScrollText(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitScrollText", trans);
  if (!LiveTextWidget(trans)) return;
  ComponentExtention::RequireComponent<YarvGame::UI::NewScrollText>(trans->Object())->Init();
}

void UIComponents::SetTextAutoScroll(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetTextAutoScroll", trans);
  if (!LiveTextWidget(trans)) return;
  ComponentExtention::RequireComponent<YarvGame::UI::NewAutoScrollText>(trans->Object())->Init();
}

void UIComponents::SetCountdownText(engine::Transform* trans, int32_t countdownNum, float beginScale,
                                    float targetScale, float scaleTime, CountdownCall executeCallBack,
                                    CountdownCall endCallBack) {
  YARV_HOTFIX_VOID("UIComponents.SetCountdownText", trans, countdownNum, beginScale, targetScale, scaleTime);
  if (!LiveTextWidget(trans)) return;
  auto* countdown = ComponentExtention::RequireComponent<YarvGame::UI::NewCountdownText>(trans->Object());
  countdown->Init();
  // The callbacks are moved into the widget, so both parameters are spent after this call and must
  // not be used below it.
  countdown->StartCountdown(countdownNum, beginScale, targetScale, scaleTime, std::move(executeCallBack),
                            std::move(endCallBack));
}

void UIComponents::SetTimeCutDown(engine::Transform* _root, engine::Transform* _text, int32_t _time, bool _add) {
  YARV_HOTFIX_VOID("UIComponents.SetTimeCutDown", _root, _text, _time, _add);
  // The text node is the one that must be live, as it carries the component. The root is optional:
  // a null or destroyed one is passed on as a null object.
  if (!LiveTextWidget(_text)) return;
  ComponentExtention::RequireComponent<YarvGame::UI::NewCutDown>(_text->Object())
      ->SetInfo(LiveTextWidget(_root) ? _root->Object() : nullptr, _text->Object(), _time, _add);
}

void UIComponents::AddUnderline(engine::Transform* tran, ClickCall call, Value param) {
  YARV_HOTFIX_VOID("UIComponents.AddUnderline", tran, param);
  if (!LiveTextWidget(tran)) return;
  // The widget gets the node's own transform besides living on its object, and takes over the
  // callback and its parameter.
  ComponentExtention::RequireComponent<YarvGame::UI::NewUnderline>(tran->Object())
      ->CreateLink(tran, std::move(call), std::move(param));
}

}  // namespace yarv
