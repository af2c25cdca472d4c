/*
 * Keeps a process-wide table of callable operations and shortens generic type names.
 * RegisterStatic fills the table and CallStatic looks operations up, both under one mutex. Table
 * and mutex are created on first use, so registration works even during static initialisation.
 */
#include "containers/ReflectionHelper.h"

#include <mutex>

namespace yarv::InternalModule::InterHelper {

namespace {
std::mutex& StaticsLock() {
  static std::mutex m;
  return m;
}
// The newline keeps the two parts apart; without it "AB" with "C" would match "A" with "BC".
std::string StaticKey(std::string_view type, std::string_view name) {
  std::string key(type);
  key += '\n';
  key += name;
  return key;
}
}  // namespace

std::unordered_map<std::string, ReflectionHelper::StaticFunction>& ReflectionHelper::Statics() {
  static std::unordered_map<std::string, StaticFunction> statics;
  return statics;
}

void ReflectionHelper::RegisterStatic(std::string_view typeFullName, std::string_view name, StaticFunction fn) {
  std::lock_guard<std::mutex> lock(StaticsLock());
  // Registering the same pair again replaces the earlier function.
  Statics()[StaticKey(typeFullName, name)] = std::move(fn);
}

Value ReflectionHelper::CallStatic(std::string_view typeFullName, std::string_view name, Values args) {
  StaticFunction fn;
  {
    std::lock_guard<std::mutex> lock(StaticsLock());
    auto it = Statics().find(StaticKey(typeFullName, name));
    if (it == Statics().end() || !it->second) return {};
    // Copied so that it runs after the lock is released; an operation may then itself register or
    // call others without deadlock.
    fn = it->second;
  }
  return fn(args);
}

std::string ReflectionHelper::GenericBaseName(std::string_view fullName) {
  std::string name(fullName);
  const size_t cut = name.find_first_of("[<");
  // A bracket in first place leaves the name uncut. "Outer+Item<int>" becomes "Outer.Item".
  if (cut != std::string::npos && cut > 0) name.resize(cut);
  for (char& c : name)
    if (c == '+') c = '.';
  return name;
}

}  // namespace yarv::InternalModule::InterHelper
