// The second unit extending lazy_test::Shared.
#include "engine/lua/Lua.h"
#include "tests/engine/LuaRegistrationUnits.h"

namespace {

const engine::lua::Registration kSharedThereExposed([] {
  engine::lua::ClassBuilder<lazy_test::Shared>("Lazy.Shared").Method<&lazy_test::Shared::There>("There");
});

}  // namespace
