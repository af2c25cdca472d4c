/*
 * Keeps occupancy in two tables that must agree: mGrid leads from a cell to its object,
 * mGridObjects from an object to the cells it took. Adding and removing an object update both, and
 * Init and ClearData reset both together. Init has to run before the grid is useful, because until
 * the sizes are loaded no cell counts as inside the map. Placement checks and the free-place
 * search read mGrid only and reserve nothing, while the position conversions depend on the cell
 * sizes alone.
 */
#include "social/homeland/scene/BuildingModeGrid.h"

#include <cmath>

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

YARV_REGISTER_TYPE(BuildingModeGrid);

namespace {

// The division is done in 64 bits because INT32_MIN / -1 does not fit in 32.
int32_t Quotient(int32_t a, int32_t b) { return b == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(a) / b); }

// x / size truncated toward zero; 0 for a zero size or a quotient beyond 32 bits.
int32_t CellOf(float v, float size) {
  // With size 2, v = 7.9 gives 3.95 and so cell 3. A zero size gives infinity or NaN here instead
  // of trapping.
  const double q = std::trunc(static_cast<double>(v) / static_cast<double>(size));
  // Written as a negated range test so that NaN, which fails every comparison, is rejected too;
  // casting such a value to int32_t would be undefined.
  if (!(q >= static_cast<double>(INT32_MIN) && q <= static_cast<double>(INT32_MAX))) return 0;
  return static_cast<int32_t>(q);
}

}  // namespace

void BuildingModeGrid::Initialize() {
  YARV_HOTFIX_VOID("BuildingModeGrid.Initialize", this);
  Init();
}

void BuildingModeGrid::Init() {
  YARV_HOTFIX_VOID("BuildingModeGrid.Init", this);
  LoadMapInfo();
  // Must follow LoadMapInfo, which changes the sizes but not mGrid. If the load fails on a first
  // run, both sizes are still 0 and the grid is empty.
  mGrid.assign(static_cast<size_t>(mGridSize_x) * static_cast<size_t>(mGridSize_y), nullptr);
  mGridObjects.clear();
}

void BuildingModeGrid::LoadMapInfo() {
  YARV_HOTFIX_VOID("BuildingModeGrid.LoadMapInfo", this);
  DataBase::homelandmapinfo::Row row = HomelandMapRow();
  if (!row) {
    LogUtils::LogError("Load homeland mapinfo fail!");
    return;
  }
  // Negative sizes give an empty map.
  mGridSize_x = std::max(0, Quotient(row->MapWith, row->GridWidth));
  // Integer division drops a partial row: a MapHeight of 105 with a GridHeight of 10 gives 10
  // rows, and the last 5 units belong to no cell.
  mGridSize_y = std::max(0, Quotient(row->MapHeight, row->GridHeight));
  mGridWidth = static_cast<float>(row->GridWidth);
  mGridHeight = static_cast<float>(row->GridHeight);
}

void BuildingModeGrid::ClearData() {
  YARV_HOTFIX_VOID("BuildingModeGrid.ClearData", this);
  mGrid.assign(static_cast<size_t>(mGridSize_x) * static_cast<size_t>(mGridSize_y), nullptr);
  mGridObjects.clear();
}

bool BuildingModeGrid::Inside(GridPosition p) const {
  YARV_HOTFIX("BuildingModeGrid.Inside", this, p);
  return p.x >= 0 && p.x < mGridSize_x && p.y >= 0 && p.y < mGridSize_y;
}

size_t BuildingModeGrid::IndexOf(GridPosition p) const {
  YARV_HOTFIX("BuildingModeGrid.IndexOf", this, p);
  // The position must have passed Inside, since a negative coordinate would turn into a huge
  // index. With 10 rows, cell (2, 3) is at 2 * 10 + 3 = 23.
  return static_cast<size_t>(p.x) * static_cast<size_t>(mGridSize_y) + static_cast<size_t>(p.y);
}

IGridObject* BuildingModeGrid::GetObjectAtPosition(GridPosition position) const {
  YARV_HOTFIX("BuildingModeGrid.GetObjectAtPosition", this, position);
  return Inside(position) ? mGrid[IndexOf(position)] : nullptr;
}

void BuildingModeGrid::AddObjectAtPosition(IGridObject* gridObject, GridPosition position) {
  YARV_HOTFIX_VOID("BuildingModeGrid.AddObjectAtPosition", this, gridObject, position);
  if (!gridObject) return;
  if (mGridObjects.contains(gridObject)) {
    // One entry per object: the cells of its earlier place are freed first.
    LogUtils::LogError("BuildingModeGrid", "AddObjectAtPosition: the object is on the grid already; moved");
    RemoveObject(gridObject);
  }
  std::vector<GridPosition> taken;
  for (GridPosition offset : gridObject->Shape()) {
    const GridPosition cell(position.x + offset.x, position.y + offset.y);
    // Unusable cells are skipped, so an object can end up with part of its shape: offsets (0,0)
    // and (1,0) at (9,4) on a 10-column map take only (9,4). A caller that needs the whole shape
    // checks CanObjectBePlacedAtPosition first.
    if (!Inside(cell) || mGrid[IndexOf(cell)]) continue;
    mGrid[IndexOf(cell)] = gridObject;
    taken.push_back(cell);
  }
  // Stored even when no cell was taken, so the object still counts as being on the grid.
  mGridObjects[gridObject] = std::move(taken);
}

void BuildingModeGrid::RemoveObject(IGridObject* gridObject) {
  YARV_HOTFIX_VOID("BuildingModeGrid.RemoveObject", this, gridObject);
  auto it = mGridObjects.find(gridObject);
  if (it == mGridObjects.end()) return;
  // Uses the recorded cells rather than Shape(), so the object is not read and a shape changed
  // since it was added does no harm.
  for (GridPosition cell : it->second)
    if (Inside(cell) && mGrid[IndexOf(cell)] == gridObject) mGrid[IndexOf(cell)] = nullptr;
  mGridObjects.erase(it);
}

