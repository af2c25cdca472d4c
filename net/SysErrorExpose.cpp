// Script exposure of the game server's error codes, each a constant of its name.
#include <cstdint>
#include <string>

#include "frame/LuaValue.h"
#include "net/SysError.h"

namespace yarv {
namespace {

const engine::lua::Registration kSysErrorExposed([] {
  auto c = lua::Class<SysError>("SysError");
  for (int32_t v = -1; v <= kSysErrorLast; ++v) {
    const std::string_view name = SysErrorName(static_cast<SysError>(v));
    if (!name.empty()) c.Constant(std::string(name).c_str(), v);
  }
});

}  // namespace
}  // namespace yarv
