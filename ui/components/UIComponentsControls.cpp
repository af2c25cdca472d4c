/*
 * Puts widget components on scene objects when they are first needed and passes them their values,
 * and cuts text to a weight limit. Each widget setter does nothing for a null transform or one
 * without an object; otherwise EnsureControl finds the component or adds it, so repeated calls
 * reach the same one. Where a setter calls Init, it does so on every call and before handing over
 * values. The three star setters share one component type, so each sets its own loop number again.
 */
#include <algorithm>
#include <cstddef>

#include "core/Utf16.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/animation/ProgressBars.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv {

namespace {
// A character above U+FFFF takes two UTF-16 units, a high one followed by a low one. U+1F600, for
// example, is 0xD83D then 0xDE00, and neither half is valid text alone.
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Callers must have checked both trans and trans->Object(), since neither is tested here. An
// existing component is reused, so calling a setter twice does not stack two widgets on one
// object.
template <class T>
T* EnsureControl(engine::Transform* trans) {
  engine::SceneObject* obj = trans->Object();
  if (T* c = obj->GetComponent<T>()) return c;
  return obj->AddComponent<T>();
}
}  // namespace

// Returns the longest prefix whose weight fits the limit. A UTF-16 unit below 0x80 weighs 1 and
// any other weighs 2, so the limit is not the byte length of the returned UTF-8. With a limit of
// 5, two ASCII letters and two Chinese characters weigh 1+1+2+2; the last would make 6, so three
// characters remain. A limit of zero or less, or a type other than UTF8, gives an empty string.
std::string UIComponents::GetCodingResult(EnumCenter::CodingType type, const std::string& content,
                                          int32_t byte_limit) {
  YARV_HOTFIX("UIComponents.GetCodingResult", type, content, byte_limit);
  if (byte_limit <= 0 || type != EnumCenter::CodingType::UTF8) return {};
  const std::u16string units = ToUtf16(content);
  const size_t limit = static_cast<size_t>(byte_limit);
  // Each unit weighs at least 1, so no more than `limit` units can ever be taken and the rest of a
  // long text need not be scanned.
  const size_t read = std::min(units.size(), limit + 1);
  size_t weight = 0;
  size_t taken = 0;
  while (taken < read) {
    const size_t w = units[taken] < 0x80 ? 1 : 2;
    if (weight + w > limit) break;
    weight += w;
    ++taken;
  }
  // Keep a pair whole: a lone first half would read as a replacement character.
  if (taken > 0 && taken < units.size() && IsHighSurrogate(units[taken - 1]) && IsLowSurrogate(units[taken]))
    --taken;
  return ToUtf8(std::u16string_view(units).substr(0, taken));
}

void UIComponents::SetLongPress(engine::Transform* trans, LongPressCall call, float timeLong, Value param) {
  YARV_HOTFIX_VOID("UIComponents.SetLongPress", trans, call, timeLong, param);
  if (!trans || !trans->Object()) return;
  auto* widget = EnsureControl<YarvGame::UI::NewLongPress>(trans);
  widget->Init();
  widget->SetCallBack(call, timeLong, std::move(param));
}

void UIComponents::SetSlider(engine::Transform* trans, engine::Delegate<Value> call, float value) {
  YARV_HOTFIX_VOID("UIComponents.SetSlider", trans, call, value);
  if (!trans || !trans->Object()) return;
  auto* widget = EnsureControl<YarvGame::UI::NewSlider>(trans);
  widget->Init();
  widget->SetData(call, value);
}

void UIComponents::SetProccessBarCurValue(engine::Transform* bar, float value) {
  YARV_HOTFIX_VOID("UIComponents.SetProccessBarCurValue", bar, value);
  if (!bar || !bar->Object()) return;
  auto* widget = EnsureControl<YarvGame::UI::NewProccesBar>(bar);
  widget->Init();
  widget->setCurValue(value);
}

// Works on the same NewProccesBar component as SetProccessBarCurValue, so one bar object can be
// given both values.
void UIComponents::SetProccessBarPlusValue(engine::Transform* bar, float value) {
  YARV_HOTFIX_VOID("UIComponents.SetProccessBarPlusValue", bar, value);
  if (!bar || !bar->Object()) return;
  auto* widget = EnsureControl<YarvGame::UI::NewProccesBar>(bar);
  widget->Init();
  widget->setPlusValue(value);
}

void UIComponents::SetProgressBarValue(engine::Transform* trans, float value) {
  YARV_HOTFIX_VOID("UIComponents.SetProgressBarValue", trans, value);
  if (!trans || !trans->Object()) return;
  auto* widget = EnsureControl<YarvGame::UI::NewProgressBar>(trans);
  widget->Init();
  widget->SetProgressValue(value);
}

void UIComponents::NewProgressDynamicAdd(engine::Transform* image, float endValue, float time) {
  YARV_HOTFIX_VOID("UIComponents.NewProgressDynamicAdd", image, endValue, time);
  if (!image || !image->Object()) return;
  // The namespace qualifier is required: inside this function the bare name means the function
  // itself, not the widget type.
  EnsureControl<YarvGame::UI::NewProgressDynamicAdd>(image)->SetValue(endValue, time);
}

void UIComponents::SetDynamicProgressBar(engine::Transform* image, float endValue, bool add) {
  YARV_HOTFIX_VOID("UIComponents.SetDynamicProgressBar", image, endValue, add);
  if (!image || !image->Object()) return;
  EnsureControl<YarvGame::UI::NewDynamicProgresBar>(image)->SetParam(endValue, add);
}

void UIComponents::SetStarMusic(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetStarMusic", trans);
  if (!trans || !trans->Object()) return;
  // Adding the component is the whole effect, so a second call on the same object changes nothing.
  EnsureControl<YarvGame::UI::NewStarsMusic>(trans);
}

void UIComponents::SetStarNum(engine::Transform* trans, int32_t num) {
  YARV_HOTFIX_VOID("UIComponents.SetStarNum", trans, num);
  if (!trans || !trans->Object()) return;
  auto* row = EnsureControl<YarvGame::UI::NewStars>(trans);
  row->Init();
  // The loop number is set on every call because the NewStars found here may have been left at 5
  // by SetEquipStarNum.
  row->SetLoopNum(3);
  row->SetStarNum(num);
}

void UIComponents::SetEquipStarNum(engine::Transform* trans, int32_t num) {
  YARV_HOTFIX_VOID("UIComponents.SetEquipStarNum", trans, num);
  if (!trans || !trans->Object()) return;
  auto* row = EnsureControl<YarvGame::UI::NewStars>(trans);
  row->Init();
  row->SetLoopNum(5);
  row->SetEquipStarNum(num);
}

void UIComponents::SetCardStarNum(engine::Transform* trans, int32_t num) {
  YARV_HOTFIX_VOID("UIComponents.SetCardStarNum", trans, num);
  if (!trans || !trans->Object()) return;
  auto* row = EnsureControl<YarvGame::UI::NewStars>(trans);
  row->Init();
  row->SetLoopNum(3);
  row->SetCardStarNum(num);
}

}  // namespace yarv
