#pragma once
// Declared template fields: a component type lists its fields once, and the list gives the
// factory's loader, the names the packer checks a template source against, and a sample value
// and a read-back per field (the registry test sets every field to its sample and reads it
// back). The forms a field may hold, by member type:
//
//   bool, integers (range-checked), float, double   true/false, numbers
//   std::string                                     a text
//   enumerations                                    a number, or a name when TemplateEnumNames<E>
//                                                   lists the names
//   Vec2, Vec3, Quat, Color                         [x, y], [x, y, z], [x, y, z, w], [r, g, b(, a)]
//   Color32                                         [r, g, b(, a)], whole numbers 0..255 (a: 255)
//   Box                                             {"center": [x, y, z], "size": [x, y, z]} (sizes
//                                                   not negative; a part left out stays)
//   types with FromJson/ToJson (engine/Json.h)      their own form (curves, TemplateRef), also
//                                                   when held by std::shared_ptr (null: none)
//   std::shared_ptr<A>, A an asset                  {"bundle": b, "asset": name} (or null)
//   Ref<SceneObject>, Ref<C> for a component C      {"object": path} into the template (or null);
//                                                   a component: the object's first C (a
//                                                   "component" member is for the reader only)
//   records with static TemplateFields()            an object of their fields (also when held
//                                                   by std::shared_ptr: null for none)
//   std::vector<E> of any of these                  an array (at most kMaxTemplateList entries),
//                                                   std::vector<bool> included
//
//   class FightStage : public GameMonoBehaviour {
//     engine::Ref<engine::Transform> stageCamera;
//     std::vector<engine::Ref<engine::Transform>> positions;
//     static auto TemplateFields() {
//       return std::make_tuple(engine::TemplateField("stageCamera", &FightStage::stageCamera),
//                              engine::TemplateField("positions", &FightStage::positions));
//     }
//   };
//   engine::RegisterTemplateFields<FightStage>("FightStage");
//
// Object references resolve once every component of the tree is attached, before the root is
// activated; the load queues them only when every field read, so a refused component (which the
// factory replaces by a fresh one) gets nothing written later.

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateObjectFields.h"
#include "engine/TemplateRef.h"
#include "engine/UIVertex.h"

