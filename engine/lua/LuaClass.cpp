#include "engine/lua/LuaClass.h"

#include <list>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <algorithm>

#include "engine/lua/Lua.h"
#include "engine/lua/LuaEnv.h"

namespace engine::lua {

namespace {

// Registry keys (their addresses).
const char kClassKey = 0;   // metatable field: the ClassInfo of a bridged userdata
const char kCacheKey = 0;   // registry field: object pointer -> userdata (weak values)

struct Registrations {
  std::list<ClassInfo> classes;  // stable addresses, one node each (a deque gave each a 512-byte block)
  std::unordered_map<std::type_index, ClassInfo*> byType;
  std::vector<ClassInfo*> late;  // built classes that a newly recorded function extends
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

ObjectHeader* CheckSelf(lua_State* L) {
  ObjectHeader* h = ToObject(L, 1);
  if (!h) luaL_error(L, "bridged object expected, got %s", luaL_typename(L, 1));
  if (!h->cls) luaL_error(L, "the object has been collected");
  return h;
}

// __index of objects: upvalues methods, getters; (self, key).
int IndexFn(lua_State* L) {
  CheckSelf(L);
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
  CheckSelf(L);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1))
    return luaL_error(L, "%s has no writable member '%s'", lua_tostring(L, lua_upvalueindex(2)), luaL_tolstring(L, 2, nullptr));
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 3);
  lua_call(L, 2, 0);
  return 0;
}

// __newindex of class tables: upvalue setters; (table, key, value). Other keys are stored.
// A class table's assignment: a static property's setter, an error for a static property
// without one (a value stored beside it would hide the C++ value from every later read), and
// any other key stored in the table. Upvalues: the setters, the getters.
int StaticNewIndexFn(lua_State* L) {
  luaL_checktype(L, 1, LUA_TTABLE);
  if (!lua_getmetatable(L, 1)) return luaL_error(L, "class table expected, got %s", luaL_typename(L, 1));
  lua_getfield(L, -1, "__newindex");
  if (lua_tocfunction(L, -1) != &StaticNewIndexFn || !lua_getupvalue(L, -1, 1) ||
      !lua_rawequal(L, -1, lua_upvalueindex(1)))
    return luaL_error(L, "class table expected, got %s", luaL_typename(L, 1));
  lua_pop(L, 3);
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(2));
    if (!lua_isnil(L, -1)) {
      const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
      return luaL_error(L, "static property '%s' is read-only", name);
    }
    lua_pop(L, 1);
    lua_rawset(L, 1);
    return 0;
  }
  lua_pushvalue(L, 3);
  lua_call(L, 1, 0);
  return 0;
}

// Idempotent: the header is emptied (a collected object), and a second call does nothing.
int GcFn(lua_State* L) {
  ObjectHeader* h = ToObject(L, 1);
  if (!h) return luaL_error(L, "bridged object expected, got %s", luaL_typename(L, 1));
  if (h->cls) {
    h->~ObjectHeader();
    new (h) ObjectHeader();
  }
  return 0;
}

// Lua asks the metamethod of either operand, so another value answers false rather than failing.
int EqFn(lua_State* L) {
  ObjectHeader* a = ToObject(L, 1);
  ObjectHeader* b = ToObject(L, 2);
  lua_pushboolean(L, a && b && a->cls && b->cls && a->ptr == b->ptr);
  return 1;
}

