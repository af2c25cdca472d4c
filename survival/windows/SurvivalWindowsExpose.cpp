// Script exposure of the survival floor: the board, its cells, the path search's entry and the
// main window's public operations. Enumerations travel as their numbers.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "frame/LuaValue.h"
#include "net/messages/replies_b.pb.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "survival/windows/SurvivalTrainingMainUI.h"
#include "ui/framework/UIHelper.h"

namespace yarv::SurvivalTraining {
namespace {

using Node = SurvivalTrainingNode;

// Builds a new list on each read, so a script that adds to or removes from the result does not
// change the grid. The entries are plain pointers to the grid's own cells and own nothing, in the
// order Nodelist() gives them.
std::vector<Node*> Cells(SurvivalTrainingGrid& g) {
  std::vector<Node*> out;
  for (const auto& n : g.Nodelist()) out.push_back(n.get());
  return out;
}
Node* StartPoint(SurvivalTrainingGrid& g) { return g.StartPointOfFloor.get(); }
// The field is an engine::Ref, so this pair hands scripts the bare pointer and wraps the one that
// comes back.
void SetStartPoint(SurvivalTrainingGrid& g, Node* n) { g.StartPointOfFloor = engine::Ref<Node>(n); }
UIHelper* GridHelper(SurvivalTrainingGrid& g) { return g.m_ParentUiHelper; }
void SetGridHelper(SurvivalTrainingGrid& g, UIHelper* h) { g.m_ParentUiHelper = h; }

SurvivalTrainingGrid* CellGrid(Node& n) { return n.mapGrid.get(); }
UIHelper* CellHelper(Node& n) { return n.m_ParentUiHelper; }
void SetCellHelper(Node& n, UIHelper* h) { n.m_ParentUiHelper = h; }
int32_t CellShowModel(Node& n) { return static_cast<int32_t>(n.ShowModel()); }
// The cast does no range check: the script must pass the number of an existing NodeShowFlag. The
// value goes through the cell's SetShowModel instead of being written to a field, so whatever the
// setter does also happens for scripts.
void SetCellShowModel(Node& n, int32_t flag) { n.SetShowModel(static_cast<Node::NodeShowFlag>(flag)); }
int32_t CellClickModel(Node& n) { return static_cast<int32_t>(n.ClickModel()); }
// The number is the show flag of the neighbour, not of the cell that is called; it is cast
// unchecked, as in SetCellShowModel.
void NotifyByNeighbour(Node& n, int32_t neighbourShowModel) {
  n.OnNotifyByNeighbour(static_cast<Node::NodeShowFlag>(neighbourShowModel));
}

// Returns a shared_ptr, so a step made by a script lives as long as either side still holds it.
std::shared_ptr<MoveStruct> NewMoveStruct() { return std::make_shared<MoveStruct>(); }

// Rest gathers however many arguments the script passes, none included, and they go on as the one
// Values the window expects.
void OpenMainWindow(SurvivalTrainingMainUI& ui, engine::lua::Rest<Value> args) { ui.OpenWindow(Values(args.values)); }
void EnterNextFloor(SurvivalTrainingMainUI& ui) { ui.OnEnterNextFloor(); }
void CloseCommonTitle(SurvivalTrainingMainUI& ui, engine::lua::Rest<Value> args) {
  ui.onCloseCommonTitle(Values(args.values));
}
// Gives the address of a member of the window, so the pointer must not be used after the window
// object is gone. The property has no setter: scripts can work on this helper but not put another
// in its place.
UIHelper* MainHelper(SurvivalTrainingMainUI& ui) { return &ui.m_uiHelper; }

// The registration happens through this object's construction at static initialisation. It sits in
// an unnamed namespace and no code refers to it, so the object file must be linked in explicitly
// if it ever moves into a static library, or scripts lose these classes.
const engine::lua::Registration kSurvivalWindowsExposed([] {
  // The quoted names are what scripts look up, odd spellings such as "nodeTempelete" and
  // "middlePanle" included, so renaming a C++ member must leave its string alone.
  lua::Class<SurvivalTrainingGrid>("SurvivalTrainingGrid")
      .Method<&SurvivalTrainingGrid::CreateGridMap>("CreateGridMap")
      .Method<&SurvivalTrainingGrid::GetNeighbour>("GetNeighbour")
      .Method<&SurvivalTrainingGrid::IsTwoPointConnected>("IsTwoPointConnected")
      .Method<&SurvivalTrainingGrid::ClearNodesData>("ClearNodesData")
      .Method<&SurvivalTrainingGrid::SortImageOrder>("SortImageOrder")
      .Property<&Cells>("Nodelist")
      .Field<&SurvivalTrainingGrid::size>("size")
      .Field<&SurvivalTrainingGrid::nodeTempelete>("nodeTempelete")
      .Field<&SurvivalTrainingGrid::middlePanle>("middlePanle")
      .Field<&SurvivalTrainingGrid::eventPanle>("eventPanle")
      .Field<&SurvivalTrainingGrid::gorunPanle>("gorunPanle")
      .Field<&SurvivalTrainingGrid::maskPanle>("maskPanle")
      .Property<&GridHelper, &SetGridHelper>("m_ParentUiHelper")
      .Property<&StartPoint, &SetStartPoint>("StartPointOfFloor");
  // Members that take or return the enumerations are bound through the wrappers above, the rest
  // directly. ClickModel, IsFightNode, Row, Col and mapGrid have no setter here, so scripts can
  // only read them.
  lua::Class<Node>("SurvivalTrainingNode")
      .Method<&Node::AttachMapGrid>("AttachMapGrid")
      .Method<&Node::InitNodeInfo>("InitNodeInfo")
      .Method<&Node::SetImagesToLowestLayer>("SetImagesToLowestLayer")
      .Method<&Node::Clear>("Clear")
      .Method<&Node::UpdateNodeInfo>("UpdateNodeInfo")
      .Method<&NotifyByNeighbour>("OnNotifyByNeighbour")
      .Method<&Node::ShowByState>("ShowByState")
      .Property<&CellShowModel, &SetCellShowModel>("ShowModel")
      .Property<&CellClickModel>("ClickModel")
      .Property<&Node::IsFightNode>("IsFightNode")
      .Property<&Node::Row>("Row")
      .Property<&Node::Col>("Col")
      .Property<&CellGrid>("mapGrid")
      .Property<&CellHelper, &SetCellHelper>("m_ParentUiHelper");
  // The only one of the four classes with a New: grids, cells and the main window reach scripts as
  // existing objects.
  lua::Class<MoveStruct>("MoveStruct")
      .Static<&NewMoveStruct>("New")
      .Method<&MoveStruct::GetFValue>("GetFValue")
      .Field<&MoveStruct::pGridIndex>("pGridIndex")
      .Field<&MoveStruct::myIndex>("myIndex")
      .Field<&MoveStruct::gridG>("gridG")
      .Field<&MoveStruct::gridH>("gridH");
  lua::Class<SurvivalTrainingMainUI>("SurvivalTrainingMainUI")
      .Method<&OpenMainWindow>("OpenWindow")
      .Method<&SurvivalTrainingMainUI::Refresh>("Refresh")
      .Method<&SurvivalTrainingMainUI::CloseWindow>("CloseWindow")
      .Method<&EnterNextFloor>("OnEnterNextFloor")
      .Method<&CloseCommonTitle>("onCloseCommonTitle")
      .Method<&SurvivalTrainingMainUI::MoveToFirstNode>("MoveToFirstNode")
      .Method<&SurvivalTrainingMainUI::GetNode>("GetNode")
      .Method<&SurvivalTrainingMainUI::GetLastClickNode>("GetLastClickNode")
      .Field<&SurvivalTrainingMainUI::m_ChangePos>("m_ChangePos")
      .Property<&MainHelper>("m_uiHelper");
});

}  // namespace
}  // namespace yarv::SurvivalTraining
