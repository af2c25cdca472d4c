#pragma once
// A blocked area of the homeland map (from the map table's obstacle list): a plain grid object.

#include <string_view>
#include <vector>

#include "core/Value.h"
#include "social/homeland/scene/IGridObject.h"

namespace yarv {

class UnsuableGrid : public Object, public IGridObject {
 public:
  static constexpr std::string_view kTypeName = "UnsuableGrid";

  [[nodiscard]] const std::vector<Homeland::GridPosition>& Shape() const override;
  void SetShape(std::vector<Homeland::GridPosition> shape);
  [[nodiscard]] Homeland::GridPosition Position() const override;
  void SetPosition(Homeland::GridPosition position) override;
  // A new cell (0, 0) on every read; assignment is ignored.
  [[nodiscard]] Homeland::GridPosition NewPosition() const;
  void SetNewPosition(Homeland::GridPosition position);
  void Dispose();

 private:
  Homeland::GridPosition m_position;
  std::vector<Homeland::GridPosition> m_shape;
};

}  // namespace yarv
