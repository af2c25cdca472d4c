#include "engine/lua/LuaClass.h"

#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "engine/lua/Lua.h"

namespace engine::lua {

namespace {

// Registry keys (their addresses).
const char kClassKey = 0;   // metatable field: the ClassInfo of a bridged userdata
const char kCacheKey = 0;   // registry field: object pointer -> userdata (weak values)

struct Registrations {
  std::deque<ClassInfo> classes;
  std::unordered_map<std::type_index, ClassInfo*> byType;
};
Registrations& Regs() {
  static Registrations r;
  return r;
}

const ClassInfo* InfoOf(const ClassInfo::BaseLink& b) { return b.info ? b.info() : nullptr; }

// Methods and properties of a class and its bases (the derived class wins a name).
void Collect(const ClassInfo* cls, std::vector<Member*>& methods,
             std::vector<std::pair<std::string, ClassInfo::PropertyEntry>>& props, int depth) {
  if (!cls || depth > 32) return;
  for (Member* m : cls->methods) methods.push_back(m);
  for (const auto& p : cls->properties) props.push_back(p);
  for (const auto& b : cls->bases) Collect(InfoOf(b), methods, props, depth + 1);
}

void PushMember(lua_State* L, Member* m) {
  lua_pushlightuserdata(L, m);
  lua_pushcclosure(L, m->fn, 1);
}

// Fills three tables (methods, getters, setters) on top of the stack, in that order.
void FillMembers(lua_State* L, const std::vector<Member*>& methods,
                 const std::vector<std::pair<std::string, ClassInfo::PropertyEntry>>& props) {
  const int setters = lua_gettop(L), getters = setters - 1, meths = setters - 2;
  // Reverse order: the first (most derived) entry of a name is written last and wins.
  for (auto it = methods.rbegin(); it != methods.rend(); ++it) {
    lua_pushlstring(L, (*it)->name.data(), (*it)->name.size());
    PushMember(L, *it);
    lua_rawset(L, meths);
  }
  for (auto it = props.rbegin(); it != props.rend(); ++it) {
    if (it->second.get) {
      lua_pushlstring(L, it->first.data(), it->first.size());
      PushMember(L, it->second.get);
      lua_rawset(L, getters);
    }
    if (it->second.set) {
      lua_pushlstring(L, it->first.data(), it->first.size());
      PushMember(L, it->second.set);
      lua_rawset(L, setters);
    }
  }
}

// __index of objects and class tables: upvalues methods, getters; (self, key).
int IndexFn(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  if (lua_isnil(L, -1)) return 1;
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// __newindex of objects: upvalues setters, class name; (self, key, value).
int NewIndexFn(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1))
    return luaL_error(L, "%s has no writable member '%s'", lua_tostring(L, lua_upvalueindex(2)), luaL_tolstring(L, 2, nullptr));
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 3);
  lua_call(L, 2, 0);
  return 0;
}

// __index of class tables for static properties: upvalue getters; (table, key).
int StaticIndexFn(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1)) return 1;
  lua_call(L, 0, 1);
  return 1;
}

// __newindex of class tables: upvalue setters; (table, key, value). Other keys are stored.
int StaticNewIndexFn(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_rawset(L, 1);
    return 0;
  }
  lua_pushvalue(L, 3);
  lua_call(L, 1, 0);
  return 0;
}

int GcFn(lua_State* L) {
  auto* h = static_cast<ObjectHeader*>(lua_touserdata(L, 1));
  if (h && h->cls) {
    h->~ObjectHeader();
    new (h) ObjectHeader();
  }
  return 0;
}

int EqFn(lua_State* L) {
  ObjectHeader* a = ToObject(L, 1);
  ObjectHeader* b = ToObject(L, 2);
  lua_pushboolean(L, a && b && a->ptr == b->ptr);
  return 1;
}

int ToStringFn(lua_State* L) {
  ObjectHeader* h = ToObject(L, 1);
  if (!h || !h->cls) {
    lua_pushliteral(L, "(collected object)");
  } else if (!h->Alive()) {
    lua_pushfstring(L, "%s: destroyed", h->cls->name.c_str());
  } else {
    lua_pushfstring(L, "%s: %p", h->cls->name.c_str(), h->ptr);
  }
  return 1;
}

