#pragma once
// Conversion of C++ values to and from Lua values: Convert<T>::Push(L, value) and
// Convert<T>::Get(L, idx). Get throws ConversionError for a value of the wrong kind; it never
// runs script code (tables are read raw).
//
// Numbers: integers must fit the C++ type; a float converts to an integer type by truncation
// toward zero, except as a table key, where it must be integral. Texts accept numbers (in Lua's
// own text form). Enumerations travel as their numbers. Lists are the entries 1..#t, maps every
// entry. Vectors, quaternions and colours are tables {x=, y=, z=} ({r=, g=, b=, a=}).
//
// A row is a plain class that lists its columns once:
//
//   struct Row {
//     int32_t ID = 0;
//     std::string Name;
//     static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(Row, ID),
//                                                            ENGINE_LUA_FIELD(Row, Name));
//   };
//
// A row is read from a table whose members carry the columns by name (a missing or nil member
// keeps the column's default) and pushed as such a table. Maps and lists nest freely
// (std::unordered_map<int32_t, std::unordered_map<std::string, std::shared_ptr<Row>>>).
//
// Objects of registered classes travel as pointers (T*, non-owning), shared pointers (the
// script shares ownership) or engine handles (Ref<T>). A script function converts to a
// Delegate (equal for the same function) or a std::function.
//
// Byte strings: a std::span<const uint8_t> parameter reads a Lua string (valid for the call); a
// ByteString travels as a Lua string both ways. A function answering a std::tuple answers its
// members as that many values. Generated protobuf messages travel as message objects read and set
// by their fields' proto names (engine/lua/LuaProto.h).

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaRef.h"

namespace google::protobuf {
class Message;
}

