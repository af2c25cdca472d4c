// Script exposure of the input, drop-down, slider, long-press and click widgets, the star rows,
// the event trigger and their UIComponents helpers. A callback field reads as whether it is set;
// writing a script function (or nil) to it replaces it.
#include "engine/SceneObject.h"
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/controls/ClickWidgets.h"
#include "ui/widgets/controls/EventTriggerOveride.h"
#include "ui/widgets/controls/InputWidgets.h"
#include "ui/widgets/visuals/StarRows.h"

namespace yarv {
namespace {

using Trigger = EventTriggerOveride;

// The field is a template argument, so each delegate gets its own plain function that Property can
// take as a getter. A script receives only a bool and cannot fetch or call the stored delegate.
template <Trigger::VoidDelegate Trigger::*M>
bool IsSet(Trigger& t) {
  return static_cast<bool>(t.*M);
}
// An empty delegate is stored like any other, after which IsSet gives false.
template <Trigger::VoidDelegate Trigger::*M>
void Set(Trigger& t, Trigger::VoidDelegate call) {
  t.*M = std::move(call);
}

// The general form of the pair above, for classes with a delegate type of their own. The class and
// the delegate type must be spelled out because the type of M is built from them.
template <class C, class D, D C::*M>
bool IsSetOf(C& c) {
  return static_cast<bool>(c.*M);
}
template <class C, class D, D C::*M>
void SetOf(C& c, D call) {
  c.*M = std::move(call);
}

// A constant at namespace scope, so the registration function is handed over during static
// initialisation without a call from elsewhere. The strings are the names scripts use: renaming a
// C++ member leaves scripts working, while changing a string breaks them.
const engine::lua::Registration kControlsExposed([] {
  using namespace YarvGame::UI;
  // OnPress is a method and onPress a callback property; Lua tells names apart by case, so the
  // spelling decides which one a script gets.
  lua::Class<Trigger>("EventTriggerOveride")
      .Static<&Trigger::GetOrAddTrigger>("GetOrAddTrigger")
      .Method<&Trigger::OnPress>("OnPress")
      .Field<&Trigger::isPress>("isPress")
      .Property<&IsSet<&Trigger::onClick>, &Set<&Trigger::onClick>>("onClick")
      .Property<&IsSet<&Trigger::onDown>, &Set<&Trigger::onDown>>("onDown")
      .Property<&IsSet<&Trigger::onEnter>, &Set<&Trigger::onEnter>>("onEnter")
      .Property<&IsSet<&Trigger::onExit>, &Set<&Trigger::onExit>>("onExit")
      .Property<&IsSet<&Trigger::onUp>, &Set<&Trigger::onUp>>("onUp")
      .Property<&IsSet<&Trigger::onSelect>, &Set<&Trigger::onSelect>>("onSelect")
      .Property<&IsSet<&Trigger::onUpdateSelect>, &Set<&Trigger::onUpdateSelect>>("onUpdateSelect")
      .Property<&IsSet<&Trigger::onPress>, &Set<&Trigger::onPress>>("onPress");
  lua::Class<NewInputContent>("YarvGame.UI.NewInputContent")
      .Method<&NewInputContent::Init>("Init")
      .Method<&NewInputContent::SetInputText>("SetInputText")
      .Field<&NewInputContent::BYTE_LIMIT>("BYTE_LIMIT");
  // The limit has a different name here than in NewInputContent, so a script cannot handle both
  // input types through one field name.
  lua::Class<NewInputFiled>("YarvGame.UI.NewInputFiled")
      .Method<&NewInputFiled::Init>("Init")
      .Method<&NewInputFiled::SetInputText>("SetInputText")
      .Field<&NewInputFiled::mBYTE_LIMIT>("mBYTE_LIMIT");
  using ItemCall = NewDropDownItem::VoidDelegate;
  // ItemCall has to be the exact type of both callback fields, or the member pointers would not
  // fit the template parameters.
  lua::Class<NewDropDownItem>("YarvGame.UI.NewDropDownItem")
      .Property<&IsSetOf<NewDropDownItem, ItemCall, &NewDropDownItem::onSelected>,
                &SetOf<NewDropDownItem, ItemCall, &NewDropDownItem::onSelected>>("onSelected")
      .Property<&IsSetOf<NewDropDownItem, ItemCall, &NewDropDownItem::onUnselected>,
                &SetOf<NewDropDownItem, ItemCall, &NewDropDownItem::onUnselected>>("onUnselected")
      .Field<&NewDropDownItem::selectedParam>("selectedParam")
      .Field<&NewDropDownItem::unselectedParam>("unselectedParam");
  lua::Class<NewDropDown>("YarvGame.UI.NewDropDown")
      .Method<&NewDropDown::Init>("Init")
      .Method<&NewDropDown::AddDropItem>("AddDropItem")
      .Method<&NewDropDown::SetText>("SetText");
  lua::Class<NewSlider>("YarvGame.UI.NewSlider")
      .Method<&NewSlider::Init>("Init")
      .Method<&NewSlider::SetData>("SetData");
  lua::Class<NewLongPress>("YarvGame.UI.NewLongPress")
      .Method<&NewLongPress::Init>("Init")
      .Method<&NewLongPress::SetCallBack>("SetCallBack");
  // The name equals the type's kTypeName. setActive is read on each click, so a value written by a
  // script counts from the next click on; the node itself is set through the template fields and
  // not bound here.
  lua::Class<UIUtilities::ActiveClick>("UIUtilities.ActiveClick")
      .Field<&UIUtilities::ActiveClick::setActive>("setActive");
  // PlayTween reads both values when it is about to start a fade, so a change made during a pulse
  // shows from a following fade on.
  lua::Class<NewMainUIButClickEffect>("YarvGame.UI.NewMainUIButClickEffect")
      .Field<&NewMainUIButClickEffect::mEndVlaue>("mEndVlaue")
      .Field<&NewMainUIButClickEffect::mDailyTime>("mDailyTime");
  // These are bound as static functions, called without an instance. Each name must belong to a
  // single function, since the address of an overloaded one would be ambiguous here.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::GetCodingResult>("GetCodingResult")
      .Static<&UIComponents::SetLongPress>("SetLongPress")
      .Static<&UIComponents::SetSlider>("SetSlider")
      .Static<&UIComponents::SetProccessBarCurValue>("SetProccessBarCurValue")
      .Static<&UIComponents::SetProccessBarPlusValue>("SetProccessBarPlusValue")
      .Static<&UIComponents::SetProgressBarValue>("SetProgressBarValue")
      .Static<&UIComponents::NewProgressDynamicAdd>("NewProgressDynamicAdd")
      .Static<&UIComponents::SetDynamicProgressBar>("SetDynamicProgressBar")
      .Static<&UIComponents::SetStarMusic>("SetStarMusic")
      .Static<&UIComponents::RecorverImageFromGray>("RecorverImageFromGray")
      .Static<&UIComponents::SetStarNum>("SetStarNum")
      .Static<&UIComponents::SetEquipStarNum>("SetEquipStarNum")
      .Static<&UIComponents::SetCardStarNum>("SetCardStarNum");
  // SetStarNum, SetEquipStarNum and SetCardStarNum also exist on UIComponents above; the ones
  // bound here are methods and need a NewStars instance.
  lua::Class<NewStars>("YarvGame.UI.NewStars")
      .Field<&NewStars::testNum>("testNum")
      .Method<&NewStars::Init>("Init")
      .Method<&NewStars::SetLoopNum>("SetLoopNum")
      .Method<&NewStars::SetStarNum>("SetStarNum")
      .Method<&NewStars::SetEquipStarNum>("SetEquipStarNum")
      .Method<&NewStars::SetCardStarNum>("SetCardStarNum")
      .Method<&NewStars::SetNum>("SetNum");
});

}  // namespace
}  // namespace yarv
