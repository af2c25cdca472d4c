/*
 * Carries boxed values over the Lua stack in both directions. PushValue chooses by the alternative
 * stored in the value, ReadValue by the Lua type. Objects go out through the class registry and
 * come back through the boxing functions that RegisterBoxing stored for their class, so a class
 * needs both entries for a round trip. A value with no registered class is wrapped as an
 * OpaqueValue, which ReadValue unwraps again.
 */
#include "frame/LuaValue.h"

#include <limits>
#include <unordered_map>

namespace yarv::lua {

namespace {

// A value the bridge cannot show a script as anything else; it comes back as it went.
struct OpaqueValue {
  Value value;
};

// What a class needs beyond its ClassInfo: how to box its object again, and how to find the
// object's life token.
struct Boxing {
  detail::BoxFn box = nullptr;
  detail::TokenFn token = nullptr;
};

// Built on first use, so classes can be registered from static initializers in any order.
std::unordered_map<const engine::lua::ClassInfo*, Boxing>& Boxings() {
  static std::unordered_map<const engine::lua::ClassInfo*, Boxing> m;
  return m;
}

const engine::lua::ClassInfo* OpaqueClass() {
  static const engine::lua::ClassInfo* cls = &engine::lua::ClassBuilder<OpaqueValue>("Opaque").Info();
  return cls;
}

void PushOpaque(lua_State* L, const Value& v) {
  auto box = std::make_shared<OpaqueValue>(OpaqueValue{v});
  // Read before the move below: the order in which arguments are evaluated is unspecified, so a
  // get() inside the call could find the pointer already emptied.
  void* p = box.get();
  engine::lua::PushObject(L, OpaqueClass(), p, std::move(box));
}

// A registered class's object from a pointer to exactly that class.
bool PushRegistered(lua_State* L, const std::type_info& type, void* ptr, std::shared_ptr<void> keep,
                    std::shared_ptr<engine::LifeToken> token, bool lent = false) {
  const engine::lua::ClassInfo* cls = engine::lua::Registry::ByType(type);
  if (!cls) return false;
  // The caller's token comes first, then the one the class supplies for the object. Only a lent
  // pointer that has neither falls back to the borrow token.
  if (!token) {
    auto it = Boxings().find(cls);
    if (it != Boxings().end() && it->second.token) token = it->second.token(ptr);
  }
  if (!token && lent) token = engine::lua::detail::BorrowToken(L);
  engine::lua::PushObject(L, cls, ptr, std::move(keep), std::move(token));
  return true;
}

}  // namespace

void detail::RegisterBoxing(const engine::lua::ClassInfo* cls, BoxFn box, TokenFn token) {
  Boxings()[cls] = Boxing{box, token};
}

void PushValue(lua_State* L, const Value& v) {
  engine::lua::detail::CheckStack(L, 4);
  const auto& s = v.storage();
  if (std::holds_alternative<std::monostate>(s)) {
    lua_pushnil(L);
  } else if (auto* b = std::get_if<bool>(&s)) {
    lua_pushboolean(L, *b ? 1 : 0);
  } else if (auto* i = std::get_if<int32_t>(&s)) {
    lua_pushinteger(L, *i);
  } else if (auto* u = std::get_if<uint32_t>(&s)) {
    lua_pushinteger(L, static_cast<lua_Integer>(*u));
  } else if (auto* l = std::get_if<int64_t>(&s)) {
    lua_pushinteger(L, static_cast<lua_Integer>(*l));
  } else if (auto* ul = std::get_if<uint64_t>(&s)) {
    engine::lua::detail::PushUnsigned(L, *ul);
  } else if (auto* f = std::get_if<float>(&s)) {
    lua_pushnumber(L, static_cast<lua_Number>(*f));
  } else if (auto* d = std::get_if<double>(&s)) {
    lua_pushnumber(L, static_cast<lua_Number>(*d));
  } else if (auto* str = std::get_if<std::string>(&s)) {
    lua_pushlstring(L, str->data(), str->size());
  } else if (auto* e = std::get_if<::yarv::detail::EnumBox>(&s)) {
    lua_pushinteger(L, static_cast<lua_Integer>(e->value));
  } else if (auto* o = std::get_if<std::shared_ptr<Object>>(&s)) {
    Object* p = o->get();
    // typeid gives the dynamic type and dynamic_cast<void*> the address of the complete object.
    // The two must agree, because BoxOf later casts this address straight back to the registered
    // type.
    if (!PushRegistered(L, typeid(*p), dynamic_cast<void*>(p), *o, nullptr)) PushOpaque(L, v);
  } else if (auto* r = std::get_if<engine::AnyRef>(&s)) {
    engine::EngineObject* p = r->get();
    if (!p) {
      lua_pushnil(L);
    } else if (!PushRegistered(L, typeid(*p), dynamic_cast<void*>(p), nullptr, p->Token())) {
      PushOpaque(L, v);
    }
  } else if (auto* raw = std::get_if<::yarv::detail::RawPtr>(&s)) {
    // A pointer without a life of its own is lent for the running call.
    if (!PushRegistered(L, *raw->type, raw->ptr, nullptr, nullptr, true)) PushOpaque(L, v);
  } else if (auto* box = std::get_if<std::shared_ptr<const ::yarv::detail::BoxBase>>(&s)) {
    // Tables and functions that came from the same environment go back as themselves.
    if (auto t = v.Get<engine::lua::Table>(); t && t->IsValid()) {
      t->Push(L);
    } else if (auto fn = v.Get<engine::lua::Function>(); fn && fn->IsValid()) {
      fn->Push(L);
    } else {
      (void)box;
      PushOpaque(L, v);
    }
  } else {
    PushOpaque(L, v);
  }
}

Value ReadValue(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return Value();
    case LUA_TBOOLEAN:
      return Value(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER:
      // Tests the number's subtype, not its value: 3.0 is a float and comes back as a double.
      if (lua_isinteger(L, idx)) {
        const lua_Integer n = lua_tointeger(L, idx);
        // 2147483647 still becomes an int32, while 2147483648 becomes an int64.
        if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
          return Value(static_cast<int32_t>(n));
        return Value(static_cast<int64_t>(n));
      }
      return Value(static_cast<double>(lua_tonumber(L, idx)));
    case LUA_TSTRING: {
      size_t len = 0;
      // The length is passed on, so a text with embedded zero bytes stays whole.
      const char* p = lua_tolstring(L, idx, &len);
      return Value(std::string(p, len));
    }
    case LUA_TTABLE:
      return Value::Boxed(engine::lua::Table::FromStack(L, idx));
    case LUA_TFUNCTION:
      return Value::Boxed(engine::lua::Function::FromStack(L, idx));
    case LUA_TUSERDATA: {
      const engine::lua::ObjectHeader* h = engine::lua::ToObject(L, idx);
      if (!h || !h->cls) return Value();
      // Tested before the table lookup, since this class is built without RegisterBoxing and has
      // no entry there. An opaque object that is no longer alive reads as absent.
      if (h->cls == OpaqueClass()) return h->Alive() ? static_cast<const OpaqueValue*>(h->ptr)->value : Value();
      auto it = Boxings().find(h->cls);
      if (it != Boxings().end()) return it->second.box(*h);
      return Value();
    }
    default:
      return Value();
  }
}

engine::lua::Table AsTable(const Value& v) {
  if (auto t = v.Get<engine::lua::Table>()) return *t;
  return {};
}

engine::lua::Function AsFunction(const Value& v) {
  if (auto f = v.Get<engine::lua::Function>()) return *f;
  return {};
}

}  // namespace yarv::lua

namespace engine::lua {

void Convert<yarv::Values>::Push(lua_State* L, yarv::Values v) {
  detail::CheckStack(L, 3);
  // The size is only a hint to Lua, capped at 1048576; a longer list still grows as it is filled.
  lua_createtable(L, static_cast<int>(std::min<size_t>(v.size(), 1u << 20)), 0);
  lua_Integer i = 1;
  for (const auto& e : v) {
    yarv::lua::PushValue(L, e);
    // Pops the element and leaves the table on top. The index advances for absent values too, so
    // later arguments keep their positions.
    lua_rawseti(L, -2, i++);
  }
}

}  // namespace engine::lua
