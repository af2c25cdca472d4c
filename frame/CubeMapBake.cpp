/*
 * Looks up the camera first and the map second, logging whichever is absent, then returns
 * RenderToCubemap's own result, so false without a log entry comes from the render call.
 */
#include "frame/CubeMapBake.h"

#include "core/LogUtils.h"
#include "engine/SceneObject.h"

namespace yarv {

bool CubeMapBake::CaptureCubeMap() {
  engine::Camera* camera = Object() ? Object()->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    LogUtils::LogError("CubeMapBake", "no camera on " + (Object() ? Object()->Name() : std::string("?")));
    return false;
  }
  if (!map) {
    LogUtils::LogError("CubeMapBake", "no cube map to render into");
    return false;
  }
  return camera->RenderToCubemap(map.get());
}

}  // namespace yarv
