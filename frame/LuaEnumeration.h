#pragma once
// Registration of an enumeration for scripts: a class of its name whose constants are the named
// values (enumerations travel as their numbers).
//
//   yarv::lua::Enumeration<Item::Status>("Item.Status", {{"S_InBag", Item::Status::S_InBag}, ...});

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "frame/LuaValue.h"

namespace yarv::lua {

template <class E>
void Enumeration(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
  auto c = Class<E>(name);
  for (const auto& [n, v] : values) c.Constant(n, static_cast<int64_t>(v));
}

}  // namespace yarv::lua
