// Script exposure of the progress bars, the fill animation, the digit counter, the collapsing
// group and the follower.
#include "frame/LuaValue.h"
#include "ui/widgets/animation/CollapsingGroup.h"
#include "ui/widgets/animation/DigitsAndFrames.h"
#include "ui/widgets/animation/ProgressBars.h"

namespace yarv::YarvGame::UI {
namespace {

// The lambda is handed to the constructor of a namespace-scope constant, so nothing calls it by
// name; it depends on static initialization alone. Scripts look members up by the strings, so a
// C++ member can be renamed freely while its string stays, but changing a string breaks the
// scripts that use it.
const engine::lua::Registration kProgressBarsExposed([] {
  lua::Class<NewProgressBar>("YarvGame.UI.NewProgressBar")
      .Method<&NewProgressBar::Init>("Init")
      .Method<&NewProgressBar::SetProgressValue>("SetProgressValue");
  lua::Class<NewProccesBar>("YarvGame.UI.NewProccesBar")
      .Method<&NewProccesBar::Init>("Init")
      .Method<&NewProccesBar::setCurValue>("setCurValue")
      .Method<&NewProccesBar::setPlusValue>("setPlusValue")
      .Field<&NewProccesBar::effectTime>("effectTime");
  // effectTime is exposed as a field, so a script reaches the value itself and no method of the
  // class stands in between.
  lua::Class<NewDynamicProgresBar>("YarvGame.UI.NewDynamicProgresBar")
      .Method<&NewDynamicProgresBar::SetParam>("SetParam")
      .Field<&NewDynamicProgresBar::effectTime>("effectTime");
  lua::Class<NewProgressDynamicAdd>("YarvGame.UI.NewProgressDynamicAdd")
      .Method<&NewProgressDynamicAdd::SetValue>("SetValue");
  lua::Class<NewAutoFillAmount>("YarvGame.UI.NewAutoFillAmount")
      .Method<&NewAutoFillAmount::Init>("Init")
      .Method<&NewAutoFillAmount::Play>("Play")
      .Field<&NewAutoFillAmount::StartValue>("StartValue")
      .Field<&NewAutoFillAmount::EndValue>("EndValue")
      .Field<&NewAutoFillAmount::Circle>("Circle")
      .Field<&NewAutoFillAmount::autoPlay>("autoPlay");
  lua::Class<NewAutoNumImg>("YarvGame.UI.NewAutoNumImg")
      .Method<&NewAutoNumImg::Init>("Init")
      .Method<&NewAutoNumImg::Play>("Play");
  // Only the type name is registered here, with no method or field for scripts to reach.
  lua::Class<NewLoadingSequenceFrame>("YarvGame.UI.NewLoadingSequenceFrame");
  lua::Class<NewAutoHideOrSHowItem>("YarvGame.UI.NewAutoHideOrSHowItem")
      .Method<&NewAutoHideOrSHowItem::Init>("Init")
      .Method<&NewAutoHideOrSHowItem::SetTweenPlay>("SetTweenPlay");
  // Target is the one member of the follower that this registration exposes.
  lua::Class<NewFollow>("YarvGame.UI.NewFollow").Field<&NewFollow::Target>("Target");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
