/*
 * Turns engine input fields, sliders, pointer events and a vertical list into components with
 * replaceable callbacks. For the inputs, the drop-down and the slider, Init finds or adds the
 * engine part and hooks one listener to it; that listener passes events on to whatever callback is
 * stored at the time. Init therefore has to run before the drop-down can take entries or the
 * slider can be given a value, while callbacks may be exchanged later without hooking anything
 * again. The long press needs no such hook and measures its time in the frame update.
 */
#include "ui/widgets/controls/InputWidgets.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/lists/NewVerticalList.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewInputContent);
YARV_REGISTER_TYPE(NewInputFiled);
YARV_REGISTER_TYPE(NewDropDownItem);
YARV_REGISTER_TYPE(NewDropDown);
YARV_REGISTER_TYPE(NewSlider);
YARV_REGISTER_TYPE(NewLongPress);

namespace {
template <class T>
T* GetOrAdd(engine::SceneObject* obj) {
  if (T* c = obj->GetComponent<T>()) return c;
  return obj->AddComponent<T>();
}

// Leaves the event with exactly one callback, or with none when the delegate is empty, so repeated
// calls do not pile up callbacks.
void Replace(engine::Event<const std::string&>& event, const engine::Delegate<const std::string&>& call) {
  event.Clear();
  if (call) event.Add(call);
}
}  // namespace

// ---- NewInputContent ----

NewInputContent::NewInputContent(const NewInputContent& other)
    : Cloneable(other), BYTE_LIMIT(other.BYTE_LIMIT), codingType(other.codingType) {}

void NewInputContent::Init() {
  YARV_HOTFIX_VOID("NewInputContent.Init", this);
  BaseNewComponent::Init();
  // The base Init runs on each call, but the hooks below must be added once: a second pass would
  // report each edit twice. The copy constructor leaves the flag false, so a copy hooks its own
  // field.
  if (isInit) return;
  isInit = true;
  inputField = GetOrAdd<engine::InputField>(Object());
  inputField->onValueChanged.AddListener([this](const std::string& v) { OnChangedValue(v); });
  inputField->onEndEdit.AddListener([this](const std::string& v) { OnEndEdit(v); });
}

void NewInputContent::SetInputText(CallBackInputContent changeValueCallBack, CallBackInputContent endEditCallBack) {
  YARV_HOTFIX_VOID("NewInputContent.SetInputText", this, changeValueCallBack, endEditCallBack);
  Replace(onChangeValueCallBack, changeValueCallBack);
  Replace(onEndEditCallBack, endEditCallBack);
}

void NewInputContent::OnChangedValue(const std::string& value) {
  YARV_HOTFIX_VOID("NewInputContent.OnChangedValue", this, value);
  // BYTE_LIMIT is passed on as it stands, 10 unless the template sets another value; zero gets no
  // special treatment here, unlike in NewInputFiled::Cut.
  onChangeValueCallBack.Invoke(UIComponents::GetCodingResult(codingType, value, BYTE_LIMIT));
}

void NewInputContent::OnEndEdit(const std::string& value) {
  YARV_HOTFIX_VOID("NewInputContent.OnEndEdit", this, value);
  onEndEditCallBack.Invoke(UIComponents::GetCodingResult(codingType, value, BYTE_LIMIT));
}

// ---- NewInputFiled ----

NewInputFiled::NewInputFiled(const NewInputFiled& other)
    : Cloneable(other), mBYTE_LIMIT(other.mBYTE_LIMIT), mCodingType(other.mCodingType) {}

void NewInputFiled::Init() {
  YARV_HOTFIX_VOID("NewInputFiled.Init", this);
  BaseNewComponent::Init();
  if (mIsInit) return;
  mIsInit = true;
  mInputField = GetOrAdd<engine::InputField>(Object());
  mInputField->onValueChanged.AddListener([this](const std::string& v) { OnChangedValue(v); });
  mInputField->onEndEdit.AddListener([this](const std::string& v) { OnEndEdit(v); });
}

void NewInputFiled::SetInputText(CallBackInputContent changeValueCallBack, CallBackInputContent endEditCallBack,
                                 int32_t byte_limit) {
  YARV_HOTFIX_VOID("NewInputFiled.SetInputText", this, changeValueCallBack, endEditCallBack, byte_limit);
  Replace(onChangeValueCallBack, changeValueCallBack);
  Replace(onEndEditCallBack, endEditCallBack);
  // Read again at each event, so the new limit counts from the next edit on; text already in the
  // field is not reported again.
  mBYTE_LIMIT = byte_limit;
}

