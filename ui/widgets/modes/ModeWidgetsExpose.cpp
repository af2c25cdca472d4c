// Script exposure of the mode widgets that panel scripts drive directly.
#include "frame/LuaValue.h"
#include "ui/widgets/modes/EndlessTowerBuffsItem.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kModeWidgetsExposed = [] {
  lua::Class<EndlessTowerBuffsItem>("EndlessTowerBuffsItem")
      .Method<&EndlessTowerBuffsItem::OnSelect>("OnSelect")
      .Field<&EndlessTowerBuffsItem::index>("index");
  return true;
}();

}  // namespace
}  // namespace yarv
