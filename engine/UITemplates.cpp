// The UI components as template components: their names, fields and references.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/PositionedScroll.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/SpriteRenderer.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace engine {

// An open bundle is asked first, so one that is open under the resources' own name takes
// precedence over Resources::Load. A bundle that is neither open nor the resources gives null,
// which AssetRef reports as a missing asset.
std::shared_ptr<Asset> FindTemplateAsset(const std::string& bundle, const std::string& name, const std::type_info& type) {
  if (auto b = AssetBundle::FindOpen(bundle)) return b->LoadAsset(name, &type);
  if (bundle == Resources::kFileName) return Resources::Load(name, &type);
  return nullptr;
}

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();
// 1048576, the limit that the error text in FieldReader::Offset spells out as a number; change the
// two together.
constexpr int32_t kMaxPadding = 1 << 20;

// Reads optional members of a component's field object; the first bad one fails the read.
//
// In declaring mode (run once per type at registration, on a fresh component and no fields) it
// reads nothing: each field asked for is declared with a sample of its form, and with a
// read-back when the loader reads it straight into a member of the component (one read through
// a local first has none unless the registration gives one).
class FieldReader {
 public:
  // Normal reading: m_declared stays null, which is what each field method tests to pick its mode.
  // Both arguments are kept by reference and must outlive the reader.
  FieldReader(const JsonValue& fields, std::string& error) : m_fields(fields), m_error(error) {}
  // Declaring mode: the probe's address and size are kept as a byte range, so that DeclareAt can
  // tell a member of the component from a loader's local variable.
  FieldReader(const JsonValue& empty, std::string& error, const Component& probe, size_t size,
              std::vector<TemplateFieldInfo>& declared)
      : m_fields(empty), m_error(error), m_probe(reinterpret_cast<const char*>(&probe)), m_size(size), m_declared(&declared) {}