namespace engine {

inline constexpr size_t kMaxTemplateList = 4096;
// The bundle, object and asset names that sample values of reference fields use: the registry
// test opens a bundle of that name holding an asset "sample" of each asset type, and puts a
// child "Target" (carrying the components the samples name) under the template's root.
inline constexpr std::string_view kSampleBundle = "template-samples";
inline constexpr std::string_view kSampleAsset = "sample";
inline constexpr std::string_view kSampleObject = "Target";

// One declared field of a component type.
struct TemplateFieldInfo {
  std::string name;
  // A value of the field's form that differs from a fresh component's value.
  std::function<JsonValue()> sample;
  // The field's value on a component of the type, in its template form (object references as
  // their path from the root of the object's hierarchy, assets as their name).
  std::function<JsonValue(const Component&)> read;
};

class TemplateFieldRegistry {
 public:
  // Declares the fields of a factory type (replacing an earlier declaration); an empty list
  // says the type has no authored fields.
  static void Declare(std::string type, std::vector<TemplateFieldInfo> fields);
  // Declares them through `make`, run on the first query of the type.
  static void DeclareLater(std::string type, std::function<std::vector<TemplateFieldInfo>()> make);
  // The declared fields, or null when the type declared none.
  static const std::vector<TemplateFieldInfo>* Fields(std::string_view type);
  // True when a component of `type` may carry a field `name`: the type declared it, or the
  // type declared nothing (then nothing is known of it).
  static bool Knows(std::string_view type, std::string_view name);
  // Every type the component factory makes, sorted.
  static std::vector<std::string> FactoryTypes();
};

// Checks a template source without building it: every component's type is one the factory
// makes or one `knownType` accepts (types added without fields), and each of its fields is one
// the type declared. False with `error` naming the object path, the component and the field (or
// type) of the first failure. Field values are not read here (their assets need open bundles).
[[nodiscard]] bool CheckTemplateSource(const TemplateNode& root, const std::function<bool(std::string_view)>& knownType,
                                       std::string& error, const std::string& path = {});

// Names of an enumeration's values, for the name form: specialise with
//   static constexpr std::pair<std::string_view, E> kNames[] = {{"Linear", E::Linear}, ...};
template <class E>
struct TemplateEnumNames {};

template <class C, class M>
struct TemplateFieldDesc {
  std::string_view name;
  M C::*member;
};

template <class C, class M>
constexpr TemplateFieldDesc<C, M> TemplateField(std::string_view name, M C::*member) {
  return {name, member};
}

template <class T>
concept TemplateRecord = requires { T::TemplateFields(); };

namespace detail {

// Queued object-reference resolutions of one load: run with the built root.
using TemplatePending = std::vector<std::function<void(SceneObject& root)>>;
// Finds the member a load wrote, through the component (null once it is gone).
template <class M>
using TemplateLocate = std::function<M*()>;

// The path of `o` from `root` (null: the root of its hierarchy); "" for the root itself.
std::string TemplatePathOf(const SceneObject* o, const SceneObject* root = nullptr);
// The first registered factory type whose components are accepted, or "".
std::string FirstFactoryTypeWhere(const std::function<bool(const Component&)>& accepts);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsAssetPtr : std::false_type {};
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
  using Target = T;
};
template <class T>
struct IsRecordPtr : std::false_type {};
template <class T>
struct IsRecordPtr<std::shared_ptr<T>> : std::bool_constant<TemplateRecord<T>> {
  using Target = T;
};
template <class T>
struct IsCustomPtr : std::false_type {};
template <class T>
struct IsCustomPtr<std::shared_ptr<T>> : std::bool_constant<JsonCustom<T>> {
  using Target = T;
};
template <class T>
struct IsTemplateRef : std::false_type {};
template <class T>
struct IsTemplateRef<TemplateRef<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};

inline bool IsFloatNumber(const JsonValue& j) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  return d <= std::numeric_limits<float>::max() && d >= -std::numeric_limits<float>::max();
}

inline bool ReadFloatArray(const JsonValue& j, float* out, size_t min, size_t max) {
  if (!j.is_array() || j.size() < min || j.size() > max) return false;
  for (size_t i = 0; i < j.size(); ++i)
    if (!IsFloatNumber(j[i])) return false;
  for (size_t i = 0; i < j.size(); ++i) out[i] = static_cast<float>(j[i].get<double>());
  return true;
}

// Reads one value of M's form; false with `why` (what was expected) and `at` (the path below the
// field where it failed: "[1].sprite", or empty).
template <class M>
bool ReadForm(const JsonValue& j, M& out, std::string& why, std::string& at, const TemplateLocate<M>& locate,
              TemplatePending& pending);
template <class M>
JsonValue WriteForm(const M& v);
template <class M>
JsonValue SampleForm(const M& current);

template <class E>
bool ReadEnum(const JsonValue& j, E& out, std::string& why) {
  if constexpr (requires { TemplateEnumNames<E>::kNames; }) {
    if (j.is_string()) {
      for (const auto& [name, value] : TemplateEnumNames<E>::kNames)
        if (name == j.get<std::string>()) {
          out = value;
          return true;
        }
      why = "a name of the enumeration or its number";
      return false;
    }
  }
  std::underlying_type_t<E> n{};
  if (!IntegerFrom(j, n)) {
    why = "an enumeration number (or name)";
    return false;
  }
  out = static_cast<E>(n);
  return true;
}

