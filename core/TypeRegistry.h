#pragma once
// Run-time class names. C++ has no class names at run time, so each class that the client looks
// up or prints by name is registered with its full name ("GameFramework.Fsm.FsmManager") and,
// where it can be created by name, with its factories. A class names itself with
//     static constexpr std::string_view kTypeName = "Namespace.Class";
// and is registered with YARV_REGISTER_TYPE(Class) in its source file (or on first use by the
// singleton bases). An interface (a class that only declares operations) also says
//     static constexpr bool kIsInterface = true;
// Unregistered classes, and classes that only inherit a kTypeName already taken by their base,
// get a name derived from the C++ name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/SceneObject.h"

namespace yarv {

class IGameModule;

struct TypeDesc {
  std::string fullName;
  std::string shortName;   // the name without its namespace
  std::string nameSpace;   // the namespace, "" when none
  bool isInterface = false;
  const std::type_info* type = nullptr;
  std::function<std::shared_ptr<IGameModule>()> createModule;          // classes that are modules
  std::function<engine::Component*(engine::SceneObject*)> addComponent;  // component classes
  // The class (or a base) lists template fields (TemplateFields() or JsonFields()).
  bool listsFields = false;
};

namespace detail {
template <class T>
concept HasTypeName = requires { T::kTypeName; };
template <class T>
concept DeclaresInterface = requires { T::kIsInterface; };
template <class T>
concept ListsFields = requires { T::TemplateFields(); } || requires { T::JsonFields(); };
std::string DerivedName(const std::type_info& t);
}  // namespace detail

class TypeRegistry {
 public:
  // The full name of a class known at compile time.
  template <class T>
  static std::string FullNameOf() {
    if constexpr (detail::HasTypeName<T>) {
      return std::string(T::kTypeName);
    } else {
      return detail::DerivedName(typeid(T));
    }
  }

  // Registers T (idempotent); returns its descriptor.
  template <class T>
  static const TypeDesc& Ensure();

  // The descriptor of a run-time class; unregistered classes get a derived name.
  static const TypeDesc& Of(const std::type_info& t);
  // A class by full name, or null.
  static const TypeDesc* Find(std::string_view fullName);
  // The full names of the registered classes that can be added as components.
  static std::vector<std::string> ComponentNames();

  static std::string ShortName(std::string_view fullName);
  static std::string NameSpace(std::string_view fullName);

 private:
  // Of, through the registry's lock and maps.
  static const TypeDesc& OfLocked(const std::type_info& t);
  static const TypeDesc& Add(TypeDesc desc);
};

template <class T>
const TypeDesc& TypeRegistry::Ensure() {
  static const TypeDesc& desc = [] {
    TypeDesc d;
    d.fullName = FullNameOf<T>();
    d.shortName = ShortName(d.fullName);
    d.nameSpace = NameSpace(d.fullName);
    // An inherited flag does not make a concrete class an interface.
    if constexpr (detail::DeclaresInterface<T>) d.isInterface = T::kIsInterface && std::is_abstract_v<T>;
    d.type = &typeid(T);
    d.listsFields = detail::ListsFields<T>;
    if constexpr (std::is_base_of_v<IGameModule, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
      d.createModule = [] { return std::shared_ptr<IGameModule>(std::make_shared<T>()); };
    }
    if constexpr (std::is_base_of_v<engine::Component, T> && !std::is_abstract_v<T> &&
                  std::is_default_constructible_v<T>) {
      d.addComponent = [](engine::SceneObject* o) -> engine::Component* { return o->AddComponent<T>(); };
    }
    return std::cref(Add(std::move(d)));
  }();
  return desc;
}

#define YARV_CONCAT_INNER(a, b) a##b
#define YARV_CONCAT(a, b) YARV_CONCAT_INNER(a, b)
// Registers a class by its kTypeName at start-up, so that it can be found by name.
#define YARV_REGISTER_TYPE(T) \
  [[maybe_unused]] static const ::yarv::TypeDesc& YARV_CONCAT(yarv_type_reg_, __COUNTER__) = ::yarv::TypeRegistry::Ensure<T>()

}  // namespace yarv
