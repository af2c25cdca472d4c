#pragma once
// Registration of the C++ classes that scripts may use. Each class lists its members once, in a
// registration function that runs when the class is first used (Registration, LuaClass.h):
//
//   const engine::lua::Registration kCounterExposed([] {
//     engine::lua::ClassBuilder<Counter>("Demo.Counter")
//         .Base<CounterBase>()
//         .Method<&Counter::Add>("Add")            // counter:Add(2)
//         .Static<&Counter::Make>("Make")          // yarv.Demo.Counter.Make()
//         .Property<&Counter::Value, &Counter::SetValue>("value")
//         .Field<&Counter::m_step>("step")
//         .Fields<Row::kLuaFields>()               // every column of a row class
//         .Constant("Max", 10)
//         .Event<&Counter::OnChanged>("OnChanged");  // counter.OnChanged:Add(f), :Remove(f)
//   });
//
// A method is a member function, or a free function whose first parameter is the object (T& or
// T*). Arguments convert as engine/lua/LuaConvert.h says; a reference to a class without a value
// conversion is a bridged object (nil is refused). A C++ exception inside a member becomes a
// Lua error naming the member.

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaEvent.h"

namespace engine::lua {

namespace detail {

template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  using Class = C;
  static constexpr bool kMember = true;
};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

// How an argument of type A is read: a bridged object by reference through its pointer, any
// other value through its conversion.
template <class A>
struct Arg {
  using U = std::remove_cvref_t<A>;
  static constexpr bool kByPointer = std::is_reference_v<A> && std::is_class_v<U> && !Readable<U>;
  using Holder = std::conditional_t<kByPointer, U*, U>;
  static Holder Get(lua_State* L, int idx) {
    try {
      if constexpr (kByPointer) {
        U* p = Convert<U*>::Get(L, idx);
        if (!p) throw ConversionError("object expected, got " + TypeNameAt(L, idx));
        return p;
      } else {
        return Convert<U>::Get(L, idx);
      }
    } catch (const ConversionError& e) {
      throw ConversionError("bad argument #" + std::to_string(idx) + " (" + e.what() + ")");
    }
  }
  static decltype(auto) Pass(Holder& h) {
    if constexpr (kByPointer) {
      return static_cast<A>(*h);
    } else if constexpr (std::is_lvalue_reference_v<A>) {
      return static_cast<A>(h);
    } else {
      return std::move(h);
    }
  }
};

// Pushes a result: references and pointers to bridged objects as objects (of a class with a
// life, see Convert<T*>), a pointer to a value with a conversion as that value (nil for null),
// other values converted.
template <class R>
void PushResult(lua_State* L, R&& r) {
  using U = std::remove_cvref_t<R>;
  if constexpr (std::is_class_v<U> && !Pushable<U>) {
    Convert<U*>::Push(L, const_cast<U*>(&r));
  } else if constexpr (std::is_pointer_v<U> && std::is_class_v<std::remove_pointer_t<U>> &&
                       Pushable<std::remove_cv_t<std::remove_pointer_t<U>>>) {
    if (r) {
      Convert<std::remove_cv_t<std::remove_pointer_t<U>>>::Push(L, *r);
    } else {
      lua_pushnil(L);
    }
  } else {
    Convert<U>::Push(L, r);
  }
}

// Pushes a data member of the object at index 1: an object without a value conversion as a
// pointer that lives as long as that object (its owner share and life token), else its value.
template <class M>
void PushMember(lua_State* L, const M& m) {
  if constexpr (std::is_class_v<M> && !Pushable<M>) {
    PushMemberOf(L, 1, const_cast<M*>(&m));
  } else {
    Convert<M>::Push(L, m);
  }
}

// Pushes a value that the call answered (not a reference): a bridged class without a value
// conversion goes to the script as its own shared copy, never as a pointer to a temporary.
template <class U>
void PushOwned(lua_State* L, U&& v) {
  using V = std::remove_cvref_t<U>;
  if constexpr (std::is_class_v<V> && !Pushable<V>) {
    Convert<std::shared_ptr<V>>::Push(L, std::make_shared<V>(std::forward<U>(v)));
  } else {
    Convert<V>::Push(L, v);
  }
}

template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};

// Pushes what a call answered and gives the count of values: a tuple answers its members.
template <class R, class V>
int PushResults(lua_State* L, V&& r) {
  using U = std::remove_cvref_t<R>;
  if constexpr (IsTuple<U>::value) {
    CheckStack(L, static_cast<int>(std::tuple_size_v<U>));
    std::apply([L](auto&&... x) { (PushOwned(L, std::move(x)), ...); }, std::forward<V>(r));
    return static_cast<int>(std::tuple_size_v<U>);
  } else if constexpr (std::is_reference_v<R> || std::is_pointer_v<U>) {
    PushResult<R>(L, std::forward<V>(r));
    return 1;
  } else {
    PushOwned(L, std::forward<V>(r));
    return 1;
  }
}