void PushCache(lua_State* L) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kCacheKey) == LUA_TTABLE) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &kCacheKey);
}

// Splits a dotted name; calls fn for each segment.
template <class F>
void ForSegments(std::string_view name, F&& fn) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t dot = name.find('.', start);
    if (dot == std::string_view::npos) dot = name.size();
    fn(name.substr(start, dot - start), dot == name.size());
    start = dot + 1;
  }
}

// Pushes t[key], creating a table there when it holds none (t on top, replaced).
void SubTable(lua_State* L, std::string_view key) {
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
  if (lua_type(L, -1) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, key.data(), key.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  lua_remove(L, -2);
}

int ExposeFn(lua_State* L) {
  size_t rootLen = 0;
  const char* root = lua_tolstring(L, 1, &rootLen);
  // Every class gets its table, also one with instance members only: scripts name the class.
  for (const ClassInfo* cls : Registry::All()) {
    lua_settop(L, 1);
    lua_pushglobaltable(L);
    SubTable(L, std::string_view(root, rootLen));
    ForSegments(cls->name, [L](std::string_view seg, bool) { SubTable(L, seg); });
    const int t = lua_gettop(L);
    for (Member* m : cls->statics) {
      lua_pushlstring(L, m->name.data(), m->name.size());
      PushMember(L, m);
      lua_rawset(L, t);
    }
    for (const auto& [name, v] : cls->constants) {
      lua_pushlstring(L, name.data(), name.size());
      lua_pushinteger(L, static_cast<lua_Integer>(v));
      lua_rawset(L, t);
    }
    if (!cls->staticProperties.empty()) {
      lua_createtable(L, 0, 2);  // metatable
      lua_newtable(L);           // getters
      lua_newtable(L);           // setters
      for (const auto& [name, p] : cls->staticProperties) {
        if (p.get) {
          lua_pushlstring(L, name.data(), name.size());
          PushMember(L, p.get);
          lua_rawset(L, -4);
        }
        if (p.set) {
          lua_pushlstring(L, name.data(), name.size());
          PushMember(L, p.set);
          lua_rawset(L, -3);
        }
      }
      lua_pushcclosure(L, &StaticNewIndexFn, 1);
      lua_setfield(L, -3, "__newindex");
      lua_pushcclosure(L, &StaticIndexFn, 1);
      lua_setfield(L, -2, "__index");
      lua_setmetatable(L, t);
    }
  }
  return 0;
}

}  // namespace

// ---- class descriptions ----

Member* ClassInfo::AddMember(std::string memberName, lua_CFunction fn) {
  members.push_back(Member{std::move(memberName), fn, this, nullptr});
  return &members.back();
}

ClassInfo::PropertyEntry& ClassInfo::Property(std::vector<std::pair<std::string, PropertyEntry>>& list,
                                              const std::string& memberName) {
  for (auto& p : list)
    if (p.first == memberName) return p.second;
  list.emplace_back(memberName, PropertyEntry{});
  return list.back().second;
}

ClassInfo& Registry::Declare(const std::type_info& type, std::string name) {
  auto& r = Regs();
  if (auto it = r.byType.find(std::type_index(type)); it != r.byType.end()) return *it->second;
  r.classes.emplace_back();
  ClassInfo& c = r.classes.back();
  c.name = std::move(name);
  c.type = &type;
  r.byType[std::type_index(type)] = &c;
  return c;
}