namespace engine::lua {

// ---- declarative field lists ----

template <class C, class M>
struct Field {
  const char* name;
  M C::*member;
};

// A row's column list: one base per column, lighter to compile than a std::tuple (whose
// constructor constraints weigh on rows of many columns).
template <size_t I, class F>
struct FieldSlot {
  F field;
};

template <class Seq, class... F>
struct FieldListOf;
template <size_t... I, class... F>
struct FieldListOf<std::index_sequence<I...>, F...> : FieldSlot<I, F>... {
  static constexpr size_t kSize = sizeof...(F);
  constexpr explicit FieldListOf(F... f) : FieldSlot<I, F>{f}... {}
  // Calls fn with every column, in order, as references into this list.
  template <class Fn>
  constexpr decltype(auto) Apply(Fn&& fn) const {
    return fn(static_cast<const FieldSlot<I, F>&>(*this).field...);
  }
};

template <class... F>
using FieldList = FieldListOf<std::index_sequence_for<F...>, F...>;

template <class... F>
constexpr FieldList<F...> Fields(F... f) {
  return FieldList<F...>(f...);
}

#define ENGINE_LUA_FIELD(Class, member) \
  ::engine::lua::Field<Class, decltype(Class::member)> { #member, &Class::member }

template <class T>
concept HasLuaFields = requires { T::kLuaFields; };

// ---- the conversion traits ----

template <class T>
struct Convert {};

template <class T>
concept Readable = requires(lua_State* L, int i) { Convert<T>::Get(L, i); };
template <class T>
concept Pushable = requires(lua_State* L, const T& v) { Convert<T>::Push(L, v); };

// A generated protobuf message with full reflection.
template <class T>
concept ProtoMessage = std::is_class_v<T> && requires(const T& m) {
  m.GetDescriptor();
  m.GetReflection();
};

// Bytes as a Lua string.
struct ByteString {
  std::vector<uint8_t> bytes;
};

namespace detail {

[[noreturn]] void ThrowExpected(lua_State* L, int idx, const char* expected);
// An integer in [lo, hi]: an integer, or a float truncated toward zero (integral only when
// `exact`).
int64_t ReadSigned(lua_State* L, int idx, int64_t lo, int64_t hi, bool exact);
uint64_t ReadUnsigned(lua_State* L, int idx, uint64_t hi, bool exact);
double ReadNumber(lua_State* L, int idx);
// A string, or a number in its text form (the stack value is left as it was).
std::string ReadString(lua_State* L, int idx);
bool ReadBool(lua_State* L, int idx);
void PushInteger(lua_State* L, int64_t v);
void PushUnsigned(lua_State* L, uint64_t v);
// Short text of the key at idx for messages.
std::string KeyText(lua_State* L, int idx);
// A member of the table at idx by name, without metamethods; pushes it.
void RawField(lua_State* L, int idx, const char* name);

template <class I>
I ReadIntegral(lua_State* L, int idx, bool exact) {
  if constexpr (std::is_signed_v<I>) {
    return static_cast<I>(ReadSigned(L, idx, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), exact));
  } else {
    return static_cast<I>(ReadUnsigned(L, idx, std::numeric_limits<I>::max(), exact));
  }
}

// The interned column names of a row class, pushed once per conversion and shared by the nested
// conversions below it on the same thread.
template <class Row>
struct RowKeys {
  static constexpr int kCount = static_cast<int>(std::remove_cvref_t<decltype(Row::kLuaFields)>::kSize);
  static inline thread_local lua_State* s_state = nullptr;
  static inline thread_local int s_base = 0;
};

template <class Row>
class RowKeyScope {
 public:
  explicit RowKeyScope(lua_State* L) : m_L(L) {
    using K = RowKeys<Row>;
    if (K::s_state == L) {
      m_base = K::s_base;
      return;
    }
    CheckStack(L, K::kCount + 4);
    m_prevState = K::s_state;
    m_prevBase = K::s_base;
    m_base = lua_gettop(L) + 1;
    Row::kLuaFields.Apply([L](const auto&... f) { (lua_pushstring(L, f.name), ...); });
    K::s_state = L;
    K::s_base = m_base;
    m_owner = true;
  }
  RowKeyScope(const RowKeyScope&) = delete;
  RowKeyScope& operator=(const RowKeyScope&) = delete;
  ~RowKeyScope() {
    if (!m_owner) return;
    lua_settop(m_L, m_base - 1);
    RowKeys<Row>::s_state = m_prevState;
    RowKeys<Row>::s_base = m_prevBase;
  }
  int Base() const { return m_base; }

 private:
  lua_State* m_L;
  int m_base = 0;
  lua_State* m_prevState = nullptr;
  int m_prevBase = 0;
  bool m_owner = false;
};

// The row class at the bottom of a nesting of maps, lists and shared pointers (void: none).
template <class T>
struct LeafRow {
  using type = void;
};
template <HasLuaFields T>
struct LeafRow<T> {
  using type = T;
};
template <class T>
struct LeafRow<std::shared_ptr<T>> : LeafRow<T> {};
template <class T, class A>
struct LeafRow<std::vector<T, A>> : LeafRow<T> {};
template <class K, class V, class... R>
struct LeafRow<std::map<K, V, R...>> : LeafRow<V> {};
template <class K, class V, class... R>
struct LeafRow<std::unordered_map<K, V, R...>> : LeafRow<V> {};

struct NoScope {
  explicit NoScope(lua_State*) {}
};
template <class T>
using LeafScope = std::conditional_t<std::is_void_v<typename LeafRow<T>::type>, NoScope,
                                     RowKeyScope<std::conditional_t<std::is_void_v<typename LeafRow<T>::type>, NoScope,
                                                                    typename LeafRow<T>::type>>>;

// One column of a row, read from the table at idx (its name is at stack index key) and pushed
// into the table on top: one function per row class and column type, not per column.
template <class C, class M>
void ReadColumn(lua_State* L, int idx, int key, C& row, const Field<C, M>& f) {
  lua_pushvalue(L, key);
  lua_rawget(L, idx);
  if (lua_type(L, -1) != LUA_TNIL) row.*(f.member) = Convert<M>::Get(L, -1);
  lua_pop(L, 1);
}

template <class C, class M>
void PushColumn(lua_State* L, const C& row, const Field<C, M>& f) {
  Convert<M>::Push(L, row.*(f.member));
  lua_setfield(L, -2, f.name);
}

template <HasLuaFields Row>
void ReadRow(lua_State* L, int idx, Row& row) {
  idx = lua_absindex(L, idx);
  if (lua_type(L, idx) != LUA_TTABLE) ThrowExpected(L, idx, "table");
  RowKeyScope<Row> keys(L);
  CheckStack(L, 2);
  int i = keys.Base();
  const char* column = nullptr;
  try {
    Row::kLuaFields.Apply([&](const auto&... f) { ((column = f.name, ReadColumn(L, idx, i++, row, f)), ...); });
  } catch (const ConversionError& e) {
    throw ConversionError(std::string("field '") + column + "': " + e.what());
  }
}

template <HasLuaFields Row>
void PushRow(lua_State* L, const Row& row) {
  CheckStack(L, 3);
  lua_createtable(L, 0, RowKeys<Row>::kCount);
  Row::kLuaFields.Apply([&](const auto&... f) { (PushColumn(L, row, f), ...); });
}

// A map key: integers must be integral, texts accept numbers.
template <class K>
K ReadKey(lua_State* L, int idx) {
  if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    return ReadIntegral<K>(L, idx, true);
  } else {
    return Convert<K>::Get(L, idx);
  }
}

// An element of a list or a map: its conversion, or, for an object of a registered class without
// one, the script's own copy.
template <class V>
void PushElement(lua_State* L, const V& v) {
  if constexpr (std::is_class_v<V> && !Pushable<V> && std::is_copy_constructible_v<V>) {
    Convert<std::shared_ptr<V>>::Push(L, std::make_shared<V>(v));
  } else {
    Convert<V>::Push(L, v);
  }
}

template <class M>
struct MapConvert {
  using K = typename M::key_type;
  using V = typename M::mapped_type;
  static void Push(lua_State* L, const M& m) {
    CheckStack(L, 4);
    lua_createtable(L, 0, static_cast<int>(std::min<size_t>(m.size(), 1u << 20)));
    for (const auto& [k, v] : m) {
      Convert<K>::Push(L, k);
      PushElement(L, v);
      lua_rawset(L, -3);
    }
  }
  static M Get(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    const int type = lua_type(L, idx);
    if (type == LUA_TNIL) return M{};
    if (type != LUA_TTABLE) ThrowExpected(L, idx, "table");
    LeafScope<V> scope(L);
    CheckStack(L, 4);
    M out;
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
      const int keyIdx = lua_gettop(L) - 1;
      try {
        K key = ReadKey<K>(L, keyIdx);
        // The array part comes in ascending key order: the end is the right place for a
        // sorted map, and the hint costs nothing otherwise.
        out.insert_or_assign(out.end(), std::move(key), Convert<V>::Get(L, keyIdx + 1));
      } catch (const ConversionError& e) {
        throw ConversionError("[" + KeyText(L, keyIdx) + "] " + e.what());
      }
      lua_pop(L, 1);
    }
    return out;
  }
};

}  // namespace detail