std::string NewInputFiled::Cut(const std::string& value) {
  YARV_HOTFIX("NewInputFiled.Cut", this, value);
  // With a limit of 0 or -1 the text is returned whole; with 12 it goes through GetCodingResult.
  if (mBYTE_LIMIT <= 0) return value;
  return UIComponents::GetCodingResult(mCodingType, value, mBYTE_LIMIT);
}

void NewInputFiled::OnChangedValue(const std::string& value) {
  YARV_HOTFIX_VOID("NewInputFiled.OnChangedValue", this, value);
  onChangeValueCallBack.Invoke(Cut(value));
}

void NewInputFiled::OnEndEdit(const std::string& value) {
  YARV_HOTFIX_VOID("NewInputFiled.OnEndEdit", this, value);
  onEndEditCallBack.Invoke(Cut(value));
}

// ---- NewDropDown ----

void NewDropDown::OnCreate() {
  YARV_HOTFIX_VOID("NewDropDown.OnCreate", this);
  Init();
}

void NewDropDown::Init() {
  YARV_HOTFIX_VOID("NewDropDown.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  // Set before the lookups, so a child that is missing now is not searched for by a later Init.
  isInited = true;
  if (engine::Transform* list = GetTransform()->Find("VerticalScrollView")) {
    templete = GetOrAdd<NewVerticalList>(list->Object());
    templete->Init();
    // The list starts closed, so the first click on "target" opens it.
    list->Object()->SetActive(false);
  } else {
    LogUtils::LogError("NewDropDown " + Object()->Name() + " has no VerticalScrollView");
  }
  if (engine::Transform* label = GetTransform()->Find("Label")) {
    lable = GetOrAdd<engine::Text>(label->Object());
  } else {
    LogUtils::LogError("NewDropDown " + Object()->Name() + " has no Label");
  }
  if (engine::Transform* target = GetTransform()->Find("target")) {
    ClickListener::Get(target)->AddListener(
        ClickListener::VoidDelegate::Lambda([this](engine::SceneObject* o, Value p) { onDropClicked(o, std::move(p)); }),
        Value{});
  } else {
    LogUtils::LogError("NewDropDown " + Object()->Name() + " has no target");
  }
  curSelectedItem = nullptr;
}

void NewDropDown::onDropClicked(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("NewDropDown.onDropClicked", this, obj, param);
  // Tests the list's own active flag and not its visibility on screen, so the flip also works
  // while a parent is hidden.
  if (NewVerticalList* list = templete.get()) list->Object()->SetActive(!list->Object()->ActiveSelf());
}

engine::Transform* NewDropDown::AddDropItem(engine::Transform* childExampleItem, NewLayoutElement::SetDataCall setItem,
                                            Value itemParam, VoidDelegate onSelect, Value onSelectParam) {
  YARV_HOTFIX("NewDropDown.AddDropItem", this, childExampleItem, setItem, itemParam, onSelect, onSelectParam);
  NewVerticalList* list = templete.get();
  if (!list) {
    LogUtils::LogError("NewDropDown.AddDropItem: no list");
    return nullptr;
  }
  engine::Transform* entry = list->AddChild(childExampleItem, setItem, std::move(itemParam));
  // Without an entry there is nothing to hook, so the select callback and its parameter are
  // dropped.
  if (!entry) return nullptr;
  // An entry object that already carries an item keeps it, and only the select pair is
  // overwritten. The unselect pair is not touched here; a caller who needs it sets it on the item
  // of the returned transform.
  NewDropDownItem* item = GetOrAdd<NewDropDownItem>(entry->Object());
  item->onSelected = onSelect;
  item->selectedParam = std::move(onSelectParam);
  // The item travels as the click parameter, which tells onDropItemSelected which entry was chosen
  // without a search.
  ClickListener::Get(entry)->AddListener(
      ClickListener::VoidDelegate::Lambda([this](engine::SceneObject* o, Value p) { onDropItemSelected(o, std::move(p)); }),
      Value(engine::Ref<NewDropDownItem>(item)));
  return entry;
}

void NewDropDown::onDropItemSelected(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("NewDropDown.onDropItemSelected", this, obj, param);
  // Runs while curSelectedItem still names the old entry. Clicking the selected entry again is not
  // filtered out: its unselect callback runs first, then its select callback.
  if (NewDropDownItem* before = curSelectedItem.get(); before && before->onUnselected)
    before->onUnselected(before->GetTransform(), before->unselectedParam);
  // Get gives a pointer that is null when the parameter holds some other type; the selection then
  // becomes empty and no select callback runs.
  const auto item = param.Get<engine::Ref<NewDropDownItem>>();
  curSelectedItem = item ? *item : engine::Ref<NewDropDownItem>();
  NewDropDownItem* now = curSelectedItem.get();
  if (now && now->onSelected) now->onSelected(obj ? obj->GetTransform() : nullptr, now->selectedParam);
}

void NewDropDown::SetText(const std::string& text) {
  YARV_HOTFIX_VOID("NewDropDown.SetText", this, text);
  if (engine::Text* t = lable.get()) t->SetText(text);
}

// ---- NewSlider ----

void NewSlider::OnCreate() {
  YARV_HOTFIX_VOID("NewSlider.OnCreate", this);
  Init();
}

void NewSlider::Init() {
  YARV_HOTFIX_VOID("NewSlider.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  isInited = true;
  slider = GetOrAdd<engine::Slider>(Object());
  // Taken before listening, so the value found at start is not reported. With the slider at 0.5,
  // an event at 0.5 is dropped and one at 0.7 reaches onDrag.
  oldValue = slider->Value();
  slider->onValueChanged.AddListener([this](float) { checkValue(); });
}

void NewSlider::checkValue() {
  YARV_HOTFIX_VOID("NewSlider.checkValue", this);
  engine::Slider* s = slider.get();
  if (!s) return;
  const float v = s->Value();
  if (v == oldValue) return;
  // oldValue still holds the previous value while onDrag runs and moves on only afterwards. It
  // also moves on when no callback is set, so a callback added later is not told of earlier
  // changes.
  if (onDrag) onDrag(Value(v));
  oldValue = v;
}

void NewSlider::SetData(VoidDelegate call, float value) {
  YARV_HOTFIX_VOID("NewSlider.SetData", this, call, value);
  onDrag = call;
  // Before Init there is no slider, and only the callback is stored. A value equal to oldValue
  // does not reach the new callback, because checkValue drops it.
  if (engine::Slider* s = slider.get()) s->SetValue(value);
}

// ---- NewLongPress ----

void NewLongPress::Init() {
  YARV_HOTFIX_VOID("NewLongPress.Init", this);
  BaseNewComponent::Init();
  isInited = true;
}

void NewLongPress::SetCallBack(CallBack call, float timeLong, Value param) {
  // Leaves a running press alone: the new callback and hold time apply to the time already
  // gathered, but if this press has fired, the new callback waits for the next one.
  YARV_HOTFIX_VOID("NewLongPress.SetCallBack", this, call, timeLong, param);
  mCallBack = call;
  mCallBackTime = timeLong;
  mParam = std::move(param);
}

void NewLongPress::OnPointerDown(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewLongPress.OnPointerDown", this);
  // The state is reset on pointer down and not on release, so each press starts from zero however
  // the last one ended.
  mEventFired = false;
  mCurPressTime = 0;
  mIsPressed = true;
}

void NewLongPress::OnPointerUp(const engine::PointerEventData&) {
  YARV_HOTFIX_VOID("NewLongPress.OnPointerUp", this);
  mIsPressed = false;
}

void NewLongPress::OnUpdate() {
  YARV_HOTFIX_VOID("NewLongPress.OnUpdate", this);
  if (!mIsPressed) return;
  // The time is compared before this frame's delta is added. With a hold time of 0.5 and frames of
  // 0.2, the checks see 0, 0.2, 0.4 and 0.6, so the callback runs on the fourth. A hold time of 0
  // fires on the first update after the press.
  if (mCurPressTime >= mCallBackTime && !mEventFired) {
    if (mCallBack) mCallBack(GetTransform(), mParam);
    // Set even when no callback is stored, so one assigned later in the same press does not fire.
    mEventFired = true;
  }
  mCurPressTime += Object()->GetEngine().Time().deltaTime;
}

}  // namespace yarv::YarvGame::UI
