#pragma once
// A node-tree JSON reader, beside the object-model reader of engine/Json.h. It keeps every
// scalar as its text: a number as written ("1.50" stays "1.50"), a string decoded to UTF-8,
// "true", "false" and "null" for the literals. Readers parse the text they need, so a number
// written as a string reads the same as the number.
//
//   engine::JsonNode root;
//   std::string error;
//   if (!engine::JsonNode::Parse(text, root, error)) ... // root unchanged, error says why
//   if (const engine::JsonNode* id = root.Get("parkourID")) use(id->text);
//
// Strict RFC 8259 text (one value, optional surrounding white space, UTF-8 strings, no
// comments). Bounded: texts over kMaxJsonBytes and nesting deeper than kMaxDepth are refused
// before anything is built. A key given twice in one object reads as its last value, as with
// the object-model reader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonNode {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

  static constexpr size_t kMaxDepth = 256;

  Kind kind = Kind::Null;
  // Scalars: the number's text, the decoded string, "true"/"false", "null". Empty otherwise.
  std::string text;
  // Arrays: the elements. Objects: the values, in text order, paired with `keys`.
  std::vector<JsonNode> items;
  std::vector<std::string> keys;

  // Reads `text` into `out`. False (out unchanged, `error` set) for malformed or too large text.
  [[nodiscard]] static bool Parse(std::string_view text, JsonNode& out, std::string& error);

  [[nodiscard]] bool IsObject() const { return kind == Kind::Object; }
  [[nodiscard]] bool IsArray() const { return kind == Kind::Array; }
  // A number, a string or a literal: a value with a text.
  [[nodiscard]] bool IsScalar() const { return kind != Kind::Array && kind != Kind::Object; }
  // The value of `key` (the last one when given twice); null when absent or not an object.
  [[nodiscard]] const JsonNode* Get(std::string_view key) const;
  // Element `i` of an array or object; null beyond the end.
  [[nodiscard]] const JsonNode* At(size_t i) const { return i < items.size() ? &items[i] : nullptr; }
  [[nodiscard]] size_t Count() const { return items.size(); }
};

}  // namespace engine
