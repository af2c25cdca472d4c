// Script exposure of the mesh widgets. The ray-cast filter takes a screen point and the event
// camera (nil: an overlay canvas).
#include "engine/Camera.h"
#include "frame/LuaValue.h"
#include "ui/widgets/visuals/MeshWidgets.h"

namespace yarv {
namespace {

const engine::lua::Registration kMeshWidgetsExposed([] {
  lua::Class<NewQuadranglePanel>("NewQuadranglePanel")
      .Method<&NewQuadranglePanel::setUV>("setUV")
      .Method<&NewQuadranglePanel::IsRaycastLocationValid>("IsRaycastLocationValid")
      .Method<&NewQuadranglePanel::isPointInQuadrangle>("isPointInQuadrangle")
      .Static<&NewQuadranglePanel::pointInTriangle>("pointInTriangle");
  lua::Class<MirrorImage>("MirrorImage")
      .Method<&MirrorImage::SetNativeSize>("SetNativeSize")
      .Field<&MirrorImage::m_OffsetDis>("m_OffsetDis");
});

}  // namespace
}  // namespace yarv
