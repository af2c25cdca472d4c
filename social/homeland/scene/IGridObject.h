#pragma once
// Anything that stands on the homeland grid: its origin cell and the cells it covers relative
// to it (the covered cells are Position + offset, in the order of Shape).

#include "social/homeland/Homeland.h"

namespace yarv {

class IGridObject {
 public:
  virtual ~IGridObject() = default;
  [[nodiscard]] virtual const std::vector<Homeland::GridPosition>& Shape() const = 0;
  [[nodiscard]] virtual Homeland::GridPosition Position() const = 0;
  virtual void SetPosition(Homeland::GridPosition position) = 0;
};

}  // namespace yarv
