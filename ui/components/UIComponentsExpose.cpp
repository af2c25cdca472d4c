// Script exposure of the widget wiring helpers that panel scripts call. Script functions given
// as callbacks become delegates whose identity is the script function. Scripts reach the text
// form of SetUIText and the grid form of ReCalculateGridRect.
#include <cstdint>
#include <string>

#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/LuaValue.h"
#include "ui/GridLayoutGroup.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// Adds to the same script class name, "UIComponents", that UIComponentsContentExpose.cpp also
// registers; the two lists have no names in common, and a new entry should keep it that way. Both
// are namespace-scope constants in separate source files, and C++ does not fix the order in which
// those are initialised, so neither list may rely on the other having been registered first. The
// two aliases name the exact signatures of overloaded helpers: SetTextOf is the form taking a
// Transform and a string, FitGrid the one taking a GridLayoutGroup pointer.
const engine::lua::Registration kUIComponentsExposed([] {
  using SetTextOf = void (*)(engine::Transform*, const std::string&);
  using FitGrid = void (*)(GridLayoutGroup*);
  // The quoted names are the contract with scripts and are matched as spelled, so
  // SetPreferredHight, SetTransAchorPos and the lower-case copyClick must stay as they are unless
  // the scripts change too. GetTargetTransChildByNum is the one entry registered with Method and
  // needs a UIComponents instance; the others are called on the class. Adding a C++ overload to a
  // helper listed without a cast makes its address ambiguous and stops this list from compiling,
  // until a static_cast picks one form as is done for SetUIText and ReCalculateGridRect.
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::SetClick>("SetClick")
      .Static<&UIComponents::SetClickAfterClearClick>("SetClickAfterClearClick")
      .Static<&UIComponents::ClearClick>("ClearClick")
      .Static<&UIComponents::ClearAllClick>("ClearAllClick")
      .Static<&UIComponents::SetClickScale>("SetClickScale")
      .Static<&UIComponents::SimulationClick>("SimulationClick")
      .Static<&UIComponents::HasClick>("HasClick")
      .Static<&UIComponents::CopyClickEvent>("CopyClickEvent")
      .Static<&UIComponents::CopyObject>("CopyObject")
      .Static<&UIComponents::copyClick>("copyClick")
      .Static<&UIComponents::CopyPressEvent>("CopyPressEvent")
      .Static<&UIComponents::CopyObjectWithOutListener>("CopyObjectWithOutListener")
      .Static<&UIComponents::AddPressEvent>("AddPressEvent")
      .Static<&UIComponents::AddLoopPressEvent>("AddLoopPressEvent")
      .Static<&UIComponents::RemovePressComponent>("RemovePressComponent")
      .Static<&UIComponents::SetRaycast>("SetRaycast")
      .Static<&UIComponents::SetRaycastActiveIncludeChilds>("SetRaycastActiveIncludeChilds")
      .Static<&UIComponents::CopyObjectToChild>("CopyObjectToChild")
      .Static<&UIComponents::CreateSpecifyObjectToChild>("CreateSpecifyObjectToChild")
      .Static<&UIComponents::CreateSpecifyItemToChild>("CreateSpecifyItemToChild")
      .Static<&UIComponents::CreateSpecifyItemToChildIgnoreChild>("CreateSpecifyItemToChildIgnoreChild")
      .Method<&UIComponents::GetTargetTransChildByNum>("GetTargetTransChildByNum")
      .Static<&UIComponents::AddTargetInstanceToParentAndName>("AddTargetInstanceToParentAndName")
      .Static<&UIComponents::ClearAllChild>("ClearAllChild")
      .Static<&UIComponents::ClearNoActiveChildElmentByTransform>("ClearNoActiveChildElmentByTransform")
      .Static<&UIComponents::ClearActiveChildElmentByTransform>("ClearActiveChildElmentByTransform")
      .Static<static_cast<FitGrid>(&UIComponents::ReCalculateGridRect)>("ReCalculateGridRect")
      .Static<&UIComponents::ReCalculateVerticalListRect>("ReCalculateVerticalListRect")
      .Static<&UIComponents::SetGroupSizeWithChildSize>("SetGroupSizeWithChildSize")
      .Static<&UIComponents::ResizeLayoutItem>("ResizeLayoutItem")
      .Static<&UIComponents::SetSizedelta>("SetSizedelta")
      .Static<&UIComponents::SetPreferredHight>("SetPreferredHight")
      .Static<&UIComponents::SetPreferredWidth>("SetPreferredWidth")
      .Static<&UIComponents::GetPreferredHight>("GetPreferredHight")
      .Static<&UIComponents::GetPreferredWidth>("GetPreferredWidth")
      .Static<&UIComponents::SetTransAchorPos>("SetTransAchorPos")
      .Static<&UIComponents::SetRectTransform>("SetRectTransform")
      .Static<&UIComponents::SetNativeSize>("SetNativeSize")
      .Static<&UIComponents::SetActive>("SetActive")
      .Static<&UIComponents::SetVisible>("SetVisible")
      .Static<&UIComponents::IsSelfOrFatherInactive>("IsSelfOrFatherInactive")
      .Static<&UIComponents::IsUiTopNode>("IsUiTopNode")
      .Static<&UIComponents::GetUIPath>("GetUIPath")
      .Static<&UIComponents::ResetCanvas>("ResetCanvas")
      .Static<static_cast<SetTextOf>(&UIComponents::SetUIText)>("SetUIText")
      .Static<&UIComponents::SetUITextPerfectHeight>("SetUITextPerfectHeight")
      .Static<&UIComponents::SetFormatUIText>("SetFormatUIText")
      .Static<&UIComponents::TweenText>("TweenText")
      .Static<&UIComponents::SplitString>("SplitString")
      .Static<&UIComponents::GetDescription>("GetDescription")
      .Static<&UIComponents::DefaultSystemOpenLevel>("DefaultSystemOpenLevel")
      .Static<&UIComponents::SetScrollBarValue>("SetScrollBarValue")
      .Static<&UIComponents::SetToggleSelectCallBack>("SetToggleSelectCallBack")
      .Static<&UIComponents::SetToggleIndex>("SetToggleIndex")
      .Static<&UIComponents::SetToggleCallBack>("SetToggleCallBack")
      .Static<&UIComponents::ClearAllToggleSelectCallBack>("ClearAllToggleSelectCallBack")
      .Static<&UIComponents::RefreshActiveToggle>("RefreshActiveToggle")
      .Static<&UIComponents::RefreshToggleGroupChilds>("RefreshToggleGroupChilds")
      .Static<&UIComponents::GetActiveToggleTrans>("GetActiveToggleTrans")
      .Static<&UIComponents::SetToggleGuideCallBack>("SetToggleGuideCallBack")
      .Static<&UIComponents::SetSingleToggleCallBack>("SetSingleToggleCallBack")
      .Static<&UIComponents::ClearSingleToggleCallBack>("ClearSingleToggleCallBack")
      .Static<&UIComponents::SetSingleToggle>("SetSingleToggle")
      .Static<&UIComponents::SetSingleToggleIsOn>("SetSingleToggleIsOn")
      .Static<&UIComponents::SetToggleEnable>("SetToggleEnable")
      .Static<&UIComponents::GetSelectToggleIndex>("GetSelectToggleIndex")
      .Static<&UIComponents::SetNewToggle>("SetNewToggle")
      .Static<&UIComponents::SetLoopListItem>("SetLoopListItem");
});

}  // namespace
}  // namespace yarv
