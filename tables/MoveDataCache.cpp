#include "tables/MoveDataCache.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv::DataBase {

YARV_REGISTER_TYPE(MoveDataCache);

void MoveDataCache::OnDrawGizmos(IGizmoDrawer& drawer) {
  YARV_HOTFIX_VOID("MoveDataCache.OnDrawGizmos", this, &drawer);
  if (!showGizmos || movePath.empty()) return;
  const engine::Color previous = drawer.GetColor();
  drawer.SetColor(engine::Color{0, 1, 0, 1});
  for (const auto& p : movePath) drawer.DrawSphere(p, size);
  for (const auto& p : points) drawer.DrawSphere(p, size);
  drawer.SetColor(previous);
}

}  // namespace yarv::DataBase