template <>
struct Convert<bool> {
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
  static bool Get(lua_State* L, int idx) { return detail::ReadBool(L, idx); }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Convert<T> {
  static void Push(lua_State* L, T v) {
    if constexpr (std::is_signed_v<T>) {
      detail::PushInteger(L, static_cast<int64_t>(v));
    } else {
      detail::PushUnsigned(L, static_cast<uint64_t>(v));
    }
  }
  static T Get(lua_State* L, int idx) { return detail::ReadIntegral<T>(L, idx, false); }
};

template <class T>
  requires std::is_floating_point_v<T>
struct Convert<T> {
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static T Get(lua_State* L, int idx) {
    const double d = detail::ReadNumber(L, idx);
    if constexpr (std::is_same_v<T, float>) {
      // Out of float's range: the infinity of that sign (as IEEE narrowing gives).
      if (d > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
      if (d < std::numeric_limits<float>::lowest()) return -std::numeric_limits<float>::infinity();
    }
    return static_cast<T>(d);
  }
};

template <class E>
  requires std::is_enum_v<E>
struct Convert<E> {
  using U = std::underlying_type_t<E>;
  static void Push(lua_State* L, E v) { Convert<U>::Push(L, static_cast<U>(v)); }
  static E Get(lua_State* L, int idx) { return static_cast<E>(Convert<U>::Get(L, idx)); }
};

template <>
struct Convert<std::string> {
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
  static std::string Get(lua_State* L, int idx) { return detail::ReadString(L, idx); }
};

template <>
struct Convert<std::string_view> {
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Convert<const char*> {
  static void Push(lua_State* L, const char* v) {
    if (v) {
      lua_pushstring(L, v);
    } else {
      lua_pushnil(L);
    }
  }
};

template <size_t N>
struct Convert<char[N]> {
  static void Push(lua_State* L, const char (&v)[N]) { lua_pushstring(L, v); }
};

template <>
struct Convert<std::span<const uint8_t>> {
  static void Push(lua_State* L, std::span<const uint8_t> v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
  }
  // The bytes of the string at idx, which must stay on the stack while they are used.
  static std::span<const uint8_t> Get(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TSTRING) detail::ThrowExpected(L, idx, "string");
    size_t n = 0;
    const char* p = lua_tolstring(L, idx, &n);
    return {reinterpret_cast<const uint8_t*>(p), n};
  }
};

template <>
struct Convert<ByteString> {
  static void Push(lua_State* L, const ByteString& v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size());
  }
  static ByteString Get(lua_State* L, int idx) {
    const auto s = Convert<std::span<const uint8_t>>::Get(L, idx);
    return {{s.begin(), s.end()}};
  }
};

template <>
struct Convert<std::nullptr_t> {
  static void Push(lua_State* L, std::nullptr_t) { lua_pushnil(L); }
};

template <class T>
struct Convert<std::optional<T>> {
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v) {
      Convert<T>::Push(L, *v);
    } else {
      lua_pushnil(L);
    }
  }
  static std::optional<T> Get(lua_State* L, int idx) {
    if (lua_type(L, idx) == LUA_TNIL || lua_type(L, idx) == LUA_TNONE) return std::nullopt;
    return Convert<T>::Get(L, idx);
  }
};

