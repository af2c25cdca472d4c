#pragma once
// Events of bridged objects, subscribed by name. A class registers an event once
// (ClassBuilder::Event in engine/lua/LuaBind.h); a script then writes
//
//   client.OnGetPlayer:Add(f)       -- f(...) on every raise, with the event's arguments
//   client.OnGetPlayer:Remove(f)    -- true when f was subscribed
//   client.OnGetPlayer:Count()      -- the handlers subscribed, C++ ones included
//
// Arguments convert as a method's results do; a record lent to the raise reaches the script as
// its own copy. A handler's Lua error is logged with its script and line, and the raise goes on
// to the next handler. A handler whose environment has been closed is never called.

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Event.h"
#include "engine/lua/LuaClass.h"
#include "engine/lua/LuaConvert.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

namespace detail {

// The operations of one event type, on an event given as void*.
struct EventOps {
  void (*add)(void* event, const Function& f, const std::string& name);
  bool (*remove)(void* event, const Function& f);
  size_t (*count)(const void* event);
};

// What an event handle holds: the event, its type's operations and what keeps its owner alive
// (a share of a shared owner, the life token of an engine object or of a token-carrying object).
struct EventHandle {
  void* event = nullptr;
  const EventOps* ops = nullptr;
  std::shared_ptr<void> keep;
  std::shared_ptr<LifeToken> token;
  std::string name;  // "Class.OnX", for messages
  bool dead = false;  // its __gc has run
};

void PushEventHandle(lua_State* L, EventHandle handle);

// Runs one script handler with the arguments that `push` pushes (it answers their count). A
// closed environment skips the call; a Lua error is logged under the event's name.
void CallScriptHandler(const Function& f, const std::string& eventName, int (*push)(lua_State*, const void*),
                       const void* args);

template <class A>
void PushEventArg(lua_State* L, const A& a) {
  using U = std::remove_cvref_t<A>;
  if constexpr (std::is_class_v<U> && !Pushable<U>) {
    // A lent object of a registered class: the script keeps its own copy.
    if constexpr (std::is_copy_constructible_v<U>) {
      Convert<std::shared_ptr<U>>::Push(L, std::make_shared<U>(a));
    } else {
      Convert<U*>::Push(L, const_cast<U*>(&a));
    }
  } else {
    Convert<U>::Push(L, a);
  }
}

template <class E>
struct EventOpsOf;

template <class... Args>
struct EventOpsOf<engine::Event<Args...>> {
  using Ev = engine::Event<Args...>;
  using Pack = std::tuple<const std::remove_reference_t<Args>*...>;

  static int PushPack(lua_State* L, const void* p) {
    const auto& pack = *static_cast<const Pack*>(p);
    CheckStack(L, static_cast<int>(sizeof...(Args)) + 1);
    std::apply([L](const auto*... a) { (PushEventArg(L, *a), ...); }, pack);
    return static_cast<int>(sizeof...(Args));
  }
  static void Add(void* e, const Function& f, const std::string& name) {
    static_cast<Ev*>(e)->Add(Ev::Handler::WithIdentity(
        [f, name](Args... args) {
          const Pack pack{&args...};
          CallScriptHandler(f, name, &PushPack, &pack);
        },
        f.Owner(), f.Identity()));
  }
  static bool Remove(void* e, const Function& f) {
    // Equal to the subscribed handler: same environment, same function.
    auto probe = Ev::Handler::WithIdentity([](Args...) {}, f.Owner(), f.Identity());
    return static_cast<Ev*>(e)->Remove(probe);
  }
  static size_t Count(const void* e) { return static_cast<const Ev*>(e)->Count(); }
  static constexpr EventOps kOps{&Add, &Remove, &Count};
};

}  // namespace detail

}  // namespace engine::lua
