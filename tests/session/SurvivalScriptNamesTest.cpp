// The survival mode's names that scripts reach, checked against the bridge's registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

using ::testing::IsEmpty;

// The names are plain strings, so the compiler does not notice when a bound class or method is
// renamed. This check does, and a name dropped from the list is no longer watched.
TEST(SurvivalScriptNamesTest, ManagerBattleLoadReadySceneAndCarouselAreBound) {
  // Each entry spells the owner in full, a dot and the member. Owners in a namespace carry it, as
  // in "YarvGame.SurvivalTrainingReadyScence.Clear", while "UIComponents.ClearEnhanceScrollView"
  // has none.
  const std::vector<std::string> names = {
      "SurvivalTrainingManager.OnRequirCloseShop",
      "SurvivalTraining.SurvivalTrainingFightDataLoad.ChangeGorunAttrByServerInfo",
      "SurvivalTraining.SurTrainingSearchEventUI.CheckFinish",
      "YarvGame.SurvivalTrainingReadyScence.Clear", "YarvGame.SurvivalTrainingReadyScence.CreateRoleModel",
      "YarvGame.SurvivalTrainingReadyScence.FirstShow", "YarvGame.SurvivalTrainingReadyScence.HideAllHero",
      "YarvGame.SurvivalTrainingReadyScence.ShowAllHero", "YarvGame.SurvivalTrainingReadyScence.onChange",
      "YarvGame.SurvivalTrainingReadyScence.posAnimation", "UIComponents.AddEnhanceScrollViewChild",
      "UIComponents.ClearEnhanceScrollView", "UIComponents.StartEnhanceScrollviewViewEffect"};
  // UnboundScriptNames returns the names it could not find. Comparing that list with IsEmpty
  // instead of testing a flag makes a failure print the names concerned.
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

TEST(SurvivalScriptNamesTest, FloorBoardCellsAndMainWindowAreBound) {
  // Methods such as "SurvivalTrainingGrid.CreateGridMap" and data members such as
  // "MoveStruct.gridG" are listed alike, so a member that loses its binding shows up here as a
  // method would.
  const std::vector<std::string> names = {
      "SurvivalTrainingGrid.CreateGridMap", "SurvivalTrainingGrid.GetNeighbour",
      "SurvivalTrainingGrid.IsTwoPointConnected", "SurvivalTrainingGrid.ClearNodesData",
      "SurvivalTrainingGrid.SortImageOrder", "SurvivalTrainingGrid.Nodelist", "SurvivalTrainingGrid.size",
      "SurvivalTrainingGrid.m_ParentUiHelper", "SurvivalTrainingGrid.StartPointOfFloor",
      "SurvivalTrainingNode.AttachMapGrid", "SurvivalTrainingNode.InitNodeInfo",
      "SurvivalTrainingNode.SetImagesToLowestLayer", "SurvivalTrainingNode.Clear",
      "SurvivalTrainingNode.UpdateNodeInfo", "SurvivalTrainingNode.OnNotifyByNeighbour",
      "SurvivalTrainingNode.ShowModel", "SurvivalTrainingNode.ClickModel", "SurvivalTrainingNode.IsFightNode",
      "SurvivalTrainingNode.Row", "SurvivalTrainingNode.Col", "SurvivalTrainingNode.mapGrid",
      "SurvivalTrainingNode.m_ParentUiHelper", "MoveStruct.GetFValue", "MoveStruct.pGridIndex", "MoveStruct.myIndex",
      "MoveStruct.gridG", "MoveStruct.gridH", "SurvivalTrainingMainUI.CloseWindow",
      "SurvivalTrainingMainUI.GetLastClickNode", "SurvivalTrainingMainUI.GetNode",
      "SurvivalTrainingMainUI.MoveToFirstNode", "SurvivalTrainingMainUI.OnEnterNextFloor",
      "SurvivalTrainingMainUI.OpenWindow", "SurvivalTrainingMainUI.Refresh", "SurvivalTrainingMainUI.m_ChangePos",
      "SurvivalTrainingMainUI.m_uiHelper", "SurvivalTrainingMainUI.onCloseCommonTitle"};
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
