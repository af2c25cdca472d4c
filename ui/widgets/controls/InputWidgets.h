#pragma once
// Typed callbacks over the engine's input fields and sliders, the drop-down built on a vertical
// list, and the long press.
//
// - NewInputContent and NewInputFiled hand the panel the typed text cut to a weighted length
//   limit (UIComponents::GetCodingResult); the field itself keeps what was typed.
// - NewDropDown opens and closes its list through the click listener of its child "target"
//   (which takes at most one click per 0.3 s); selecting an entry neither closes the list nor
//   changes the label.
// - NewSlider reports a value only when it differs from the last one reported.
// - NewLongPress calls back once per press, on the first frame whose accumulated scaled time has
//   reached the hold time.
//
// A callback that is not set is skipped. Copies keep the template settings but no callbacks
// and no run-time state. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "containers/EnumCenter.h"
#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

class NewVerticalList;

class NewInputContent : public engine::Cloneable<NewInputContent, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewInputContent";
  using CallBackInputContent = engine::Delegate<const std::string&>;

  engine::Event<const std::string&> onChangeValueCallBack;
  engine::Event<const std::string&> onEndEditCallBack;
  int32_t BYTE_LIMIT = 10;
  EnumCenter::CodingType codingType = EnumCenter::CodingType::UTF8;
  bool isInit = false;
  engine::Ref<engine::InputField> inputField;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("BYTE_LIMIT", &NewInputContent::BYTE_LIMIT),
                           engine::TemplateField("codingType", &NewInputContent::codingType));
  }

  NewInputContent() = default;
  NewInputContent(const NewInputContent& other);

  // Once: listens to the input field of the own object (added when missing).
  void Init() override;
  // Replaces both callbacks (an empty one leaves that event without a callback).
  void SetInputText(CallBackInputContent changeValueCallBack, CallBackInputContent endEditCallBack);
  void OnChangedValue(const std::string& value);
  void OnEndEdit(const std::string& value);
};

class NewInputFiled : public engine::Cloneable<NewInputFiled, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewInputFiled";
  using CallBackInputContent = engine::Delegate<const std::string&>;

  engine::Event<const std::string&> onChangeValueCallBack;
  engine::Event<const std::string&> onEndEditCallBack;
  int32_t mBYTE_LIMIT = 2147483647;
  EnumCenter::CodingType mCodingType = EnumCenter::CodingType::UTF8;
  bool mIsInit = false;
  engine::Ref<engine::InputField> mInputField;

  NewInputFiled() = default;
  NewInputFiled(const NewInputFiled& other);

  void Init() override;
  // Replaces both callbacks and the limit; a limit of 0 or below passes texts whole.
  void SetInputText(CallBackInputContent changeValueCallBack, CallBackInputContent endEditCallBack,
                    int32_t byte_limit);
  void OnChangedValue(const std::string& value);
  void OnEndEdit(const std::string& value);

 private:
  std::string Cut(const std::string& value);
};

// On each entry of a drop-down: what selecting and unselecting it calls.
class NewDropDownItem : public engine::Cloneable<NewDropDownItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDropDownItem";
  // (target, parameter).
  using VoidDelegate = engine::Delegate<engine::Transform*, Value>;

  VoidDelegate onSelected;
  Value selectedParam;
  VoidDelegate onUnselected;
  Value unselectedParam;

  NewDropDownItem() = default;
  NewDropDownItem(const NewDropDownItem& other) : Cloneable(other) {}
};

class NewDropDown : public engine::Cloneable<NewDropDown, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDropDown";
  using VoidDelegate = NewDropDownItem::VoidDelegate;

  engine::Ref<NewVerticalList> templete;
  engine::Ref<engine::Text> lable;
  engine::Ref<NewDropDownItem> curSelectedItem;

  NewDropDown() = default;
  NewDropDown(const NewDropDown& other) : Cloneable(other) {}

  // Once: the list on "VerticalScrollView" (initialised and hidden), the text on "Label", and
  // the open-close click of "target". A missing child is logged and its part skipped.
  void Init() override;
  // Flips the list's visibility.
  void onDropClicked(engine::SceneObject* obj, Value param);
  // Adds an entry through the list (setItem fills it from itemParam) and makes it selectable.
  // Null (and a logged error) without a list.
  engine::Transform* AddDropItem(engine::Transform* childExampleItem, NewLayoutElement::SetDataCall setItem,
                                 Value itemParam, VoidDelegate onSelect, Value onSelectParam);
  // Unselects the entry selected before, then selects param when it is an entry (else clears
  // the selection).
  void onDropItemSelected(engine::SceneObject* obj, Value param);
  void SetText(const std::string& text);

 protected:
  void OnCreate() override;
};

class NewSlider : public engine::Cloneable<NewSlider, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSlider";
  // The drag listener's callback type: the value as a boxed float.
  using VoidDelegate = engine::Delegate<Value>;

  engine::Ref<engine::Slider> slider;
  float oldValue = 0;
  VoidDelegate onDrag;

  NewSlider() = default;
  NewSlider(const NewSlider& other) : Cloneable(other) {}

  // Once: the slider of the own object (added when missing); its value is the last reported.
  void Init() override;
  // onDrag with the value when it differs from the last reported one.
  void checkValue();
  // Sets the callback first, then the value: a new value reaches the new callback at once.
  void SetData(VoidDelegate call, float value);

 protected:
  void OnCreate() override;
};

class NewLongPress : public engine::Cloneable<NewLongPress, BaseNewComponent>,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLongPress";
  // (own transform, parameter).
  using CallBack = engine::Delegate<engine::Transform*, Value>;

  CallBack mCallBack;
  Value mParam;
  bool mIsPressed = false;
  float mCallBackTime = 0;
  float mCurPressTime = 0;
  bool mEventFired = false;

  NewLongPress() = default;
  NewLongPress(const NewLongPress& other) : Cloneable(other), mCallBackTime(other.mCallBackTime) {}

  void Init() override;
  void SetCallBack(CallBack call, float timeLong, Value param);
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;

 protected:
  void OnUpdate() override;
};

}  // namespace yarv::YarvGame::UI
