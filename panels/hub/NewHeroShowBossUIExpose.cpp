// Script exposure of the hero and boss card popup: scripts add it by name and fill it.
#include "frame/LuaValue.h"
#include "panels/hub/NewHeroShowBossUI.h"

namespace yarv {
namespace {

using YarvGame::UI::NewHeroShowBossUI;

const engine::lua::Registration kNewHeroShowBossUIExposed([] {
  lua::Class<NewHeroShowBossUI>("YarvGame.UI.NewHeroShowBossUI")
      .Method<&NewHeroShowBossUI::Set>("Set")
      .Method<&NewHeroShowBossUI::Close>("Close")
      .Static<&NewHeroShowBossUI::CloseEXUI>("CloseEXUI")
      .Method<&NewHeroShowBossUI::RegisterReconnectComponent>("RegisterReconnectComponent");
});

}  // namespace
}  // namespace yarv
