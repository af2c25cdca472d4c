// What scripts reach of the update manager.
#include "assets/UpdateManager.h"
#include "frame/LuaValue.h"

namespace yarv {

namespace {

// Constructed during static initialization and handed the whole binding as a lambda. The strings
// are the names given to scripts, so a C++ method can be renamed freely while its string stays the
// same. Instance is bound as a static, the others as methods that need an UpdateManager object to
// be called on.
const engine::lua::Registration kUpdateManagerRegistered([] {
  lua::Class<UpdateManager>("UpdateManager")
      .Static<&UpdateManager::Instance>("Instance")
      .Method<&UpdateManager::ShowLowMemoryMsg>("ShowLowMemoryMsg")
      .Method<&UpdateManager::ShowDownloadingRoot>("ShowDownloadingRoot")
      .Method<&UpdateManager::CloseDownloadingRoot>("CloseDownloadingRoot")
      .Method<&UpdateManager::NoticeFullDisk>("NoticeFullDisk")
      .Method<&UpdateManager::CheckStepVersion>("CheckStepVersion")
      .Method<&UpdateManager::Priority>("Priority")
      .Method<&UpdateManager::ShutDownPriority>("ShutDownPriority")
      .Method<&UpdateManager::EnableUpdate>("EnableUpdate")
      .Method<&UpdateManager::ModuleUpdate>("ModuleUpdate")
      .Method<&UpdateManager::ModuleLateUpdate>("ModuleLateUpdate")
      .Method<&UpdateManager::ModuleFixedUpdate>("ModuleFixedUpdate")
      .Method<&UpdateManager::Shutdown>("Shutdown");
});

}  // namespace

}  // namespace yarv
