/*
 * Turns reward messages and JSON pairs into Reward values, and gives a type id its validity test
 * and display text. The id's range picks the table: items, then cards, else attributes and
 * currencies. Building consults no table, so a Reward can hold an id that no table knows;
 * IsTypeValid and ToString find that out later through RowOf.
 */
#include "session/Reward.h"

#include <exception>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Json.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"

namespace yarv {

namespace pb = gorun::protobuf;

namespace {

// The attribute and currency numbers (0 to 26 the player's counters, 1008 the survival score).
bool IsAttributeNumber(int32_t type) { return (type >= 0 && type <= 26) || type == 1008; }

// Row lookups that never throw: a table that cannot be loaded reads as one without rows.
template <class Table>
typename Table::Row RowOf(int32_t id) {
  // The try covers Instance() as well as the lookup, so one null check in the caller handles a
  // missing table, a table without cached rows and an unknown id.
  try {
    Table* table = Table::Instance();
    if (!table || !table->m_cachedDataTable) return nullptr;
    if constexpr (std::is_same_v<Table, DataBase::cards>) {
      return table->GetData(id);
    } else {
      const auto& rows = *table->m_cachedDataTable;
      auto it = rows.find(id);
      return it == rows.end() ? nullptr : it->second;
    }
  } catch (const std::exception&) {
    return nullptr;
  }
}

// A decimal int32 in the invariant culture (surrounding white space and a sign allowed).
bool ParseDecimal(std::string_view text, int32_t& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int32_t v = 0;
  // The parse stops at the first character that does not fit, so the end check is what refuses
  // "12a" or "12.5". out is written only on full success.
  const auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = v;
  return true;
}

// The text of a JSON element: a string's value, a number's decimal text.
std::string TextOf(const engine::JsonValue& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

Reward::Reward(const pb::RewardInfo& info) : Type(info.type()), Value(info.value()) {}
Reward::Reward(const pb::S_RewardInfo& info) : Type(info.type()), Value(info.num()) {}

Reward Reward::build(const pb::RewardInfo& info) {
  YARV_HOTFIX_AS(Reward, "Reward.build", &info);
  return Reward(info);
}

Reward Reward::build(const pb::S_RewardInfo& info) {
  YARV_HOTFIX_AS(Reward, "Reward.build_S", &info);
  return Reward(info);
}

Reward Reward::build(const engine::JsonValue& array) {
  YARV_HOTFIX_AS(Reward, "Reward.build_Json", &array);
  if (!array.is_array() || array.size() < 2) {
    LogUtils::LogError("#Reward# a reward needs two elements: " + array.dump());
    return {};
  }
  int32_t type = 0, value = 0;
  // ["100001", 5] gives type 100001 with value 5, while a JSON number 5.0 is dumped as "5.0" and
  // refused.
  if (!ParseDecimal(TextOf(array[0]), type) || !ParseDecimal(TextOf(array[1]), value)) {
    LogUtils::LogError("#Reward# not a decimal pair: " + array.dump());
    return {};
  }
  return Reward(type, value);
}

bool Reward::IsTypeValid() const {
  YARV_HOTFIX("Reward.IsTypeValid", this);
  if (IsItem(Type)) return RowOf<DataBase::ItemTemplateSet>(Type) != nullptr;
  if (IsCard(Type)) return RowOf<DataBase::cards>(Type) != nullptr;
  // Decided by the number alone, with no lookup: 26 and 1008 pass, 27 fails. ToString needs a
  // currency row instead, so a type that is valid here can still have an empty text.
  return IsAttributeNumber(Type);
}

std::string Reward::ToString() const {
  YARV_HOTFIX("Reward.ToString", this);
  const std::string amount = " x" + std::to_string(Value);
  if (IsItem(Type)) {
    auto row = RowOf<DataBase::ItemTemplateSet>(Type);
    return row ? row->Name + amount : std::string();
  }
  if (IsCard(Type)) {
    auto row = RowOf<DataBase::cards>(Type);
    return row ? row->Name + amount : std::string();
  }
  auto row = RowOf<DataBase::currencyrescorce>(Type);
  if (!row) return {};
  // The search text leaves the brace open, so a placeholder with a format, such as "{0:D2}",
  // counts too.
  if (row->Name.find("{0") != std::string::npos) return Format(row->Name, Value);
  return row->Name + amount;
}

}  // namespace yarv
