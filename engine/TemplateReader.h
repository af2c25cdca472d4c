#pragma once
// The direct reader of an object template's JSON form (engine/ObjectTemplate.h): one pass over
// the text straight into the nodes, building JSON values only for the components' fields.
// It accepts only text that the generic reader (ParseJson, then ReadTemplateNode) also
// accepts, and then gives the same nodes. Anything else (malformed text, a member of the wrong
// type, limits, a byte order mark, numbers out of range, fields nested past kMaxTemplateFieldDepth)
// answers false: the caller then runs the generic reader, which decides and names the fault.

#include <cstddef>
#include <string_view>

namespace engine {

struct TemplateNode;

inline constexpr size_t kMaxTemplateFieldDepth = 256;

// Reads `text` into `out` (false: out is unspecified; read again with the generic reader).
[[nodiscard]] bool ReadTemplateText(std::string_view text, TemplateNode& out);

}  // namespace engine
