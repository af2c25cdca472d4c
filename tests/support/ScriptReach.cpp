/*
 * Checks dotted names against the script registry and returns those that match neither a class nor
 * a member of one. A name is tried as a whole first, then split at its last dot into owner and
 * member, and the member is searched through the owner's bases.
 */
#include "tests/support/ScriptReach.h"

#include <unordered_map>

#include "engine/lua/LuaClass.h"

namespace yarv::testing {
namespace {

bool HasMember(const engine::lua::ClassInfo& cls, const std::string& member, int depth = 0) {
  for (const auto* m : cls.methods) if (m->name == member) return true;
  for (const auto* m : cls.statics) if (m->name == member) return true;
  for (const auto& [name, entry] : cls.properties) if (name == member) return true;
  for (const auto& [name, entry] : cls.staticProperties) if (name == member) return true;
  for (const auto& [name, value] : cls.constants) if (name == member) return true;
  // Ends the walk should bases form a loop: a class 17 levels up still has its own members
  // checked, but not its bases.
  if (depth > 16) return false;
  for (const auto& base : cls.bases) {
    const auto* info = base.info ? base.info() : nullptr;
    if (info && HasMember(*info, member, depth + 1)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> UnboundScriptNames(const std::vector<std::string>& names) {
  std::unordered_map<std::string, const engine::lua::ClassInfo*> byName;
  // With two classes of one name, emplace keeps the first.
  for (const auto* cls : engine::lua::Registry::All()) byName.emplace(cls->name, cls);
  std::vector<std::string> unbound;
  for (const auto& name : names) {
    if (byName.count(name)) continue;
    // "A.B.C" gives owner "A.B" and member "C"; a name without a dot can only match a class.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) {
      const auto owner = byName.find(name.substr(0, dot));
      if (owner != byName.end() && HasMember(*owner->second, name.substr(dot + 1))) continue;
    }
    unbound.push_back(name);
  }
  return unbound;
}

}  // namespace yarv::testing