template <class T, class A>
struct Convert<std::vector<T, A>> {
  static void Push(lua_State* L, const std::vector<T, A>& v) {
    detail::CheckStack(L, 3);
    lua_createtable(L, static_cast<int>(std::min<size_t>(v.size(), 1u << 20)), 0);
    lua_Integer i = 1;
    for (const auto& e : v) {
      detail::PushElement(L, e);
      lua_rawseti(L, -2, i++);
    }
  }
  static std::vector<T, A> Get(lua_State* L, int idx) {
    idx = lua_absindex(L, idx);
    const int type = lua_type(L, idx);
    if (type == LUA_TNIL) return {};
    if (type != LUA_TTABLE) detail::ThrowExpected(L, idx, "table");
    detail::LeafScope<T> scope(L);
    detail::CheckStack(L, 2);
    const size_t n = lua_rawlen(L, idx);
    std::vector<T, A> out;
    out.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
      lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
      try {
        out.push_back(Convert<T>::Get(L, -1));
      } catch (const ConversionError& e) {
        throw ConversionError("[" + std::to_string(i) + "] " + e.what());
      }
      lua_pop(L, 1);
    }
    return out;
  }
};

template <class K, class V, class... R>
struct Convert<std::map<K, V, R...>> : detail::MapConvert<std::map<K, V, R...>> {};
template <class K, class V, class... R>
struct Convert<std::unordered_map<K, V, R...>> : detail::MapConvert<std::unordered_map<K, V, R...>> {};

// A row by value (a copy of a bridged row object is accepted too).
template <HasLuaFields T>
struct Convert<T> {
  static void Push(lua_State* L, const T& v) { detail::PushRow(L, v); }
  static T Get(lua_State* L, int idx) {
    if (ObjectHeader* h = ToObject(L, idx)) {
      if (const ClassInfo* cls = Registry::Of<T>(); cls && h->Alive()) {
        if (void* p = CastTo(*h, cls)) return *static_cast<T*>(p);
      }
    }
    T row{};
    detail::ReadRow(L, idx, row);
    return row;
  }
};

namespace detail {
template <class T>
const ClassInfo* DynamicClass(const T* p, void*& most) {
  most = const_cast<void*>(static_cast<const void*>(p));
  if constexpr (std::is_polymorphic_v<T>) {
    if (const ClassInfo* c = Registry::ByType(typeid(*p))) {
      most = const_cast<void*>(dynamic_cast<const void*>(p));
      return c;
    }
  }
  return Registry::Of<std::remove_cv_t<T>>();
}

// A class whose objects carry a life that ends when they are freed: an engine object, or a plain
// object answering LuaLifeToken() (engine::ScriptLife gives one).
template <class T>
concept HasLife = std::is_base_of_v<EngineObject, T> || requires(const T* p) { p->LuaLifeToken(); };

template <class T>
std::shared_ptr<LifeToken> TokenOf(const T* p) {
  if constexpr (std::is_base_of_v<EngineObject, T>) {
    return p->Token();
  } else if constexpr (requires { p->LuaLifeToken(); }) {
    return p->LuaLifeToken();  // a plain object that outlives no script reference unnoticed
  } else {
    (void)p;
    return {};
  }
}

template <class T>
[[noreturn]] void ThrowUnregistered() {
  throw ConversionError(std::string("class ") + typeid(T).name() + " is not registered with the script bridge");
}

// The object at idx as a T (null for nil or a destroyed engine object).
template <class T>
T* ReadObject(lua_State* L, int idx) {
  const int type = lua_type(L, idx);
  if (type == LUA_TNIL || type == LUA_TNONE) return nullptr;
  ObjectHeader* h = ToObject(L, idx);
  const ClassInfo* cls = Registry::Of<std::remove_cv_t<T>>();
  if (!cls) ThrowUnregistered<T>();
  if (!h) ThrowExpected(L, idx, cls->name.c_str());
  if (!h->Alive()) return nullptr;
  void* p = CastTo(*h, cls);
  if (!p) throw ConversionError(cls->name + " expected, got " + h->cls->name);
  return static_cast<T*>(p);
}
}  // namespace detail

