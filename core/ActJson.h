#pragma once
// The activity texts: a read-only view over one value of a parsed JSON object, and a writer of
// request objects. The view follows the activity conventions:
// - a member is looked up by name; an absent member (or a member of something that is no
//   object) is none, and every read of none gives the read's empty answer;
// - numbers are read as doubles and truncated toward zero; a flag is true only when it is a
//   number equal to 1;
// - where an array is expected a single value reads as an array of that one value;
// - the text of a value is a string's own text or a number's decimal text; its JSON text is its
//   serialized form (a string keeps its quotes).
// The writer puts members in the order they are added and writes them as engine::ToJson does
// (compact, invariant culture).
//
// A view borrows the parsed value: it is valid only while that value lives and is unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Json.h"

namespace yarv {

class ActJson {
 public:
  // None.
  ActJson() = default;
  explicit ActJson(const engine::JsonValue& value) : m_value(&value) {}

  // Arrays and objects nested deeper than this are refused by Parse.
  static constexpr size_t kMaxDepth = 64;
  // Parses an activity text. Empty (with `error` set) when the text is too long, nested too
  // deep, not JSON or not an object.
  [[nodiscard]] static std::optional<engine::JsonValue> Parse(std::string_view text, std::string& error);

  [[nodiscard]] bool IsNone() const { return m_value == nullptr; }
  [[nodiscard]] bool IsNumber() const { return m_value && m_value->is_number(); }
  [[nodiscard]] bool IsString() const { return m_value && m_value->is_string(); }
  [[nodiscard]] bool IsObject() const { return m_value && m_value->is_object(); }
  [[nodiscard]] bool IsArray() const { return m_value && m_value->is_array(); }

  // The member `name`; none when absent or when this is no object.
  [[nodiscard]] ActJson operator[](std::string_view name) const;
  [[nodiscard]] bool Has(std::string_view name) const { return !(*this)[name].IsNone(); }

  // A number truncated toward zero; empty for anything else and for a number whose truncation
  // lies outside the 32-bit range.
  [[nodiscard]] std::optional<int32_t> Int() const;
  // Int(), or `fallback` when that is empty.
  [[nodiscard]] int32_t IntOr(int32_t fallback) const { return Int().value_or(fallback); }
  // True only for a number equal to 1.
  [[nodiscard]] bool Flag() const;
  // The elements of an array in order; a single value as one element; none gives none.
  [[nodiscard]] std::vector<ActJson> Elements() const;
  // A string's value, a number's decimal text, the JSON text of anything else; empty for none.
  [[nodiscard]] std::string Text() const;
  // The serialized form; empty for none.
  [[nodiscard]] std::string JsonText() const;

  // What a reward list does with an element that is not at least two numbers.
  enum class ShortPair { Skip, Placeholder };
  // A list of [type, value] pairs (Elements() of this value): each element whose first two
  // elements are numbers gives (type, value); any other element is skipped or, with
  // Placeholder, gives (-2, -2). `badPairs`, when given, counts those elements.
  [[nodiscard]] std::vector<std::pair<int32_t, int32_t>> Pairs(ShortPair shortPair = ShortPair::Skip,
                                                               int* badPairs = nullptr) const;

  // The path (such as "state[2].id") of the first number, anywhere below this value, whose
  // truncation lies outside the 32-bit range; empty when every number fits.
  [[nodiscard]] std::string FirstWideNumber() const;

 private:
  const engine::JsonValue* m_value = nullptr;
};

// A request object built member by member.
class ActJsonWriter {
 public:
  ActJsonWriter& Add(std::string_view name, int32_t value);
  ActJsonWriter& Add(std::string_view name, std::string_view value);
  [[nodiscard]] std::string Text() const;

 private:
  engine::JsonValue m_object = engine::JsonValue::object();
};

}  // namespace yarv
