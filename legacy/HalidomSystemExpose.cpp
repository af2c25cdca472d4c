// Script exposure of the halidom records and of the four enchant experience tables, which only
// scripts make, load and ask. A table's loadConfig takes a text table, or TabFile's packed rows
// when its second argument is true (loadConfigBytes takes the bytes alone).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "frame/LuaValue.h"
#include "legacy/HalidomSystem.h"

namespace yarv {
namespace {

using HS = HalidomSystem;

// A Lua string's bytes, valid only during the call.
std::span<const uint8_t> HalidomBytesOf(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

template <class Table>
void HalidomTableLoad(Table& table, const std::string& data, const Value& packed) {
  if (packed.IsNone() || packed.Get<bool>() == false) {
    table.loadConfig(data);
  } else if (packed.Get<bool>() == true) {
    table.loadConfig(HalidomBytesOf(data));
  } else {
    throw std::invalid_argument("loadConfig: the second argument is true (packed rows), false or nil (a text table)");
  }
}
template <class Table>
void HalidomTableLoadBytes(Table& table, const std::string& bytes) {
  table.loadConfig(HalidomBytesOf(bytes));
}

// The members every table shares.
template <class Table>
engine::lua::ClassBuilder<Table> HalidomTable(const char* name) {
  auto c = lua::Class<Table>(name);
  c.template Static<&Table::Create>("Create")
      .template Static<&Table::Instance>("Instance")
      .template Method<&HalidomTableLoad<Table>>("loadConfig")
      .template Method<&HalidomTableLoadBytes<Table>>("loadConfigBytes")
      .template Method<&Table::processOneLine>("processOneLine");
  return c;
}

[[maybe_unused]] const bool kHalidomTablesExposed = [] {
  HalidomTable<HS::EnchantBaseExp>("HalidomSystem.EnchantBaseExp").Method<&HS::EnchantBaseExp::getParam>("getParam");
  HalidomTable<HS::EnchantExpParams>("HalidomSystem.EnchantExpParams")
      .Method<&HS::EnchantExpParams::getParam>("getParam");
  HalidomTable<HS::EnchantExtraExp>("HalidomSystem.EnchantExtraExp").Method<&HS::EnchantExtraExp::getParam>("getParam");
  HalidomTable<HS::EnchantExp>("HalidomSystem.EnchantExp")
      .Method<&HS::EnchantExp::getExperience>("getExperience")
      .Method<&HS::EnchantExp::getWorthExperience>("getWorthExperience")
      .Method<&HS::EnchantExp::buildWorthExp>("buildWorthExp");
  return true;
}();

}  // namespace
}  // namespace yarv
