#pragma once
// A Lua environment: one interpreter state with the standard libraries, where `require`
// consults only the preload table and the loaders added here (the interpreter's own file and
// C-library searchers are removed, with package.cpath and package.loadlib), and `dofile` and
// `loadfile` read through the file loader (without one they fail). Every chunk that reaches the
// state from a file therefore comes through a loader of the owner's choosing.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/lua/LuaCore.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

class Env {
 public:
  Env();
  ~Env();
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  // Closes the state; every reference then reads as invalid. A second call does nothing.
  void Dispose();
  bool IsDisposed() const { return m_core->L == nullptr; }
  // The main thread; null once disposed.
  lua_State* State() const { return m_core->L; }
  // The identity of the environment (engine::lua::Function::Owner of its functions).
  const void* Owner() const { return m_core.get(); }

  Table Global() const;
  Table NewTable() const;
  // Compiles a chunk (text or precompiled) named `chunkName` (messages show it), with `env` as
  // its environment when given. A syntax error throws Error.
  Function Load(std::string_view chunk, std::string_view chunkName, const Table* env = nullptr) const;
  // Loads and runs a chunk; its results converted to T.
  template <class T>
  std::vector<T> DoString(std::string_view chunk, std::string_view chunkName = "chunk", const Table* env = nullptr) const;

  // Adds a loader that `require` consults after the preload table and the loaders added before.
  void AddLoader(Loader loader);
  // The loader of dofile and loadfile (the name is the path the script gave).
  void SetFileLoader(Loader loader);

  // The maintenance step: releases dropped references and runs a step of the collector.
  void Tick();
  // A full collection.
  void FullGc();
  size_t MemoryBytes() const;

 private:
  void Collect(int what);
  std::shared_ptr<detail::Core> m_core;
};

}  // namespace engine::lua