template <class R>
bool ReadRecord(const JsonValue& j, R& out, std::string& why, std::string& at, const TemplateLocate<R>& locate,
                TemplatePending& pending) {
  if (!j.is_object()) {
    why = "an object of fields";
    return false;
  }
  bool ok = true;
  std::apply(
      [&](const auto&... f) {
        (([&] {
           if (!ok) return;
           using M = std::remove_reference_t<decltype(out.*(f.member))>;
           auto it = j.find(std::string(f.name));
           if (it == j.end()) return;
           const auto member = f.member;
           TemplateLocate<M> inner = [locate, member]() -> M* {
             R* r = locate();
             return r ? &(r->*member) : nullptr;
           };
           if (!ReadForm(*it, out.*(f.member), why, at, inner, pending)) {
             at = "." + std::string(f.name) + at;
             ok = false;
           }
         }()),
         ...);
      },
      R::TemplateFields());
  return ok;
}

template <class M>
bool ReadForm(const JsonValue& j, M& out, std::string& why, std::string& at, const TemplateLocate<M>& locate,
              TemplatePending& pending) {
  if constexpr (std::is_same_v<M, bool>) {
    if (!j.is_boolean()) return why = "true or false", false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (!j.is_string()) return why = "a text", false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_floating_point_v<M>) {
    if (!IsFloatNumber(j)) return why = "a number", false;
    out = static_cast<M>(j.get<double>());
    return true;
  } else if constexpr (std::is_integral_v<M>) {
    if (!IntegerFrom(j, out)) return why = "an integer in range", false;
    return true;
  } else if constexpr (std::is_enum_v<M>) {
    return ReadEnum(j, out, why);
  } else if constexpr (std::is_same_v<M, Vec2>) {
    float v[2];
    if (!ReadFloatArray(j, v, 2, 2)) return why = "an array of 2 numbers", false;
    out = {v[0], v[1]};
    return true;
  } else if constexpr (std::is_same_v<M, Vec3>) {
    float v[3];
    if (!ReadFloatArray(j, v, 3, 3)) return why = "an array of 3 numbers", false;
    out = {v[0], v[1], v[2]};
    return true;
  } else if constexpr (std::is_same_v<M, Quat>) {
    return ReadQuat(j, out, why);
  } else if constexpr (std::is_same_v<M, Box>) {
    const char* form = "a box {\"center\": [x, y, z], \"size\": [x, y, z]} with sizes of at least 0";
    if (!j.is_object()) return why = form, false;
    Vec3 center = out.center, size = out.Size();
    float v[3];
    if (auto c = j.find("center"); c != j.end()) {
      if (!ReadFloatArray(*c, v, 3, 3)) return why = form, at = ".center" + at, false;
      center = {v[0], v[1], v[2]};
    }
    if (auto s = j.find("size"); s != j.end()) {
      if (!ReadFloatArray(*s, v, 3, 3) || v[0] < 0 || v[1] < 0 || v[2] < 0) return why = form, at = ".size" + at, false;
      size = {v[0], v[1], v[2]};
    }
    out = Box::FromSize(center, size);
    return true;
  } else if constexpr (std::is_same_v<M, Color>) {
    float v[4] = {0, 0, 0, 1};
    if (!ReadFloatArray(j, v, 3, 4)) return why = "a colour [r, g, b] or [r, g, b, a]", false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  } else if constexpr (std::is_same_v<M, Color32>) {
    const char* form = "a colour [r, g, b] or [r, g, b, a] of whole numbers from 0 to 255";
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return why = form, false;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < j.size(); ++i)
      if (!IntegerFrom(j[i], v[i])) return why = form, false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  } else if constexpr (JsonCustom<M>) {
    return M::FromJson(j, out, why);
  } else if constexpr (IsAssetPtr<M>::value) {
    return ReadTemplateAsset(j, out, why);
  } else if constexpr (IsCustomPtr<M>::value) {
    using T = typename IsCustomPtr<M>::Target;
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    auto made = std::make_shared<T>();
    if (!T::FromJson(j, *made, why)) return false;
    out = std::move(made);
    return true;
  } else if constexpr (IsRef<M>::value) {
    using T = typename IsRef<M>::Target;
    if (j.is_null()) {
      out = M();
      return true;
    }
    // Checked now (the form and the path); the target is set once the tree is built.
    if (!TemplateInstantiation::CurrentRoot()) return why = "an object reference made while a template is instantiated", false;
    auto o = j.is_object() ? j.find("object") : j.end();
    if (!j.is_object() || o == j.end() || !o->is_string()) return why = "an object reference {\"object\": path} into the template", false;
    const std::string path = o->get<std::string>();
    if (!TemplateInstantiation::FindNode(*TemplateInstantiation::CurrentRoot(), path))
      return why = "a reference to an object the template has ('" + path + "')", false;
    pending.push_back([path, locate](SceneObject& root) {
      Transform* t = path.empty() ? root.GetTransform() : root.GetTransform()->Find(path);
      SceneObject* target = t ? t->Object() : nullptr;
      T* found = nullptr;
      if constexpr (std::is_same_v<T, SceneObject>) {
        found = target;
      } else if constexpr (std::is_base_of_v<Transform, T>) {
        found = target ? dynamic_cast<T*>(target->GetTransform()) : nullptr;
      } else {
        found = target ? target->GetComponent<T>() : nullptr;
      }
      if (target && !found)
        root.GetEngine().Log().Error("Template '" + root.Name() + "': the object '" + path + "' has no " +
                                     typeid(T).name() + " for a reference");
      // Found from the component again: a list may have moved since the load.
      if (M* slot = locate()) *slot = M(found);
    });
    return true;
  } else if constexpr (TemplateRecord<M>) {
    return ReadRecord(j, out, why, at, locate, pending);
  } else if constexpr (IsRecordPtr<M>::value) {
    // A shared record: a new one of the fields present over the current one's (null: none).
    using R = typename IsRecordPtr<M>::Target;
    if (j.is_null()) {
      out = nullptr;
      return true;
    }
    auto made = out ? std::make_shared<R>(*out) : std::make_shared<R>();
    TemplateLocate<R> inner = [locate]() -> R* {
      M* p = locate();
      return p ? p->get() : nullptr;
    };
    if (!ReadRecord(j, *made, why, at, inner, pending)) return false;
    out = std::move(made);
    return true;
  } else if constexpr (std::is_same_v<M, std::vector<bool>>) {
    // Packed bits have no address to locate, and hold no references that would need one.
    if (!j.is_array() || j.size() > kMaxTemplateList)
      return why = "an array of at most " + std::to_string(kMaxTemplateList) + " entries", false;
    M items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_boolean()) return why = "true or false", at = "[" + std::to_string(i) + "]" + at, false;
      items[i] = j[i].get<bool>();
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsList<M>::value) {
    using E = typename M::value_type;
    if (!j.is_array() || j.size() > kMaxTemplateList)
      return why = "an array of at most " + std::to_string(kMaxTemplateList) + " entries", false;
    M items(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      TemplateLocate<E> inner = [locate, i]() -> E* {
        M* list = locate();
        return list && i < list->size() ? &(*list)[i] : nullptr;
      };
      if (!ReadForm(j[i], items[i], why, at, inner, pending)) return at = "[" + std::to_string(i) + "]" + at, false;
    }
    out = std::move(items);
    return true;
  } else {
    static_assert(sizeof(M) == 0, "unsupported template field type");
  }
}

