/*
 * Reads object templates from JSON, holds the registry of component factories and their declared
 * fields, and builds live object trees from templates. Text becomes a tree of TemplateNode, and
 * InstantiateNode turns that into objects in three passes: all objects, then their components with
 * fields, then the queued references; the root gets its active state last. Field loaders learn
 * which template they work for from a stack of instantiation frames. ValidateTemplate pushes such
 * a frame too, so the same loaders can be tried without building a scene. Registry and stack are
 * function-local statics shared by all callers.
 */
#include "engine/ObjectTemplate.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <typeindex>
#include <utility>

#include "engine/Engine.h"
#include "engine/ParsedTemplates.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/TemplateReader.h"
#include "engine/TemplateRef.h"

namespace engine {

namespace {

// Elements are written to `out` as they are read, so a failure can leave it partly filled;
// ReadNode therefore passes a local array and copies it only on success.
bool ReadFloats(const JsonValue& j, float* out, size_t n, const std::string& where, std::string& error) {
  if (!j.is_array() || j.size() != n) {
    error = "JSON member '" + where + "' should be an array of " + std::to_string(n) + " numbers";
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) {
      error = "JSON member '" + where + "' should be an array of " + std::to_string(n) + " numbers";
      return false;
    }
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

// J is JsonValue (the caller's parsed text, whose component fields are moved out) or const
// JsonValue (copied).
template <class J>
bool ReadNode(J& j, TemplateNode& out, size_t depth, size_t& count, const std::string& where, std::string& error) {
  // The root has depth 0, so the deepest accepted node is at kMaxTemplateDepth - 1. Checking on
  // entry also bounds this function's own recursion.
  if (depth >= kMaxTemplateDepth) {
    error = "the template nests deeper than " + std::to_string(kMaxTemplateDepth) + " levels at '" + where + "'";
    return false;
  }
  // `count` is one counter passed by reference through the whole recursion, so the limit holds for
  // the entire tree and not for each list of children.
  if (++count > kMaxTemplateNodes) {
    error = "the template has more than " + std::to_string(kMaxTemplateNodes) + " objects";
    return false;
  }
  if (!j.is_object()) {
    error = "JSON member '" + where + "' should be an object";
    return false;
  }
  // Builds the member's path for messages, such as "children[2].position"; at the root `where` is
  // empty and no leading dot is added.
  auto at = [&](const char* member) { return where.empty() ? std::string(member) : where + "." + member; };
  // An absent member counts as success and leaves the node's default in place; only a member of
  // the wrong type fails.
  auto text = [&](const char* member, std::string& v) {
    auto it = j.find(member);
    if (it == j.end()) return true;
    if (!it->is_string()) {
      error = "JSON member '" + at(member) + "' should be a text";
      return false;
    }
    v = it->template get<std::string>();
    return true;
  };
  if (!text("name", out.name) || !text("tag", out.tag)) return false;
  if (auto it = j.find("active"); it != j.end()) {
    if (!it->is_boolean()) {
      error = "JSON member '" + at("active") + "' should be true or false";
      return false;
    }
    out.active = it->template get<bool>();
  }
  if (auto it = j.find("layer"); it != j.end()) {
    // The integer test comes first, so 3.0 is refused even though its value is whole.
    if (!it->is_number_integer() || it->template get<int64_t>() < 0 || it->template get<int64_t>() > 31) {
      error = "JSON member '" + at("layer") + "' should be an integer from 0 to 31";
      return false;
    }
    out.layer = static_cast<int>(it->template get<int64_t>());
  }
  if (auto it = j.find("position"); it != j.end()) {
    float v[3];
    if (!ReadFloats(*it, v, 3, at("position"), error)) return false;
    out.position = {v[0], v[1], v[2]};
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    float v[4];
    if (!ReadFloats(*it, v, 4, at("rotation"), error)) return false;
    out.rotation = {v[0], v[1], v[2], v[3]};
  }
  if (auto it = j.find("scale"); it != j.end()) {
    float v[3];
    if (!ReadFloats(*it, v, 3, at("scale"), error)) return false;
    out.scale = {v[0], v[1], v[2]};
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      error = "JSON member '" + at("components") + "' should be an array";
      return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      auto& c = (*it)[i];
      const std::string cw = at("components") + "[" + std::to_string(i) + "]";
      if (!c.is_object()) {
        error = "JSON member '" + cw + "' should be an object";
        return false;
      }
      TemplateComponent tc;
      auto type = c.find("type");
      if (type == c.end() || !type->is_string() || type->template get<std::string>().empty()) {
        error = "JSON member '" + cw + ".type' should be a non-empty text";
        return false;
      }
      tc.type = type->template get<std::string>();
      if (auto en = c.find("enabled"); en != c.end()) {
        if (!en->is_boolean()) {
          error = "JSON member '" + cw + ".enabled' should be true or false";
          return false;
        }
        tc.enabled = en->template get<bool>();
      }
      // A null "fields" is treated like a missing one: tc.fields stays as it was constructed, and
      // TemplateNodeToJson leaves a null value out again.
      if (auto f = c.find("fields"); f != c.end() && !f->is_null()) {
        if (!f->is_object()) {
          error = "JSON member '" + cw + ".fields' should be an object";
          return false;
        }
        // With a non-const J the fields are moved, which leaves the caller's JSON hollowed out.
        // FromJson can afford that because its parsed value is a local it drops afterwards;
        // ReadTemplateNode passes a const value and gets copies.
        if constexpr (std::is_const_v<J>) {
          tc.fields = *f;
        } else {
          tc.fields = std::move(*f);
        }
      }
      out.components.push_back(std::move(tc));
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      error = "JSON member '" + at("children") + "' should be an array";
      return false;
    }
    // The array may claim more children than a template can hold, so the reservation is capped;
    // the node count then refuses the excess during the loop.
    out.children.reserve(std::min<size_t>(it->size(), kMaxTemplateNodes));
    for (size_t i = 0; i < it->size(); ++i) {
      TemplateNode child;
      if (!ReadNode((*it)[i], child, depth + 1, count, at("children") + "[" + std::to_string(i) + "]", error))
        return false;
      out.children.push_back(std::move(child));
    }
  }
  return true;
}

// ---- factory ----

struct FactoryEntry {
  ComponentFactory::Create create;
  ComponentFactory::LoadFields load;
};

// A type sits in at most one of `declared` and `later`: each way of declaring erases the other
// entry, and Fields moves a type from `later` to `declared` on first use. The transparent
// std::less<> lets a string_view be looked up without building a string.
struct FactoryState {
  std::map<std::string, FactoryEntry, std::less<>> entries;
  ComponentFactory::Resolver resolver;
  std::map<std::string, std::vector<TemplateFieldInfo>, std::less<>> declared;
  std::map<std::string, std::function<std::vector<TemplateFieldInfo>()>, std::less<>> later;
};

// Whether a type's declared fields name `name`.
bool Declares(const std::vector<TemplateFieldInfo>& fields, std::string_view name) {
  return std::any_of(fields.begin(), fields.end(), [name](const TemplateFieldInfo& f) { return f.name == name; });
}

// A function-local static is built on first use. Registrations run from static initialisers in
// other source files, whose order is not fixed, so a namespace-scope object might not exist yet
// when they call.
FactoryState& Factory() {
  static FactoryState s;
  return s;
}

// One instantiation or validation in progress. It lives in the local scope of the function that
// pushes it, and `root` points to that caller's node, so both must last until the frame is popped.
struct InstantiationFrame {
  const TemplateNode* root;
  std::vector<std::function<void(SceneObject&)>> deferred;
};

// A stack because an instantiation can start while another is running, for instance from a
// component's OnCreate; the innermost one is at the back.
std::vector<InstantiationFrame*>& Instantiations() {
  static std::vector<InstantiationFrame*> stack;
  return stack;
}

// Creates the objects depth first and records each with its node, so a parent comes before its
// children in `made` and the root is its first entry. The name is a separate parameter because the
// root is called by the instance name and not by its node's name.
void BuildObjects(Engine& engine, const TemplateNode& node, Transform* parent, const std::string& name,
                  std::vector<std::pair<const TemplateNode*, SceneObject*>>& made) {
  SceneObject* obj = engine.CreateObject(name);
  // `made` is empty only for the root, as every object is recorded before its children are built.
  if (made.empty()) obj->SetActive(false);  // the root waits until the tree is complete
  else obj->SetActive(node.active);
  obj->SetLayer(node.layer);
  obj->SetTag(node.tag);
  Transform* t = obj->GetTransform();
  // Parenting comes before the local position, rotation and scale, so the template's values are
  // the last ones written.
  if (parent) t->SetParent(parent, false);
  t->SetLocalPosition(node.position);
  t->SetLocalRotation(node.rotation);
  t->SetLocalScale(node.scale);
  // Keeps a pointer into the template's tree; the nodes must not move or change until the
  // component pass has used them.
  made.emplace_back(&node, obj);
  for (const TemplateNode& child : node.children) BuildObjects(engine, child, t, child.name, made);
}

}  // namespace

// Reads into a local node, so `out` is untouched when the JSON is refused.
bool ReadTemplateNode(const JsonValue& j, TemplateNode& out, std::string& error) {
  size_t count = 0;
  TemplateNode node;
  if (!ReadNode(j, node, 0, count, std::string(), error)) return false;
  out = std::move(node);
  return true;
}

JsonValue TemplateNodeToJson(const TemplateNode& node) {
  JsonValue j = JsonValue::object();
  j["name"] = node.name;
  j["active"] = node.active;
  j["layer"] = node.layer;
  j["tag"] = node.tag;
  j["position"] = {node.position.x, node.position.y, node.position.z};
  j["rotation"] = {node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w};
  j["scale"] = {node.scale.x, node.scale.y, node.scale.z};
  // Created explicitly as an array, so a node without components writes [] and not null, which
  // ReadNode would refuse. The same goes for the children below.
  JsonValue comps = JsonValue::array();
  for (const auto& c : node.components) {
    JsonValue cj = {{"type", c.type}, {"enabled", c.enabled}};
    if (!c.fields.is_null()) cj["fields"] = c.fields;
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  JsonValue children = JsonValue::array();
  for (const auto& child : node.children) children.push_back(TemplateNodeToJson(child));
  j["children"] = std::move(children);
  return j;
}

// A null root is replaced by a default node, so m_root is not null after construction.
ObjectTemplate::ObjectTemplate(std::string name, std::shared_ptr<const TemplateNode> root) : m_root(std::move(root)) {
  if (!m_root) m_root = std::make_shared<TemplateNode>();
  SetName(std::move(name));
}

KeptParses<TemplateNode>& KeptTemplates() {
  static KeptParses<TemplateNode> kept(kKeptTemplateTextBytes);
  return kept;
}

KeptParses<SceneRoots>& KeptScenes() {
  static KeptParses<SceneRoots> kept(kKeptSceneTextBytes);
  return kept;
}

// Templates that already exist are unaffected: each shares ownership of its root node.
void ForgetParsedTemplates() {
  KeptTemplates().Clear();
  KeptScenes().Clear();
}

// The name is part of the lookup as well as the text, because it can end up inside the parsed
// root; the same text under another name may need a different tree. Templates made from one kept
// parse share a single root node.
std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(std::string name, std::string_view text, std::string& error) {
  if (auto kept = KeptTemplates().Find(name, text)) return std::make_shared<ObjectTemplate>(std::move(name), std::move(kept));
  auto root = std::make_shared<TemplateNode>();
  // A refusal by the direct reader is not yet an error. The text is parsed again the general way,
  // into a freshly reset root, since the first attempt may have filled part of it.
  if (!ReadTemplateText(text, *root)) {
    // The generic reader decides what the direct one refused, and names the fault.
    JsonValue j;
    if (!ParseJson(text, j, error)) return nullptr;
    *root = TemplateNode();
    size_t count = 0;
    if (!ReadNode(j, *root, 0, count, "", error)) return nullptr;
  }
  // A root called "GameObject" takes the template's name, whether or not the text spelled that
  // name out. This has to happen before Keep, so that a later hit returns the renamed tree.
  if (root->name == "GameObject" && !name.empty()) root->name = name;
  KeptTemplates().Keep(name, text, root);
  return std::make_shared<ObjectTemplate>(std::move(name), std::move(root));
}

// All objects exist before the first component is added, and all components before the first
// queued reference runs, so a reference may point forwards or backwards in the tree. Returns null
// when the tree is destroyed on the way.
SceneObject* InstantiateNode(Engine& engine, const TemplateNode& node, Transform* parent, const std::string& rootName) {
  std::vector<std::pair<const TemplateNode*, SceneObject*>> made;
  BuildObjects(engine, node, parent, rootName, made);
  SceneObject* root = made.front().second;
  InstantiationFrame frame{&node, {}};
  Instantiations().push_back(&frame);
  // Pops the frame on every way out, including the early returns below and an exception; a frame
  // left behind would be a dangling pointer on the stack.
  struct Pop {
    ~Pop() { Instantiations().pop_back(); }
  } pop;
  for (auto& [n, obj] : made) {
    for (const TemplateComponent& c : n->components) {
      std::string error;
      // A failed component is logged and the loop goes on, so one bad entry does not cost the rest
      // of the tree.
      ComponentFactory::Add(*obj, c, error);
      if (!error.empty()) {
        // The object by its path from the root (the root by its name).
        const std::string path = obj == root ? obj->Name() : detail::TemplatePathOf(obj, root);
        engine.Log().Error("Template '" + rootName + "', object '" + path + "': " + error);
      }
      if (root->IsDestroyed()) return nullptr;  // a component's OnCreate destroyed the tree
    }
  }
  for (auto& fn : frame.deferred) {
    engine.Guard("template reference", [&] { fn(*root); });
    if (root->IsDestroyed()) return nullptr;
  }
  // Only now does the root take the template's own active flag, with components and references in
  // place.
  root->SetActive(node.active);
  return root;
}

// A template named "Crate" gives a root named "Crate(Clone)"; a destroyed template gives null.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  if (objectTemplate.IsDestroyed()) return nullptr;
  return InstantiateNode(Engine::Current(), objectTemplate.Root(), parent, objectTemplate.Name() + "(Clone)");
}

const TemplateNode* TemplateInstantiation::CurrentRoot() {
  return Instantiations().empty() ? nullptr : Instantiations().back()->root;
}

// Queues work for the end of the innermost instantiation, when it is called with the finished
// root. Returns false and drops the function when none is running.
bool TemplateInstantiation::Defer(std::function<void(SceneObject& root)> fn) {
  if (Instantiations().empty()) return false;
  Instantiations().back()->deferred.push_back(std::move(fn));
  return true;
}

// The path starts below the root, so the root's own name is not part of it and an empty path is
// the root itself. At each step the first child of that name is taken with no backtracking: if two
// children are called "Arm" and only the second has a "Hand", "Arm/Hand" is not found.
const TemplateNode* TemplateInstantiation::FindNode(const TemplateNode& root, std::string_view path) {
  const TemplateNode* cur = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    // Without a slash, find returns npos and substr takes the whole remainder as the last name.
    const std::string_view name = path.substr(0, slash);
    const TemplateNode* next = nullptr;
    for (const TemplateNode& child : cur->children)
      if (child.name == name) {
        next = &child;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return cur;
}

// The component is not attached to an object. Null means that the type is unknown, has no creator,
// or that its creator returned null.
std::shared_ptr<Component> ComponentFactory::Make(std::string_view type) {
  auto& f = Factory();
  auto it = f.entries.find(type);
  if (it == f.entries.end() || !it->second.create) return nullptr;
  return it->second.create();
}

// Registering a type again replaces both its creator and its loader.
void ComponentFactory::Register(std::string type, Create create, LoadFields load) {
  Factory().entries[std::move(type)] = {std::move(create), std::move(load)};
}

void ComponentFactory::SetResolver(Resolver resolver) { Factory().resolver = std::move(resolver); }

ComponentFactory::Resolver ComponentFactory::CurrentResolver() { return Factory().resolver; }

bool ComponentFactory::IsRegistered(std::string_view type) {
  return Factory().entries.find(type) != Factory().entries.end();
}

// Fills the component before attaching it, so the object receives it with its fields already
// loaded. `error` may be set even though a component is returned: bad fields cost the values, not
// the component. Null comes with an error when no component could be made.
Component* ComponentFactory::Add(SceneObject& object, const TemplateComponent& component, std::string& error) {
  auto& f = Factory();
  auto it = f.entries.find(component.type);
  if (it == f.entries.end() || !it->second.create) {
    // Types without a creator go to the resolver, which gets the object itself and returns a
    // component that is not attached here. Fields cannot be loaded on this path, so non-empty ones
    // are reported.
    Component* c = f.resolver ? f.resolver(object, component.type) : nullptr;
    if (!c) {
      error = "no component type '" + component.type + "'";
      return nullptr;
    }
    if (!component.fields.is_null() && !component.fields.empty())
      error = "component type '" + component.type + "' has no field loader; its fields are ignored";
    c->SetEnabled(component.enabled);
    return c;
  }
  std::shared_ptr<Component> c = it->second.create();
  if (!c) {
    error = "the factory of '" + component.type + "' made nothing";
    return nullptr;
  }
  c->SetEnabled(component.enabled);
  std::string unknown;
  if (component.fields.is_object())
    if (const auto* declared = TemplateFieldRegistry::Fields(component.type))  // none declared: any field
      for (const auto& field : component.fields.items())
        if (!Declares(*declared, field.key())) {
          unknown = field.key();
          break;
        }
  if (!unknown.empty()) {
    // A misspelt field: the component keeps every default rather than a part of the fields.
    error = "component '" + component.type + "': no field '" + unknown + "'; every field keeps its default";
  } else if (component.fields.is_object() && !component.fields.empty()) {
    if (!it->second.load) {
      error = "component type '" + component.type + "' has no field loader; its fields are ignored";
    } else {
      std::string why;
      bool ok = false;
      // A loader may throw, for example on a JSON value of the wrong type; the exception becomes
      // the reason and is handled like a returned false.
      try {
        ok = it->second.load(*c, component.fields, why);
      } catch (const std::exception& e) {
        why = e.what();
      }
      if (!ok) {
        error = "component '" + component.type + "': " + (why.empty() ? "bad fields" : why);
        // A fresh component keeps every default, whatever the failed load had written.
        if (auto fresh = it->second.create()) {
          c = std::move(fresh);
          c->SetEnabled(component.enabled);
        }
      }
    }
  }
  return object.AttachComponent(std::move(c));
}

void TemplateFieldRegistry::Declare(std::string type, std::vector<TemplateFieldInfo> fields) {
  Factory().later.erase(type);
  Factory().declared[std::move(type)] = std::move(fields);
}

// Stores the function instead of the list, so the fields are worked out on the first query and not
// at registration.
void TemplateFieldRegistry::DeclareLater(std::string type, std::function<std::vector<TemplateFieldInfo>()> make) {
  Factory().declared.erase(type);
  Factory().later[std::move(type)] = std::move(make);
}

// Null means that nothing was declared, which Knows and Add take as "any field is allowed"; an
// empty list means that no field is. The pointer refers to the map's own entry and should not be
// kept across a new declaration of the type.
const std::vector<TemplateFieldInfo>* TemplateFieldRegistry::Fields(std::string_view type) {
  auto& d = Factory().declared;
  if (auto l = Factory().later.find(type); l != Factory().later.end()) {
    // The function is taken out and its entry erased before it runs. If it asks for the fields of
    // the same type, it gets null instead of calling itself again.
    auto make = std::move(l->second);
    Factory().later.erase(l);
    d[std::string(type)] = make();
  }
  auto it = d.find(type);
  return it == d.end() ? nullptr : &it->second;
}

bool TemplateFieldRegistry::Knows(std::string_view type, std::string_view name) {
  const auto* fields = Fields(type);
  return !fields || Declares(*fields, name);
}

// Types come out in the map's sorted order; entries without a creator are left out.
std::vector<std::string> TemplateFieldRegistry::FactoryTypes() {
  std::vector<std::string> out;
  for (const auto& [type, entry] : Factory().entries)
    if (entry.create) out.push_back(type);
  return out;
}

// Returns a copy of the loader, or an empty function for an unknown type, so the caller must test
// it before calling.
ComponentFactory::LoadFields FactoryLoader(std::string_view type) {
  auto& f = Factory();
  auto it = f.entries.find(type);
  return it == f.entries.end() ? ComponentFactory::LoadFields() : it->second.load;
}

namespace detail {

// Climbs from the object towards the root collecting names, then joins them in reverse: root, Arm,
// Hand gives "Arm/Hand", the form FindNode accepts. The root itself gives an empty path, which is
// why InstantiateNode prints its name instead.
std::string TemplatePathOf(const SceneObject* o, const SceneObject* root) {
  std::vector<const std::string*> names;
  for (const Transform* t = o ? o->GetTransform() : nullptr; t && t->Parent() && t->Object() != root; t = t->Parent())
    names.push_back(&t->Object()->Name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// Makes a throwaway component of each type in sorted order until one is accepted, so creators run
// here without any object to attach to.
std::string FirstFactoryTypeWhere(const std::function<bool(const Component&)>& accepts) {
  for (const auto& [type, entry] : Factory().entries) {
    if (!entry.create) continue;
    auto made = entry.create();
    if (made && accepts(*made)) return type;
  }
  return {};
}

}  // namespace detail

}  // namespace engine

namespace engine {

namespace {
// Collects into a local array first, so `out` is written only when every element is good. That
// array has four places, so n must not exceed 4.
bool ReadFloatArray(const JsonValue& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  float v[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    const double d = j[i].get<double>();
    // Written as the negation of "in range" so that NaN, for which both comparisons are false, is
    // refused too. A value such as 1e39 is stopped here before the cast, which is undefined for a
    // double outside the float range.
    if (!(d <= std::numeric_limits<float>::max() && d >= -std::numeric_limits<float>::max())) return false;
    v[i] = static_cast<float>(d);
  }
  std::copy(v, v + n, out);
  return true;
}
}  // namespace

// On failure `error` names only the expected form, for the caller to place in a message of its
// own.
bool ReadVec3(const JsonValue& j, Vec3& out, std::string& error) {
  float v[3];
  if (!ReadFloatArray(j, v, 3)) {
    error = "an array of 3 numbers";
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

bool ReadQuat(const JsonValue& j, Quat& out, std::string& error) {
  float v[4];
  if (!ReadFloatArray(j, v, 4)) {
    error = "an array of 4 numbers";
    return false;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

JsonValue Vec3ToJson(Vec3 v) {
  return JsonValue::array({detail::FloatAsDouble(v.x), detail::FloatAsDouble(v.y), detail::FloatAsDouble(v.z)});
}

JsonValue QuatToJson(Quat q) {
  return JsonValue::array(
      {detail::FloatAsDouble(q.x), detail::FloatAsDouble(q.y), detail::FloatAsDouble(q.z), detail::FloatAsDouble(q.w)});
}

namespace detail {

// Works in two stages: the reference is checked at once against the template's nodes, then the
// live component is looked up by a deferred function once the whole tree stands. A return of true
// means that the reference fits the template; `resolved` is called later.
bool ReadTemplateRef(const JsonValue& j, std::string& object, std::string& component, size_t& index,
                     const std::function<bool(const Component&)>& accepts, std::function<void(Component* found)> resolved,
                     std::string& error) {
  const char* want = "a reference {\"object\": path, \"component\": type} into the template";
  if (!j.is_object()) {
    error = want;
    return false;
  }
  auto o = j.find("object"), c = j.find("component"), n = j.find("index");
  // An empty object path is allowed and means the root, while an empty component type is not.
  if (o == j.end() || c == j.end() || !o->is_string() || !c->is_string() || c->get<std::string>().empty()) {
    error = want;
    return false;
  }
  index = 0;
  if (n != j.end()) {
    if (!n->is_number_unsigned() || n->get<uint64_t>() >= kMaxTemplateNodes) {
      error = "a reference whose index is a small whole number";
      return false;
    }
    index = static_cast<size_t>(n->get<uint64_t>());
  }
  object = o->get<std::string>();
  component = c->get<std::string>();
  const TemplateNode* root = TemplateInstantiation::CurrentRoot();
  if (!root) {
    error = "a reference made while a template is instantiated";
    return false;
  }
  const TemplateNode* node = TemplateInstantiation::FindNode(*root, object);
  size_t count = 0;
  // Counts the node's components of that type name. A path that finds no node leaves the count at
  // 0, so the test below also covers it; with one match, index 0 passes and index 1 fails.
  if (node)
    for (const auto& tc : node->components) count += tc.type == component ? 1 : 0;
  if (index >= count) {
    error = "a reference to a component the template has ('" + object + "', '" + component + "', " +
            std::to_string(index) + ")";
    return false;
  }
  // A scratch component lets `accepts` test the real C++ type behind the name. Types that only the
  // resolver can make have no creator, so they cannot be referenced this way.
  std::shared_ptr<Component> probe = ComponentFactory::Make(component);
  if (!probe || !accepts(*probe)) {
    error = "a reference to a component of the field's type ('" + object + "', '" + component + "')";
    return false;
  }
  const Component& made = *probe;
  // typeid on a reference to a polymorphic object gives its dynamic type; the type_index stays
  // usable after the probe is gone.
  const std::type_index type(typeid(made));
  // Captures copies because the function runs after this call has returned, when the caller's
  // `object` and `index` may no longer exist.
  TemplateInstantiation::Defer([object, index, type, resolved = std::move(resolved)](SceneObject& r) {
    Transform* t = object.empty() ? r.GetTransform() : r.GetTransform()->Find(object);
    Component* found = nullptr;
    size_t seen = 0;
    if (t)
      for (const auto& comp : t->Object()->Components())
        if (const Component* c = comp.get(); c && std::type_index(typeid(*c)) == type && seen++ == index) {
          found = comp.get();
          break;
        }
    if (!found) r.GetEngine().Log().Error("Template '" + r.Name() + "': the reference to '" + object + "' found nothing");
    // Called with null as well when nothing was found, so the receiver hears about either outcome.
    resolved(found);
  });
  return true;
}

}  // namespace detail

namespace {
// Tries each component's fields on a scratch component that is never attached to an object.
// Components without a creator or without fields are passed over, since there is nothing to load.
// Stops at the first fault, and an exception from a loader counts as one.
bool ValidateNode(const TemplateNode& node, const std::string& path, std::string& error) {
  for (const TemplateComponent& c : node.components) {
    auto& f = Factory();
    auto it = f.entries.find(c.type);
    if (it == f.entries.end() || !it->second.create || !c.fields.is_object() || c.fields.empty()) continue;
    for (const auto& [name, value] : c.fields.items())
      if (!TemplateFieldRegistry::Knows(c.type, name)) {
        error = "object '" + path + "', component '" + c.type + "': no field '" + name + "'";
        return false;
      }
    if (!it->second.load) {
      error = "object '" + path + "', component '" + c.type + "': the type has no field loader";
      return false;
    }
    std::shared_ptr<Component> probe = it->second.create();
    if (!probe) continue;
    std::string why;
    bool ok = false;
    try {
      ok = it->second.load(*probe, c.fields, why);
    } catch (const std::exception& e) {
      why = e.what();
    }
    if (!ok) {
      error = "object '" + path + "', component '" + c.type + "': " + (why.empty() ? "bad fields" : why);
      return false;
    }
  }
  // The root's path is empty, so its children start with their own names and deeper ones read like
  // "Arm/Hand".
  for (const TemplateNode& child : node.children)
    if (!ValidateNode(child, path.empty() ? child.name : path + "/" + child.name, error)) return false;
  return true;
}
}  // namespace

// A check by names alone: it runs no loader and creates no component, so field values are not
// judged. `knownType` vouches for types outside the factory and may be empty, in which case only
// registered types pass. The root appears in messages under its own name, its descendants by their
// path below it.
bool CheckTemplateSource(const TemplateNode& node, const std::function<bool(std::string_view)>& knownType,
                         std::string& error, const std::string& path) {
  const std::string at = path.empty() ? node.name : path;
  for (const TemplateComponent& c : node.components) {
    const bool made = ComponentFactory::IsRegistered(c.type);
    if (!made && !(knownType && knownType(c.type))) {
      error = "object '" + at + "': no component type '" + c.type + "'";
      return false;
    }
    if (!c.fields.is_object()) continue;
    for (const auto& [name, value] : c.fields.items()) {
      // A type known only through `knownType` has no loader here, so any field on it is refused; a
      // registered type without declared fields accepts every name.
      if (made ? TemplateFieldRegistry::Knows(c.type, name) : false) continue;
      error = "object '" + at + "', component '" + c.type + "': no field '" + name + "'";
      return false;
    }
  }
  for (const TemplateNode& child : node.children)
    if (!CheckTemplateSource(child, knownType, error, path.empty() ? child.name : path + "/" + child.name)) return false;
  return true;
}

// Lets loaders that read template references work without a scene, because CurrentRoot answers
// with this root while the frame is on the stack.
bool ValidateTemplate(const TemplateNode& root, std::string& error) {
  // The loaders see the template as the one being instantiated; what they queue is dropped.
  InstantiationFrame frame{&root, {}};
  Instantiations().push_back(&frame);
  struct Pop {
    ~Pop() { Instantiations().pop_back(); }
  } pop;
  return ValidateNode(root, std::string(), error);
}

}  // namespace engine
