// Script exposure of the survival floor: the board, its cells and the main window's public
// operations.
#include "frame/LuaValue.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "survival/windows/SurvivalTrainingMainUI.h"

namespace yarv::SurvivalTraining {
namespace {

[[maybe_unused]] const bool kSurvivalWindowsExposed = [] {
  lua::Class<SurvivalTrainingGrid>("SurvivalTrainingGrid")
      .Method<&SurvivalTrainingGrid::ClearNodesData>("ClearNodesData")
      .Method<&SurvivalTrainingGrid::SortImageOrder>("SortImageOrder")
      .Field<&SurvivalTrainingGrid::size>("size");
  lua::Class<SurvivalTrainingNode>("SurvivalTrainingNode")
      .Method<&SurvivalTrainingNode::InitNodeInfo>("InitNodeInfo")
      .Method<&SurvivalTrainingNode::SetImagesToLowestLayer>("SetImagesToLowestLayer")
      .Method<&SurvivalTrainingNode::Clear>("Clear")
      .Method<&SurvivalTrainingNode::ShowByState>("ShowByState")
      .Method<&SurvivalTrainingNode::IsFightNode>("IsFightNode")
      .Method<&SurvivalTrainingNode::Row>("Row")
      .Method<&SurvivalTrainingNode::Col>("Col");
  lua::Class<SurvivalTrainingMainUI>("SurvivalTrainingMainUI")
      .Method<&SurvivalTrainingMainUI::Refresh>("Refresh")
      .Method<&SurvivalTrainingMainUI::CloseWindow>("CloseWindow")
      .Method<&SurvivalTrainingMainUI::MoveToFirstNode>("MoveToFirstNode")
      .Method<&SurvivalTrainingMainUI::GetNode>("GetNode")
      .Method<&SurvivalTrainingMainUI::GetLastClickNode>("GetLastClickNode");
  return true;
}();

}  // namespace
}  // namespace yarv::SurvivalTraining
