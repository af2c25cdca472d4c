// Script exposure of the guild, building, chat and main-UI helpers of UIComponents.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

const engine::lua::Registration kUIComponentsSocialExposed([] {
  using U = UIComponents;
  lua::Class<UIComponents>("UIComponents")
      .Static<&U::SetGuildLineupScroll>("SetGuildLineupScroll")
      .Static<&U::InitBuildingInfoItemComponent>("InitBuildingInfoItemComponent")
      .Static<&U::ClearBuildingInfoItemComponent>("ClearBuildingInfoItemComponent")
      .Static<&U::AddChat>("AddChat")
      .Static<&U::AddSystemInfo>("AddSystemInfo")
      .Static<&U::RefreshMainUIBottomWidth>("RefreshMainUIBottomWidth");
});

}  // namespace
}  // namespace yarv