void BuildingModeGrid::RemoveObjectAtPosition(GridPosition position) {
  YARV_HOTFIX_VOID("BuildingModeGrid.RemoveObjectAtPosition", this, position);
  // Frees all cells of the occupant, not just this one.
  if (IGridObject* occupant = GetObjectAtPosition(position)) RemoveObject(occupant);
}

bool BuildingModeGrid::CanObjectBePlacedAtPosition(const IGridObject* gridObject, GridPosition position) const {
  YARV_HOTFIX("BuildingModeGrid.CanObjectBePlacedAtPosition", this, gridObject, position);
  if (!gridObject) return false;
  for (GridPosition offset : gridObject->Shape()) {
    const GridPosition cell(position.x + offset.x, position.y + offset.y);
    if (!Inside(cell)) return false;
    const IGridObject* occupant = mGrid[IndexOf(cell)];
    // Ignoring its own cells lets an object shift by less than its size: one covering (3,0) and
    // (4,0) may move to (4,0).
    if (occupant && occupant != gridObject) return false;
  }
  return true;
}

bool BuildingModeGrid::CanObjectBePlacedAtPosition(const Shape& shape, GridPosition position,
                                                   int32_t& confirmGridNum) const {
  YARV_HOTFIX("BuildingModeGrid.CanObjectBePlacedAtPosition_Shape", this, shape, position);
  confirmGridNum = 0;
  for (GridPosition offset : shape) {
    const GridPosition cell(position.x + offset.x, position.y + offset.y);
    // Three cells in a row along x, placed at (8,0) on a 10-column map, pass at 8 and 9 and fail
    // at 10, leaving confirmGridNum at 2.
    if (!Inside(cell) || mGrid[IndexOf(cell)]) return false;
    ++confirmGridNum;
  }
  return true;
}

std::optional<Homeland::GridPosition> BuildingModeGrid::GetPositionByShapeCanBePlaced(const Shape& shape) const {
  YARV_HOTFIX_AS(std::optional<GridPosition>, "BuildingModeGrid.GetPositionByShapeCanBePlaced", this, shape);
  if (mGridSize_x < 1) return std::nullopt;
  std::optional<GridPosition> best;
  // Starts below 0 so that the first origin becomes the fallback even when none of its cells pass.
  int32_t bestCount = -1;
  for (int32_t x = 0; x < mGridSize_x; ++x) {
    for (int32_t y = 0; y < mGridSize_y; ++y) {
      int32_t count = 0;
      if (CanObjectBePlacedAtPosition(shape, GridPosition(x, y), count)) return GridPosition(x, y);
      // Strictly greater, so the earliest origin wins a tie.
      if (count > bestCount) {
        bestCount = count;
        best = GridPosition(x, y);
      }
    }
  }
  // A returned position may therefore not fit; the caller has to check it before placing there.
  return best;
}

void BuildingModeGrid::FillUnusableGrid() { YARV_HOTFIX_VOID("BuildingModeGrid.FillUnusableGrid", this); }

engine::Vec3 BuildingModeGrid::GridPositionToWorldPosition(GridPosition position) const {
  YARV_HOTFIX("BuildingModeGrid.GridPositionToWorldPosition", this, position);
  return GridPositionToWorldPosition(position, GridPosition::DefaultShape());
}

engine::Vec3 BuildingModeGrid::GridPositionToWorldPosition(GridPosition position, const Shape& shape) const {
  YARV_HOTFIX("BuildingModeGrid.GridPositionToWorldPosition_Shape", this, position, shape);
  return {mGridWidth * static_cast<float>(position.x), 0.0f, static_cast<float>(position.y) * mGridHeight};
}

Homeland::GridPosition BuildingModeGrid::WorldPositionToGridPosition(engine::Vec3 position) const {
  YARV_HOTFIX("BuildingModeGrid.WorldPositionToGridPosition", this, position);
  return {CellOf(position.x, mGridWidth), CellOf(position.z, mGridHeight)};
}

engine::Vec3 BuildingModeGrid::SnapWorldPositionToGrid(engine::Vec3 position) const {
  YARV_HOTFIX("BuildingModeGrid.SnapWorldPositionToGrid", this, position);
  // With cells of 2 by 2, (7.9, 1.3, 4.2) falls in cell (3, 2) and comes back as (6, 0, 4).
  return GridPositionToWorldPosition(WorldPositionToGridPosition(position));
}

int32_t BuildingModeGrid::GridSizeX() const {
  YARV_HOTFIX("BuildingModeGrid.GridSizeX", this);
  return mGridSize_x;
}

int32_t BuildingModeGrid::GridSizeY() const {
  YARV_HOTFIX("BuildingModeGrid.GridSizeY", this);
  return mGridSize_y;
}

float BuildingModeGrid::gridWidth() const {
  YARV_HOTFIX("BuildingModeGrid.gridWidth", this);
  return mGridWidth;
}

float BuildingModeGrid::gridHeight() const {
  YARV_HOTFIX("BuildingModeGrid.gridHeight", this);
  return mGridHeight;
}

const std::vector<Homeland::GridPosition>* BuildingModeGrid::CellsOf(const IGridObject* gridObject) const {
  YARV_HOTFIX("BuildingModeGrid.CellsOf", this, gridObject);
  auto it = mGridObjects.find(gridObject);
  // Points into mGridObjects, so it is valid only until the object is removed or added again, or
  // the grid is cleared.
  return it == mGridObjects.end() ? nullptr : &it->second;
}

}  // namespace yarv
