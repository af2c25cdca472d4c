/*
 * Walks the JSON text by recursive descent, writing values into the nodes as they are met. A
 * node's member callback picks a reader by key and recurses for children, and a false from any
 * level unwinds the whole read. Position in the text and the node count are shared by all levels,
 * so each helper must consume exactly its own value.
 */
#include "engine/TemplateReader.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Json.h"
#include "engine/JsonScanner.h"
#include "engine/ObjectTemplate.h"

namespace engine {

namespace {

// Any fault ends the read with false; the generic reader then gives the verdict.
class Reader : public JsonScanner {
 public:
  explicit Reader(std::string_view text) : JsonScanner(text, kMaxTemplateFieldDepth) {}

  bool Run(TemplateNode& out) {
    Space();
    if (!Node(out, 0)) return false;
    Space();
    // Text left after the root object fails the read.
    return m_p == m_end;
  }

 private:
  bool Node(TemplateNode& out, size_t depth) {
    // The root has depth 0, so the deepest level accepted is kMaxTemplateDepth - 1; the count runs
    // over the whole tree, not per branch.
    if (depth >= kMaxTemplateDepth || ++m_count > kMaxTemplateNodes) return false;
    return Members([&](std::string_view key) {
      if (key == "name") return StringValue(out.name);
      if (key == "tag") return StringValue(out.tag);
      if (key == "active") return Bool(out.active);
      if (key == "layer") {
        int64_t v = 0;
        if (!Integer(v) || v < 0 || v > 31) return false;
        out.layer = static_cast<int>(v);
        return true;
      }
      if (key == "position" || key == "scale") {
        float v[3];
        if (!Floats(v, 3)) return false;
        (key == "position" ? out.position : out.scale) = {v[0], v[1], v[2]};
        return true;
      }
      if (key == "rotation") {
        float v[4];
        if (!Floats(v, 4)) return false;
        out.rotation = {v[0], v[1], v[2], v[3]};
        return true;
      }
      if (key == "components") {
        // Without the clear, elements would be appended to whatever the list already holds.
        out.components.clear();
        return Elements([&](size_t) {
          TemplateComponent c;
          if (!Component(c)) return false;
          out.components.push_back(std::move(c));
          return true;
        });
      }
      if (key == "children") {
        out.children.clear();
        return Elements([&](size_t) {
          out.children.emplace_back();
          // The reference stays valid during the recursion, which grows only the child's own list.
          return Node(out.children.back(), depth + 1);
        });
      }
      // An unknown member must still be parsed to move past it.
      JsonValue ignored;
      return Value(ignored, 0);
    });
  }

  bool Component(TemplateComponent& out) {
    if (!Members([&](std::string_view key) {
          if (key == "type") return StringValue(out.type);
          if (key == "enabled") return Bool(out.enabled);
          if (key == "fields") {
            if (Word("null")) {
              out.fields = JsonValue();
              return true;
            }
            if (m_p == m_end || *m_p != '{') return false;
            return Value(out.fields, 0);
          }
          JsonValue ignored;
          return Value(ignored, 0);
        }))
      return false;
    return !out.type.empty();
  }

  // `n` numbers of any kind, each read as a double and stored as a float.
  bool Floats(float* out, size_t n) {
    // Holds four, so `n` must not exceed 4. With n = 3, [1, 2] ends with got = 2 and fails, and a
    // fourth element is refused before it is stored; `out` is written only on success.
    float v[4];
    size_t got = 0;
    if (!Elements([&](size_t i) {
          if (i >= n) return false;
          JsonValue number;
          if (!Number(number)) return false;
          v[i] = static_cast<float>(number.get<double>());
          got = i + 1;
          return true;
        }))
      return false;
    if (got != n) return false;
    for (size_t i = 0; i < n; ++i) out[i] = v[i];
    return true;
  }

  // Fit only for the layer: unsigned values above 31 fail here, negative ones at the caller.
  bool Integer(int64_t& out) {
    JsonValue number;
    if (!Number(number) || !number.is_number_integer()) return false;
    if (number.is_number_unsigned()) {
      const auto u = number.get<uint64_t>();
      if (u > 31) return false;
      out = static_cast<int64_t>(u);
    } else {
      out = number.get<int64_t>();
    }
    return true;
  }

  size_t m_count = 0;
};

}  // namespace

bool ReadTemplateText(std::string_view text, TemplateNode& out) {
  if (text.size() > kMaxJsonBytes) return false;
  Reader reader(text);
  return reader.Run(out);
}

}  // namespace engine
