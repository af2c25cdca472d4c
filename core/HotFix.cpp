/*
 * Keeps the handlers bound to slot names in one mutex-guarded map and publishes, through an atomic
 * flag, whether any is bound. Checked methods test that flag first; when it is set, their site
 * looks up its entry by name once, keeps the pointer and reads the current handler under the lock.
 * Later binding or clearing therefore reaches existing sites.
 */
#include "core/HotFix.h"

#include <map>
#include <mutex>

#include "core/LogUtils.h"

namespace yarv::hotfix {

std::atomic<bool> g_active{false};

struct Entry {
  std::shared_ptr<const Handler> handler;
};

namespace {
// Entries are never removed: sites keep pointers to them. A free slot's entry holds no handler.
struct Bindings {
  std::mutex lock;
  std::map<std::string, Entry, std::less<>> slots;
  size_t bound = 0;
};
// Never destroyed: objects that static destruction reaches later (a module list's client, whose
// shutdown runs its own checks) still resolve their slots.
Bindings& B() {
  static Bindings* b = new Bindings();
  return *b;
}
Entry& EntryOf(Bindings& b, std::string_view slot) {
  auto it = b.slots.find(slot);
  // Map nodes do not move on insertion, so entry pointers already held by sites stay valid.
  if (it == b.slots.end()) it = b.slots.emplace(std::string(slot), Entry{}).first;
  return it->second;
}
// The caller holds the lock. The count moves only between free and bound: replacing one handler
// with another leaves it unchanged, as does clearing a free slot.
void Set(Bindings& b, Entry& e, std::shared_ptr<const Handler> handler) {
  if (e.handler && !handler) --b.bound;
  if (!e.handler && handler) ++b.bound;
  e.handler = std::move(handler);
  g_active.store(b.bound != 0, std::memory_order_release);
}
}  // namespace

void Bind(std::string_view slot, Handler handler) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  // An empty function becomes a null pointer, so binding one frees the slot.
  Set(b, EntryOf(b, slot), handler ? std::make_shared<const Handler>(std::move(handler)) : nullptr);
}

bool Clear(std::string_view slot) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  auto it = b.slots.find(slot);
  if (it == b.slots.end() || !it->second.handler) return false;
  Set(b, it->second, nullptr);
  return true;
}

void ClearAll() {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  for (auto& [_, e] : b.slots) Set(b, e, nullptr);
}

bool IsBound(std::string_view slot) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  auto it = b.slots.find(slot);
  return it != b.slots.end() && it->second.handler;
}

std::shared_ptr<const Handler> Find(std::string_view slot) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  auto it = b.slots.find(slot);
  return it == b.slots.end() ? nullptr : it->second.handler;
}

std::vector<std::string> BoundSlots() {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  std::vector<std::string> out;
  for (const auto& [name, e] : b.slots)
    if (e.handler) out.push_back(name);
  return out;
}

std::shared_ptr<const Handler> Site::Resolve() {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  // Relaxed is enough: the pointer is read and written only under the lock.
  Entry* e = m_entry.load(std::memory_order_relaxed);
  if (!e) {
    e = &EntryOf(b, m_slot);
    m_entry.store(e, std::memory_order_relaxed);
  }
  // The returned copy keeps the handler alive even if the slot is cleared during the call.
  return e->handler;
}

Value& LastResult() {
  thread_local Value last;
  return last;
}

void LogBadResult(const char* slot, const Value& v) {
  LogUtils::LogError("HotFix", std::string(slot) + " returned a value of the wrong type: " + ToText(v));
}

}  // namespace yarv::hotfix