int ToStringFn(lua_State* L) {
  ObjectHeader* h = CheckSelf(L);
  if (!h->Alive()) {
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

// ---- the scripts' class tables, created on first use ----
//
// The root table and every class or namespace table made below it carry a metatable whose
// __index first answers the class's static properties, then makes the table of a class or
// namespace that is named but not made yet: a script that reads yarv.A.B sees the same tables as
// if every class had been exposed at once, and a state pays only for the classes its scripts use.

// What one state still has to expose below one root: the classes not made yet, by name.
struct Lazy {
  std::vector<const ClassInfo*> pending;  // sorted by name
  std::unordered_set<std::string> made;   // the dotted paths whose table exists
  size_t seen = 0;                        // registrations taken so far (in declaration order)

  static bool ByName(const ClassInfo* a, const ClassInfo* b) { return a->name < b->name; }

  // The pending classes named exactly `path`, in declaration order, taken out of the list.
  std::vector<const ClassInfo*> TakeExact(std::string_view path) {
    auto first = std::lower_bound(pending.begin(), pending.end(), path,
                                  [](const ClassInfo* c, std::string_view n) { return c->name < n; });
    auto last = first;
    while (last != pending.end() && (*last)->name == path) ++last;
    std::vector<const ClassInfo*> out(first, last);
    pending.erase(first, last);
    return out;
  }
  // True when a pending class is named `path` or lies below it.
  bool Names(std::string_view path) const {
    auto it = std::lower_bound(pending.begin(), pending.end(), path,
                               [](const ClassInfo* c, std::string_view n) { return c->name < n; });
    if (it != pending.end() && (*it)->name == path) return true;
    std::string below(path);
    below += '.';
    it = std::lower_bound(pending.begin(), pending.end(), below,
                          [](const ClassInfo* c, const std::string& n) { return c->name < n; });
    return it != pending.end() && std::string_view((*it)->name).substr(0, below.size()) == below;
  }
  // Keeps declaration order among classes of one name.
  void Add(const ClassInfo* cls) {
    pending.insert(std::upper_bound(pending.begin(), pending.end(), cls, &ByName), cls);
  }
};

const char kLazyKey = 0;  // registry field: root name -> its Lazy (a full userdata)

int LazyGcFn(lua_State* L) {
  static_cast<Lazy*>(lua_touserdata(L, 1))->~Lazy();
  return 0;
}

int LazyIndexFn(lua_State* L);

// Fills the static members of the classes named `path` into the table at t (none for a
// namespace) and gives the table its metatable: static properties (of the last class that has
// any), then the classes below `path`. The Lazy userdata is at lazyIdx.
void MakeClassTable(lua_State* L, int t, const std::vector<const ClassInfo*>& named, int lazyIdx,
                    std::string_view path) {
  detail::CheckStack(L, 8);
  const ClassInfo* withStatics = nullptr;
  for (const ClassInfo* cls : named) Registry::Build(cls);
  for (const ClassInfo* cls : named) {
    if (!cls->staticProperties.empty()) withStatics = cls;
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
  }
  lua_createtable(L, 0, 2);  // metatable
  if (withStatics) {
    lua_newtable(L);  // getters
    lua_newtable(L);  // setters
    for (const auto& [name, p] : withStatics->staticProperties) {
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
    lua_pushvalue(L, -2);  // the getters, the closure's second upvalue
    lua_pushcclosure(L, &StaticNewIndexFn, 2);
    lua_setfield(L, -3, "__newindex");
  } else {
    lua_pushnil(L);
  }
  lua_pushvalue(L, lazyIdx);
  lua_pushlstring(L, path.data(), path.size());
  lua_pushcclosure(L, &LazyIndexFn, 3);
  lua_setfield(L, -2, "__index");
  detail::ProtectMetatable(L, -1);
  lua_setmetatable(L, t);
  // A hot fix that fails puts the table back as it is now.
  detail::TrackTable(L, t);
}

// Makes the table of the child `key` below the table at t (whose path is `parent`) when a class
// is named there or below: pushes it, or nothing. A value already there is left as it is.
bool MakeChild(lua_State* L, int t, Lazy& lazy, int lazyIdx, std::string_view parent, std::string_view key) {
  std::string path(parent);
  if (!path.empty()) path += '.';
  path += key;
  if (!lazy.Names(path)) return false;
  const std::vector<const ClassInfo*> named = lazy.TakeExact(path);
  lazy.made.insert(path);
  detail::CheckStack(L, 4);
  lua_newtable(L);
  const int child = lua_gettop(L);
  MakeClassTable(L, child, named, lazyIdx, path);
  lua_pushlstring(L, key.data(), key.size());
  lua_pushvalue(L, child);
  lua_rawset(L, t);
  // Made once: a rollback keeps it where it was made.
  lua_pushlstring(L, key.data(), key.size());
  detail::KeepField(L, t, lua_gettop(L), child);
  lua_pop(L, 1);
  return true;
}

// __index of the scripts' class tables: upvalues static getters (or nil), the Lazy, the path;
// (table, key).
// True when the table at 1 carries the metatable whose __index is the running LazyIndexFn (the
// same Lazy and path): the function makes tables in no other.
bool OwnClassTable(lua_State* L) {
  if (lua_type(L, 1) != LUA_TTABLE || !lua_getmetatable(L, 1)) return false;
  bool own = false;
  if (lua_rawgetp(L, -1, &kClassKey) == LUA_TNIL) {  // a class table's metatable has no class key
    lua_pushliteral(L, "__index");
    if (lua_rawget(L, -3) == LUA_TFUNCTION && lua_tocfunction(L, -1) == &LazyIndexFn &&
        lua_getupvalue(L, -1, 2) && lua_getupvalue(L, -2, 3)) {
      own = lua_rawequal(L, -2, lua_upvalueindex(2)) && lua_rawequal(L, -1, lua_upvalueindex(3));
      lua_pop(L, 2);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  return own;
}

int LazyIndexFn(lua_State* L) {
  if (!OwnClassTable(L)) return luaL_error(L, "class table expected, got %s", luaL_typename(L, 1));
  if (lua_type(L, lua_upvalueindex(1)) == LUA_TTABLE) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
      lua_call(L, 0, 1);
      return 1;
    }
    lua_pop(L, 1);
  }
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  auto* lazy = static_cast<Lazy*>(lua_touserdata(L, lua_upvalueindex(2)));
  size_t pathLen = 0, keyLen = 0;
  const char* path = lua_tolstring(L, lua_upvalueindex(3), &pathLen);
  const char* key = lua_tolstring(L, 2, &keyLen);
  if (!MakeChild(L, 1, *lazy, lua_upvalueindex(2), std::string_view(path, pathLen), std::string_view(key, keyLen)))
    return 0;
  return 1;
}

// Pushes the Lazy of this state's root (made, with the root's table, on first use); the root
// table is pushed below it.
Lazy& PushLazy(lua_State* L, std::string_view root) {
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyKey) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kLazyKey);
  }
  const int byRoot = lua_gettop(L);
  lua_pushglobaltable(L);
  SubTable(L, root);
  lua_replace(L, byRoot);  // root table
  lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyKey);
  lua_pushlstring(L, root.data(), root.size());
  if (lua_rawget(L, -2) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return *static_cast<Lazy*>(lua_touserdata(L, -1));
  }
  lua_pop(L, 1);
  auto* lazy = new (lua_newuserdata(L, sizeof(Lazy))) Lazy();
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, &LazyGcFn);
  lua_setfield(L, -2, "__gc");
  lua_setmetatable(L, -2);
  lua_pushlstring(L, root.data(), root.size());
  lua_pushvalue(L, -2);
  lua_rawset(L, -4);
  lua_remove(L, -2);
  return *lazy;
}

