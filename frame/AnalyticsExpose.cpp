// Script exposure of the analytics uploader: the running component and its event queue.
#include "frame/Analytics.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

const engine::lua::Registration kAnalyticsExposed([] {
  lua::Class<Analytics>("Analytics")
      .Static<&Analytics::Instance>("Instance")
      .Method<&Analytics::AddEvent>("AddEvent");
});

}  // namespace
}  // namespace yarv
