// Script exposure of the engine's UI components that widget fields hold (a rect, a scroll view,
// a graphic): bridged objects a script reads from one widget and hands to another, with the
// scene object that carries them.
#include "engine/ScrollRect.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

template <class C>
engine::SceneObject* EngineWidgetObject(C& c) {
  return c.Object();
}

[[maybe_unused]] const bool kEngineWidgetsExposed = [] {
  lua::Class<engine::RectTransform>("RectTransform").Property<&EngineWidgetObject<engine::RectTransform>>("gameObject");
  lua::Class<engine::ScrollRect>("ScrollRect").Property<&EngineWidgetObject<engine::ScrollRect>>("gameObject");
  lua::Class<engine::Graphic>("Graphic").Property<&EngineWidgetObject<engine::Graphic>>("gameObject");
  return true;
}();

}  // namespace
}  // namespace yarv
