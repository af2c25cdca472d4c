// Script exposure of the halidom records and of the four enchant experience tables, which only
// scripts make, load and ask. The records' attribute maps (attribute to value) and material
// lines are properties of the objects that answer copies. A table's loadConfig takes a text
// table, or TabFile's packed rows when its second argument is true (loadConfigBytes takes the
// bytes alone).
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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

template <class R, AttributeMap R::*M>
std::map<MagicAttribute, int32_t> HalidomAttributes(const R& record) {
  const AttributeMap& map = record.*M;
  return {map.begin(), map.end()};
}
std::vector<std::shared_ptr<MaterialInfo>> HalidomMaterials(const HS::RefiningInfo& info) {
  std::vector<std::shared_ptr<MaterialInfo>> out;
  for (const MaterialInfo& m : info.Materials) out.push_back(std::make_shared<MaterialInfo>(m));
  return out;
}

[[maybe_unused]] const bool kHalidomRecordsExposed = [] {
  lua::Class<HS>("HalidomSystem");
  lua::Class<HS::MasterType>("HalidomSystem.MasterType")
      .Constant("MT_Enchant", static_cast<int64_t>(HS::MasterType::MT_Enchant))
      .Constant("MT_Refining", static_cast<int64_t>(HS::MasterType::MT_Refining))
      .Constant("MT_Count", static_cast<int64_t>(HS::MasterType::MT_Count));
  using EI = HS::EnchantInfo;
  lua::Class<EI>("HalidomSystem.EnchantInfo")
      .Fields<EI::kLuaFields>()
      .Property<&HalidomAttributes<EI, &EI::CurAttributes>>("CurAttributes")
      .Property<&HalidomAttributes<EI, &EI::NextAttributes>>("NextAttributes");
  using RE = HS::RefiningExtraInfo;
  lua::Class<RE>("HalidomSystem.RefiningExtraInfo")
      .Fields<RE::kLuaFields>()
      .Property<&HalidomAttributes<RE, &RE::Attributes>>("Attributes");
  using RI = HS::RefiningInfo;
  lua::Class<RI>("HalidomSystem.RefiningInfo")
      .Fields<RI::kLuaFields>()
      .Property<&HalidomMaterials>("Materials")
      .Property<&HalidomAttributes<RI, &RI::CurAttributes>>("CurAttributes")
      .Property<&HalidomAttributes<RI, &RI::NextAttributes>>("NextAttributes");
  using TI = HS::TransformInfo;
  lua::Class<TI>("HalidomSystem.TransformInfo")
      .Fields<TI::kLuaFields>()
      .Property<&HalidomAttributes<TI, &TI::SrcAttributes>>("SrcAttributes")
      .Property<&HalidomAttributes<TI, &TI::DstAttributes>>("DstAttributes");
  using MI = HS::MasterInfo;
  lua::Class<MI>("HalidomSystem.MasterInfo")
      .Fields<MI::kLuaFields>()
      .Property<&HalidomAttributes<MI, &MI::OldAttributes>>("OldAttributes")
      .Property<&HalidomAttributes<MI, &MI::NewAttributes>>("NewAttributes");
  return true;
}();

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
