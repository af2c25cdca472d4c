// Script exposure of the shared enumerations that scripts name: each a class below "EnumCenter"
// whose constants are its members.
#include <cstdint>
#include <string>

#include "containers/EnumCenter.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

template <class E>
void ExposeMembers(const char* name) {
  auto c = lua::Class<E>(name);
  for (const auto& m : EnumCenter::Members(E{})) c.Constant(std::string(m.name).c_str(), static_cast<int64_t>(m.value));
}

const engine::lua::Registration kEnumCenterExposed([] {
  lua::Class<EnumCenter>("EnumCenter");
  ExposeMembers<EnumCenter::BuyType>("EnumCenter.BuyType");
  ExposeMembers<EnumCenter::DoMoveType>("EnumCenter.DoMoveType");
});

}  // namespace
}  // namespace yarv