const ClassInfo* Registry::ByType(const std::type_info& type) {
  auto& r = Regs();
  auto it = r.byType.find(std::type_index(type));
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::All() {
  std::vector<const ClassInfo*> out;
  for (const auto& c : Regs().classes) out.push_back(&c);
  return out;
}

// ---- objects ----

bool IsA(const ClassInfo* cls, const ClassInfo* target) {
  if (!cls || !target) return false;
  if (cls == target) return true;
  for (const auto& b : cls->bases)
    if (IsA(InfoOf(b), target)) return true;
  return false;
}

namespace {
void* Up(const ClassInfo* from, void* p, const ClassInfo* target, int depth) {
  if (!from || depth > 32) return nullptr;
  if (from == target) return p;
  for (const auto& b : from->bases) {
    if (void* r = Up(InfoOf(b), b.up(p), target, depth + 1)) return r;
  }
  return nullptr;
}
}  // namespace

void* CastTo(const ObjectHeader& h, const ClassInfo* target) {
  if (!h.cls || !h.ptr) return nullptr;
  return Up(h.cls, h.ptr, target, 0);
}

ObjectHeader* ToObject(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  if (!lua_getmetatable(L, idx)) return nullptr;
  const bool ours = lua_rawgetp(L, -1, &kClassKey) == LUA_TLIGHTUSERDATA;
  lua_pop(L, 2);
  if (!ours) return nullptr;
  return static_cast<ObjectHeader*>(lua_touserdata(L, idx));
}

void PushObject(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> keep,
                std::shared_ptr<LifeToken> token) {
  if (!ptr || !cls) {
    lua_pushnil(L);
    return;
  }
  detail::CheckStack(L, 6);
  PushCache(L);
  if (lua_rawgetp(L, -1, ptr) == LUA_TUSERDATA) {
    auto* h = static_cast<ObjectHeader*>(lua_touserdata(L, -1));
    if (h->cls == cls && h->token == token) {
      if (!h->keep && keep) h->keep = std::move(keep);
      lua_remove(L, -2);
      return;
    }
  }
  lua_pop(L, 1);
  void* mem = lua_newuserdata(L, sizeof(ObjectHeader));
  new (mem) ObjectHeader{cls, ptr, std::move(keep), std::move(token)};
  detail::PushMetatable(L, cls);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_rawsetp(L, -3, ptr);
  lua_remove(L, -2);
}

namespace detail {

void PushMetatable(lua_State* L, const ClassInfo* cls) {
  CheckStack(L, 8);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, cls) == LUA_TTABLE) return;
  lua_pop(L, 1);
  std::vector<Member*> methods;
  std::vector<std::pair<std::string, ClassInfo::PropertyEntry>> props;
  Collect(cls, methods, props, 0);

  lua_createtable(L, 0, 8);
  const int mt = lua_gettop(L);
  lua_pushlightuserdata(L, const_cast<ClassInfo*>(cls));
  lua_rawsetp(L, mt, &kClassKey);
  lua_newtable(L);
  lua_newtable(L);
  lua_newtable(L);
  FillMembers(L, methods, props);
  // mt, methods, getters, setters
  lua_pushlstring(L, cls->name.data(), cls->name.size());
  lua_pushcclosure(L, &NewIndexFn, 2);
  lua_setfield(L, mt, "__newindex");
  lua_pushcclosure(L, &IndexFn, 2);
  lua_setfield(L, mt, "__index");
  lua_pushcfunction(L, &GcFn);
  lua_setfield(L, mt, "__gc");
  lua_pushcfunction(L, &EqFn);
  lua_setfield(L, mt, "__eq");
  lua_pushcfunction(L, &ToStringFn);
  lua_setfield(L, mt, "__tostring");
  lua_pushlstring(L, cls->name.data(), cls->name.size());
  lua_setfield(L, mt, "__name");
  lua_pushvalue(L, mt);
  lua_rawsetp(L, LUA_REGISTRYINDEX, cls);
}

void PushFailure(lua_State* L, const char* what) {
  const auto* m = static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
  if (m && m->owner) {
    lua_pushfstring(L, "%s.%s: %s", m->owner->name.c_str(), m->name.c_str(), what);
  } else {
    lua_pushstring(L, what);
  }
}

}  // namespace detail

void ExposeClasses(lua_State* L, std::string_view root) {
  detail::StackGuard guard(L);
  detail::CheckStack(L, 4);
  lua_pushcfunction(L, &ExposeFn);
  lua_pushlstring(L, root.data(), root.size());
  detail::ProtectedCall(L, 1, 0);
}

}  // namespace engine::lua