// A non-owning pointer to an object of a registered class. Only a class whose objects carry a
// life (detail::HasLife) is pushed so: a script holding the object past its end reads it as
// destroyed. A binding answering an object without one answers a shared pointer (its owner's,
// or an aliasing share of the record holding it) or a copy instead.
template <class T>
  requires(std::is_class_v<T> && !ProtoMessage<T>)
struct Convert<T*> {
  static void Push(lua_State* L, T* p) {
    static_assert(detail::HasLife<std::remove_cv_t<T>>,
                  "a pointer reaches scripts only for a class whose objects carry a life token: answer a "
                  "shared_ptr (an aliasing one for a member of a shared record), a copy, or give the class "
                  "engine::ScriptLife");
    if (!p) {
      lua_pushnil(L);
      return;
    }
    void* most = nullptr;
    const ClassInfo* cls = detail::DynamicClass(p, most);
    if (!cls) detail::ThrowUnregistered<T>();
    PushObject(L, cls, most, {}, detail::TokenOf(p));
  }
  static T* Get(lua_State* L, int idx) { return detail::ReadObject<T>(L, idx); }
};

// A pointer into an object (a member, an element of a list that keeps its size) that reaches
// scripts with that object's life: its share of its owner or its life token. Made by InsideOf.
template <class T>
struct Inside {
  T* ptr = nullptr;
  std::shared_ptr<void> keep;
  std::shared_ptr<LifeToken> token;
};

// `ptr`, which lies inside `owner`, living as long as `owner` does: an object shared through
// enable_shared_from_this lends its share, one with a life (detail::HasLife) its token.
template <class T, class O>
Inside<T> InsideOf(const O& owner, T* ptr) {
  Inside<T> out{ptr, {}, {}};
  if constexpr (requires { owner.weak_from_this(); }) out.keep = std::const_pointer_cast<void>(
      std::static_pointer_cast<const void>(owner.weak_from_this().lock()));
  if constexpr (detail::HasLife<O>) out.token = detail::TokenOf(&owner);
  static_assert(detail::HasLife<O> || requires { owner.weak_from_this(); },
                "the owner of a pointer handed to scripts needs a life token or a shared owner");
  return out;
}

template <class T>
struct Convert<Inside<T>> {
  static void Push(lua_State* L, const Inside<T>& v) {
    if (!v.ptr || (!v.keep && !v.token)) {
      lua_pushnil(L);
      return;
    }
    void* most = nullptr;
    const ClassInfo* cls = detail::DynamicClass(v.ptr, most);
    if (!cls) detail::ThrowUnregistered<T>();
    PushObject(L, cls, most, v.keep, v.token);
  }
};

