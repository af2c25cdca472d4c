#pragma once
// The UI widgets: graphics (text, image, raw image), the slider, the button and the click
// listeners. They keep the state a caller can observe; nothing draws them. Clicks reach the
// button and the listeners through the event system (engine/EventSystem.h).
//
// Runtime listeners (Button::onClick, the listeners' events) are not copied when an object is
// instantiated; every other field is. Object templates name the components "engine.Text",
// "engine.Image", ... (ComponentFactory), with these fields (all optional):
//
//   engine.RectTransform         anchoredPosition [x, y] or [x, y, z], sizeDelta [w, h]
//   engine.Canvas                sortingOrder (integer), overrideSorting (bool)
//   engine.Text                  text, color, raycastTarget
//   engine.Image, engine.RawImage  color, raycastTarget
//   engine.Slider                minValue, maxValue, value (minValue not above maxValue)
//   engine.Button                interactable
//   engine.ClickListener, engine.PointerClickListener, engine.EventSystem  (no fields)
//
// where color is [r, g, b] or [r, g, b, a] (alpha 1 when left out); an image's sprite and a raw
// image's texture are set in code. A bad field leaves every field of that component at its
// default and is logged by the template load.

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class SceneObject;

// A multicast list of runtime listeners. A raise calls the listeners as they stood when it
// began; an exception from one leaves the raise.
template <class... Args>
class UIEvent {
 public:
  using Listener = Delegate<Args...>;

  void AddListener(const Listener& listener) { m_event.Add(listener); }
  // Adds a callable; keep the answer to remove it again.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Listener>)
  Listener AddListener(F&& f) {
    Listener l = Listener::Lambda(std::forward<F>(f));
    m_event.Add(l);
    return l;
  }
  bool RemoveListener(const Listener& listener) { return m_event.Remove(listener); }
  void RemoveAllListeners() { m_event.Clear(); }
  size_t ListenerCount() const { return m_event.Count(); }
  template <class... A>
  void Invoke(A&&... args) const {
    m_event.Invoke(std::forward<A>(args)...);
  }

 private:
  Event<Args...> m_event;
};

// Base of the widgets that draw: a colour and whether pointer hits may land on it.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  ~Graphic() override;
};

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string text;
};

class Image : public Cloneable<Image, Graphic> {
 public:
  std::shared_ptr<Sprite> sprite;
};

class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<RenderTexture> renderTexture;  // shown instead of `texture` when set
};

// A value kept within minValue..maxValue (0..1 by default). Setting a bound clamps the value
// again; bounds given the wrong way round clamp between the two. A value or bound that is not
// a number is logged and ignored.
class Slider : public Cloneable<Slider> {
 public:
  float Value() const { return m_value; }
  void SetValue(float value);
  float MinValue() const { return m_min; }
  float MaxValue() const { return m_max; }
  void SetMinValue(float min);
  void SetMaxValue(float max);

 private:
  float m_min = 0, m_max = 1, m_value = 0;
};

// A button: a click while it is interactable raises onClick.
class Button : public Cloneable<Button>, public IPointerClickHandler {
 public:
  bool interactable = true;
  UIEvent<> onClick;

  Button() = default;
  Button(const Button& other) : Cloneable(other), interactable(other.interactable) {}

  // Interactable and enabled. A button that is not swallows clicks on its object: the
  // listeners there ignore them too.
  bool IsInteractable() const { return interactable && Enabled(); }
  void OnPointerClick(const PointerEventData& data) override;
};

// Calls back with its object on every click on it. Usable on any UI object; ignores clicks
// while a button on its object is not interactable.
class ClickListener : public Cloneable<ClickListener>, public IPointerClickHandler {
 public:
  UIEvent<SceneObject*> onClick;

  ClickListener() = default;
  ClickListener(const ClickListener& other) : Cloneable(other) {}

  void OnPointerClick(const PointerEventData& data) override;
};

// Calls back with the pointer event of every click on its object; the same rules as
// ClickListener.
class PointerClickListener : public Cloneable<PointerClickListener>, public IPointerClickHandler {
 public:
  UIEvent<const PointerEventData&> onPointerClick;

  PointerClickListener() = default;
  PointerClickListener(const PointerClickListener& other) : Cloneable(other) {}

  void OnPointerClick(const PointerEventData& data) override;
};

// Fades a graphic's colour (image, raw image, text) from the colour it has when the tween
// starts, after any delay, to `to`; the tween ends with the graphic. Null for no graphic.
std::shared_ptr<Tween> DOColor(Graphic* graphic, Color to, float duration);

}  // namespace engine
