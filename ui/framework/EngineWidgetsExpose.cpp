// Script exposure of the engine's UI components that widget fields hold (a rect, a scroll view,
// a graphic, a text, an image, a slider, a toggle, a button, a camera): bridged objects a script
// reads from one widget and hands to another, with the scene object that carries them and their
// main value.
#include "engine/Camera.h"
#include "engine/Controls.h"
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
float EngineSliderValue(const engine::Slider& s) { return s.Value(); }
void EngineSliderSetValue(engine::Slider& s, float v) { s.SetValue(v); }
bool EngineToggleIsOn(const engine::Toggle& t) { return t.isOn(); }
void EngineToggleSetIsOn(engine::Toggle& t, bool on) { t.SetIsOn(on); }

const engine::lua::Registration kEngineWidgetsExposed([] {
  lua::Class<engine::RectTransform>("RectTransform").Property<&EngineWidgetObject<engine::RectTransform>>("gameObject");
  lua::Class<engine::ScrollRect>("ScrollRect").Property<&EngineWidgetObject<engine::ScrollRect>>("gameObject");
  lua::Class<engine::Graphic>("Graphic").Property<&EngineWidgetObject<engine::Graphic>>("gameObject");
  lua::Class<engine::Text>("Text").Base<engine::Graphic>().Field<&engine::Text::text>("text");
  lua::Class<engine::Image>("Image").Base<engine::Graphic>();
  lua::Class<engine::RawImage>("RawImage").Base<engine::Graphic>();
  lua::Class<engine::Slider>("Slider")
      .Property<&EngineWidgetObject<engine::Slider>>("gameObject")
      .Property<&EngineSliderValue, &EngineSliderSetValue>("value");
  lua::Class<engine::Toggle>("Toggle")
      .Property<&EngineWidgetObject<engine::Toggle>>("gameObject")
      .Property<&EngineToggleIsOn, &EngineToggleSetIsOn>("isOn");
  lua::Class<engine::Button>("Button").Property<&EngineWidgetObject<engine::Button>>("gameObject");
  lua::Class<engine::Camera>("Camera").Property<&EngineWidgetObject<engine::Camera>>("gameObject");
});

}  // namespace
}  // namespace yarv