template <class M>
JsonValue WriteForm(const M& v) {
  if constexpr (std::is_same_v<M, float>) {
    return FloatAsDouble(v);
  } else if constexpr (std::is_arithmetic_v<M> || std::is_same_v<M, std::string>) {
    return v;
  } else if constexpr (std::is_enum_v<M>) {
    return static_cast<std::underlying_type_t<M>>(v);
  } else if constexpr (std::is_same_v<M, Vec2>) {
    return JsonValue::array({FloatAsDouble(v.x), FloatAsDouble(v.y)});
  } else if constexpr (std::is_same_v<M, Vec3>) {
    return JsonValue::array({FloatAsDouble(v.x), FloatAsDouble(v.y), FloatAsDouble(v.z)});
  } else if constexpr (std::is_same_v<M, Quat>) {
    return QuatToJson(v);
  } else if constexpr (std::is_same_v<M, Box>) {
    return JsonValue{{"center", WriteForm(v.center)}, {"size", WriteForm(v.Size())}};
  } else if constexpr (std::is_same_v<M, Color>) {
    return JsonValue::array({FloatAsDouble(v.r), FloatAsDouble(v.g), FloatAsDouble(v.b), FloatAsDouble(v.a)});
  } else if constexpr (std::is_same_v<M, Color32>) {
    return JsonValue::array({v.r, v.g, v.b, v.a});
  } else if constexpr (JsonCustom<M>) {
    return M::ToJson(v);
  } else if constexpr (IsAssetPtr<M>::value) {
    return v ? JsonValue{{"asset", v->Name()}} : JsonValue();
  } else if constexpr (IsCustomPtr<M>::value) {
    return v ? IsCustomPtr<M>::Target::ToJson(*v) : JsonValue();
  } else if constexpr (IsRef<M>::value) {
    auto* t = v.get();
    if (!t) return JsonValue();
    const SceneObject* o = nullptr;
    if constexpr (std::is_same_v<typename IsRef<M>::Target, SceneObject>) {
      o = t;
    } else {
      o = t->Object();
    }
    return JsonValue{{"object", TemplatePathOf(o)}};
  } else if constexpr (TemplateRecord<M>) {
    JsonValue obj = JsonValue::object();
    std::apply([&](const auto&... f) { ((obj[std::string(f.name)] = WriteForm(v.*(f.member))), ...); }, M::TemplateFields());
    return obj;
  } else if constexpr (IsRecordPtr<M>::value) {
    return v ? WriteForm(*v) : JsonValue();
  } else if constexpr (std::is_same_v<M, std::vector<bool>>) {
    JsonValue arr = JsonValue::array();
    for (const bool e : v) arr.push_back(e);
    return arr;
  } else if constexpr (IsList<M>::value) {
    JsonValue arr = JsonValue::array();
    for (const auto& e : v) arr.push_back(WriteForm(e));
    return arr;
  } else {
    static_assert(sizeof(M) == 0, "unsupported template field type");
  }
}

