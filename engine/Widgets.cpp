#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"

namespace engine {

Graphic::~Graphic() = default;

// ---- slider ----

namespace {

bool RejectNaN(const Slider& s, float v, const char* what) {
  if (!std::isnan(v)) return false;
  Engine* engine = s.Object() ? &s.Object()->GetEngine() : Engine::TryCurrent();
  if (engine) engine->Log().Error("Slider '" + s.Name() + "': a " + what + " that is not a number is ignored");
  return true;
}

}  // namespace

void Slider::SetValue(float value) {
  if (RejectNaN(*this, value, "value")) return;
  m_value = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
}

void Slider::SetMinValue(float min) {
  if (RejectNaN(*this, min, "minValue")) return;
  m_min = min;
  SetValue(m_value);
}

void Slider::SetMaxValue(float max) {
  if (RejectNaN(*this, max, "maxValue")) return;
  m_max = max;
  SetValue(m_value);
}

// ---- clicks ----

namespace {

// A button on the object that is not interactable swallows the object's clicks.
bool Swallowed(const Component& c) {
  const Button* b = c.Object() ? c.Object()->GetComponent<Button>() : nullptr;
  return b && !b->IsInteractable();
}

}  // namespace

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void ClickListener::OnPointerClick(const PointerEventData&) {
  if (!Swallowed(*this)) onClick.Invoke(Object());
}

void PointerClickListener::OnPointerClick(const PointerEventData& data) {
  if (!Swallowed(*this)) onPointerClick.Invoke(data);
}

// ---- colour tween ----

std::shared_ptr<Tween> DOColor(Graphic* graphic, Color to, float duration) {
  if (!graphic || graphic->IsDestroyed() || !graphic->Object()) return nullptr;
  Ref<Graphic> ref(graphic);
  return TweenRunner::Of(graphic->Object()->GetEngine())
      .To(
          graphic, [ref] { return ref ? ref->color : Color{}; }, to, duration,
          [ref](Color c) {
            if (ref) ref->color = c;
          });
}

// ---- template fields ----

namespace {

// Reads optional members of a component's field object; the first bad one fails the read.
class FieldReader {
 public:
  FieldReader(const JsonValue& fields, std::string& error) : m_fields(fields), m_error(error) {}

  bool Bool(const char* name, bool& out) {
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!j->is_boolean()) return Fail(name, "true or false");
    out = j->get<bool>();
    return true;
  }
  bool String(const char* name, std::string& out) {
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!j->is_string()) return Fail(name, "a text");
    out = j->get<std::string>();
    return true;
  }
  bool Int(const char* name, int32_t& out) {
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!detail::IntegerFrom(*j, out)) return Fail(name, "an integer in range");
    return true;
  }
  bool Float(const char* name, float& out) {
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!IsFloat(*j)) return Fail(name, "a number");
    out = static_cast<float>(j->get<double>());
    return true;
  }
  // An array of min..max numbers into out[0..]; `count` receives how many there were.
  bool Floats(const char* name, float* out, size_t min, size_t max, size_t& count) {
    count = 0;
    const JsonValue* j = Find(name);
    if (!j) return true;
    const std::string want = min == max ? "an array of " + std::to_string(min) + " numbers"
                                        : "an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers";
    if (!j->is_array() || j->size() < min || j->size() > max) return Fail(name, want);
    for (size_t i = 0; i < j->size(); ++i) {
      if (!IsFloat((*j)[i])) return Fail(name, want);
      out[i] = static_cast<float>((*j)[i].get<double>());
    }
    count = j->size();
    return true;
  }
  bool Rgba(const char* name, Color& out) {
    float v[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!Floats(name, v, 3, 4, n)) return false;
    if (n) out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  bool Fail(const char* name, std::string_view what) {
    m_error = "field '" + std::string(name) + "' should be " + std::string(what);
    return false;
  }

 private:
  static bool IsFloat(const JsonValue& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return d <= std::numeric_limits<float>::max() && d >= -std::numeric_limits<float>::max();
  }
  const JsonValue* Find(const char* name) const {
    auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : &*it;
  }
  const JsonValue& m_fields;
  std::string& m_error;
};

