#pragma once
// Registration of the C++ classes that scripts may use. Each class lists its members once:
//
//   engine::lua::ClassBuilder<Counter>("Demo.Counter")
//       .Base<CounterBase>()
//       .Method<&Counter::Add>("Add")            // counter:Add(2)
//       .Static<&Counter::Make>("Make")          // yarv.Demo.Counter.Make()
//       .Property<&Counter::Value, &Counter::SetValue>("value")
//       .Field<&Counter::m_step>("step")
//       .Fields<Row::kLuaFields>()               // every column of a row class
//       .Constant("Max", 10)
//       .Event<&Counter::OnChanged>("OnChanged"); // counter.OnChanged:Add(f), :Remove(f)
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

// Pushes a result: references and pointers to bridged objects as objects, values converted.
template <class R>
void PushResult(lua_State* L, R&& r) {
  using U = std::remove_cvref_t<R>;
  if constexpr (std::is_class_v<U> && !Pushable<U>) {
    Convert<U*>::Push(L, const_cast<U*>(&r));
  } else {
    Convert<U>::Push(L, r);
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

template <auto F, class... A>
int CallWith(lua_State* L, int first, std::tuple<A...>*) {
  using Tr = FnTraits<decltype(F)>;
  using R = typename Tr::Ret;
  return [&]<size_t... I>(std::index_sequence<I...>) -> int {
    std::tuple<typename Arg<A>::Holder...> held{Arg<A>::Get(L, first + static_cast<int>(I))...};
    auto invoke = [&](auto&&... pre) -> decltype(auto) {
      return std::invoke(F, std::forward<decltype(pre)>(pre)..., Arg<A>::Pass(std::get<I>(held))...);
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

// Runs a member body; on a C++ exception pushes the message and answers -1.
template <class Body>
int Guarded(lua_State* L, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    PushFailure(L, e.what());
  } catch (...) {
    PushFailure(L, "unknown C++ exception");
  }
  return -1;
}

// Entry points. No C++ object is alive in these frames when lua_error jumps.
template <auto F>
int MethodEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    using Tr = FnTraits<decltype(F)>;
    return CallWith<F>(L, Tr::kMember ? 2 : 1, static_cast<typename Tr::Args*>(nullptr));
  });
  return n < 0 ? lua_error(L) : n;
}

template <auto G>
int GetterEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    if constexpr (std::is_member_object_pointer_v<decltype(G)>) {
      using C = typename std::remove_cvref_t<decltype(G)>;
      return [&]<class M, class Cls>(M Cls::*) {
        Cls* self = Self<Cls>(L, 1);
        PushResult<const M&>(L, self->*G);
        return 1;
      }(C{});
    } else {
      using Tr = FnTraits<decltype(G)>;
      return CallWith<G>(L, Tr::kMember ? 2 : 1, static_cast<typename Tr::Args*>(nullptr));
    }
  });
  return n < 0 ? lua_error(L) : n;
}

