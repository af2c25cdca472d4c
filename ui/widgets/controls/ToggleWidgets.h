#pragma once
// Components on the engine's toggle controls: an exclusive group of items with per-item
// callbacks, a check graphic that shows its children by the toggle's state, single toggles with
// one state callback, a row reporting the 1-based number of the toggle switched on, a listener
// that shows an object while its toggle is on, and the marker of a grid's default selection.
// Main thread only; the callbacks run inside the toggles' value-change events.

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "frame/GameModule.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {
namespace YarvGame::UI {

class NewToggleGroup;

// One toggle of a group, on the toggle's own object. Index is the item's 1-based position among
// all children of the group's object (inactive children counted).
class NewToggleItem : public engine::Cloneable<NewToggleItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewToggleItem";
  using VoidDelegate = engine::Delegate<engine::Transform*, Value>;
  using IndexCall = engine::Delegate<int32_t>;
  using GuideCall = engine::Delegate<bool>;

  IndexCall OnCallBackToggleIndex;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Transform> TargetTransform;
  VoidDelegate ActiveMethod;
  Value ActiveParam;
  VoidDelegate InactiveMethod;
  Value InactiveParam;
  bool NeedGray = true;
  GuideCall GuideActiveCallBack;
  int32_t Index = 0;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("NeedGray", &NewToggleItem::NeedGray)); }

  NewToggleItem() = default;
  // A copy keeps the template's NeedGray only.
  NewToggleItem(const NewToggleItem& other) : Cloneable(other), NeedGray(other.NeedGray) {}

  // Once: the toggle control (added when missing), its value-change listener, TargetTransform.
  void Init() override;
  // The toggle's state; false without a toggle.
  [[nodiscard]] bool Active();
  // Changes the state only when the item has an enabled toggle control.
  void set_Active(bool value);
  void SetFatherGroup(engine::ToggleGroup* group);
  // ActiveMethod(TargetTransform, ActiveParam) when set.
  void refresh();
  // Flips the toggle (enabled or not); a click-listener callback.
  void onClick(engine::SceneObject* go, Value param);
  // Clears ActiveMethod and InactiveMethod; the parameters stay.
  void ClearCallback();
  // The grey hook: empty, for a hot fix to fill.
  void setChildGray(engine::Transform* target, bool gray);
  // On: grey hook (false), ActiveMethod, index callback, guide callback. Off: grey hook (true),
  // InactiveMethod. The grey hook runs only with NeedGray and a grouped toggle.
  void OnValueChanged(bool isOn);

 protected:
  void OnDestroyed() override;

 private:
  engine::UIEvent<bool>::Listener m_listener;
};

// An exclusive group over the active children of its object. The setters take 0-based
// positions in the item list; the index callback receives the items' 1-based Index.
class NewToggleGroup : public engine::Cloneable<NewToggleGroup, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewToggleGroup";

  engine::Ref<engine::ToggleGroup> m_toggleGroup;
  std::vector<engine::Ref<NewToggleItem>> m_childsTogglesList;

  NewToggleGroup() = default;
  NewToggleGroup(const NewToggleGroup& other) : Cloneable(other) {}

  // Once: RefreshChilds. Also runs when the component starts.
  void Init() override;
  // Rebuilds the item list from the active children; stored callbacks stay on the items.
  void RefreshChilds();
  // Item `index` on, every other item that is on off; out of range: nothing.
  void SetToggleIndex(int32_t index);
  // Out of range: logged, nothing stored.
  void SetToggleActiveCallBack(int32_t index, NewToggleItem::VoidDelegate call, Value param);
  void SetToggleInactiveCallBack(int32_t index, NewToggleItem::VoidDelegate call, Value param);
  void SetToggleSelectIndex(NewToggleItem::IndexCall callBack);
  // Clears the index callback of every item.
  void ClearAllCallBack();
  // The active callback of every item that is on, in list order.
  void refreshActiveTiggle();
  // The first item that is on; null when none is.
  [[nodiscard]] engine::Transform* GetActiveToggleTrans();
  void SetChildGray(bool need);

 protected:
  void OnStart() override;
};

// Shows child i of the toggle's check graphic while (isOn XOR mSelectState[i]); entries beyond
// the list count as false. Set up once, when the component is first enabled.
class NewToggleSelectGraphic : public engine::Cloneable<NewToggleSelectGraphic, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewToggleSelectGraphic";

  std::vector<bool> mSelectState;
  engine::Ref<engine::Toggle> mToggle;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mSelectState", &NewToggleSelectGraphic::mSelectState));
  }

  NewToggleSelectGraphic() = default;
  NewToggleSelectGraphic(const NewToggleSelectGraphic& other) : Cloneable(other), mSelectState(other.mSelectState) {}

  void ApplyState(bool isOn);

 protected:
  void OnEnable() override;
  void OnDestroyed() override;

 private:
  bool m_setUp = false;
  engine::UIEvent<bool>::Listener m_listener;
};

