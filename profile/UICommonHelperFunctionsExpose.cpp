// Script exposure of the feature jump table: a jump by task kind and the open check.
#include <cstdint>
#include <vector>

#include "frame/LuaValue.h"
#include "profile/UICommonHelperFunctions.h"

namespace yarv {
namespace {

using JumpKind = Task::TaskSingleType;

// Scripts read the open check as a list {open, needLevel}.
std::vector<Value> JumpCheckOpenForScripts(UICommonHelperFunctions& jumps, int32_t type) {
  int32_t needLevel = 0;
  const bool open = jumps.CheckOpenLevelByTaskType(static_cast<JumpKind>(type), needLevel);
  return {Value(open), Value(needLevel)};
}

void JumpRealJumpForScripts(UICommonHelperFunctions& jumps, int32_t type) {
  jumps.RealJumpFunc(static_cast<JumpKind>(type));
}

const engine::lua::Registration kJumpTableExposed([] {
  lua::Class<UICommonHelperFunctions>("UICommonHelperFunctions")
      .Static<&UICommonHelperFunctions::Instance>("Instance")
      .Method<&JumpRealJumpForScripts>("RealJumpFunc")
      .Method<&JumpCheckOpenForScripts>("CheckOpenLevelByTaskType");
});

}  // namespace
}  // namespace yarv