template <class M>
JsonValue SampleForm(const M& current) {
  if constexpr (std::is_same_v<M, bool>) {
    return !current;
  } else if constexpr (std::is_same_v<M, std::string>) {
    return current + "~sample";
  } else if constexpr (std::is_floating_point_v<M>) {
    return WriteForm(static_cast<M>(current > 1000 ? current - 1.5 : current + 1.5));
  } else if constexpr (std::is_integral_v<M>) {
    return current == std::numeric_limits<M>::max() ? current - 1 : current + 1;
  } else if constexpr (std::is_enum_v<M>) {
    using U = std::underlying_type_t<M>;
    const U n = static_cast<U>(current);
    return n == 0 ? U{1} : U{0};
  } else if constexpr (std::is_same_v<M, Vec2>) {
    return WriteForm(Vec2{current.x + 1.5f, current.y - 2.5f});
  } else if constexpr (std::is_same_v<M, Vec3>) {
    return WriteForm(Vec3{current.x + 1.5f, current.y - 2.5f, current.z + 3.5f});
  } else if constexpr (std::is_same_v<M, Quat>) {
    return current == Quat() ? JsonValue::array({0, 0, 1, 0}) : QuatToJson(Quat());
  } else if constexpr (std::is_same_v<M, Box>) {
    return JsonValue{{"center", SampleForm(current.center)}, {"size", WriteForm(current.Size() + Vec3{1.5f, 2.5f, 3.5f})}};
  } else if constexpr (std::is_same_v<M, Color>) {
    return WriteForm(Color{current.r > 0.5f ? 0.25f : 0.75f, 0.5f, current.b > 0.5f ? 0.125f : 0.875f, 0.5f});
  } else if constexpr (std::is_same_v<M, Color32>) {
    const auto flip = [](uint8_t c) { return static_cast<uint8_t>(c > 127 ? 64 : 192); };
    return WriteForm(Color32{flip(current.r), 100, flip(current.b), flip(current.a)});
  } else if constexpr (std::is_base_of_v<Vec3, M>) {
    return SampleForm(static_cast<const Vec3&>(current));
  } else if constexpr (std::is_base_of_v<Quat, M>) {
    return SampleForm(static_cast<const Quat&>(current));
  } else if constexpr (requires { M::TemplateSample(current); }) {
    return M::TemplateSample(current);
  } else if constexpr (std::is_same_v<M, AnimationCurve>) {
    return JsonValue{{"keys", JsonValue::array({JsonValue::array({0, 0.5, 0, 1}), JsonValue::array({1, 2, 1, 0})})}};
  } else if constexpr (IsTemplateRef<M>::value) {
    using T = typename IsTemplateRef<M>::Target;
    return JsonValue{{"object", kSampleObject},
                     {"component", FirstFactoryTypeWhere([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })},
                     {"index", 0}};
  } else if constexpr (IsAssetPtr<M>::value) {
    return JsonValue{{"bundle", kSampleBundle}, {"asset", kSampleAsset}};
  } else if constexpr (IsCustomPtr<M>::value) {
    return SampleForm(current ? *current : typename IsCustomPtr<M>::Target{});
  } else if constexpr (IsRef<M>::value) {
    using T = typename IsRef<M>::Target;
    if constexpr (std::is_same_v<T, SceneObject> || std::is_same_v<T, Transform>) {
      return JsonValue{{"object", kSampleObject}};
    } else {
      // "component" names a type the target must carry; the reader itself takes the first T.
      return JsonValue{{"object", kSampleObject},
                       {"component", FirstFactoryTypeWhere([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; })}};
    }
  } else if constexpr (TemplateRecord<M>) {
    JsonValue obj = JsonValue::object();
    std::apply([&](const auto&... f) { ((obj[std::string(f.name)] = SampleForm(current.*(f.member))), ...); },
               M::TemplateFields());
    return obj;
  } else if constexpr (IsRecordPtr<M>::value) {
    return SampleForm(current ? *current : typename IsRecordPtr<M>::Target{});
  } else if constexpr (JsonRecord<M>) {
    JsonValue obj = JsonValue::object();
    std::apply([&](const auto&... f) { ((obj[std::string(f.name)] = SampleForm(current.*(f.member))), ...); },
               M::JsonFields());
    return obj;
  } else if constexpr (IsList<M>::value) {
    // One entry more than now, so the length differs too.
    JsonValue arr = JsonValue::array();
    for (size_t i = 0; i <= current.size(); ++i) arr.push_back(SampleForm(typename M::value_type{}));
    return arr;
  } else {
    return JsonValue();  // none: the registry test names the field
  }
}

}  // namespace detail

