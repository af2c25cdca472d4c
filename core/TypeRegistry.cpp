#include "core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace yarv {

namespace {
struct Registry {
  std::mutex lock;
  std::deque<TypeDesc> storage;  // stable addresses
  std::unordered_map<std::type_index, const TypeDesc*> byType;
  std::unordered_map<std::string, const TypeDesc*> byName;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

std::string detail::DerivedName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string cpp = (status == 0 && d) ? d : t.name();
  std::free(d);
  for (const std::string_view prefix : {"yarv::", "(anonymous namespace)::"}) {
    size_t pos;
    while ((pos = cpp.find(prefix)) != std::string::npos) cpp.erase(pos, prefix.size());
  }
  std::string out;
  for (size_t i = 0; i < cpp.size(); ++i) {
    if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += cpp[i];
    }
  }
  return out;
}

std::string TypeRegistry::ShortName(std::string_view fullName) {
  // The last segment outside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < fullName.size(); ++i) {
    if (fullName[i] == '<') ++depth;
    if (fullName[i] == '>') --depth;
    if (fullName[i] == '.' && depth == 0) start = i + 1;
  }
  return std::string(fullName.substr(start));
}

std::string TypeRegistry::NameSpace(std::string_view fullName) {
  const std::string shortName = ShortName(fullName);
  if (shortName.size() >= fullName.size()) return {};
  return std::string(fullName.substr(0, fullName.size() - shortName.size() - 1));
}

const TypeDesc& TypeRegistry::Add(TypeDesc desc) {
  auto& r = Reg();
  std::lock_guard<std::mutex> g(r.lock);
  if (auto taken = r.byName.find(desc.fullName); taken != r.byName.end() && *taken->second->type != *desc.type) {
    // The name belongs to another class (inherited kTypeName): this one gets its own.
    desc.fullName = detail::DerivedName(*desc.type);
    for (int n = 2; r.byName.count(desc.fullName); ++n)
      desc.fullName = detail::DerivedName(*desc.type) + "#" + std::to_string(n);
    desc.shortName = ShortName(desc.fullName);
    desc.nameSpace = NameSpace(desc.fullName);
  }
  auto it = r.byType.find(std::type_index(*desc.type));
  if (it != r.byType.end()) {
    // Known already (looked up by instance before its registration): complete the entry.
    auto* existing = const_cast<TypeDesc*>(it->second);
    if (auto own = r.byName.find(existing->fullName); own != r.byName.end() && own->second == existing)
      r.byName.erase(own);
    *existing = std::move(desc);
    r.byName[existing->fullName] = existing;
    return *existing;
  }
  r.storage.push_back(std::move(desc));
  const TypeDesc* p = &r.storage.back();
  r.byType[std::type_index(*p->type)] = p;
  r.byName.emplace(p->fullName, p);
  return *p;
}

const TypeDesc& TypeRegistry::Of(const std::type_info& t) {
  // The entries met before, per thread: an entry, once made, stays at its address for the
  // process's life (a registration completes it in place), so the answer is kept without the
  // lock. A type's info may have two addresses (two libraries): each gets a slot of its own.
  struct Slot {
    const std::type_info* type;
    const TypeDesc* desc;
  };
  constexpr size_t kSlots = 256;
  thread_local Slot slots[kSlots];
  size_t i = (reinterpret_cast<uintptr_t>(&t) >> 4) % kSlots;
  for (size_t probes = 0; probes < kSlots && slots[i].type; ++probes, i = (i + 1) % kSlots)
    if (slots[i].type == &t) return *slots[i].desc;
  const TypeDesc& desc = OfLocked(t);
  if (!slots[i].type) slots[i] = {&t, &desc};
  return desc;
}

const TypeDesc& TypeRegistry::OfLocked(const std::type_info& t) {
  auto& r = Reg();
  {
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.byType.find(std::type_index(t));
    if (it != r.byType.end()) return *it->second;
  }
  TypeDesc d;
  d.fullName = detail::DerivedName(t);
  d.type = &t;
  std::lock_guard<std::mutex> g(r.lock);
  if (auto again = r.byType.find(std::type_index(t)); again != r.byType.end()) return *again->second;
  // Two classes never share a name: a clash (classes of the same name in different unnamed
  // namespaces) gets a numbered suffix.
  for (int n = 2; r.byName.count(d.fullName); ++n) d.fullName = detail::DerivedName(t) + "#" + std::to_string(n);
  d.shortName = ShortName(d.fullName);
  d.nameSpace = NameSpace(d.fullName);
  r.storage.push_back(std::move(d));
  const TypeDesc* p = &r.storage.back();
  r.byType[std::type_index(t)] = p;
  r.byName.emplace(p->fullName, p);
  return *p;
}

const TypeDesc* TypeRegistry::Find(std::string_view fullName) {
  auto& r = Reg();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = r.byName.find(std::string(fullName));
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() {
  auto& r = Reg();
  std::lock_guard<std::mutex> g(r.lock);
  std::vector<std::string> out;
  for (const TypeDesc& d : r.storage)
    if (d.addComponent) out.push_back(d.fullName);
  return out;
}

}  // namespace yarv
