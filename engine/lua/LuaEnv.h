#pragma once
// A Lua environment: one interpreter state with the part of the standard library that runs no
// unsigned binary code and reaches nothing outside the interpreter:
//
// - the base functions, but `load` compiles text only: a binary chunk (or a mode without "t")
//   answers nil and a message, as a syntax error does. `dofile` and `loadfile` read through the
//   file loader (without one they fail), so binary chunks come only through the owner's loaders;
// - `require` consults only the preload table and the loaders added here (the interpreter's own
//   file and C-library searchers are gone, with package.cpath, package.loadlib and
//   package.searchpath);
// - coroutine, table, string (without string.dump, whose bytecode nothing could load), math and
//   utf8 whole;
// - os.clock, os.date, os.difftime and os.time only (no execute, exit, getenv, remove, rename,
//   setlocale or tmpname);
// - debug.traceback only (nothing that reads or sets locals, upvalues, hooks, metatables of
//   other types or the registry);
// - no io: scripts read and write files through the client's own helpers, which keep to its
//   data folders.
//
// Every chunk that reaches the state from a file therefore comes through a loader of the
// owner's choosing.
//
// Limits: the state's allocator holds at most kDefaultMemoryLimit (an allocation past it fails
// as a Lua memory error), and each entry from C++ into the interpreter runs under a budget of
// kDefaultBudgetSeconds of processor time, checked every few thousand instructions: past it the
// script raises "the script ran past its budget of 2 s of processor time" (again at every check
// until the entry returns, so a script's pcall cannot keep it running). A finalizer (__gc) that
// raises is logged and never raises at a collector step; `setmetatable` gives the metatable a
// protected wrapper of its finalizer to that end. The panic handler only logs: an error outside
// any protected call is a fault of the bridge.
//
// A Transaction makes a run of scripts take effect whole or not at all (the hot fix): it puts
// back the globals and runs the undo actions that the paths through which scripts change things
// outside the interpreter record with RecordUndo.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaCore.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

// What a chunk may be compiled from: text only (the default), or text or bytecode for bytes
// that a signed loader has verified.
enum class ChunkMode { Text, TextOrBinary };

inline constexpr size_t kDefaultMemoryLimit = size_t{256} << 20;
inline constexpr double kDefaultBudgetSeconds = 2.0;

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
  // Compiles a chunk named `chunkName` (messages show it), with `env` as its environment when
  // given. A syntax error, or a binary chunk under ChunkMode::Text, throws Error. Only bytes that
  // a signed loader verified may be passed with ChunkMode::TextOrBinary.
  Function Load(std::string_view chunk, std::string_view chunkName, const Table* env = nullptr,
                ChunkMode mode = ChunkMode::Text) const;
  // Loads and runs a chunk; its results converted to T.
  template <class T>
  std::vector<T> DoString(std::string_view chunk, std::string_view chunkName = "chunk", const Table* env = nullptr,
                          ChunkMode mode = ChunkMode::Text) const;

  // Adds a loader that `require` consults after the preload table and the loaders added before.
  void AddLoader(Loader loader);
  // The loader of dofile and loadfile (the name is the path the script gave).
  void SetFileLoader(Loader loader);

  // The most the state may hold (0: no cap); lowering it below what it holds fails only the
  // allocations that follow.
  void SetMemoryLimit(size_t bytes);
  size_t MemoryLimit() const { return m_core->memoryLimit; }
  // The processor time one entry from C++ may take, in seconds (0: no budget).
  void SetBudget(double seconds) { m_core->budgetSeconds = seconds; }
  double Budget() const { return m_core->budgetSeconds; }
  // Tests: the allocation `n` allocations from now fails as a memory error (0: the next one), and
  // so does the interpreter's retry of it after its emergency collection; negative: none fails.
  void FailAllocationIn(int64_t n) {
    m_core->failAllocationIn = n;
    m_core->failingAllocations = n >= 0 ? 2 : 0;
  }
  // Finalizers that raised since the state was made.
  uint64_t FailedFinalizers() const { return m_core->failedFinalizers; }

  // The maintenance step: releases dropped references and runs a step of the collector.
  void Tick();
  // A full collection.
  void FullGc();
  size_t MemoryBytes() const;

 private:
  void Collect(int what);
  std::shared_ptr<detail::Core> m_core;
};

// Puts back one change that a script made outside the interpreter (a subscription, a bound slot).
using UndoAction = std::function<void()>;

// Keeps `undo` in the open transaction and answers true; answers false and keeps nothing when no
// transaction is open. A path through which scripts change state outside the interpreter calls
// it right after the change succeeded, with an action that undoes exactly that change: a
// subscription to an event-bus key or to an event of an object, a bound hot-fix slot. The action
// runs at most once, on the main thread, during Transaction::Rollback (while it runs no
// transaction is open, so what it does records nothing); it must not assume that the script
// objects it captured still run. Main thread only.
bool RecordUndo(UndoAction undo);
// True while a transaction is open.
bool InTransaction();

// A run of scripts that takes effect whole or not at all. Opening takes a snapshot of the
// environment's global table, of package.loaded and every table in it (the standard libraries
// and the modules required so far), of package.preload and package.searchers, of the string
// metatable and of the tables the bridge tracks (the class tables, TrackTable): their entries
// and metatables. While it is open, RecordUndo keeps undo actions (every routine started
// meanwhile records one that stops it). Commit keeps every change. Rollback runs the undo
// actions newest first and then puts the snapshot's tables back as they were (keys added since
// are removed, changed ones restored, metatables set back); a tracked table made meanwhile goes
// back to its state when it was made and stays where it was made (KeepField). The destructor of
// a transaction neither committed nor rolled back rolls it back. What the snapshot does not hold
// stays: a member set in another table (one of the globals that is no module, a table the
// scripts created and handed to C++), engine objects and singletons created on the scripts'
// behalf, and changes through a path that records no undo action. Two things a script arms
// during the transaction are disarmed by a rollback whatever path stored them: a script function
// converted to a C++ callback (a delegate or a std::function) then does nothing when called, and
// an object given a metatable with a finalizer gets its earlier metatable back, so the finalizer
// never runs. One transaction at a time, main thread only.
namespace detail {
// Every transaction opened later snapshots the table at idx, and an open one takes it now, as
// it is (a table made on the scripts' behalf that a rollback must not lose but put back).
void TrackTable(lua_State* L, int idx);
// t[key] = value, just set on the table at t by the bridge, stays through a rollback of the open
// transaction (nothing without one).
void KeepField(lua_State* L, int t, int key, int value);
}  // namespace detail

class Transaction {
 public:
  // Throws Error when the environment is disposed or a transaction is already open.
  explicit Transaction(const Env& env);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool IsOpen() const { return m_open; }
  // Keeps every change; the undo actions are dropped without running. Nothing once closed.
  void Commit();
  // Undoes the run. Answers the messages of the undo actions that threw and of a failed
  // restore (every other action still ran); empty when everything was put back. Nothing (and
  // an empty answer) once closed. With the environment disposed meanwhile, only the undo
  // actions run.
  std::vector<std::string> Rollback();
  // The undo actions kept so far.
  size_t UndoCount() const { return m_undo.size(); }

 private:
  friend bool RecordUndo(UndoAction undo);
  friend struct TransactionAccess;
  void Close();

  std::weak_ptr<detail::Core> m_core;
  int m_snapshot = LUA_NOREF;
  std::vector<UndoAction> m_undo;
  bool m_open = false;
};

}  // namespace engine::lua
