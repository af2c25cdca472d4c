// The names the hero, hub, mode and social panels give their scripts resolve on the bridge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

// Guards the link between scripts and native panels: a script finds a class or member by its full
// name as a string, so a renamed or unbound one would be noticed at run time and not by the C++
// compiler.
TEST(PanelScriptNamesTest, EveryPanelNameScriptsUseIsBound) {
  // The spelling is part of the check. Names such as "HideCardsPanle" or "OnClieckHerf" are what
  // scripts ask for, so correcting one here would test a name nobody uses. Some entries carry the
  // "YarvGame.UI." prefix and others none, again as bound.
  const std::vector<std::string> names = {
      // hero development
      "DataBase.CombineSkillConfig", "DataBase.CombineSkillConfig.nextLevelId", "GorunInheritSelectUI.HideBindingedItem",
      "RoleUI.SetBindInfo", "RoleSkillItem.CacheComponent", "YarvGame.UI.SelectRoleUI.GetSpecialEquipWithType",
      "YarvGame.UI.SelectRoleUI.RefreshData", "RoleSelectPanel.HideCardsPanle",
      "RoleSelectPanel.IsShowHorizontalCardsPanel", "RoleSelectPanel.OpenWindow", "RoleSelectPanel.RefreshHeroItem",
      "RoleSelectPanel.SetCoolDownMaskShow", "RoleSelectPanel.SetHeroItemCheckRedDot", "RoleSelectPanel.ShowCardsPanle",
      "RoleSelectPanel.SortCards", "RoleSelectPanel.mCardList", "RoleSelectPanel.recentSortType",
      // hub and common panels
      "LoginUI.Refresh", "LoadingUI.CloseSelf", "LoadingUI.LoadScenesProgress", "LoadingUI.SetCardSkillItem",
      "LoadingUI.SetSkillItemInfo", "LoadingUI.UpdateLoadProgress", "LoadingUI.cardSsrArray",
      "AnnouncementManager.GetAnnouncementData", "AnnouncementManager.ServerAnnouncementData",
      "BuildingInfoItem.GameCamera", "BuildingInfoItem.OffsetX", "BuildingInfoItem.OffsetY",
      "BuildingInfoItem.setRandomOffset", "BuildingInfoItem.target", "MainBgUI.Init",
      "NewMainUIBottomShowOrHide.RefreshBgWidth", "NewMainUIBottomShowOrHide.mBgMinWidth",
      "YarvGame.UI.NewHeroShowBossUI.Set",
      // mode and social panels
      "YarvGame.UI.FriendUI.paramDelegateOne", "YarvGame.UI.FriendUI.paramDelegateTwo",
      "YarvGame.UI.FriendUI.paramDelegateThree", "YarvGame.UI.ChatUI.AddSimpleChat",
      "YarvGame.UI.ChatUI.CheckContentUrl", "YarvGame.UI.ChatUI.OnClieckHerf", "YarvGame.UI.ChatUI.SimpleChatItem",
      "YarvGame.UI.ChatUI.SimpleSystemItem", "YarvGame.UI.ChatUI.addChat", "YarvGame.UI.ChatUI.addSystem",
      "YarvGame.UI.TeamBattleMainUI.CloseSelf", "YarvGame.UI.TeamBattleMainUI.CloseWindow",
      "YarvGame.UI.TeamBattleMainUI.OnUpdateInfo", "YarvGame.UI.TeamBattleMainUI.OpenWindow",
      "YarvGame.UI.TeamBattleMainUI.onCloseCommonTitle", "YarvGame.UI.TeamBattleMainUI.onDissolveTeamResult",
      "YarvGame.UI.TeamBattleMainUI.onDungeonTeamGot", "YarvGame.UI.TeamBattleMainUI.onExtitTeam",
      "SuperGiantDamageUI.OpenWindow", "SuperGiantDamageUI.CloseWindow",
  };
  // Comparing with an empty list, not just testing a flag, makes a failure print the names that
  // did not resolve.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace yarv::testing
