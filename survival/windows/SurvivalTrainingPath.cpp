// The main window's path search over opened cells and the leader token's walk along it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/HotFix.h"
#include "engine/Tween.h"
#include "session/TextArgs.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/windows/SurvivalTrainingGrid.h"
#include "survival/windows/SurvivalTrainingMainUI.h"

namespace yarv::SurvivalTraining {

// The start entry is made here too, with a parent cost of 0, so its gridG is 10 rather than 0;
// that shift is the same on every path and changes no comparison.
MoveStruct SurvivalTrainingMainUI::MakeMSByIndexs(int32_t preindex, int32_t desIndex, int32_t parentG,
                                                  int32_t index) const {
  YARV_HOTFIX_AS(MoveStruct, "SurvivalTrainingMainUI.MakeMSByIndexs", this, preindex, desIndex, parentG, index);
  MoveStruct out;
  out.pGridIndex = preindex;
  out.myIndex = index;
  out.gridG = GetGValue(parentG);
  out.gridH = GetHValue(desIndex, index);
  return out;
}

int32_t SurvivalTrainingMainUI::GetHValue(int32_t desIndex, int32_t index) {
  YARV_HOTFIX("SurvivalTrainingMainUI.GetHValue", desIndex, index);
  const engine::Vec2 a = STCellMath::GetPosByCellIndex(desIndex), b = STCellMath::GetPosByCellIndex(index);
  // The distance along x plus the distance along y, times the 10 that GetGValue charges for one
  // step: between (1, 2) and (4, 0) it is (3 + 2) * 10 = 50.
  return static_cast<int32_t>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y)) * 10;
}

std::optional<MoveStruct> SurvivalTrainingMainUI::GetMSWithMinFValue() const {
  YARV_HOTFIX_AS(std::optional<MoveStruct>, "SurvivalTrainingMainUI.GetMSWithMinFValue", this);
  std::optional<MoveStruct> best;
  int32_t bestF = 2147483647;
  for (const MoveStruct& entry : _gridOpen.InSlotOrder()) {
    // Only a greater F is skipped, so an equal later entry replaces the earlier one: of the F
    // values 40, 30, 30 the third entry is returned.
    if (entry.GetFValue() > bestF) continue;
    bestF = entry.GetFValue();
    best = entry;
  }
  return best;
}

// With equal start and end the loop is skipped, the closed list stays empty and the stack comes
// back empty; OnMoveReal then queues nothing but its -1.
std::vector<int32_t> SurvivalTrainingMainUI::CalculateSTAutoMoveNodes(int32_t bgIndex, int32_t edIndex) {
  YARV_HOTFIX_AS(std::vector<int32_t>, "SurvivalTrainingMainUI.CalculateSTAutoMoveNodes", this, bgIndex, edIndex);
  std::vector<int32_t> stack;
  _gridOpen.Clear();
  _gridClose.Clear();
  _gridOpen.Add(bgIndex, MakeMSByIndexs(-1, edIndex, 0, bgIndex));
  int32_t current = bgIndex;
  int32_t budget = kSearchBudget;
  while (current != edIndex) {
    const auto chosen = GetMSWithMinFValue();
    if (!chosen) break;
    current = chosen->myIndex;
    // chosen is a copy, so its cost and index can still be read below after the entry has left the
    // open list.
    _gridOpen.Remove(current);
    _gridClose.Add(current, *chosen);
    if (current == edIndex) break;
    const engine::Vec2 at = STCellMath::GetPosByCellIndex(current);
    for (const engine::Vec2& offset : m_lisAddPos) {
      const engine::Vec2 next{at.x + offset.x, at.y + offset.y};
      if (!STCellMath::CheckIndexPosXValid(static_cast<int32_t>(next.x)) ||
          !STCellMath::CheckIndexPosYValid(static_cast<int32_t>(next.y)) || !STCellMath::CheckGridValid(next))
        continue;
      const int32_t index = STCellMath::GetIndexByCellPos(next);
      const MoveStruct candidate = MakeMSByIndexs(current, edIndex, chosen->gridG, index);
      // Both entries of a cell have the same H, so comparing F compares the cost so far. A cheaper
      // way drops the old entry from whichever list holds it, and the last test then adds the new
      // one; otherwise the old entry stays.
      if (const MoveStruct* open = _gridOpen.Find(index); open && candidate.GetFValue() < open->GetFValue())
        _gridOpen.Remove(index);
      if (const MoveStruct* closed = _gridClose.Find(index); closed && candidate.GetFValue() < closed->GetFValue())
        _gridClose.Remove(index);
      if (!_gridOpen.ContainsKey(index) && !_gridClose.ContainsKey(index)) _gridOpen.Add(index, candidate);
    }
    if (_gridOpen.Empty() || --budget <= 0) break;
  }
  // If the target was not closed, the trace starts from the cell closed last, so the path then
  // ends at that cell.
  int32_t index = _gridClose.ContainsKey(edIndex) ? edIndex : current;
  for (int32_t pushes = 0; index != -1 && pushes < kSearchBudget; ++pushes) {
    const MoveStruct* entry = _gridClose.Find(index);
    if (!entry) break;
    stack.push_back(entry->myIndex);
    index = entry->pGridIndex;
  }
  return stack;
}

