// Script exposure of the mode widgets that panel scripts drive directly.
#include "frame/LuaValue.h"
#include "ui/widgets/modes/CardDrawWidgets.h"
#include "ui/widgets/modes/EndlessTowerBuffsItem.h"

namespace yarv {
namespace {

const engine::lua::Registration kModeWidgetsExposed([] {
  lua::Class<EndlessTowerBuffsItem>("EndlessTowerBuffsItem")
      .Method<&EndlessTowerBuffsItem::OnSelect>("OnSelect")
      .Field<&EndlessTowerBuffsItem::index>("index");
  // A script sets the carousel's running time again to stop it once more.
  lua::Class<YarvGame::UI::NewCardDrawScrollSelectControl>("YarvGame.UI.NewCardDrawScrollSelectControl")
      .Field<&YarvGame::UI::NewCardDrawScrollSelectControl::mRunTime>("mRunTime")
      .Field<&YarvGame::UI::NewCardDrawScrollSelectControl::mSpeedRatio>("mSpeedRatio")
      .Event<&YarvGame::UI::NewCardDrawScrollSelectControl::CallBackFinish>("CallBackFinish");
});

}  // namespace
}  // namespace yarv
