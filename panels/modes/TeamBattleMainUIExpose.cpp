// Script exposure of the team-battle room panel: its window operations, bus handlers and
// sprite-name rules.
#include <string>
#include <vector>

#include "frame/LuaValue.h"
#include "panels/modes/TeamBattleMainUI.h"

namespace yarv {
namespace {

using YarvGame::UI::TeamBattleMainUI;

// The script's arguments arrive as a vector and are handed on as Values. The wrappers with no args
// parameter pass an empty pack instead, or nothing at all for CloseWindow.
void TeamRoomExposeOpen(TeamBattleMainUI& panel, const std::vector<Value>& args) { panel.OpenWindow(Values(args)); }
void TeamRoomExposeClose(TeamBattleMainUI& panel) { panel.CloseWindow(); }
// Calls the bus handler with an empty pack, so a script can ask for a redraw without building an
// event payload.
void TeamRoomExposeUpdate(TeamBattleMainUI& panel) { panel.OnUpdateInfo({}); }
void TeamRoomExposeTeamGot(TeamBattleMainUI& panel) { panel.onDungeonTeamGot({}); }
void TeamRoomExposeCloseSelf(TeamBattleMainUI& panel) { panel.CloseSelf({}); }
void TeamRoomExposeExit(TeamBattleMainUI& panel, const std::vector<Value>& args) { panel.onExtitTeam(Values(args)); }
void TeamRoomExposeDissolve(TeamBattleMainUI& panel, const std::vector<Value>& args) {
  panel.onDissolveTeamResult(Values(args));
}
void TeamRoomExposeTitle(TeamBattleMainUI& panel, const std::vector<Value>& args) {
  panel.onCloseCommonTitle(Values(args));
}

// This object lives at namespace scope, so it is built during static initialisation and nothing in
// this file has to call it.
const engine::lua::Registration kTeamBattleMainUIExposed([] {
  // The strings are the names a script looks up, so "onExtitTeam" has to keep its spelling. The
  // last four entries bind the class's own methods directly, without a wrapper.
  lua::Class<TeamBattleMainUI>("YarvGame.UI.TeamBattleMainUI")
      .Method<&TeamRoomExposeOpen>("OpenWindow")
      .Method<&TeamRoomExposeClose>("CloseWindow")
      .Method<&TeamRoomExposeUpdate>("OnUpdateInfo")
      .Method<&TeamRoomExposeTeamGot>("onDungeonTeamGot")
      .Method<&TeamRoomExposeCloseSelf>("CloseSelf")
      .Method<&TeamRoomExposeExit>("onExtitTeam")
      .Method<&TeamRoomExposeDissolve>("onDissolveTeamResult")
      .Method<&TeamRoomExposeTitle>("onCloseCommonTitle")
      .Method<&TeamBattleMainUI::GetCardSSRImageName>("GetCardSSRImageName")
      .Method<&TeamBattleMainUI::GetCardQualityDiImageName>("GetCardQualityDiImageName")
      .Method<&TeamBattleMainUI::GetCardQualityqizhiImageName>("GetCardQualityqizhiImageName")
      .Method<&TeamBattleMainUI::GetSuggestIconName>("GetSuggestIconName");
});

}  // namespace
}  // namespace yarv
