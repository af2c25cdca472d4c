#pragma once
// Bridged C++ objects: the classes exposed to scripts and the userdata that carries an object.
//
// A class is registered once (ClassBuilder in engine/lua/LuaBind.h) with its name, its bases and
// its members. An object reaches a script as a userdata holding its class and pointer, with a
// share of its owner for shared objects and the life token of an engine object (a destroyed
// engine object reads as nil in C++ and refuses method calls). Pushing the same object twice
// gives the same userdata while the first is alive.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/lua/LuaCore.h"

namespace engine::lua {

struct ClassInfo;

// What a bridged userdata holds.
struct ObjectHeader {
  const ClassInfo* cls = nullptr;      // null once collected
  void* ptr = nullptr;                 // the object, as a pointer to cls's type
  std::shared_ptr<void> keep;          // a share of the owner (shared objects)
  std::shared_ptr<LifeToken> token;    // engine objects: dead once destroyed

  bool Alive() const { return cls && ptr && (!token || token->alive); }
};

// A member callable from scripts: its name (for messages) and its entry point. The entry finds
// its Member through its first upvalue; `data` is what an entry shared by several members needs
// to tell them apart (a column's descriptor).
struct Member {
  std::string name;
  lua_CFunction fn = nullptr;
  const ClassInfo* owner = nullptr;
  const void* data = nullptr;
};

struct ClassInfo {
  struct BaseLink {
    const ClassInfo* (*info)();  // the base's registration (null while it has none)
    void* (*up)(void*);          // derived pointer -> base pointer
  };
  struct PropertyEntry {
    Member* get = nullptr;
    Member* set = nullptr;
  };

  std::string name;  // dotted name under the scripts' root table ("DataBase.cards")
  const std::type_info* type = nullptr;
  std::vector<BaseLink> bases;
  std::deque<Member> members;  // stable addresses
  std::vector<Member*> methods;
  std::vector<Member*> statics;
  std::vector<std::pair<std::string, PropertyEntry>> properties;
  std::vector<std::pair<std::string, PropertyEntry>> staticProperties;
  std::vector<std::pair<std::string, int64_t>> constants;

  Member* AddMember(std::string memberName, lua_CFunction fn);
  PropertyEntry& Property(std::vector<std::pair<std::string, PropertyEntry>>& list, const std::string& memberName);
};

namespace detail {
template <class T>
const ClassInfo*& ClassSlot() {
  static const ClassInfo* slot = nullptr;
  return slot;
}
template <class T>
const ClassInfo* ClassOfFn() {
  return ClassSlot<T>();
}
}  // namespace detail

class Registry {
 public:
  // The registration of a type (created on first use, under `name`).
  static ClassInfo& Declare(const std::type_info& type, std::string name);
  // The class registered for exactly this type, or null.
  static const ClassInfo* ByType(const std::type_info& type);
  template <class T>
  static const ClassInfo* Of() {
    return detail::ClassSlot<T>();
  }
  // Every registration, in the order of declaration.
  static std::vector<const ClassInfo*> All();
};

// Pushes an object of a registered class (nil for a null pointer).
void PushObject(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> keep = {},
                std::shared_ptr<LifeToken> token = {});
// The header of a bridged userdata at idx, or null for any other value.
ObjectHeader* ToObject(lua_State* L, int idx);
// The object as a pointer to `target` (its class or one of its bases), or null.
void* CastTo(const ObjectHeader& h, const ClassInfo* target);
// True when `cls` is `target` or derives from it.
bool IsA(const ClassInfo* cls, const ClassInfo* target);

// Gives scripts the tables of every registered class below the global `root` (a table for each
// class, also one without static members): static functions and properties, constants. A
// class's table, and the namespace tables above it, are made when a script first reads them
// (through the metatable that every such table and the root carry), so `pairs` over a table
// lists only what was read so far. Classes registered later are exposed by a later call.
void ExposeClasses(lua_State* L, std::string_view root);

namespace detail {
// Pushes the metatable of a class for this environment (created on first use).
void PushMetatable(lua_State* L, const ClassInfo* cls);
// Pushes the message of a failed member call, prefixed with the member's name when known.
void PushFailure(lua_State* L, const char* what);
}  // namespace detail

}  // namespace engine::lua