// The loader of a TemplateFields() list: reads each present field in its form; false with
// `error` ("field 'x' should be ...") at the first that does not read, with nothing queued.
template <class T>
bool LoadTemplateFields(Component& c, const JsonValue& fields, std::string& error) {
  if (!fields.is_object()) return true;
  auto& self = static_cast<T&>(c);
  detail::TemplatePending pending;
  bool ok = true;
  Ref<Component> owner(&c);
  std::apply(
      [&](const auto&... f) {
        (([&] {
           if (!ok) return;
           using M = std::remove_reference_t<decltype(self.*(f.member))>;
           auto it = fields.find(std::string(f.name));
           if (it == fields.end()) return;
           const auto member = f.member;
           detail::TemplateLocate<M> locate = [owner, member]() -> M* {
             Component* at = owner.get();
             return at ? &(static_cast<T*>(at)->*member) : nullptr;
           };
           std::string why, at;
           if (!detail::ReadForm(*it, self.*(f.member), why, at, locate, pending)) {
             error = "field '" + std::string(f.name) + at + "' should be " + why;
             ok = false;
           }
         }()),
         ...);
      },
      T::TemplateFields());
  if (!ok) return false;
  for (auto& fn : pending) TemplateInstantiation::Defer(std::move(fn));
  return true;
}

// The factory's loader of a type (empty for a type without one).
ComponentFactory::LoadFields FactoryLoader(std::string_view type);