// Registers T under `type` with a loader that reads into a copy of the defaults and stores
// them only when every field read.
template <class T, class Load>
void RegisterWithFields(std::string type, Load load) {
  ComponentFactory::Register(
      std::move(type), [] { return std::shared_ptr<Component>(std::make_shared<T>()); },
      [load](Component& c, const JsonValue& fields, std::string& error) {
        FieldReader in(fields, error);
        return load(static_cast<T&>(c), in);
      });
}

// The graphic fields, read before anything is stored.
struct GraphicFields {
  Color color;
  bool raycastTarget;
};

bool ReadGraphic(const Graphic& g, FieldReader& in, GraphicFields& out) {
  out = {g.color, g.raycastTarget};
  return in.Rgba("color", out.color) && in.Bool("raycastTarget", out.raycastTarget);
}

void StoreGraphic(Graphic& g, const GraphicFields& f) {
  g.color = f.color;
  g.raycastTarget = f.raycastTarget;
}

bool LoadGraphic(Graphic& g, FieldReader& in) {
  GraphicFields f;
  if (!ReadGraphic(g, in, f)) return false;
  StoreGraphic(g, f);
  return true;
}

[[maybe_unused]] const bool g_registered = [] {
  RegisterWithFields<RectTransform>("engine.RectTransform", [](RectTransform& r, FieldReader& in) {
    float pos[3] = {r.anchoredPosition3D.x, r.anchoredPosition3D.y, r.anchoredPosition3D.z};
    float size[2] = {r.sizeDelta.x, r.sizeDelta.y};
    size_t n = 0;
    if (!in.Floats("anchoredPosition", pos, 2, 3, n) || !in.Floats("sizeDelta", size, 2, 2, n)) return false;
    r.anchoredPosition3D = {pos[0], pos[1], pos[2]};
    r.sizeDelta = {size[0], size[1]};
    return true;
  });
  RegisterWithFields<Canvas>("engine.Canvas", [](Canvas& c, FieldReader& in) {
    int32_t order = c.sortingOrder;
    bool overrideSorting = c.overrideSorting;
    if (!in.Int("sortingOrder", order) || !in.Bool("overrideSorting", overrideSorting)) return false;
    c.sortingOrder = order;
    c.overrideSorting = overrideSorting;
    return true;
  });
  RegisterWithFields<Text>("engine.Text", [](Text& t, FieldReader& in) {
    std::string text = t.text;
    GraphicFields f;
    if (!in.String("text", text) || !ReadGraphic(t, in, f)) return false;
    t.text = std::move(text);
    StoreGraphic(t, f);
    return true;
  });
  RegisterWithFields<Image>("engine.Image", [](Image& i, FieldReader& in) { return LoadGraphic(i, in); });
  RegisterWithFields<RawImage>("engine.RawImage", [](RawImage& i, FieldReader& in) { return LoadGraphic(i, in); });
  RegisterWithFields<Slider>("engine.Slider", [](Slider& s, FieldReader& in) {
    float min = s.MinValue(), max = s.MaxValue(), value = s.Value();
    if (!in.Float("minValue", min) || !in.Float("maxValue", max) || !in.Float("value", value)) return false;
    if (min > max) return in.Fail("minValue", "at most maxValue");
    s.SetMinValue(min);
    s.SetMaxValue(max);
    s.SetValue(value);
    return true;
  });
  RegisterWithFields<Button>("engine.Button", [](Button& b, FieldReader& in) { return in.Bool("interactable", b.interactable); });
  ComponentFactory::Register<ClickListener>("engine.ClickListener");
  ComponentFactory::Register<PointerClickListener>("engine.PointerClickListener");
  ComponentFactory::Register<EventSystem>("engine.EventSystem");
  return true;
}();

}  // namespace

}  // namespace engine