// One toggle with one state callback, set once by InitData.
class NewToggle : public engine::Cloneable<NewToggle, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewToggle";
  using CallBackToggleIsOn = engine::Delegate<bool>;

  engine::Event<bool> OnCallBackIsOn;
  engine::Ref<engine::Toggle> mToggle;
  bool mIsInit = false;

  NewToggle() = default;
  NewToggle(const NewToggle& other) : Cloneable(other) {}

  // Once: the toggle to initIsOn, then the listener and the callback; later calls change nothing.
  void InitData(bool initIsOn, CallBackToggleIsOn callBack);
  void OnValueChanged(bool isOn);

 protected:
  void OnDestroyed() override;

 private:
  engine::UIEvent<bool>::Listener m_listener;
};

class NewSingleToggle : public engine::Cloneable<NewSingleToggle, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSingleToggle";
  using CallBackToggle = engine::Delegate<bool>;

  bool isInit = false;
  CallBackToggle OnCallBack;
  engine::Ref<engine::Toggle> toggle;

  NewSingleToggle() = default;
  NewSingleToggle(const NewSingleToggle& other) : Cloneable(other) {}

  // Once: the toggle control (added when missing) and its listener.
  void Init() override;
  // Replaces the callback, an empty one too.
  void SetToggle(CallBackToggle callBack);
  void OnValueChanged(bool isOn);

 protected:
  void OnDestroyed() override;

 private:
  engine::UIEvent<bool>::Listener m_listener;
};

// A row of toggles, one per child; reports the 1-based number of a toggle switched on.
class NewSelectToggle : public engine::Cloneable<NewSelectToggle, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSelectToggle";
  using CallBackSelectToggleIndex = engine::Delegate<int32_t>;

  bool isInit = false;
  CallBackSelectToggleIndex onCallBackIndex;
  std::vector<engine::Ref<engine::Toggle>> toggleList;

  NewSelectToggle() = default;
  NewSelectToggle(const NewSelectToggle& other) : Cloneable(other) {}

  // Once: the first toggle of each child (or below it), each listened to.
  void Init() override;
  // An empty callback keeps the previous one.
  void SetToggleSelectIndex(CallBackSelectToggleIndex callBack);
  void OnCurClickToggle(bool isOn, int32_t index);
};

// Tells the loop grid which entry to select by default.
class NewNeedNormalSelectItem : public engine::Cloneable<NewNeedNormalSelectItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewNeedNormalSelectItem";

  bool mIsNormalSelect = true;
  int32_t mNormalToggleIndex = 0;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mIsNormalSelect", &NewNeedNormalSelectItem::mIsNormalSelect),
                           engine::JsonField("mNormalToggleIndex", &NewNeedNormalSelectItem::mNormalToggleIndex));
  }

  NewNeedNormalSelectItem() = default;
  NewNeedNormalSelectItem(const NewNeedNormalSelectItem& other)
      : Cloneable(other), mIsNormalSelect(other.mIsNormalSelect), mNormalToggleIndex(other.mNormalToggleIndex) {}

  [[nodiscard]] int32_t NormalToggleIndex();
  void SetNormalToggleIndex(int32_t index);
};

}  // namespace YarvGame::UI

namespace UIUtilities {

// Keeps toggleControlActiveNode active exactly while the toggle on its object is on. Set up
// once, when the component is first enabled (after a copy's references are remapped).
class ToggleListener : public engine::Cloneable<ToggleListener, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.ToggleListener";

  engine::Ref<engine::SceneObject> toggleControlActiveNode;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("toggleControlActiveNode", &ToggleListener::toggleControlActiveNode));
  }
  engine::Ref<engine::Toggle> m_toggle;

  ToggleListener() = default;
  ToggleListener(const ToggleListener& other)
      : Cloneable(other), toggleControlActiveNode(other.toggleControlActiveNode) {}

  void RemapReferences(const engine::CloneMap& map) override;
  void ApplyState(bool val);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroyed() override;

 private:
  bool m_setUp = false;
  engine::UIEvent<bool>::Listener m_listener;
};

}  // namespace UIUtilities
}  // namespace yarv