// A shared pointer to an object that outlives every script that may hold it (one of static
// storage): it carries no owner share, the program being its owner.
template <class T>
std::shared_ptr<T> StaticShare(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

namespace detail {
// Pushes an object that the running call lends to the scripts: with its own life when it has
// one, else valid until the innermost call from C++ into the interpreter returns (BorrowToken).
template <class T>
void PushLent(lua_State* L, T* p) {
  if constexpr (HasLife<std::remove_cv_t<T>>) {
    Convert<T*>::Push(L, p);
  } else {
    if (!p) {
      lua_pushnil(L);
      return;
    }
    void* most = nullptr;
    const ClassInfo* cls = DynamicClass(p, most);
    if (!cls) ThrowUnregistered<T>();
    PushObject(L, cls, most, {}, BorrowToken(L));
  }
}

// Pushes a member of the object at selfIdx: it lives as long as that object, so it carries the
// object's share of its owner and its life token.
template <class M>
void PushMemberOf(lua_State* L, int selfIdx, M* member) {
  void* most = nullptr;
  const ClassInfo* cls = DynamicClass(member, most);
  if (!cls) ThrowUnregistered<M>();
  const ObjectHeader* h = ToObject(L, selfIdx);
  PushObject(L, cls, most, h ? h->keep : nullptr, h ? h->token : nullptr);
}
}  // namespace detail


// Shared objects of registered classes; rows without a registration travel as tables.
template <class T>
struct Convert<std::shared_ptr<T>> {
  static void Push(lua_State* L, const std::shared_ptr<T>& p) {
    if (!p) {
      lua_pushnil(L);
      return;
    }
    void* most = nullptr;
    if (const ClassInfo* cls = detail::DynamicClass(p.get(), most)) {
      PushObject(L, cls, most, std::const_pointer_cast<std::remove_cv_t<T>>(p), detail::TokenOf(p.get()));
      return;
    }
    if constexpr (HasLuaFields<T>) {
      detail::PushRow(L, *p);
    } else if constexpr (Pushable<std::remove_cv_t<T>>) {
      Convert<std::remove_cv_t<T>>::Push(L, *p);  // a list, a map, a text: its value
    } else {
      detail::ThrowUnregistered<T>();
    }
  }
  static std::shared_ptr<T> Get(lua_State* L, int idx) {
    const int type = lua_type(L, idx);
    if (type == LUA_TNIL || type == LUA_TNONE) return nullptr;
    if constexpr (HasLuaFields<T>) {
      if (type == LUA_TTABLE) {
        auto row = std::make_shared<std::remove_cv_t<T>>();
        detail::ReadRow(L, idx, *row);
        return row;
      }
    } else if constexpr (Readable<std::remove_cv_t<T>>) {
      if (!ToObject(L, idx)) return std::make_shared<std::remove_cv_t<T>>(Convert<std::remove_cv_t<T>>::Get(L, idx));
    }
    T* p = detail::ReadObject<T>(L, idx);
    if (!p) return nullptr;
    ObjectHeader* h = ToObject(L, idx);
    // An object pushed without an owner share is handed out without one.
    return std::shared_ptr<T>(h->keep, p);
  }
};

// ---- protobuf messages (engine/lua/LuaProto.cpp) ----

namespace detail {
// Pushes a message object holding a copy of `m`.
void PushMessageCopy(lua_State* L, const google::protobuf::Message& m);
// Pushes a message object that shares `m` with its owner.
void PushMessageShared(lua_State* L, std::shared_ptr<google::protobuf::Message> m);
// The message of a message object at idx, or null for any other value. A message object of
// another type throws ConversionError naming both.
google::protobuf::Message* ReadMessage(lua_State* L, int idx, const google::protobuf::Message& prototype);
// Fills `out` from the value at idx: a message object of its type (copied) or a table of fields
// by name. ConversionError names the field that does not convert.
void FillMessage(lua_State* L, int idx, google::protobuf::Message& out);
// The message of a message object at idx, sharing its owner (null for nil); any type.
std::shared_ptr<google::protobuf::Message> ReadMessageShared(lua_State* L, int idx);
template <class T>
constexpr bool kAnyMessage = std::is_same_v<std::remove_cv_t<T>, google::protobuf::Message>;
}  // namespace detail

template <class T>
  requires(ProtoMessage<T> && !detail::kAnyMessage<T>)
struct Convert<T> {
  static void Push(lua_State* L, const T& m) { detail::PushMessageCopy(L, m); }
  static T Get(lua_State* L, int idx) {
    T m;
    detail::FillMessage(L, idx, m);
    return m;
  }
};

template <class T>
  requires(ProtoMessage<T> && !detail::kAnyMessage<T>)
struct Convert<T*> {
  static void Push(lua_State* L, T* m) {
    if (m) {
      detail::PushMessageCopy(L, *m);
    } else {
      lua_pushnil(L);
    }
  }
  // The script's own message (nil: null); it lives while the script holds it.
  static T* Get(lua_State* L, int idx) {
    if (lua_isnoneornil(L, idx)) return nullptr;
    return static_cast<T*>(detail::ReadMessage(L, idx, std::remove_cv_t<T>::default_instance()));
  }
};

// A generated type is copied both ways; google::protobuf::Message itself (a message of any type)
// is shared with the script.
template <ProtoMessage T>
struct Convert<std::shared_ptr<T>> {
  static void Push(lua_State* L, const std::shared_ptr<T>& m) {
    if (!m) {
      lua_pushnil(L);
    } else if constexpr (detail::kAnyMessage<T>) {
      detail::PushMessageShared(L, std::const_pointer_cast<google::protobuf::Message>(m));
    } else {
      detail::PushMessageCopy(L, *m);
    }
  }
  static std::shared_ptr<T> Get(lua_State* L, int idx) {
    if constexpr (detail::kAnyMessage<T>) {
      return detail::ReadMessageShared(L, idx);
    } else {
      if (lua_isnoneornil(L, idx)) return nullptr;
      auto m = std::make_shared<std::remove_cv_t<T>>();
      detail::FillMessage(L, idx, *m);
      return m;
    }
  }
};

template <class T>
struct Convert<Ref<T>> {
  static void Push(lua_State* L, const Ref<T>& r) { Convert<T*>::Push(L, r.get()); }
  static Ref<T> Get(lua_State* L, int idx) { return Ref<T>(Convert<T*>::Get(L, idx)); }
};

template <>
struct Convert<Table> {
  static void Push(lua_State* L, const Table& t) { t.Push(L); }
  static Table Get(lua_State* L, int idx) { return Table::FromStack(L, idx); }
};

template <>
struct Convert<Function> {
  static void Push(lua_State* L, const Function& f) { f.Push(L); }
  static Function Get(lua_State* L, int idx) { return Function::FromStack(L, idx); }
};

// For a callback that calls a script function later: made during a transaction, the answer reads
// false once that transaction is rolled back, so the callback then does nothing; null (always
// armed) outside a transaction. A binding that keeps a script function itself checks it too.
std::shared_ptr<const bool> CallbackArmed();
inline bool Armed(const std::shared_ptr<const bool>& armed) { return !armed || *armed; }

// A script function as a delegate (nil: an empty delegate). One made during a transaction that
// is rolled back then does nothing when called.
template <class... Args>
struct Convert<Delegate<Args...>> {
  static Delegate<Args...> Get(lua_State* L, int idx) {
    Function f = Function::FromStack(L, idx);
    if (!f) return {};
    auto armed = CallbackArmed();
    if (!armed) return f.template ToDelegate<Args...>();
    return Delegate<Args...>::WithIdentity(
        [f, armed](Args... args) {
          if (*armed) f.Call(args...);
        },
        f.Owner(), f.Identity());
  }
};

// A script function as a callable (nil: an empty one); disarmed as a delegate is.
template <class R, class... Args>
struct Convert<std::function<R(Args...)>> {
  static std::function<R(Args...)> Get(lua_State* L, int idx) {
    Function f = Function::FromStack(L, idx);
    if (!f) return {};
    return [f, armed = CallbackArmed()](Args... args) -> R {
      if (!Armed(armed)) {
        if constexpr (std::is_void_v<R>) {
          return;
        } else {
          return R{};
        }
      }
      if constexpr (std::is_void_v<R>) {
        f.Call(args...);
      } else {
        return f.template Invoke<R>(args...);
      }
    };
  }
};

// The remaining arguments of a call, from this one on (a variadic parameter).
template <class T>
struct Rest {
  std::vector<T> values;
};
template <class T>
struct Convert<Rest<T>> {
  static Rest<T> Get(lua_State* L, int idx) {
    Rest<T> out;
    const int top = lua_gettop(L);
    for (int i = idx; i <= top; ++i) out.values.push_back(Convert<T>::Get(L, i));
    return out;
  }
};

template <>
struct Convert<Vec2> {
  static void Push(lua_State* L, const Vec2& v);
  static Vec2 Get(lua_State* L, int idx);
};
template <>
struct Convert<Vec3> {
  static void Push(lua_State* L, const Vec3& v);
  static Vec3 Get(lua_State* L, int idx);
};
template <>
struct Convert<Quat> {
  static void Push(lua_State* L, const Quat& v);
  static Quat Get(lua_State* L, int idx);
};
template <>
struct Convert<Color> {
  static void Push(lua_State* L, const Color& v);
  static Color Get(lua_State* L, int idx);
};

}  // namespace engine::lua