template <auto S>
int SetterEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    if constexpr (std::is_member_object_pointer_v<decltype(S)>) {
      using C = typename std::remove_cvref_t<decltype(S)>;
      return [&]<class M, class Cls>(M Cls::*) {
        Cls* self = Self<Cls>(L, 1);
        self->*S = Arg<M>::Get(L, 2);
        return 0;
      }(C{});
    } else {
      using Tr = FnTraits<decltype(S)>;
      return CallWith<S>(L, Tr::kMember ? 2 : 1, static_cast<typename Tr::Args*>(nullptr));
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
    PushResult<const M&>(L, self->*(FieldOf<C, M>(L).member));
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
template <auto E>
int EventGetEntry(lua_State* L) {
  const int n = Guarded(L, [L] {
    const auto* m = static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
    auto push = [&](auto& ev) {
      using Ev = std::remove_cvref_t<decltype(ev)>;
      const ObjectHeader* h = ToObject(L, 1);
      EventHandle handle;
      handle.event = &ev;
      handle.ops = &EventOpsOf<Ev>::kOps;
      handle.keep = h->keep;
      handle.token = h->token;
      handle.name = (m && m->owner ? m->owner->name + "." : std::string()) + (m ? m->name : std::string());
      PushEventHandle(L, std::move(handle));
      return 1;
    };
    if constexpr (std::is_member_object_pointer_v<decltype(E)>) {
      return [&]<class M, class Cls>(M Cls::*) { return push(Self<Cls>(L, 1)->*E); }(E);
    } else {
      using Tr = FnTraits<decltype(E)>;
      using Obj = std::remove_cvref_t<std::tuple_element_t<0, typename Tr::Args>>;
      return push(E(*Self<Obj>(L, 1)));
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

template <class T>
class ClassBuilder {
 public:
  // Registers T under its dotted script name (extends an existing registration of T).
  explicit ClassBuilder(std::string name) : m_info(Registry::Declare(typeid(T), std::move(name))) {
    detail::ClassSlot<T>() = &m_info;
  }

  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    m_info.bases.push_back({&detail::ClassOfFn<B>, &detail::Upcast<T, B>});
    return *this;
  }
  template <auto F>
  ClassBuilder& Method(const char* name) {
    m_info.methods.push_back(m_info.AddMember(name, &detail::MethodEntry<F>));
    return *this;
  }
  template <auto F>
  ClassBuilder& Static(const char* name) {
    m_info.statics.push_back(m_info.AddMember(name, &detail::MethodEntry<F>));
    return *this;
  }
  // A getter (member function, free function of the object, or data member) and an optional
  // setter (member function taking the value, or data member).
  template <auto G, auto S = nullptr>
  ClassBuilder& Property(const char* name) {
    auto& p = m_info.Property(m_info.properties, name);
    p.get = m_info.AddMember(name, &detail::GetterEntry<G>);
    if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) p.set = m_info.AddMember(name, &detail::SetterEntry<S>);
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
    Fs.Apply([this](const auto&... f) { (this->Column(f), ...); });
    return *this;
  }
  // A class-wide value read (and written) through free functions.
  template <auto G, auto S = nullptr>
  ClassBuilder& StaticProperty(const char* name) {
    auto& p = m_info.Property(m_info.staticProperties, name);
    p.get = m_info.AddMember(name, &detail::MethodEntry<G>);
    if constexpr (!std::is_same_v<decltype(S), std::nullptr_t>) p.set = m_info.AddMember(name, &detail::MethodEntry<S>);
    return *this;
  }
  // An event that scripts subscribe to by name (engine/lua/LuaEvent.h): a data member of type
  // engine::Event<...>, or a free function taking the object and answering its event.
  template <auto E>
  ClassBuilder& Event(const char* name) {
    auto& p = m_info.Property(m_info.properties, name);
    p.get = m_info.AddMember(name, &detail::EventGetEntry<E>);
    return *this;
  }
  // The same from a run-time description that lives as long as the program.
  ClassBuilder& Event(const std::string& name, const detail::EventAccess* access) {
    auto& p = m_info.Property(m_info.properties, name);
    p.get = m_info.AddMember(name, &detail::EventAccessEntry<T>);
    p.get->data = access;
    return *this;
  }
  ClassBuilder& Constant(const char* name, int64_t value) {
    m_info.constants.emplace_back(name, value);
    return *this;
  }

  const ClassInfo& Info() const { return m_info; }

 private:
  // A column of a field list; `f` lives as long as the program (a static field list).
  template <class C, class M>
  void Column(const engine::lua::Field<C, M>& f) {
    auto& p = m_info.Property(m_info.properties, f.name);
    p.get = m_info.AddMember(f.name, &detail::FieldGetEntry<C, M>);
    p.get->data = &f;
    p.set = m_info.AddMember(f.name, &detail::FieldSetEntry<C, M>);
    p.set->data = &f;
  }

  ClassInfo& m_info;
};

}  // namespace engine::lua
