#pragma once
// Bridged C++ objects: the classes exposed to scripts and the userdata that carries an object.
//
// A class is registered (ClassBuilder in engine/lua/LuaBind.h) with its name, its bases and
// its members, usually by a registration function that a Registration records at start-up and
// that runs when the class is first used (see Registration below). An object reaches a script as a userdata holding its class and pointer, with a
// share of its owner for shared objects and the life token of an engine object (a destroyed
// engine object reads as nil in C++ and refuses method calls). Pushing the same object twice
// gives the same userdata while the first is alive.

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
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
// its Member through its first upvalue; an entry is shared by every member of one signature, and
// `target` (the function, member-function or data-member pointer) or `data` (a column's
// descriptor) tells them apart.
struct Member {
  std::string name;
  lua_CFunction fn = nullptr;
  const ClassInfo* owner = nullptr;
  const void* data = nullptr;
  alignas(8) unsigned char target[16] = {};

  template <class F>
  void SetTarget(F f) {
    static_assert(sizeof(F) <= sizeof(target) && std::is_trivially_copyable_v<F>);
    std::memcpy(target, &f, sizeof(F));
  }
  template <class F>
  F Target() const {
    F f;
    std::memcpy(&f, target, sizeof(F));
    return f;
  }
};

class Registry;

// Records a registration function at start-up without running it (no allocation): the function
// registers one or more classes and runs when one of them is first used, once to learn their
// names, then once for each of them as it is built (registering the other classes does nothing
// in those runs).
//
//   const engine::lua::Registration kCounterExposed([] { engine::lua::ClassBuilder<Counter>(...)...; });
class Registration {
 public:
  using Fn = void (*)();
  explicit Registration(Fn fn) noexcept;
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

 private:
  friend class Registry;
  friend struct RegistryAccess;
  Fn m_fn;
  const Registration* m_next = nullptr;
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

  bool built = false;                          // the members are listed
  std::vector<const Registration*> sources;    // the functions that list them
  const ClassInfo** slot = nullptr;            // the type's cached registration

  Member* AddMember(std::string memberName, lua_CFunction fn);
  PropertyEntry& Property(std::vector<std::pair<std::string, PropertyEntry>>& list, const std::string& memberName);
};

namespace detail {
template <class T>
const ClassInfo*& ClassSlot() {
  static const ClassInfo* slot = nullptr;
  return slot;
}
}  // namespace detail

// The registered classes. A class's members are listed at its first use: when C++ asks for it
// (Of, ByType, a base link, All) or a script reads its table. Used from the main thread only.
class Registry {
 public:
  // The registration of a type that the caller lists members into (created on first use, under
  // `name`; an existing one keeps its name), or null while a registration function runs only to
  // learn its classes or to build another class.
  static ClassInfo* Declare(const std::type_info& type, std::string name, const ClassInfo** slot);
  // The class registered for exactly this type, or null.
  static const ClassInfo* ByType(const std::type_info& type);
  template <class T>
  static const ClassInfo* Of() {
    if (const ClassInfo* c = detail::ClassSlot<T>()) return c;
    return ByType(typeid(T));
  }
  // Every registration, in the order of declaration, each built.
  static std::vector<const ClassInfo*> All();
  // Every registration, built or not (its name and type are known).
  static std::vector<const ClassInfo*> Declared();
  // Lists the members of a class not built yet.
  static void Build(const ClassInfo* cls);
  // Records a registration function (Registration's constructor).
  static void Record(Registration* r) noexcept;
};

namespace detail {
template <class T>
const ClassInfo* ClassOfFn() {
  return Registry::Of<T>();
}
}  // namespace detail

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
