// Feeds arbitrary bytes to the direct template reader and to the generic one (the JSON parse,
// then ReadTemplateNode): whatever the direct reader accepts, the generic one must accept too
// and give the same nodes, field values of the same kinds included. Then the public entry,
// ObjectTemplate::FromJson, must agree with the generic reader's verdict.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateReader.h"

namespace {

// Compares type before value, so a number held as a float never matches one held as an integer.
// Containers recurse, and a differing size ends the comparison before any element is read.
bool SameValue(const engine::JsonValue& a, const engine::JsonValue& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // Walks both objects in step, so keys must also come in the same iteration order; the equal
    // sizes keep j from passing b's end.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !SameValue(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  // Floats match by bit pattern: 0.0 and -0.0 differ, while two NaNs with the same bits match, the
  // reverse of what == gives.
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

bool SameFloats(const float* a, const float* b, size_t n) { return std::memcmp(a, b, n * sizeof(float)) == 0; }

bool SameNode(const engine::TemplateNode& a, const engine::TemplateNode& b) {
  const float pa[] = {a.position.x, a.position.y, a.position.z, a.scale.x, a.scale.y, a.scale.z,
                      a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w};
  const float pb[] = {b.position.x, b.position.y, b.position.z, b.scale.x, b.scale.y, b.scale.z,
                      b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w};
  // The 10 is 3 position, 3 scale and 4 rotation floats. Equal component and child counts let the
  // loops below index b with a's indices.
  if (a.name != b.name || a.active != b.active || a.layer != b.layer || a.tag != b.tag || !SameFloats(pa, pb, 10) ||
      a.components.size() != b.components.size() || a.children.size() != b.children.size())
    return false;
  for (size_t i = 0; i < a.components.size(); ++i) {
    const auto &x = a.components[i], &y = b.components[i];
    if (x.type != y.type || x.enabled != y.enabled || !SameValue(x.fields, y.fields)) return false;
  }
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!SameNode(a.children[i], b.children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::TemplateNode direct;
  const bool directRead = engine::ReadTemplateText(text, direct);

  engine::JsonValue j;
  engine::TemplateNode generic;
  std::string error;
  // A failed parse skips ReadTemplateNode, so error comes from the step that refused the text.
  const bool genericRead = engine::ParseJson(text, j, error) && engine::ReadTemplateNode(j, generic, error);
  // One-way check: a refusal by the direct reader passes whatever the generic one decided.
  if (directRead && (!genericRead || !SameNode(direct, generic))) std::abort();

  std::string why;
  auto tpl = engine::ObjectTemplate::FromJson("", text, why);
  if (static_cast<bool>(tpl) != genericRead) std::abort();
  // The verdicts agree by now, so a non-null tpl means generic was filled.
  if (tpl && !SameNode(tpl->Root(), generic)) std::abort();
  // On refusal the message must match too, character for character.
  if (!tpl && why != error) std::abort();
  return 0;
}
