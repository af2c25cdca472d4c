#pragma once
// Run-time reflection utilities over field descriptors: call a class-wide operation by name,
// clone and copy objects field by field, and the base name of a generic type.
//
// A class takes part by listing its instance fields:
//
//   struct Row {
//     int id; std::string name; std::shared_ptr<Row> next;
//     static constexpr auto Fields() {
//       using R = InternalModule::InterHelper::ReflectionHelper;
//       return std::make_tuple(R::Public("id", &Row::id), R::Public("name", &Row::name),
//                              R::Public("next", &Row::next));
//     }
//   };
//
// Class-wide operations are found by the class's full name (frame/TypeRegistry.h) and the
// operation's name once registered with RegisterStatic. Clone works on the static type given.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "containers/NullTraits.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"

namespace yarv::InternalModule::InterHelper {

class ReflectionHelper {
 public:
  template <class C, class M>
  struct Field {
    std::string_view name;
    M C::*member;
    bool isPublic;
  };
  template <class C, class M>
  static constexpr Field<C, M> Public(std::string_view name, M C::*member) {
    return {name, member, true};
  }
  template <class C, class M>
  static constexpr Field<C, M> NonPublic(std::string_view name, M C::*member) {
    return {name, member, false};
  }

  using StaticFunction = std::function<Value(Values args)>;
  // Makes a class-wide operation callable by name.
  static void RegisterStatic(std::string_view typeFullName, std::string_view name, StaticFunction fn);
  // Calls the class-wide operation of that name with the arguments; none when there is none.
  // An error raised by the operation reaches the caller.
  static Value CallStatic(std::string_view typeFullName, std::string_view name, Values args);
  static Value CallStatic(const TypeDesc& type, std::string_view name, Values args) {
    return CallStatic(type.fullName, name, args);
  }

  // True for numbers, enumerations, text and other values copied as they stand; false for
  // references (pointers, shared objects, handles) and for lists and dictionaries.
  template <class T>
  static constexpr bool IsValueType() {
    return !InternalModule::detail::NullTraits<T>::kReference && !IsList<T>::value && !IsMap<T>::value;
  }

  // A new object filled with a deep copy of the object's fields.
  template <class T>
  static std::shared_ptr<T> Clone(const T& obj) {
    auto out = std::make_shared<T>();
    Copy(*out, obj, true);
    return out;
  }
  // Lists: appends a copy of each element to dst. Dictionaries: stores a copy of each entry in
  // dst. Other types: every public field of dst gets a copy of src's. Copies of references are
  // the same reference, or a Clone with deepCopy. Cycles must not be deep-copied.
  template <class T>
  static void Copy(T& dst, const T& src, bool deepCopy);
  // Copies every field (public or not) of src to the field of the same name of dest, when
  // dest has one of an assignable type, without copying the value further.
  template <class D, class S>
  static void SimpleCopy(D& dest, const S& src);

  // The full name cut before its argument list ("[" or "<" after the first character), with
  // "+" (the nested-type mark) replaced by ".".
  static std::string GenericBaseName(std::string_view fullName);
  template <class T>
  static std::string GenericBaseName() {
    return GenericBaseName(TypeRegistry::FullNameOf<T>());
  }

 private:
  template <class T>
  struct IsList : std::false_type {};
  template <class E, class A>
  struct IsList<std::vector<E, A>> : std::true_type {};
  template <class T>
  struct IsMap : std::false_type {};
  template <class K, class V, class C, class A>
  struct IsMap<std::map<K, V, C, A>> : std::true_type {};
  template <class K, class V, class H, class E, class A>
  struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
  template <class T>
  struct IsShared : std::false_type {};
  template <class E>
  struct IsShared<std::shared_ptr<E>> : std::true_type {};

  template <class T>
  static constexpr bool kReflectable = requires { T::Fields(); };

  template <class E>
  static E CopyElement(const E& v, bool deepCopy) {
    if constexpr (IsShared<E>::value) {
      if (!v || !deepCopy) return v;
      using X = typename E::element_type;
      if constexpr (kReflectable<X> || IsList<X>::value || IsMap<X>::value) {
        return Clone<std::remove_cv_t<X>>(*v);
      } else {
        return std::make_shared<std::remove_cv_t<X>>(*v);
      }
    } else if constexpr (IsList<E>::value || IsMap<E>::value) {
      E out;
      Copy(out, v, deepCopy);
      return out;
    } else {
      return v;
    }
  }

  static std::unordered_map<std::string, StaticFunction>& Statics();
};

template <class T>
void ReflectionHelper::Copy(T& dst, const T& src, bool deepCopy) {
  if constexpr (IsList<T>::value) {
    for (const auto& e : src) dst.push_back(CopyElement(e, deepCopy));
  } else if constexpr (IsMap<T>::value) {
    for (const auto& [k, v] : src) dst[CopyElement(k, deepCopy)] = CopyElement(v, deepCopy);
  } else {
    static_assert(kReflectable<T>, "Copy needs the type's Fields()");
    std::apply(
        [&](const auto&... f) {
          ((f.isPublic ? void(dst.*(f.member) = CopyElement(src.*(f.member), deepCopy)) : void()), ...);
        },
        T::Fields());
  }
}

template <class D, class S>
void ReflectionHelper::SimpleCopy(D& dest, const S& src) {
  static_assert(kReflectable<D> && kReflectable<S>, "SimpleCopy needs both types' Fields()");
  const auto destFields = D::Fields();
  std::apply(
      [&](const auto&... fs) {
        (
            [&](const auto& from) {
              std::apply(
                  [&](const auto&... fds) {
                    bool done = false;
                    (
                        [&](const auto& to) {
                          using To = std::remove_reference_t<decltype(dest.*(to.member))>;
                          using From = std::remove_reference_t<decltype(src.*(from.member))>;
                          if constexpr (std::is_assignable_v<To&, const From&>) {
                            if (!done && to.name == from.name) {
                              dest.*(to.member) = src.*(from.member);
                              done = true;
                            }
                          }
                        }(fds),
                        ...);
                  },
                  destFields);
            }(fs),
            ...);
      },
      S::Fields());
}

}  // namespace yarv::InternalModule::InterHelper