engine::Vec3 SurvivalTrainingMainUI::GetRealPosByVector2(engine::Vec2 cell) const {
  YARV_HOTFIX_AS(engine::Vec3, "SurvivalTrainingMainUI.GetRealPosByVector2", this, cell);
  return {cell.x * CellSizeX - m_DecPos.x, cell.y * CellSizeY - m_DecPos.y, 0};
}

void SurvivalTrainingMainUI::OnMoveReal(int32_t grid_id) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.OnMoveReal", this, grid_id);
  // A walk under way is stopped where it stands and replaced.
  if (m_walkTween) m_walkTween->Kill(false);
  m_walkTween.reset();
  m_waitToMove.clear();
  // During a walk m_CurPos moves on only when a step completes. A walk that replaces another
  // therefore searches from the last cell reached, and its first step takes the token to that
  // cell.
  std::vector<int32_t> path = CalculateSTAutoMoveNodes(STCellMath::GetIndexByCellPos(m_CurPos), grid_id);
  while (!path.empty()) {
    m_waitToMove.push_back(path.back());
    path.pop_back();
  }
  m_waitToMove.push_back(-1);
  const int32_t first = m_waitToMove.front();
  m_waitToMove.pop_front();
  AutoMove(Value(first));
}

void SurvivalTrainingMainUI::AutoMove(Value userdata) {
  YARV_HOTFIX_VOID("SurvivalTrainingMainUI.AutoMove", this, userdata);
  int32_t index = ParseIntArg(Value(ToText(userdata))).value_or(-1);
  // Without a token the steps are taken at once.
  while (index != -1 && !MoveBg) {
    m_CurPos = STCellMath::GetPosByCellIndex(index);
    if (m_waitToMove.empty()) break;
    index = m_waitToMove.front();
    m_waitToMove.pop_front();
  }
  // The walk ends here on -1. The cells around, the map and the token are all brought in line with
  // m_CurPos, which by now holds the last completed step.
  if (index == -1 || !MoveBg) {
    isMoving = false;
    m_walkTween.reset();
    ClientSurvivalTrainingData::Instance()->SetAroundGridShowState(STCellMath::GetIndexByCellPos(m_CurPos));
    CheckBGMove();
    PlaceToken();
    return;
  }
  isMoving = true;
  const engine::Vec2 cell = STCellMath::GetPosByCellIndex(index);
  const engine::Vec3 to = GetRealPosByVector2(cell);
  m_walkTween = MoveLayer(MoveBg.get(), {to.x, to.y}, kStepSeconds);
  if (!m_walkTween) return;
  m_walkTween->OnComplete([this, cell] {
    // The position must be set before the next AutoMove, whose end branch reads it, and the
    // finished tween dropped before AutoMove stores the next one in the same member.
    m_CurPos = cell;
    m_walkTween.reset();
    // The queue always ends with -1; an empty one (a hot-fixed walk) just stops.
    if (m_waitToMove.empty()) {
      isMoving = false;
      return;
    }
    const int32_t next = m_waitToMove.front();
    m_waitToMove.pop_front();
    AutoMove(Value(next));
  });
}

}  // namespace yarv::SurvivalTraining
