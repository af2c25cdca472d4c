#include "core/HotFix.h"

#include <map>
#include <mutex>

#include "core/LogUtils.h"

namespace yarv::hotfix {

std::atomic<bool> g_active{false};

namespace {
struct Bindings {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const Handler>, std::less<>> slots;
  std::atomic<uint64_t> generation{1};
};
Bindings& B() {
  static Bindings b;
  return b;
}
void Changed(Bindings& b) {
  b.generation.fetch_add(1, std::memory_order_release);
  g_active.store(!b.slots.empty(), std::memory_order_release);
}
}  // namespace

void Bind(std::string_view slot, Handler handler) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  if (!handler) {
    b.slots.erase(std::string(slot));
  } else {
    b.slots[std::string(slot)] = std::make_shared<const Handler>(std::move(handler));
  }
  Changed(b);
}

bool Clear(std::string_view slot) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  auto it = b.slots.find(slot);
  if (it == b.slots.end()) return false;
  b.slots.erase(it);
  Changed(b);
  return true;
}

void ClearAll() {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  b.slots.clear();
  Changed(b);
}

bool IsBound(std::string_view slot) {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  return b.slots.find(slot) != b.slots.end();
}

std::vector<std::string> BoundSlots() {
  auto& b = B();
  std::lock_guard<std::mutex> g(b.lock);
  std::vector<std::string> out;
  for (const auto& [name, _] : b.slots) out.push_back(name);
  return out;
}

std::shared_ptr<const Handler> Site::Resolve() {
  auto& b = B();
  const uint64_t gen = b.generation.load(std::memory_order_acquire);
  std::lock_guard<std::mutex> g(b.lock);
  if (gen != m_generation) {
    auto it = b.slots.find(std::string_view(m_slot));
    m_handler = it == b.slots.end() ? nullptr : it->second;
    m_generation = gen;
  }
  return m_handler;
}

void LogBadResult(const char* slot, const Value& v) {
  LogUtils::LogError("HotFix", std::string(slot) + " returned a value of the wrong type: " + ToText(v));
}

}  // namespace yarv::hotfix