template <class C>
C* Self(lua_State* L, int idx) {
  C* self = nullptr;
  try {
    self = Convert<C*>::Get(L, idx);
  } catch (const ConversionError& e) {
    throw ConversionError(std::string("bad self (") + e.what() + "; use ':' to call a method)");
  }
  if (!self) throw ConversionError("the object is nil or has been destroyed");
  return self;
}

template <class F, class... A>
int CallWith(lua_State* L, F f, std::tuple<A...>*) {
  using Tr = FnTraits<F>;
  using R = typename Tr::Ret;
  constexpr int first = Tr::kMember ? 2 : 1;
  return [&]<size_t... I>(std::index_sequence<I...>) -> int {
    std::tuple<typename Arg<A>::Holder...> held{Arg<A>::Get(L, first + static_cast<int>(I))...};
    auto invoke = [&](auto&&... pre) -> decltype(auto) {
      return std::invoke(f, std::forward<decltype(pre)>(pre)..., Arg<A>::Pass(std::get<I>(held))...);
    };
    if constexpr (Tr::kMember) {
      auto* self = Self<typename Tr::Class>(L, 1);
      if constexpr (std::is_void_v<R>) {
        invoke(self);
        return 0;
      } else {
        return PushResults<R>(L, invoke(self));
      }
    } else {
      if constexpr (std::is_void_v<R>) {
        invoke();
        return 0;
      } else {
        return PushResults<R>(L, invoke());
      }
    }
  }(std::index_sequence_for<A...>{});
}

// Runs a member body; on a C++ exception pushes the message and answers -1. The interpreter's
// own errors (a memory error met while pushing, an error of a script the body called) are no
// std::exception and unwind on to the protected call that catches them.
template <class Body>
int Guarded(lua_State* L, Body&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    PushFailure(L, e.what());
  }
  return -1;
}

// The member whose entry runs (the closure's first upvalue).
inline const Member& Running(lua_State* L) {
  return *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Entry points, one per signature: the member's target is a value of type F. No C++ object is
// alive in these frames when lua_error raises.
template <class F>
int MethodEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    return CallWith(L, Running(L).Target<F>(), static_cast<typename FnTraits<F>::Args*>(nullptr));
  });
  return n < 0 ? lua_error(L) : n;
}

template <class G>
int GetterEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    const G g = Running(L).Target<G>();
    if constexpr (std::is_member_object_pointer_v<G>) {
      return [&]<class M, class Cls>(M Cls::*) {
        Cls* self = Self<Cls>(L, 1);
        PushMember<M>(L, self->*g);
        return 1;
      }(g);
    } else {
      return CallWith(L, g, static_cast<typename FnTraits<G>::Args*>(nullptr));
    }
  });
  return n < 0 ? lua_error(L) : n;
}

template <class S>
int SetterEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    const S s = Running(L).Target<S>();
    if constexpr (std::is_member_object_pointer_v<S>) {
      return [&]<class M, class Cls>(M Cls::*) {
        Cls* self = Self<Cls>(L, 1);
        self->*s = Arg<M>::Get(L, 2);
        return 0;
      }(s);
    } else {
      return CallWith(L, s, static_cast<typename FnTraits<S>::Args*>(nullptr));
    }
  });
  return n < 0 ? lua_error(L) : n;
}

// A column of a field list, read and written through its descriptor (Member::data): one entry
// point per row class and column type, not one per column.
template <class C, class M>
const Field<C, M>& FieldOf(lua_State* L) {
  const auto* m = static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
  return *static_cast<const Field<C, M>*>(m->data);
}

template <class C, class M>
int FieldGetEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    C* self = Self<C>(L, 1);
    PushMember<M>(L, self->*(FieldOf<C, M>(L).member));
    return 1;
  });
  return n < 0 ? lua_error(L) : n;
}

template <class C, class M>
int FieldSetEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    C* self = Self<C>(L, 1);
    self->*(FieldOf<C, M>(L).member) = Arg<M>::Get(L, 2);
    return 0;
  });
  return n < 0 ? lua_error(L) : n;
}

// An event member: a data member `engine::Event<...> C::*`, or a free function of the object
// answering the event by reference. Pushes the event's handle.
template <class E>
int EventGetEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    const Member& m = Running(L);
    const E e = m.Target<E>();
    auto push = [&](auto& ev) {
      using Ev = std::remove_cvref_t<decltype(ev)>;
      const ObjectHeader* h = ToObject(L, 1);
      EventHandle handle;
      handle.event = &ev;
      handle.ops = &EventOpsOf<Ev>::kOps;
      handle.keep = h->keep;
      handle.token = h->token;
      handle.name = (m.owner ? m.owner->name + "." : std::string()) + m.name;
      PushEventHandle(L, std::move(handle));
      return 1;
    };
    if constexpr (std::is_member_object_pointer_v<E>) {
      return [&]<class M, class Cls>(M Cls::*) { return push(Self<Cls>(L, 1)->*e); }(e);
    } else {
      using Obj = std::remove_cvref_t<std::tuple_element_t<0, typename FnTraits<E>::Args>>;
      return push(e(*Self<Obj>(L, 1)));
    }
  });
  return n < 0 ? lua_error(L) : n;
}

