#pragma once
// Field readers for components whose template fields are read by a loader of their own (see
// ComponentFactory::Register): assets of open bundles and objects of the template being
// instantiated.
//
//   {"bundle": "ui/icons", "asset": "dot"}   an asset ("resources": the built-in resources)
//   {"object": "Camera"}                     an object, by its path from the root ("" the root)
//
// null stands for none in both.

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Asset.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"

namespace engine {

// The asset of that type and name in the open bundle (or the built-in resources); null when
// there is none.
std::shared_ptr<Asset> FindTemplateAsset(const std::string& bundle, const std::string& name, const std::type_info& type);

// Reads an asset reference into `out`; false with `error` for another form or a missing asset
// (`out` is then unchanged).
template <class T>
bool ReadTemplateAsset(const JsonValue& j, std::shared_ptr<T>& out, std::string& error) {
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  auto b = j.is_object() ? j.find("bundle") : j.end(), a = j.is_object() ? j.find("asset") : j.end();
  if (!j.is_object() || b == j.end() || a == j.end() || !b->is_string() || !a->is_string()) {
    error = "an asset reference {\"bundle\": ..., \"asset\": ...}";
    return false;
  }
  auto asset = std::dynamic_pointer_cast<T>(FindTemplateAsset(b->get<std::string>(), a->get<std::string>(), typeid(T)));
  if (!asset) {
    error = "a reference to an existing asset ('" + b->get<std::string>() + "', '" + a->get<std::string>() + "')";
    return false;
  }
  out = std::move(asset);
  return true;
}

// Reads an object reference, checked against the template being instantiated; `resolved` gets
// the built object once every component of the tree is attached (before the root is
// activated), or null for null. False with `error` for another form, a path the template does
// not have, or a read outside an instantiation (nothing is then queued).
inline bool ReadTemplateObject(const JsonValue& j, std::function<void(SceneObject*)> resolved, std::string& error) {
  if (j.is_null()) {
    resolved(nullptr);
    return true;
  }
  auto o = j.is_object() ? j.find("object") : j.end();
  if (!j.is_object() || o == j.end() || !o->is_string()) {
    error = "an object reference {\"object\": path} into the template";
    return false;
  }
  const TemplateNode* root = TemplateInstantiation::CurrentRoot();
  if (!root) {
    error = "an object reference made while a template is instantiated";
    return false;
  }
  std::string path = o->get<std::string>();
  if (!TemplateInstantiation::FindNode(*root, path)) {
    error = "a reference to an object the template has ('" + path + "')";
    return false;
  }
  return TemplateInstantiation::Defer([path = std::move(path), resolved = std::move(resolved)](SceneObject& r) {
    Transform* t = path.empty() ? r.GetTransform() : r.GetTransform()->Find(path);
    resolved(t ? t->Object() : nullptr);
  });
}

}  // namespace engine