// Exposes a class registered after its namespace was made: its table, and the tables above it,
// as far as they are made already; what is not made yet waits for its first use.
void ExposeLate(lua_State* L, int rootIdx, Lazy& lazy, int lazyIdx, const ClassInfo* cls) {
  lazy.Add(cls);
  lua_pushvalue(L, rootIdx);
  std::string path;
  bool last = false;
  ForSegments(cls->name, [&](std::string_view seg, bool end) {
    if (last) return;
    const std::string parent = path;
    if (!path.empty()) path += '.';
    path += seg;
    if (!lazy.made.count(path)) {
      last = true;  // the parent's __index makes it on first use
      return;
    }
    lua_pushlstring(L, seg.data(), seg.size());
    if (lua_rawget(L, -2) != LUA_TTABLE) {
      lua_pop(L, 1);
      lazy.made.erase(path);
      if (!MakeChild(L, lua_gettop(L), lazy, lazyIdx, parent, seg)) lua_pushnil(L);
      last = true;
    } else if (end) {
      MakeClassTable(L, lua_gettop(L), lazy.TakeExact(path), lazyIdx, path);
    }
    lua_remove(L, -2);
  });
  lua_pop(L, 1);
}

int ExposeFn(lua_State* L) {
  size_t rootLen = 0;
  const char* root = lua_tolstring(L, 1, &rootLen);
  Lazy& lazy = PushLazy(L, std::string_view(root, rootLen));
  const int lazyIdx = lua_gettop(L), rootIdx = lazyIdx - 1;
  const std::vector<const ClassInfo*> all = Registry::Declared();
  if (lazy.seen == 0) {
    // Every class gets its table, also one with instance members only: scripts name the class.
    lazy.pending.assign(all.begin(), all.end());
    std::stable_sort(lazy.pending.begin(), lazy.pending.end(), &Lazy::ByName);
    MakeClassTable(L, rootIdx, {}, lazyIdx, "");
  } else {
    for (size_t i = lazy.seen; i < all.size(); ++i) ExposeLate(L, rootIdx, lazy, lazyIdx, all[i]);
  }
  lazy.seen = all.size();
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

// ---- registrations, built at first use ----

namespace {

// The recorded registration functions, in the order of recording, and the next one not run yet.
constinit const Registration* g_first = nullptr;
constinit const Registration** g_lastNext = &g_first;
constinit const Registration* const* g_unseen = &g_first;

// What the running registration function is for: learning its classes, or building one.
struct Run {
  enum Mode { kDirect, kDiscover, kBuild } mode = kDirect;
  const Registration* source = nullptr;
  const std::type_info* target = nullptr;
};
constinit Run g_run;

ClassInfo& FindOrAdd(const std::type_info& type, std::string& name, const ClassInfo** slot) {
  auto& r = Regs();
  ClassInfo* c = nullptr;
  if (auto it = r.byType.find(std::type_index(type)); it != r.byType.end()) {
    c = it->second;
  } else {
    c = &r.classes.emplace_back();
    c->name = std::move(name);
    c->type = &type;
    r.byType[std::type_index(type)] = c;
  }
  if (!c->slot) c->slot = slot;
  return *c;
}

}  // namespace

struct RegistryAccess {
  static void RunSource(const Registration* source, Run::Mode mode, const std::type_info* target) {
    const Run saved = g_run;
    g_run = Run{mode, source, target};
    source->m_fn();
    g_run = saved;
  }
  // Runs the registration functions recorded since the last call to learn their classes; one
  // that extends a class already built lists its members there at once.
  static void Sync() {
    while (*g_unseen) {
      const Registration* r = *g_unseen;
      g_unseen = &r->m_next;
      RunSource(r, Run::kDiscover, nullptr);
      std::vector<ClassInfo*> late;
      late.swap(Regs().late);
      for (ClassInfo* c : late) RunSource(r, Run::kBuild, c->type);
    }
  }
};

Registration::Registration(Fn fn) noexcept : m_fn(fn) { Registry::Record(this); }

void Registry::Record(Registration* r) noexcept {
  *g_lastNext = r;
  g_lastNext = &r->m_next;
}

ClassInfo* Registry::Declare(const std::type_info& type, std::string name, const ClassInfo** slot) {
  if (g_run.mode == Run::kDiscover) {
    ClassInfo& c = FindOrAdd(type, name, slot);
    if (std::find(c.sources.begin(), c.sources.end(), g_run.source) == c.sources.end()) {
      c.sources.push_back(g_run.source);
      if (c.built) Regs().late.push_back(&c);
    }
    return nullptr;
  }
  if (g_run.mode == Run::kBuild) {
    if (*g_run.target != type) return nullptr;
    return Regs().byType.at(std::type_index(type));
  }
  RegistryAccess::Sync();
  ClassInfo& c = FindOrAdd(type, name, slot);
  Build(&c);
  return &c;
}

void Registry::Build(const ClassInfo* cls) {
  if (!cls || cls->built) return;
  auto* c = const_cast<ClassInfo*>(cls);
  c->built = true;
  // A copy: a function recorded meanwhile extends the list, and runs as a late one (Sync).
  const std::vector<const Registration*> sources = c->sources;
  for (const Registration* source : sources) RegistryAccess::RunSource(source, Run::kBuild, c->type);
  if (c->slot) *c->slot = c;
}

const ClassInfo* Registry::ByType(const std::type_info& type) {
  if (*g_unseen) RegistryAccess::Sync();
  auto& r = Regs();
  auto it = r.byType.find(std::type_index(type));
  if (it == r.byType.end()) return nullptr;
  if (!it->second->built) Build(it->second);
  return it->second;
}

std::vector<const ClassInfo*> Registry::Declared() {
  RegistryAccess::Sync();
  std::vector<const ClassInfo*> out;
  for (const auto& c : Regs().classes) out.push_back(&c);
  return out;
}

std::vector<const ClassInfo*> Registry::All() {
  std::vector<const ClassInfo*> out = Declared();
  // Building runs registration functions, which add no class: the list stays as it is.
  for (const ClassInfo* c : out) Build(c);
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

// A userdata is an object only when its metatable is the one registered for the class it names.
ObjectHeader* ToObject(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  idx = lua_absindex(L, idx);
  if (!lua_checkstack(L, 3) || !lua_getmetatable(L, idx)) return nullptr;
  bool ours = false;
  if (lua_rawgetp(L, -1, &kClassKey) == LUA_TLIGHTUSERDATA) {
    const void* cls = lua_touserdata(L, -1);
    ours = lua_rawgetp(L, LUA_REGISTRYINDEX, cls) == LUA_TTABLE && lua_rawequal(L, -1, -3);
    lua_pop(L, 1);
  }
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
  // What can raise (the metatable, the userdata) comes before the header holds any share, and
  // the header has its finalizer before the cache entry can raise.
  detail::PushMetatable(L, cls);
  void* mem = lua_newuserdata(L, sizeof(ObjectHeader));
  new (mem) ObjectHeader{cls, ptr, std::move(keep), std::move(token)};
  lua_insert(L, -2);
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
  Registry::Build(cls);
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
  ProtectMetatable(L, mt);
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
