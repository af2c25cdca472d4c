// Script exposure of the mesh widgets.
#include "frame/LuaValue.h"
#include "ui/widgets/visuals/MeshWidgets.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kMeshWidgetsExposed = [] {
  lua::Class<NewQuadranglePanel>("NewQuadranglePanel").Method<&NewQuadranglePanel::setUV>("setUV");
  lua::Class<MirrorImage>("MirrorImage")
      .Method<&MirrorImage::SetNativeSize>("SetNativeSize")
      .Field<&MirrorImage::m_OffsetDis>("m_OffsetDis");
  return true;
}();

}  // namespace
}  // namespace yarv