  // The pattern of the field methods: an absent field succeeds and leaves `out` with its default,
  // a field of the wrong form fails with a message, and only a good value is stored. The declared
  // sample is the opposite of the default.
  bool Bool(const char* name, bool& out) {
    if (m_declared) return Declare(name, out, JsonValue(!out), [](const bool& v) { return JsonValue(v); });
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!j->is_boolean()) return Fail(name, "true or false");
    out = j->get<bool>();
    return true;
  }
  bool String(const char* name, std::string& out) {
    if (m_declared) return Declare(name, out, JsonValue(out + "~sample"), [](const std::string& v) { return JsonValue(v); });
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!j->is_string()) return Fail(name, "a text");
    out = j->get<std::string>();
    return true;
  }
  bool Int(const char* name, int32_t& out) {
    if (m_declared) return Declare(name, out, JsonValue(out + 1), [](const int32_t& v) { return JsonValue(v); });
    const JsonValue* j = Find(name);
    if (!j) return true;
    if (!detail::IntegerFrom(*j, out)) return Fail(name, "an integer in range");
    return true;
  }
  bool Float(const char* name, float& out) {
    if (m_declared)
      return Declare(name, out, JsonValue(detail::FloatAsDouble(out + 0.25f)), [](const float& v) { return JsonValue(detail::FloatAsDouble(v)); });
    const JsonValue* j = Find(name);
    if (!j) return true;
    // The range is checked before the cast, since converting a double beyond float's range is
    // undefined behaviour.
    if (!IsFloat(*j)) return Fail(name, "a number");
    out = static_cast<float>(j->get<double>());
    return true;
  }
  // An array of min..max numbers into out[0..]; `count` receives how many there were.
  bool Floats(const char* name, float* out, size_t min, size_t max, size_t& count) {
    // Zero also tells the caller that the field was absent, as long as `min` is at least 1. It
    // stays zero in declaring mode.
    count = 0;
    if (m_declared) {
      JsonValue sample = JsonValue::array();
      // Declaring reads all `max` elements of `out`, so the caller's array must be that long and
      // initialised even when fewer numbers are acceptable.
      for (size_t i = 0; i < max; ++i) sample.push_back(detail::FloatAsDouble(out[i] + 0.25f));
      return DeclareAt(name, out, std::move(sample), [max](const char* at) {
        JsonValue v = JsonValue::array();
        for (size_t i = 0; i < max; ++i) v.push_back(detail::FloatAsDouble(reinterpret_cast<const float*>(at)[i]));
        return v;
      });
    }
    const JsonValue* j = Find(name);
    if (!j) return true;
    const std::string want = min == max ? "an array of " + std::to_string(min) + " numbers"
                                        : "an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers";
    if (!j->is_array() || j->size() < min || j->size() > max) return Fail(name, want);
    for (size_t i = 0; i < j->size(); ++i) {
      if (!IsFloat((*j)[i])) return Fail(name, want);
      // Elements are stored as they are checked, so a bad third number leaves the first two
      // already overwritten. The callers here pass a local array and copy it to the component only
      // on success.
      out[i] = static_cast<float>((*j)[i].get<double>());
    }
    count = j->size();
    return true;
  }
  bool Rgba(const char* name, Color& out) {
    if (m_declared)
      return Declare(name, out, JsonValue::array({0.25, 0.5, 0.75, 0.5}), [](const Color& c) {
        return JsonValue::array({detail::FloatAsDouble(c.r), detail::FloatAsDouble(c.g), detail::FloatAsDouble(c.b),
                                 detail::FloatAsDouble(c.a)});
      });
    // Alpha starts at 1 and not at the colour's present alpha: [0.2, 0.4, 0.6] gives an opaque
    // colour even if the default was translucent.
    float v[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!Floats(name, v, 3, 4, n)) return false;
    // With n at 0 the field was absent, and writing v would turn the default colour into opaque
    // black.
    if (n) out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  bool FloatIn(const char* name, float& out, float lo, float hi, const char* what) {
    if (m_declared) {
      // Picks a sample inside the range and, where there is room, away from the default. In 0 to 1
      // a default of 0 gives 0.25, while a default of 1 gives 0.75 because 1.25 is too high. The
      // midpoint serves ranges too narrow for either step.
      const float sample = out + 0.25f <= hi ? out + 0.25f : (out - 0.25f >= lo ? out - 0.25f : (lo + hi) / 2);
      return Declare(name, out, JsonValue(detail::FloatAsDouble(sample)), [](const float& v) { return JsonValue(detail::FloatAsDouble(v)); });
    }
    // Read through a local, so a number outside lo..hi never reaches the member. An absent field
    // leaves v at the present value, which is then checked too: a default outside the range would
    // fail the load.
    float v = out;
    if (!Float(name, v)) return false;
    if (!(v >= lo && v <= hi)) return Fail(name, what);
    out = v;
    return true;
  }
  bool IntIn(const char* name, int32_t& out, int32_t lo, int32_t hi) {
    if (m_declared)
      return Declare(name, out, JsonValue(out < hi ? out + 1 : out - 1), [](const int32_t& v) { return JsonValue(v); });
    // As in FloatIn, the present value stands in for an absent field and must itself lie within
    // lo..hi.
    int32_t v = out;
    if (!Int(name, v)) return false;
    if (v < lo || v > hi) return Fail(name, "an integer from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v;
    return true;
  }
  template <class E>
  bool Enum(const char* name, E& out, int32_t max) {
    // `max` is the highest accepted number, not a count: with 8 the values 0 to 8 pass, nine in
    // all. Raise it at the call when an enumerator is added to E. The sample is the next number,
    // or the previous one when the default is already the last.
    if (m_declared) {
      const int32_t n = static_cast<int32_t>(out);
      return Declare(name, out, JsonValue(n < max ? n + 1 : n - 1), [](const E& v) { return JsonValue(static_cast<int32_t>(v)); });
    }
    int32_t v = static_cast<int32_t>(out);
    if (!IntIn(name, v, 0, max)) return false;
    out = static_cast<E>(v);
    return true;
  }
  bool Vec(const char* name, Vec2& out) {
    if (m_declared)
      return Declare(name, out, JsonValue::array({detail::FloatAsDouble(out.x + 1.5f), detail::FloatAsDouble(out.y + 2.5f)}),
                     [](const Vec2& v) { return JsonValue::array({detail::FloatAsDouble(v.x), detail::FloatAsDouble(v.y)}); });
    // Starts from the present value, so the assignment below changes nothing when the field is
    // absent. The field itself has no partial form: one number alone is refused.
    float v[2] = {out.x, out.y};
    size_t n = 0;
    if (!Floats(name, v, 2, 2, n)) return false;
    out = {v[0], v[1]};
    return true;
  }
  bool Offset(const char* name, RectOffset& out) {
    if (m_declared)
      return Declare(name, out, JsonValue{{"left", out.left + 1}, {"right", out.right + 2}, {"top", out.top + 3}, {"bottom", out.bottom + 4}},
                     [](const RectOffset& o) { return JsonValue{{"left", o.left}, {"right", o.right}, {"top", o.top}, {"bottom", o.bottom}}; });
    const JsonValue* j = Find(name);
    if (!j) return true;
    const char* want = "an object of integers left, right, top, bottom (each within 1048576 of 0)";
    if (!j->is_object()) return Fail(name, want);
    // The sides go into a copy, so a bad "bottom" does not leave "left" changed in the component.
    RectOffset o = out;
    int32_t* parts[4] = {&o.left, &o.right, &o.top, &o.bottom};
    const char* names[4] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i) {
      auto it = j->find(names[i]);
      // Each side is optional: {"left": 5} sets the left padding and keeps the other three.
      // Members with other names are ignored.
      if (it == j->end()) continue;
      if (!detail::IntegerFrom(*it, *parts[i]) || *parts[i] < -kMaxPadding || *parts[i] > kMaxPadding)
        return Fail(name, want);
    }
    out = o;
    return true;
  }
  // An asset reference {"bundle": b, "asset": a}: the asset of type T named a in the open
  // bundle b ("resources": the built-in resources).
  template <class T>
  bool AssetRef(const char* name, std::shared_ptr<T>& out) {
    // The read-back holds only the asset's name, because the component keeps a pointer and not the
    // bundle it was found in. It therefore lacks the "bundle" that reading requires. Without an
    // asset it is null.
    if (m_declared)
      return Declare(name, out, JsonValue{{"bundle", kSampleBundle}, {"asset", kSampleAsset}},
                     [](const std::shared_ptr<T>& a) { return a ? JsonValue{{"asset", a->Name()}} : JsonValue(); });
    const JsonValue* j = Find(name);
    if (!j) return true;
    // An explicit null clears the reference, unlike an absent field, which keeps the default.
    if (j->is_null()) {
      out = nullptr;
      return true;
    }
    const char* want = "an asset reference {\"bundle\": ..., \"asset\": ...}";
    if (!j->is_object()) return Fail(name, want);
    auto b = j->find("bundle"), a = j->find("asset");
    if (b == j->end() || a == j->end() || !b->is_string() || !a->is_string()) return Fail(name, want);
    // The name is looked up for type T and the result cast to T as well. A missing asset and one
    // of another type both end as null and give the same message.
    auto asset = std::dynamic_pointer_cast<T>(FindTemplateAsset(b->get<std::string>(), a->get<std::string>(), typeid(T)));
    if (!asset) return Fail(name, "a reference to an existing asset ('" + b->get<std::string>() + "', '" + a->get<std::string>() + "')");
    out = std::move(asset);
    return true;
  }
  // A reference {"object": path, "component": type} to a component of type `type` (which makes
  // a T) on the object at `path` of the template being instantiated; `set` receives it once
  // the tree is built.
  template <class T>
  bool ComponentRef(const char* name, std::function<void(T*)> set) {
    if (m_declared) {
      // Set through a callback: the registration gives the read-back.
      m_declared->push_back({name, [] {
                               // The sample names the first registered type whose component is a
                               // T, so for a base class such as Graphic it is a concrete type that
                               // the factory can make.
                               const std::string type = detail::FirstFactoryTypeWhere(
                                   [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
                               return JsonValue{{"object", kSampleObject}, {"component", type}};
                             }, {}});
      return true;
    }
    const JsonValue* j = Find(name);
    if (!j) return true;
    const char* want = "a reference {\"object\": path, \"component\": type} into the template";
    if (!j->is_object()) return Fail(name, want);
    auto o = j->find("object"), c = j->find("component");
    if (o == j->end() || c == j->end() || !o->is_string() || !c->is_string()) return Fail(name, want);
    // The path can only be checked against the template being built, so a component loaded outside
    // an instantiation cannot use this kind of field.
    const TemplateNode* root = TemplateInstantiation::CurrentRoot();
    if (!root) return Fail(name, "a reference made while a template is instantiated");
    const std::string path = o->get<std::string>(), type = c->get<std::string>();
    const TemplateNode* node = TemplateInstantiation::FindNode(*root, path);
    // Checked in two steps: the node must list exactly this type name, and a throwaway component
    // made from it must cast to T. "engine.Image" thus passes for a Graphic reference if the
    // object has an Image, while "engine.Button" on the same object does not pass for a Text.
    bool has = false;
    if (node)
      for (const auto& tc : node->components) has = has || tc.type == type;
    auto probe = has ? ComponentFactory::Make(type) : nullptr;
    if (!probe || !dynamic_cast<T*>(probe.get()))
      return Fail(name, "a reference to a component the template has ('" + path + "', '" + type + "')");
    // Runs after this reader and the JSON are done with, so the path, the name and the setter are
    // captured by value. The target object may not exist yet at this point, which is why the
    // search waits for the finished tree. An empty path means the template's root.
    m_pending.push_back([path, name = std::string(name), set = std::move(set)](SceneObject& r) {
      Transform* t = path.empty() ? r.GetTransform() : r.GetTransform()->Find(path);
      T* target = t ? t->Object()->GetComponent<T>() : nullptr;
      if (!target) r.GetEngine().Log().Error("Template '" + r.Name() + "': the reference '" + name + "' to '" + path + "' found nothing");
      set(target);
    });
    return true;
  }
  // Handed out by reference so that the registration can move the callbacks away once the load has
  // succeeded.
  std::vector<std::function<void(SceneObject&)>>& Pending() { return m_pending; }

  // Declaring mode: declares `name` (once), read back through `write` when `out` is a member
  // of the probe component.
  template <class V, class Write>
  bool Declare(const char* name, const V& out, JsonValue sample, Write write) {
    // The lambda gets the address of a V inside some component, found by DeclareAt, and not the
    // `out` of this call, which belongs to the probe.
    return DeclareAt(name, &out, std::move(sample), [write](const char* at) { return write(*reinterpret_cast<const V*>(at)); });
  }
  bool DeclareAt(const char* name, const void* out, JsonValue sample, std::function<JsonValue(const char*)> readAt) {
    // The first declaration of a name wins. A loader that asks twice for a field still declares it
    // once.
    for (const TemplateFieldInfo& f : *m_declared)
      if (f.name == name) return true;
    TemplateFieldInfo info{name, [sample = std::move(sample)] { return sample; }, {}};
    const char* at = static_cast<const char*>(out);
    // An address within the probe marks a member, such as sizeDelta of a RectTransform. A loader's
    // local, such as its `pos` array, lies outside and gets no read-back here.
    if (at >= m_probe && at < m_probe + m_size) {
      // Measured from the probe's Component part, the same place the read-back adds it to. The
      // offset therefore holds for another object of the same concrete type, and for that type
      // only.
      const size_t offset = static_cast<size_t>(at - m_probe);
      info.read = [offset, readAt = std::move(readAt)](const Component& c) {
        return readAt(reinterpret_cast<const char*>(&c) + offset);
      };
    }
    m_declared->push_back(std::move(info));
    return true;
  }

  // Returns false so that callers can write `return Fail(...)`. The loaders chain their reads with
  // && or ||, which stops at the first false, so the message that remains is that of the first bad
  // field.
  bool Fail(const char* name, std::string_view what) {
    m_error = "field '" + std::string(name) + "' should be " + std::string(what);
    return false;
  }

 private:
  static bool IsFloat(const JsonValue& j) {
    if (!j.is_number()) return false;
    // Compared as a double: 1e39 is a valid JSON number but is refused, as float ends near 3.4e38.
    // NaN fails both comparisons and is refused too.
    const double d = j.get<double>();
    return d <= std::numeric_limits<float>::max() && d >= -std::numeric_limits<float>::max();
  }
  // Null means the field is absent. The pointer leads into m_fields and is valid as long as that
  // JSON is.
  const JsonValue* Find(const char* name) const {
    auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : &*it;
  }
  const JsonValue& m_fields;
  std::string& m_error;
  std::vector<std::function<void(SceneObject&)>> m_pending;
  const char* m_probe = nullptr;
  size_t m_size = 0;
  std::vector<TemplateFieldInfo>* m_declared = nullptr;
};

// Registers T under `type` with a loader that reads the fields into the new component; the
// factory replaces a component whose load failed by a fresh one, so it keeps its defaults. The
// references of a load that succeeded are set once the tree is built.
// The fields are declared by running the loader once in declaring mode; `readBack` gives the
// read-back of fields the loader reads through a local.
template <class T, class Load>
void RegisterWithFields(std::string type, Load load,
                        std::vector<std::pair<std::string, std::function<JsonValue(const T&)>>> readBack = {}) {
  ComponentFactory::Register(
      type, [] { return Component::Make<T>(); },
      [load](Component& c, const JsonValue& fields, std::string& error) {
        FieldReader in(fields, error);
        // On failure the queued references are dropped with the reader, so no callback is deferred
        // for a component that is about to be replaced. The cast relies on the maker above,
        // registered under the same name, producing a T.
        if (!load(static_cast<T&>(c), in)) return false;
        for (auto& fn : in.Pending()) TemplateInstantiation::Defer(std::move(fn));
        return true;
      });
  // Declared on first use: the probe is not made while the program's statics start.
  TemplateFieldRegistry::DeclareLater(std::move(type), [load, readBack = std::move(readBack)] {
    std::vector<TemplateFieldInfo> declared;
    // A bare component that belongs to no scene object. The loader's setter calls run on it too,
    // so they must work without an object or an engine.
    T probe;
    const JsonValue none = JsonValue::object();
    std::string error;
    FieldReader in(none, error, probe, sizeof(T), declared);
    // The result is ignored, but the loader has to ask for its fields even though none are given.
    // A check that returns early hides the fields after it, so T's defaults must pass any check
    // placed between reads.
    load(probe, in);
    // Matched by name, replacing a read-back found through the member's address if there is one.
    // An entry whose name the loader never asked for has no effect.
    for (const auto& entry : readBack)
      for (TemplateFieldInfo& f : declared)
        if (f.name == entry.first)
          f.read = [read = entry.second](const Component& c) { return read(static_cast<const T&>(c)); };
    return declared;
  });
}



// The members shared by the graphics, read by the loaders of Text, Image and RawImage. Those call
// it first or early in their own chain, so a field added here appears in all three.
bool LoadGraphic(Graphic& g, FieldReader& in) {
  return in.Rgba("color", g.color) && in.Bool("raycastTarget", g.raycastTarget) && in.AssetRef("material", g.material);
}

// Serves both Shadow and Outline, which is passed here as a Shadow and adds no fields of its own.
bool LoadShadow(Shadow& s, FieldReader& in) {
  return in.Rgba("effectColor", s.effectColor) && in.Vec("effectDistance", s.effectDistance) &&
         in.Bool("useGraphicAlpha", s.useGraphicAlpha);
}

// Everything the horizontal and vertical groups load. The alignment is a number from 0 to 8.
bool LoadHorV(HorizontalOrVerticalLayoutGroup& g, FieldReader& in) {
  return in.Offset("padding", g.padding) && in.Enum("childAlignment", g.childAlignment, 8) &&
         in.Float("spacing", g.spacing) && in.Bool("childForceExpandWidth", g.childForceExpandWidth) &&
         in.Bool("childForceExpandHeight", g.childForceExpandHeight) &&
         in.Bool("childControlWidth", g.childControlWidth) && in.Bool("childControlHeight", g.childControlHeight);
}

bool Positive(FieldReader& in, const char* name, float& out) {
  // For floats, numeric_limits::min() is the smallest positive normal number, about 1.18e-38, and
  // not the most negative one. Zero and negative numbers are therefore refused.
  return in.FloatIn(name, out, std::numeric_limits<float>::min(), kMaxFloat, "a positive number");
}

}  // namespace

// Takes the sprite from the template's data without instantiating it. Only components on the root
// are looked at, and the first sprite renderer decides: if its reference is absent or malformed
// the answer is null, and a second one is not tried.
std::shared_ptr<Sprite> SpriteRenderer::OfTemplate(const ObjectTemplate& objectTemplate) {
  for (const TemplateComponent& c : objectTemplate.Root().components) {
    if (c.type != "engine.SpriteRenderer") continue;
    if (!c.fields.is_object()) return nullptr;
    auto ref = c.fields.find("sprite");
    if (ref == c.fields.end() || !ref->is_object()) return nullptr;
    auto b = ref->find("bundle"), a = ref->find("asset");
    if (b == ref->end() || a == ref->end() || !b->is_string() || !a->is_string()) return nullptr;
    return std::dynamic_pointer_cast<Sprite>(
        FindTemplateAsset(b->get<std::string>(), a->get<std::string>(), typeid(Sprite)));
  }
  return nullptr;
}

// Loaders share one pattern. Plain members are read in place. Values that go through a setter, or
// that must agree with each other, are read into locals, checked and then applied, with their
// read-back listed after the loader. References arrive later through callbacks. A name in a
// read-back list must match the name in the loader exactly.
bool RegisterUiComponents() {
  RegisterWithFields<RectTransform>("engine.RectTransform", [](RectTransform& r, FieldReader& in) {
    // Starts from the present position, so the two-number form [10, 20] keeps the component's z.
    float pos[3] = {r.anchoredPosition3D.x, r.anchoredPosition3D.y, r.anchoredPosition3D.z};
    size_t n = 0;
    if (!in.Floats("anchoredPosition", pos, 2, 3, n)) return false;
    r.anchoredPosition3D = {pos[0], pos[1], pos[2]};
    return in.Vec("sizeDelta", r.sizeDelta) && in.Vec("anchorMin", r.anchorMin) && in.Vec("anchorMax", r.anchorMax) &&
           in.Vec("pivot", r.pivot);
  }, {{"anchoredPosition", [](const RectTransform& r) {
         // Always written as three numbers, though two are accepted when reading.
         const Vec3 p = r.anchoredPosition3D;
         return JsonValue::array({detail::FloatAsDouble(p.x), detail::FloatAsDouble(p.y), detail::FloatAsDouble(p.z)});
       }}});
  RegisterWithFields<Canvas>("engine.Canvas", [](Canvas& c, FieldReader& in) {
    // The callback runs after the load, once the tree is built. It holds a Ref and tests it, so a
    // canvas that is gone by then is skipped instead of being reached through a dangling pointer.
    Ref<Canvas> self(&c);
    // The order is limited to the range of a signed 16-bit integer. The shader channels accept 0
    // to 31, that is, any combination of five bits.
    return in.IntIn("sortingOrder", c.sortingOrder, -32768, 32767) && in.Bool("overrideSorting", c.overrideSorting) &&
           in.Enum("renderMode", c.renderMode, 2) && Positive(in, "planeDistance", c.planeDistance) &&
           in.IntIn("additionalShaderChannels", c.additionalShaderChannels, 0, 31) &&
           Positive(in, "referencePixelsPerUnit", c.referencePixelsPerUnit) &&
           in.ComponentRef<Camera>("worldCamera", [self](Camera* cam) {
             if (self) self->worldCamera = Ref<Camera>(cam);
           });
  }, {{"worldCamera", [](const Canvas& c) { return detail::WriteForm(c.worldCamera); }}});
  RegisterWithFields<CanvasScaler>("engine.CanvasScaler", [](CanvasScaler& s, FieldReader& in) {
    if (!in.Enum("uiScaleMode", s.uiScaleMode, 1) || !Positive(in, "scaleFactor", s.scaleFactor) ||
        !in.Vec("referenceResolution", s.referenceResolution) ||
        !in.FloatIn("matchWidthOrHeight", s.matchWidthOrHeight, 0, 1, "a number from 0 to 1") ||
        !Positive(in, "referencePixelsPerUnit", s.referencePixelsPerUnit))
      return false;
    // Vec has no range of its own, so the sign is checked after the value has reached the member.
    // That is acceptable because a component whose load failed is replaced by a fresh one.
    if (!(s.referenceResolution.x > 0 && s.referenceResolution.y > 0))
      return in.Fail("referenceResolution", "two positive numbers");
    return true;
  });
  RegisterWithFields<GraphicRaycaster>("engine.GraphicRaycaster", [](GraphicRaycaster& r, FieldReader& in) {
    return in.Bool("ignoreReversedGraphics", r.ignoreReversedGraphics);
  });
  RegisterWithFields<CanvasGroup>("engine.CanvasGroup", [](CanvasGroup& g, FieldReader& in) {
    return in.FloatIn("alpha", g.alpha, 0, 1, "a number from 0 to 1") && in.Bool("interactable", g.interactable) &&
           in.Bool("blocksRaycasts", g.blocksRaycasts) && in.Bool("ignoreParentGroups", g.ignoreParentGroups);
  });
  RegisterWithFields<CanvasRenderer>("engine.CanvasRenderer", [](CanvasRenderer& r, FieldReader& in) {
    return in.Bool("cull", r.cull);
  });
  RegisterWithFields<Text>("engine.Text", [](Text& t, FieldReader& in) {
    // Held in locals until both are known, since the limits are only valid as a pair.
    int32_t minSize = t.resizeTextMinSize, maxSize = t.resizeTextMaxSize;
    if (!in.String("text", t.text) || !LoadGraphic(t, in) || !in.AssetRef("font", t.font) ||
        !in.IntIn("fontSize", t.fontSize, 1, 4096) || !in.Enum("fontStyle", t.fontStyle, 3) ||
        !in.FloatIn("lineSpacing", t.lineSpacing, -100, 100, "a number from -100 to 100") ||
        !in.Enum("alignment", t.alignment, 8) || !in.Bool("supportRichText", t.supportRichText) ||
        !in.Enum("horizontalOverflow", t.horizontalOverflow, 1) || !in.Enum("verticalOverflow", t.verticalOverflow, 1) ||
        !in.Bool("resizeTextForBestFit", t.resizeTextForBestFit) || !in.IntIn("resizeTextMinSize", minSize, 1, 4096) ||
        !in.IntIn("resizeTextMaxSize", maxSize, 1, 4096))
      return false;
    // A size missing from the JSON takes part with its default, so giving only a large minimum can
    // fail against the default maximum. Equal sizes pass.
    if (minSize > maxSize) return in.Fail("resizeTextMinSize", "a size not above resizeTextMaxSize");
    t.resizeTextMinSize = minSize;
    t.resizeTextMaxSize = maxSize;
    return true;
  }, {{"resizeTextMinSize", [](const Text& t) { return JsonValue(t.resizeTextMinSize); }},
      {"resizeTextMaxSize", [](const Text& t) { return JsonValue(t.resizeTextMaxSize); }}});
  RegisterWithFields<Image>("engine.Image", [](Image& i, FieldReader& in) {
    // Not readable in place: the amount sits behind a getter and a setter. An absent field hands
    // the present amount back to the setter.
    float amount = i.FillAmount();
    if (!LoadGraphic(i, in) || !in.AssetRef("sprite", i.sprite) || !in.AssetRef("overrideSprite", i.overrideSprite) ||
        !in.Enum("type", i.type, 3) || !in.Enum("fillMethod", i.fillMethod, 4) ||
        !in.IntIn("fillOrigin", i.fillOrigin, 0, 3) ||
        !in.FloatIn("fillAmount", amount, 0, 1, "a number from 0 to 1") || !in.Bool("fillClockwise", i.fillClockwise) ||
        !in.Bool("fillCenter", i.fillCenter) || !in.Bool("preserveAspect", i.preserveAspect))
      return false;
    i.SetFillAmount(amount);
    return true;
  }, {{"fillAmount", [](const Image& i) { return JsonValue(detail::FloatAsDouble(i.FillAmount())); }}});
  RegisterWithFields<SpriteRenderer>("engine.SpriteRenderer", [](SpriteRenderer& r, FieldReader& in) {
    return in.AssetRef("sprite", r.sprite) && in.IntIn("sortingOrder", r.sortingOrder, -32768, 32767);
  });
  RegisterWithFields<RawImage>("engine.RawImage", [](RawImage& i, FieldReader& in) {
    // All four numbers are required when the field is present, in the order x, y, width, height.
    // No range is imposed, so values outside 0 to 1 load as well.
    float uv[4] = {i.uvRect.x, i.uvRect.y, i.uvRect.width, i.uvRect.height};
    size_t n = 0;
    if (!LoadGraphic(i, in) || !in.AssetRef("texture", i.texture) || !in.Floats("uvRect", uv, 4, 4, n)) return false;
    i.uvRect = {uv[0], uv[1], uv[2], uv[3]};
    return true;
  }, {{"uvRect", [](const RawImage& i) {
         return JsonValue::array({detail::FloatAsDouble(i.uvRect.x), detail::FloatAsDouble(i.uvRect.y),
                                  detail::FloatAsDouble(i.uvRect.width), detail::FloatAsDouble(i.uvRect.height)});
       }}});
  RegisterWithFields<Mask>("engine.Mask", [](Mask& m, FieldReader& in) { return in.Bool("showMaskGraphic", m.showMaskGraphic); });
  RegisterJsonFields<RectMask2D>("engine.RectMask2D");
  // The ease by number (an unknown one is linear).
  RegisterWithFields<ScrollPositionController>("engine.ScrollPositionController",
                                               [](ScrollPositionController& c, FieldReader& in) {
                                                 // Numbers from 0 to 32 load; 33 or a negative number
                                                 // fails the load.
                                                 return in.Enum("scrollEase", c.scrollEase, 32);
                                               });
  RegisterWithFields<Shadow>("engine.Shadow", [](Shadow& s, FieldReader& in) { return LoadShadow(s, in); });
  RegisterWithFields<Outline>("engine.Outline", [](Outline& s, FieldReader& in) { return LoadShadow(s, in); });
  RegisterWithFields<LayoutElement>("engine.LayoutElement", [](LayoutElement& e, FieldReader& in) {
    // The sizes are plain floats without a range, so negative numbers load too.
    return in.Bool("ignoreLayout", e.ignoreLayout) && in.Float("minWidth", e.minWidth) &&
           in.Float("minHeight", e.minHeight) && in.Float("preferredWidth", e.preferredWidth) &&
           in.Float("preferredHeight", e.preferredHeight) && in.Float("flexibleWidth", e.flexibleWidth) &&
           in.Float("flexibleHeight", e.flexibleHeight) && in.Int("layoutPriority", e.layoutPriority);
  });
  RegisterWithFields<HorizontalLayoutGroup>("engine.HorizontalLayoutGroup",
                                            [](HorizontalLayoutGroup& g, FieldReader& in) { return LoadHorV(g, in); });
  RegisterWithFields<VerticalLayoutGroup>("engine.VerticalLayoutGroup",
                                          [](VerticalLayoutGroup& g, FieldReader& in) { return LoadHorV(g, in); });
  RegisterWithFields<GridLayoutGroup>("engine.GridLayoutGroup", [](GridLayoutGroup& g, FieldReader& in) {
    // A constraint count below 1 is refused even when the chosen constraint is 0.
    if (!in.Offset("padding", g.padding) || !in.Enum("childAlignment", g.childAlignment, 8) ||
        !in.Enum("constraint", g.constraint, 2) ||
        !in.IntIn("constraintCount", g.constraintCount, 1, std::numeric_limits<int32_t>::max()) ||
        !in.Vec("cellSize", g.cellSize) || !in.Vec("spacing", g.spacing) || !in.Enum("startCorner", g.startCorner, 3) ||
        !in.Enum("startAxis", g.startAxis, 1))
      return false;
    // A cell size of zero passes; only negative sizes are refused. The spacing is not checked and
    // may be negative.
    if (g.cellSize.x < 0 || g.cellSize.y < 0) return in.Fail("cellSize", "two numbers not below 0");
    return true;
  });
  RegisterWithFields<ContentSizeFitter>("engine.ContentSizeFitter", [](ContentSizeFitter& f, FieldReader& in) {
    return in.Enum("horizontalFit", f.horizontalFit, 2) && in.Enum("verticalFit", f.verticalFit, 2);
  });
  RegisterWithFields<Slider>("engine.Slider", [](Slider& s, FieldReader& in) {
    // All three are read before any is applied, so the setters run only once the numbers have been
    // read and the limits compared.
    float min = s.MinValue(), max = s.MaxValue(), value = s.Value();
    if (!in.Float("minValue", min) || !in.Float("maxValue", max) || !in.Float("value", value)) return false;
    // An absent limit is represented by its default: a minValue of 5 alone fails if the default
    // maximum is below 5.
    if (min > max) return in.Fail("minValue", "at most maxValue");
    if (!in.Bool("interactable", s.interactable) || !in.Enum("direction", s.direction, 3)) return false;
    // The limits go in before the value, so SetValue works with the loaded range and not the
    // default one. For 10, 20 and 15 the slider already spans 10 to 20 when 15 arrives. The value
    // is not compared with the limits in this loader.
    s.SetMinValue(min);
    s.SetMaxValue(max);
    s.SetValue(value);
    return true;
  }, {{"minValue", [](const Slider& s) { return JsonValue(detail::FloatAsDouble(s.MinValue())); }},
      {"maxValue", [](const Slider& s) { return JsonValue(detail::FloatAsDouble(s.MaxValue())); }},
      {"value", [](const Slider& s) { return JsonValue(detail::FloatAsDouble(s.Value())); }}});
  RegisterWithFields<Toggle>("engine.Toggle", [](Toggle& t, FieldReader& in) {
    bool on = t.isOn();
    // Shared by both callbacks below, which run after this loader has returned.
    Ref<Toggle> self(&t);
    if (!in.Bool("isOn", on) || !in.Bool("interactable", t.interactable) ||
        !in.Enum("toggleTransition", t.toggleTransition, 1) ||
        !in.ComponentRef<Graphic>("graphic", [self](Graphic* g) {
          if (self) self->graphic = Ref<Graphic>(g);
        }) ||
        !in.ComponentRef<ToggleGroup>("group", [self](ToggleGroup* g) {
          if (self) self->SetGroup(g);
        }))
      return false;
    // Applied during the load, so the toggle already has its state when the deferred SetGroup call
    // runs.
    t.SetIsOnWithoutNotify(on);
    return true;
  }, {{"isOn", [](const Toggle& t) { return JsonValue(t.isOn()); }},
      {"graphic", [](const Toggle& t) { return detail::WriteForm(t.graphic); }},
      {"group", [](const Toggle& t) { return detail::WriteForm(Ref<ToggleGroup>(t.group())); }}});
  RegisterWithFields<ToggleGroup>("engine.ToggleGroup",
                                  [](ToggleGroup& g, FieldReader& in) { return in.Bool("allowSwitchOff", g.allowSwitchOff); });
  RegisterWithFields<Scrollbar>("engine.Scrollbar", [](Scrollbar& b, FieldReader& in) {
    float value = b.value(), size = b.size();
    Ref<Scrollbar> self(&b);
    if (!in.Float("value", value) || !in.Float("size", size) || !in.Enum("direction", b.direction, 3) ||
        !in.Bool("interactable", b.interactable) || !in.ComponentRef<RectTransform>("handleRect", [self](RectTransform* h) {
          if (self) self->SetHandleRect(h);
        }))
      return false;
    // Checked here and not with FloatIn, so these two messages come only after the other fields
    // have been read. Both ends are allowed.
    if (!(value >= 0 && value <= 1)) return in.Fail("value", "a number from 0 to 1");
    if (!(size >= 0 && size <= 1)) return in.Fail("size", "a number from 0 to 1");
    // Value and size are in place before the handle is attached, because SetHandleRect waits for
    // the finished tree.
    b.SetValueWithoutNotify(value);
    b.SetSize(size);
    return true;
  }, {{"value", [](const Scrollbar& b) { return JsonValue(detail::FloatAsDouble(b.value())); }},
      {"size", [](const Scrollbar& b) { return JsonValue(detail::FloatAsDouble(b.size())); }},
      {"handleRect", [](const Scrollbar& b) { return detail::WriteForm(Ref<RectTransform>(b.handleRect())); }}});
  RegisterWithFields<InputField>("engine.InputField", [](InputField& f, FieldReader& in) {
    std::string text = f.text();
    Ref<InputField> self(&f);
    if (!in.String("text", text) || !in.Bool("interactable", f.interactable) ||
        !in.ComponentRef<Text>("textComponent", [self](Text* t) {
          if (self) self->textComponent = Ref<Text>(t);
        }))
      return false;
    // The text is set while the template's textComponent is still pending; that reference is
    // assigned directly to the member later, with no second SetText here.
    f.SetText(std::move(text));
    return true;
  }, {{"text", [](const InputField& f) { return JsonValue(f.text()); }},
      {"textComponent", [](const InputField& f) { return detail::WriteForm(f.textComponent); }}});
  RegisterWithFields<ScrollRect>("engine.ScrollRect", [](ScrollRect& r, FieldReader& in) {
    Ref<ScrollRect> self(&r);
    if (!in.Bool("horizontal", r.horizontal) || !in.Bool("vertical", r.vertical) ||
        !in.Enum("movementType", r.movementType, 2) || !in.Float("elasticity", r.elasticity) ||
        !in.Bool("inertia", r.inertia) || !in.Float("decelerationRate", r.decelerationRate) ||
        !in.Float("scrollSensitivity", r.scrollSensitivity))
      return false;
    // These two checks come before the references are asked for. In declaring mode the defaults
    // must pass them, or content, viewport and the two scrollbars would not be declared.
    if (!(r.elasticity >= 0)) return in.Fail("elasticity", "a number not below 0");
    if (!(r.decelerationRate >= 0 && r.decelerationRate <= 1)) return in.Fail("decelerationRate", "a number from 0 to 1");
    // Each reference is checked against the template now and assigned later, so the content or a
    // scrollbar may be an object that is created after this one.
    return in.ComponentRef<RectTransform>("content", [self](RectTransform* t) {
             if (self) self->content = Ref<RectTransform>(t);
           }) &&
           in.ComponentRef<RectTransform>("viewport", [self](RectTransform* t) {
             if (self) self->viewport = Ref<RectTransform>(t);
           }) &&
           in.ComponentRef<Scrollbar>("horizontalScrollbar", [self](Scrollbar* b) {
             if (self) self->horizontalScrollbar = Ref<Scrollbar>(b);
           }) &&
           in.ComponentRef<Scrollbar>("verticalScrollbar", [self](Scrollbar* b) {
             if (self) self->verticalScrollbar = Ref<Scrollbar>(b);
           });
  }, {{"content", [](const ScrollRect& r) { return detail::WriteForm(r.content); }},
      {"viewport", [](const ScrollRect& r) { return detail::WriteForm(r.viewport); }},
      {"horizontalScrollbar", [](const ScrollRect& r) { return detail::WriteForm(r.horizontalScrollbar); }},
      {"verticalScrollbar", [](const ScrollRect& r) { return detail::WriteForm(r.verticalScrollbar); }}});
  RegisterJsonFields<EventTriggerListener>("engine.EventTriggerListener");
  // engine.Animator: controller (an asset reference to an AnimatorController).
  RegisterWithFields<Animator>("engine.Animator", [](Animator& a, FieldReader& in) {
    // Starts as null, so an absent field and an explicit null look the same below: both leave the
    // animator's controller as it is.
    std::shared_ptr<AnimatorController> controller;
    if (!in.AssetRef("controller", controller)) return false;
    if (controller) a.SetController(std::move(controller));
    return true;
  }, {{"controller", [](const Animator& a) {
         // The name alone, in the same form that AssetRef gives for its own members, or null
         // without a controller.
         return a.controller() ? JsonValue{{"asset", a.controller()->Name()}} : JsonValue();
       }}});
  // Any 32-bit integer is accepted, negative ones included, because the value is used as a bit
  // mask: -1 has every bit set.
  RegisterWithFields<PhysicsRaycaster>("engine.PhysicsRaycaster",
                                       [](PhysicsRaycaster& p, FieldReader& in) { return in.Int("eventMask", p.eventMask); });
  RegisterWithFields<Button>("engine.Button", [](Button& b, FieldReader& in) { return in.Bool("interactable", b.interactable); });
  RegisterJsonFields<ClickListener>("engine.ClickListener");
  RegisterJsonFields<PointerClickListener>("engine.PointerClickListener");
  RegisterJsonFields<EventSystem>("engine.EventSystem");
  return true;
}

}  // namespace engine
