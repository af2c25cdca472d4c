#pragma once
// The homeland's cell grid: which object occupies each cell, whether an object fits at a cell,
// a free place for a shape, and the conversions between cells and positions on the homeland
// ground (x and z span the ground, y is height; a cell's x runs along x, its y along z).
//
// Sized once from the map table's "Homeland" row (columns MapWith / GridWidth, rows
// MapHeight / GridHeight, a divisor of 0 giving 0). The grid does not own its objects and never
// reads through the pointers it keeps: an object is removed before it goes (moving removes and
// adds again). Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "frame/Singleton.h"
#include "social/homeland/scene/IGridObject.h"

namespace yarv {

class BuildingModeGrid : public Singleton<BuildingModeGrid> {
 public:
  static constexpr std::string_view kTypeName = "BuildingModeGrid";
  using GridPosition = Homeland::GridPosition;
  using Shape = std::vector<GridPosition>;

  // Runs Init.
  void Initialize() override;
  // The occupant of the cell; null for an empty cell or one outside the map.
  [[nodiscard]] virtual IGridObject* GetObjectAtPosition(GridPosition position) const;
  // Puts the object with its origin at `position` on every cell of its shape that lies inside
  // the map and is free; records the cells it took. Never fails.
  virtual void AddObjectAtPosition(IGridObject* gridObject, GridPosition position);
  // Frees the cells the object took; an object not on the grid is left alone.
  virtual void RemoveObject(IGridObject* gridObject);
  // Takes off the grid whatever occupies the cell (nothing for an empty or outside cell).
  virtual void RemoveObjectAtPosition(GridPosition position);
  // True when every cell of the object's shape at `position` is inside the map and empty or the
  // object's own.
  [[nodiscard]] virtual bool CanObjectBePlacedAtPosition(const IGridObject* gridObject, GridPosition position) const;
  // The ground position of the cell's origin corner: (gridWidth * x, 0, y * gridHeight). The
  // shape has no effect.
  [[nodiscard]] virtual engine::Vec3 GridPositionToWorldPosition(GridPosition position) const;
  [[nodiscard]] virtual engine::Vec3 GridPositionToWorldPosition(GridPosition position, const Shape& shape) const;
  // (x / gridWidth, z / gridHeight), each truncated toward zero; height ignored.
  [[nodiscard]] virtual GridPosition WorldPositionToGridPosition(engine::Vec3 position) const;
  // The origin corner of the cell that holds the position, at height 0.
  [[nodiscard]] virtual engine::Vec3 SnapWorldPositionToGrid(engine::Vec3 position) const;

  // LoadMapInfo, then an empty grid of that size.
  void Init();
  // Sizes from the map row; without it the error "Load homeland mapinfo fail!" and the sizes
  // stay.
  void LoadMapInfo();
  // Empties every cell (sizes stay).
  void ClearData();
  // True when every cell of `shape` at `position` is inside the map and empty (any occupant
  // blocks); confirmGridNum counts the leading cells that passed.
  [[nodiscard]] bool CanObjectBePlacedAtPosition(const Shape& shape, GridPosition position, int32_t& confirmGridNum) const;
  // The first origin, columns outer and rows inner, where the shape fits; without one the
  // earliest origin with the longest run of passing leading cells; empty for a map without
  // columns or rows.
  [[nodiscard]] std::optional<GridPosition> GetPositionByShapeCanBePlaced(const Shape& shape) const;
  void FillUnusableGrid();

  [[nodiscard]] int32_t GridSizeX() const;
  [[nodiscard]] int32_t GridSizeY() const;
  [[nodiscard]] float gridWidth() const;
  [[nodiscard]] float gridHeight() const;
  // The cells the object took when it was added; null when it is not on the grid.
  [[nodiscard]] const std::vector<GridPosition>* CellsOf(const IGridObject* gridObject) const;

 private:
  [[nodiscard]] bool Inside(GridPosition p) const;
  [[nodiscard]] size_t IndexOf(GridPosition p) const;

  int32_t mGridSize_x = 0;
  int32_t mGridSize_y = 0;
  float mGridWidth = 0;
  float mGridHeight = 0;
  // Column-major: cell (x, y) at x * mGridSize_y + y.
  std::vector<IGridObject*> mGrid;
  std::unordered_map<const IGridObject*, std::vector<GridPosition>> mGridObjects;
};

}  // namespace yarv