// An event reached at run time: a function of the object answering the event as void*, and the
// operations of its type (rows of a table of events).
struct EventAccess {
  void* (*get)(void* self) = nullptr;
  const EventOps* ops = nullptr;
};

template <class C>
int EventAccessEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    const auto* m = static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
    const auto* access = static_cast<const EventAccess*>(m->data);
    C* self = Self<C>(L, 1);
    const ObjectHeader* h = ToObject(L, 1);
    EventHandle handle;
    handle.event = access->get(self);
    handle.ops = access->ops;
    handle.keep = h->keep;
    handle.token = h->token;
    handle.name = (m->owner ? m->owner->name + "." : std::string()) + m->name;
    PushEventHandle(L, std::move(handle));
    return 1;
  });
  return n < 0 ? lua_error(L) : n;
}

template <class T, class B>
void* Upcast(void* p) {
  return static_cast<B*>(static_cast<T*>(p));
}

}  // namespace detail

// Lists members into T's registration. Inside a registration function that runs only to learn
// its classes, or to build another class, the builder does nothing (Active() is false).
template <class T>
class ClassBuilder {
 public:
  // Registers T under its dotted script name (extends an existing registration of T).
  explicit ClassBuilder(std::string name)
      : m_info(Registry::Declare(typeid(T), std::move(name), &detail::ClassSlot<T>())) {}

  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    if (m_info) m_info->bases.push_back({&detail::ClassOfFn<B>, &detail::Upcast<T, B>});
    return *this;
  }
  template <auto F>
  ClassBuilder& Method(const char* name) {
    if (m_info) m_info->methods.push_back(Add(name, &detail::MethodEntry<decltype(F)>, F));
    return *this;
  }
  template <auto F>
  ClassBuilder& Static(const char* name) {
    if (m_info) m_info->statics.push_back(Add(name, &detail::MethodEntry<decltype(F)>, F));
    return *this;
  }
  // A getter (member function, free function of the object, or data member) and an optional
  // setter (member function taking the value, or data member).
  template <auto G, auto S = nullptr>
  ClassBuilder& Property(const char* name) {
    if (!m_info) return *this;
    auto& p = m_info->Property(m_info->properties, name);
    p.get = Add(name, &detail::GetterEntry<decltype(G)>, G);
    if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) p.set = Add(name, &detail::SetterEntry<decltype(S)>, S);
    return *this;
  }
  // A data member, read and written.
  template <auto M>
  ClassBuilder& Field(const char* name) {
    return Property<M, M>(name);
  }
  // Every column of a row class's field list.
  template <const auto& Fs>
  ClassBuilder& Fields() {
    if (m_info) Fs.Apply([this](const auto&... f) { (this->Column(f), ...); });
    return *this;
  }
  // A class-wide value read (and written) through free functions.
  template <auto G, auto S = nullptr>
  ClassBuilder& StaticProperty(const char* name) {
    if (!m_info) return *this;
    auto& p = m_info->Property(m_info->staticProperties, name);
    p.get = Add(name, &detail::MethodEntry<decltype(G)>, G);
    if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) p.set = Add(name, &detail::MethodEntry<decltype(S)>, S);
    return *this;
  }
  // An event that scripts subscribe to by name (engine/lua/LuaEvent.h): a data member of type
  // engine::Event<...>, or a free function taking the object and answering its event.
  template <auto E>
  ClassBuilder& Event(const char* name) {
    if (!m_info) return *this;
    auto& p = m_info->Property(m_info->properties, name);
    p.get = Add(name, &detail::EventGetEntry<decltype(E)>, E);
    return *this;
  }
  // The same from a run-time description that lives as long as the program.
  ClassBuilder& Event(const std::string& name, const detail::EventAccess* access) {
    if (!m_info) return *this;
    auto& p = m_info->Property(m_info->properties, name);
    p.get = m_info->AddMember(name, &detail::EventAccessEntry<T>);
    p.get->data = access;
    return *this;
  }
  ClassBuilder& Constant(const char* name, int64_t value) {
    if (m_info) m_info->constants.emplace_back(name, value);
    return *this;
  }

  // True when this builder lists members (see the class comment).
  bool Active() const { return m_info != nullptr; }
  // The registration (only while Active()).
  const ClassInfo& Info() const { return *m_info; }

 private:
  template <class F>
  Member* Add(const char* name, lua_CFunction entry, F target) {
    Member* m = m_info->AddMember(name, entry);
    m->SetTarget(target);
    return m;
  }
  // A column of a field list; `f` lives as long as the program (a static field list).
  template <class C, class M>
  void Column(const engine::lua::Field<C, M>& f) {
    auto& p = m_info->Property(m_info->properties, f.name);
    p.get = m_info->AddMember(f.name, &detail::FieldGetEntry<C, M>);
    p.get->data = &f;
    p.set = m_info->AddMember(f.name, &detail::FieldSetEntry<C, M>);
    p.set->data = &f;
  }

  ClassInfo* m_info;
};

}  // namespace engine::lua
