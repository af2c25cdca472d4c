// Script exposure of the Lua host's table loaders and of the logging facade's exception entry.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/LogUtils.h"
#include "engine/Routine.h"
#include "frame/LuaValue.h"
#include "frame/XLuaManager.h"

namespace yarv {
namespace {

XLuaManager* HostInstance() { return XLuaManager::Current(); }

// The streaming reader, for the script to start on a host of its choice (CoroutineTool.StartWWW).
engine::Routine HostLoadLuaSettings(XLuaManager& host, std::string name, std::function<void(const std::string&)> callback,
                                std::function<void()> finished) {
  return host.LoadLuaSettings(std::move(name), std::move(callback), std::move(finished));
}

// A script's error, written as an exception entry of the log.
void ScriptLogException(const std::string& message) { LogUtils::LogException(std::runtime_error(message)); }

const engine::lua::Registration kXLuaManagerExposed([] {
  lua::Class<XLuaManager>("XLuaManager")
      .Static<&HostInstance>("Instance")
      .Method<&XLuaManager::LoadLuaConfig>("LoadLuaConfig")
      .Method<&XLuaManager::LoadLuaConfigFromStr>("LoadLuaConfigFromStr")
      .Method<&HostLoadLuaSettings>("LoadLuaSettings");
  lua::Class<LogUtils>("LogUtils").Static<&ScriptLogException>("LogException");
});

}  // namespace
}  // namespace yarv