// A declaration for a hand-written loader: the sample and the read-back of one field of T.
template <class T, class Read>
TemplateFieldInfo DeclaredField(std::string name, JsonValue sample, Read read) {
  return {std::move(name), [sample = std::move(sample)] { return sample; },
          [read](const Component& c) { return JsonValue(read(static_cast<const T&>(c))); }};
}

namespace detail {
// One member's declaration: the sample taken from a fresh T, the read-back in the member's
// template form, or in its JSON record form with `kJsonForm`.
template <class T, bool kJsonForm, class C, class M>
TemplateFieldInfo MemberInfo(std::string name, M C::*member) {
  return {std::move(name),
          [member] {
            T fresh;
            return SampleForm(fresh.*member);
          },
          [member](const Component& c) {
            if constexpr (kJsonForm) {
              return ToValue(static_cast<const T&>(c).*member);
            } else {
              return WriteForm(static_cast<const T&>(c).*member);
            }
          }};
}
}  // namespace detail

// A declaration for a hand-written loader that reads the member straight in its form: the
// sample and read-back follow the member's type.
template <class T, class C, class M>
TemplateFieldInfo DeclaredMember(std::string name, M C::*member) {
  return detail::MemberInfo<T, false>(std::move(name), member);
}

// The declarations of a TemplateFields() list.
template <class T>
std::vector<TemplateFieldInfo> TemplateFieldInfos() {
  std::vector<TemplateFieldInfo> out;
  std::apply([&](const auto&... f) { (out.push_back(DeclaredMember<T>(std::string(f.name), f.member)), ...); },
             T::TemplateFields());
  return out;
}

// Registers T with the factory under `type`, its fields loaded and declared from its
// TemplateFields() list. With `base`, a factory type of a base class of T, the base's fields
// come first: the base's loader reads them into the component (it passes over the others) and
// the base's declarations join T's.
template <class T>
void RegisterTemplateFields(std::string type, std::string base = {}) {
  static_assert(std::is_base_of_v<Component, T>);
  if (base.empty()) {
    ComponentFactory::Register(type, [] { return std::shared_ptr<Component>(Component::Make<T>()); }, &LoadTemplateFields<T>);
    // Built on the type's first query: most types are never checked in a run.
    TemplateFieldRegistry::DeclareLater(std::move(type), [] { return TemplateFieldInfos<T>(); });
    return;
  }
  ComponentFactory::Register(
      type, [] { return std::shared_ptr<Component>(Component::Make<T>()); },
      [base](Component& c, const JsonValue& fields, std::string& error) {
        const auto load = FactoryLoader(base);
        if (load && !load(c, fields, error)) return false;
        return LoadTemplateFields<T>(c, fields, error);
      });
  TemplateFieldRegistry::DeclareLater(std::move(type), [base] {
    std::vector<TemplateFieldInfo> all;
    if (const auto* inherited = TemplateFieldRegistry::Fields(base)) all = *inherited;
    for (auto& f : TemplateFieldInfos<T>()) all.push_back(std::move(f));
    return all;
  });
}

// Declares the fields of a JsonFields() record that ComponentFactory::Register<T> loads.
template <class T>
std::vector<TemplateFieldInfo> JsonFieldInfos() {
  std::vector<TemplateFieldInfo> out;
  std::apply(
      [&](const auto&... f) { (out.push_back(detail::MemberInfo<T, true>(std::string(f.name), f.member)), ...); },
      T::JsonFields());
  return out;
}

}  // namespace engine

namespace engine {

// Declares the JsonFields() of T (none for a type without them) for the factory type `type`.
template <class T>
void DeclareJsonFields(std::string type) {
  if constexpr (JsonRecord<T>) {
    TemplateFieldRegistry::DeclareLater(std::move(type), [] { return JsonFieldInfos<T>(); });
  } else {
    TemplateFieldRegistry::Declare(std::move(type), {});
  }
}

// ComponentFactory::Register<T> with its fields declared.
template <class T>
void RegisterJsonFields(std::string type) {
  ComponentFactory::Register<T>(type);
  DeclareJsonFields<T>(std::move(type));
}

}  // namespace engine
