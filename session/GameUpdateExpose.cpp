// Script exposure of the network pump's game-server client, whose events scripts subscribe to
// (yarv.GameUpdate.Instance():GetClient().OnX:Add(f)).
#include "frame/LuaValue.h"
#include "session/GameUpdate.h"

namespace yarv {
namespace {

const engine::lua::Registration kGameUpdateExposed([] {
  lua::Class<GameUpdate>("GameUpdate")
      .Static<&GameUpdate::Instance>("Instance")
      .Method<&GameUpdate::GetClient>("GetClient")
      .Method<&GameUpdate::IsConnected>("IsConnected");
});

}  // namespace
}  // namespace yarv
