#pragma once
// Protobuf messages across the bridge, through the library's own reflection: one converter for
// every generated message, no code per message.
//
// A message reaches a script as a message object: `m.field` reads a field by its proto name
// (scalars as numbers, booleans and strings, bytes as strings, enumerations as numbers, nested
// messages as message objects, repeated fields as sequences with # and ipairs, maps as tables
// of their entries); a field that is not set reads as its default, a name the type does not
// have as nil. `m.field = v` sets a field (nil clears it; a list sets a repeated field, a table
// of entries a map, a message object or a table of fields a nested message); `pairs(m)` lists
// every field of the type. A message handed to a script as an argument or a result is the
// script's own copy. A nested object read before its field was replaced or cleared refuses to
// be used ("read it again"): it never reaches freed memory.

#include <memory>
#include <string>

#include "engine/lua/LuaConvert.h"

namespace engine::lua {

// A new message of the generated type `fullName` ("pkg.Type"); null when no generated type has
// that name.
std::shared_ptr<google::protobuf::Message> NewMessage(const std::string& fullName);
// Whether field `name` of `m` is set (a repeated field: has entries). False for a name the type
// does not have.
bool HasMessageField(const google::protobuf::Message& m, const std::string& name);

}  // namespace engine::lua
