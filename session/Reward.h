#pragma once
// A reward or cost: a type id and a value. Type ids in [MIN_CARD_ID, MAX_CARD_ID] are hero
// cards, those in [MIN_ITEM_ID, MAX_ITEM_ID] items (the ItemTemplateSet key); all others
// currencies and attributes (the currencyrescorce key). Some callers use it as a plain pair of
// ints; both values are kept as given.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace gorun::protobuf {
class RewardInfo;
class S_RewardInfo;
}  // namespace gorun::protobuf

namespace yarv {

struct Reward {
  static constexpr std::string_view kTypeName = "Reward";
  static constexpr int32_t MIN_CARD_ID = 100000;
  static constexpr int32_t MAX_CARD_ID = 9999999;
  static constexpr int32_t MIN_ITEM_ID = 10000000;
  static constexpr int32_t MAX_ITEM_ID = 99999999;

  // Type -1, Value 0.
  Reward() = default;
  Reward(int32_t type, int32_t value) : Type(type), Value(value) {}
  explicit Reward(const gorun::protobuf::RewardInfo& info);
  // A survival-run reward: type and num.
  explicit Reward(const gorun::protobuf::S_RewardInfo& info);

  static Reward build(const gorun::protobuf::RewardInfo& info);
  static Reward build(const gorun::protobuf::S_RewardInfo& info);
  // The first two elements of a JSON array, each read as text and parsed as a decimal integer.
  // Anything else (fewer elements, a text that is not a decimal int32, not an array) logs an
  // error and gives Reward().
  static Reward build(const nlohmann::ordered_json& array);

  [[nodiscard]] static bool IsCard(int32_t type) { return type >= MIN_CARD_ID && type <= MAX_CARD_ID; }
  [[nodiscard]] static bool IsItem(int32_t type) { return type >= MIN_ITEM_ID && type <= MAX_ITEM_ID; }
  // An item id with a template row, a card id with a `cards` row, or an attribute number.
  [[nodiscard]] bool IsTypeValid() const;
  // The display text: an item's or card's name followed by " x" and the amount; for a
  // currency its currencyrescorce name, with "{0}" filled with the amount where the name has
  // one, else followed by " x" and the amount; empty for a type with no row.
  [[nodiscard]] std::string ToString() const;

  bool operator==(const Reward&) const = default;

  int32_t Type = -1;
  int32_t Value = 0;
};

}  // namespace yarv
