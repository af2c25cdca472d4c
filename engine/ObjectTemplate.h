#pragma once
// Object templates: trees of scene objects with their components, kept as data and built into
// the scene by Instantiate. The JSON form of one node:
//
//   {"name": "Root", "active": true, "layer": 0, "tag": "Untagged",
//    "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
//    "components": [{"type": "Game.Spinner", "enabled": true, "fields": {"speed": 2}}],
//    "children": [ ...nodes... ]}
//
// Every member is optional (the defaults above; no name gives "GameObject"). A component is made
// by its type name through the ComponentFactory: its fields are loaded before it is attached, so
// its OnCreate sees them. Instantiate builds the objects first, attaches the components in tree
// order while the root is held inactive, then gives the root its own active flag, so OnEnable
// runs once the whole tree is there.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

struct TemplateComponent {
  std::string type;
  bool enabled = true;
  JsonValue fields;  // an object, or null
};

struct TemplateNode {
  std::string name = "GameObject";
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

// Limits of a template (nesting and size).
inline constexpr size_t kMaxTemplateDepth = 64;
inline constexpr size_t kMaxTemplateNodes = 100000;

// Reads one node with its subtree; false with `error` (naming the bad member) on bad input.
bool ReadTemplateNode(const JsonValue& j, TemplateNode& out, std::string& error);
JsonValue TemplateNodeToJson(const TemplateNode& node);

class ObjectTemplate final : public AssetOf<ObjectTemplate> {
 public:
  static constexpr std::string_view kTag = "ObjectTemplate";
  ObjectTemplate() : m_root(std::make_shared<TemplateNode>()) {}
  ObjectTemplate(std::string name, std::shared_ptr<const TemplateNode> root);
  // Parses the JSON form of the root node; null with `error`.
  static std::shared_ptr<ObjectTemplate> FromJson(std::string name, std::string_view text, std::string& error);

  // The root node; its name is the template's name.
  const TemplateNode& Root() const { return *m_root; }
  const std::shared_ptr<const TemplateNode>& RootPtr() const { return m_root; }

 private:
  std::shared_ptr<const TemplateNode> m_root;
};

// Builds the template in the running engine under `parent` (none: a root object); the root is
// named after the template with "(Clone)" appended. Null for a destroyed template.
SceneObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
// Builds one node's tree; the root takes `rootName`.
SceneObject* InstantiateNode(Engine& engine, const TemplateNode& node, Transform* parent, const std::string& rootName);

// What field loaders may consult while a template is instantiated. References between objects
// of one template are checked against the template when the fields load (a path or component
// that the template does not have fails the load) and set once every component of the tree is
// attached, before the root is activated.
class TemplateInstantiation {
 public:
  // The root node of the template being instantiated now, or null outside an instantiation.
  static const TemplateNode* CurrentRoot();
  // Runs `fn` with the built root once every component is attached; false (nothing queued)
  // outside an instantiation.
  static bool Defer(std::function<void(SceneObject& root)> fn);
  // The node at a path of child names separated by '/' from `root` (the root for ""): at each
  // step the first child of that name, as Transform::Find walks. Null when there is none.
  static const TemplateNode* FindNode(const TemplateNode& root, std::string_view path);
};

// Makes components by type name for templates.
class ComponentFactory {
 public:
  using Create = std::function<std::shared_ptr<Component>()>;
  // Loads a component's fields from a JSON object; false with `error` on a bad field.
  using LoadFields = std::function<bool(Component&, const JsonValue& fields, std::string& error)>;
  // Adds a component of a type nobody registered here to the object (without fields), or null.
  using Resolver = std::function<Component*(SceneObject& object, std::string_view type)>;

  static void Register(std::string type, Create create, LoadFields load = {});
  // A component class T; its fields come from T::JsonFields() (engine/Json.h) when it lists them.
  template <class T>
  static void Register(std::string type);
  static void SetResolver(Resolver resolver);
  static Resolver CurrentResolver();
  static bool IsRegistered(std::string_view type);
  // A new, unattached component of a registered type, without fields; null for another type.
  static std::shared_ptr<Component> Make(std::string_view type);

  // Adds the template component to the object; null with `error` when the type is unknown.
  // A field that cannot be loaded is reported in `error` while the component is still added,
  // with every field at its default (a fresh component replaces the one the load wrote into).
  static Component* Add(SceneObject& object, const TemplateComponent& component, std::string& error);
};

template <class T>
void ComponentFactory::Register(std::string type) {
  static_assert(std::is_base_of_v<Component, T>);
  LoadFields load;
  if constexpr (JsonRecord<T>) {
    load = [](Component& c, const JsonValue& fields, std::string& error) {
      return detail::FromValue(fields, static_cast<T&>(c), error, std::string());
    };
  }
  Register(std::move(type), [] { return std::shared_ptr<Component>(Component::Make<T>()); }, std::move(load));
}

}  // namespace engine
