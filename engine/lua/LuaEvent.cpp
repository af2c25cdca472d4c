#include "engine/lua/LuaEvent.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "engine/Engine.h"
#include "engine/lua/Lua.h"
#include "engine/lua/LuaEnv.h"

namespace engine::lua::detail {
namespace {

const char kHandleMeta[] = "engine.lua.EventHandle";

// The handle at index 1, or null (a message on the stack) for another value.
EventHandle* TestHandle(lua_State* L) {
  auto* h = static_cast<EventHandle*>(luaL_testudata(L, 1, kHandleMeta));
  if (!h) lua_pushfstring(L, "event handle expected, got %s", luaL_typename(L, 1));
  return h;
}

// The handle's event, or a message why it cannot be used.
const char* Unusable(const EventHandle& h) {
  if (h.dead) return "the event handle has been collected";
  if (!h.event || !h.ops) return "the event handle is empty";
  if (h.token && !h.token->alive) return "the object that owns the event has been destroyed";
  return nullptr;
}

// Runs a handle operation; a C++ failure becomes a Lua error naming the event.
template <class Body>
int Operation(lua_State* L, const char* op, Body&& body) {
  int n = -1;
  {
    EventHandle* h = TestHandle(L);
    if (!h) return lua_error(L);
    std::string failure;
    if (const char* why = Unusable(*h)) {
      failure = h->name + ":" + op + ": " + why;
    } else {
      try {
        n = body(*h);
      } catch (const std::exception& e) {
        failure = h->name + ":" + op + ": " + e.what();
      }
    }
    if (n < 0) lua_pushlstring(L, failure.data(), failure.size());
  }
  return n < 0 ? lua_error(L) : n;
}

Function HandlerArg(lua_State* L, const EventHandle& h, const char* op) {
  if (lua_type(L, 2) != LUA_TFUNCTION)
    throw ConversionError(std::string("a function expected, got ") + luaL_typename(L, 2) + " (use " + h.name + ":" +
                          op + "(f))");
  return Function::FromStack(L, 2);
}

int AddFn(lua_State* L) {
  return Operation(L, "Add", [L](EventHandle& h) {
    Function f = HandlerArg(L, h, "Add");
    h.ops->add(h.event, f, h.name);
    // Inside a transaction (a hot fix) the subscription goes again if the transaction fails.
    if (InTransaction()) {
      RecordUndo([event = h.event, ops = h.ops, keep = h.keep, token = h.token, f] {
        if (token && !token->alive) return;
        ops->remove(event, f);
      });
    }
    return 0;
  });
}

int RemoveFn(lua_State* L) {
  return Operation(L, "Remove", [L](EventHandle& h) {
    lua_pushboolean(L, h.ops->remove(h.event, HandlerArg(L, h, "Remove")) ? 1 : 0);
    return 1;
  });
}

int CountFn(lua_State* L) {
  return Operation(L, "Count", [L](EventHandle& h) {
    lua_pushinteger(L, static_cast<lua_Integer>(h.ops->count(h.event)));
    return 1;
  });
}

// Idempotent: the handle is emptied and marked dead, and a second call does nothing.
int GcFn(lua_State* L) {
  EventHandle* h = TestHandle(L);
  if (!h) return lua_error(L);
  if (!h->dead) {
    h->~EventHandle();
    new (h) EventHandle();
    h->dead = true;
  }
  return 0;
}

int ToStringFn(lua_State* L) {
  const EventHandle* h = TestHandle(L);
  if (!h) return lua_error(L);
  if (h->dead) return luaL_error(L, "the event handle has been collected");
  lua_pushfstring(L, "event %s", h->name.c_str());
  return 1;
}

// Two handles of one event compare equal; Lua asks the metamethod of either operand, so another
// value answers false rather than failing.
int EqFn(lua_State* L) {
  const auto* a = static_cast<const EventHandle*>(luaL_testudata(L, 1, kHandleMeta));
  const auto* b = static_cast<const EventHandle*>(luaL_testudata(L, 2, kHandleMeta));
  lua_pushboolean(L, a && b && !a->dead && !b->dead && a->event == b->event ? 1 : 0);
  return 1;
}

void PushHandleMetatable(lua_State* L) {
  if (luaL_newmetatable(L, kHandleMeta) == 0) return;
  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, &AddFn);
  lua_setfield(L, -2, "Add");
  lua_pushcfunction(L, &RemoveFn);
  lua_setfield(L, -2, "Remove");
  lua_pushcfunction(L, &CountFn);
  lua_setfield(L, -2, "Count");
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, &GcFn);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &ToStringFn);
  lua_setfield(L, -2, "__tostring");
  lua_pushcfunction(L, &EqFn);
  lua_setfield(L, -2, "__eq");
  lua_pushliteral(L, "event");
  lua_setfield(L, -2, "__name");
  ProtectMetatable(L, -1);
}

}  // namespace

void PushEventHandle(lua_State* L, EventHandle handle) {
  CheckStack(L, 4);
  void* mem = lua_newuserdata(L, sizeof(EventHandle));
  new (mem) EventHandle(std::move(handle));
  PushHandleMetatable(L);
  lua_setmetatable(L, -2);
}

void CallScriptHandler(const Function& f, const std::string& eventName, int (*push)(lua_State*, const void*),
                       const void* args) {
  if (!f.IsValid()) return;  // its environment is closed: dropped
  try {
    f.CallPushed([push, args](lua_State* L) { return push(L, args); });
  } catch (const std::exception& e) {
    LogError("script handler of " + eventName + " failed: " + e.what());
  }
}

}  // namespace engine::lua::detail
