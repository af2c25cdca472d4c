// Script exposure of the dungeon reward panel: its reward and state kinds as numbers, and the
// receive callback a script sets.
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "ui/DungeonGetRewardUI.h"

namespace yarv {
namespace {

const engine::lua::Registration kDungeonGetRewardUIExposed([] {
  using Type = DungeonGetRewardUI::ReceiveRewardType;
  using State = DungeonGetRewardUI::ReceiveRewardStateType;
  lua::Enumeration<Type>("DungeonGetRewardUI.ReceiveRewardType", {{"Dungeon", Type::Dungeon}, {"Task", Type::Task}});
  lua::Enumeration<State>("DungeonGetRewardUI.ReceiveRewardStateType",
                          {{"Receive", State::Receive}, {"CanNot", State::CanNot}, {"Finish", State::Finish}});
  lua::Class<DungeonGetRewardUI>("DungeonGetRewardUI")
      .Base<UIBase>()
      .Method<&DungeonGetRewardUI::CloseWindow>("CloseWindow")
      .Method<&DungeonGetRewardUI::SetReceiveFunc>("SetReceiveFunc")
      .Method<&DungeonGetRewardUI::SetReceiveFuncFromLua>("SetReceiveFuncFromLua");
});

}  // namespace
}  // namespace yarv
