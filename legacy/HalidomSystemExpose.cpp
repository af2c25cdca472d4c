// Script exposure of the halidom records and of the four enchant experience tables, which only
// scripts make, load and ask. The records travel as objects; their attribute maps (attribute to
// value), material lines and extra levels are properties that answer copies; each has its read at
// a running offset ("Read"). A table's loadConfig takes a text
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
#include "legacy/LegacyRecords.h"

namespace yarv {
namespace {

using Halidom = HalidomSystem;

// A Lua string's bytes, valid only during the call.
std::span<const uint8_t> HalidomBytesOf(const std::string& bytes) {
  // The length comes from size(), so zero bytes inside the string are kept. The span borrows the
  // string's storage and must not be kept past the string's life.
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// The overload of loadConfig is chosen by argument type alone: the std::string goes to the text
// reader, the byte span to the packed one. Changing what is passed here changes the format the
// table expects.
template <class Table>
void HalidomTableLoad(Table& table, const std::string& data, const Value& packed) {
  // An omitted second argument counts as false. False and true are each compared for, rather than
  // tested as a condition, so that a value equal to neither reaches the throw instead of silently
  // picking a format.
  if (packed.IsNone() || packed.Get<bool>() == false) {
    table.loadConfig(data);
  } else if (packed.Get<bool>() == true) {
    table.loadConfig(HalidomBytesOf(data));
  } else {
    throw std::invalid_argument("loadConfig: the second argument is true (packed rows), false or nil (a text table)");
  }
}
// A separate function under its own script name, since this form has no flag to pass: the data
// goes straight to the span overload.
template <class Table>
void HalidomTableLoadBytes(Table& table, const std::string& bytes) {
  table.loadConfig(HalidomBytesOf(bytes));
}

// The members every table shares.
template <class Table>
engine::lua::ClassBuilder<Table> HalidomTable(const char* name) {
  // The loaders are free functions whose first parameter is Table&, which lets them be bound as
  // methods beside the real members. The builder is returned so that the caller can chain the
  // queries that differ from table to table.
  auto c = lua::Class<Table>(name);
  c.template Static<&Table::Create>("Create")
      .template Static<&Table::Instance>("Instance")
      .template Method<&HalidomTableLoad<Table>>("loadConfig")
      .template Method<&HalidomTableLoadBytes<Table>>("loadConfigBytes")
      .template Method<&Table::processOneLine>("processOneLine");
  return c;
}

// M is a member pointer fixed at compile time, so each map of each record gets its own getter
// function without a handwritten wrapper. Copying into a std::map also puts the entries in
// ascending order of MagicAttribute, whatever order the source map iterates in.
template <class R, AttributeMap R::*M>
std::map<MagicAttribute, int32_t> HalidomAttributes(const R& record) {
  const AttributeMap& map = record.*M;
  return {map.begin(), map.end()};
}
// Lists of records as lists of objects (copies), whatever their own conversion.
template <class R>
std::vector<std::shared_ptr<R>> HalidomObjects(const std::vector<R>& list) {
  std::vector<std::shared_ptr<R>> out;
  out.reserve(list.size());
  // Each entry is copied into its own shared object, in list order, so a script may keep one after
  // the record is gone, and assigning to its fields leaves the record unchanged. An empty list
  // gives an empty vector.
  for (const R& r : list) out.push_back(std::make_shared<R>(r));
  return out;
}
// HalidomObjects takes a list, while a property getter takes the record, so this and the next
// function pick the member to convert.
std::vector<std::shared_ptr<MaterialInfo>> HalidomMaterials(const Halidom::RefiningInfo& info) {
  return HalidomObjects(info.Materials);
}
std::vector<std::shared_ptr<Halidom::RefiningExtraInfo>> HalidomExtraInfo(const Halidom::RefiningInfo& info) {
  return HalidomObjects(info.ExtraInfo);
}

// The classes are described inside a function handed to Registration, unlike the tables below,
// whose lambda is called on the spot.
const engine::lua::Registration kHalidomRecordsExposed([] {
  lua::Class<Halidom>("HalidomSystem");
  lua::Class<Halidom::MasterType>("HalidomSystem.MasterType")
      .Constant("MT_Enchant", static_cast<int64_t>(Halidom::MasterType::MT_Enchant))
      .Constant("MT_Refining", static_cast<int64_t>(Halidom::MasterType::MT_Refining))
      .Constant("MT_Count", static_cast<int64_t>(Halidom::MasterType::MT_Count));
  using EI = Halidom::EnchantInfo;
  // Plain members are bound directly with Field; the maps go through a getter, so changing an
  // answered map in a script does not alter the record.
  lua::Class<EI>("HalidomSystem.EnchantInfo")
      .Static<&ReadLegacyRecordAt<EI>>("Read")
      .Field<&EI::ItemIndex>("ItemIndex")
      .Field<&EI::Max>("Max")
      .Field<&EI::CurExperience>("CurExperience")
      .Field<&EI::MaxExperience>("MaxExperience")
      .Property<&HalidomAttributes<EI, &EI::CurAttributes>>("CurAttributes")
      .Property<&HalidomAttributes<EI, &EI::NextAttributes>>("NextAttributes");
  using RE = Halidom::RefiningExtraInfo;
  // RefiningInfo.ExtraInfo answers objects of this type, so these bindings are what a script can
  // reach on each entry of that list.
  lua::Class<RE>("HalidomSystem.RefiningExtraInfo")
      .Static<&ReadLegacyRecordAt<RE>>("Read")
      .Field<&RE::Level>("Level")
      .Field<&RE::SkillID>("SkillID")
      .Property<&HalidomAttributes<RE, &RE::Attributes>>("Attributes");
  using RI = Halidom::RefiningInfo;
  lua::Class<RI>("HalidomSystem.RefiningInfo")
      .Static<&ReadLegacyRecordAt<RI>>("Read")
      .Field<&RI::ItemIndex>("ItemIndex")
      .Field<&RI::Max>("Max")
      .Field<&RI::Gold>("Gold")
      .Field<&RI::Gems>("Gems")
      .Field<&RI::SelfCost>("SelfCost")
      .Property<&HalidomMaterials>("Materials")
      .Property<&HalidomAttributes<RI, &RI::CurAttributes>>("CurAttributes")
      .Property<&HalidomAttributes<RI, &RI::NextAttributes>>("NextAttributes")
      .Property<&HalidomExtraInfo>("ExtraInfo");
  using TI = Halidom::TransformInfo;
  // Both attribute getters have the same signature and differ only in the member pointer. Naming
  // the wrong member still compiles and answers the wrong map, so keep it matched to the
  // property's name.
  lua::Class<TI>("HalidomSystem.TransformInfo")
      .Static<&ReadLegacyRecordAt<TI>>("Read")
      .Field<&TI::Valid>("Valid")
      .Field<&TI::ItemIndex>("ItemIndex")
      .Field<&TI::SrcItemType>("SrcItemType")
      .Field<&TI::SrcItemID>("SrcItemID")
      .Field<&TI::DstItemType>("DstItemType")
      .Field<&TI::DstItemID>("DstItemID")
      .Field<&TI::Gems>("Gems")
      .Property<&HalidomAttributes<TI, &TI::SrcAttributes>>("SrcAttributes")
      .Property<&HalidomAttributes<TI, &TI::DstAttributes>>("DstAttributes");
  using MI = Halidom::MasterInfo;
  lua::Class<MI>("HalidomSystem.MasterInfo")
      .Static<&ReadLegacyRecordAt<MI>>("Read")
      .Field<&MI::Type>("Type")
      .Field<&MI::Value>("Value")
      .Field<&MI::HalidomNum>("HalidomNum")
      .Field<&MI::Max>("Max")
      .Field<&MI::OldName>("OldName")
      .Field<&MI::NewName>("NewName")
      .Property<&HalidomAttributes<MI, &MI::OldAttributes>>("OldAttributes")
      .Property<&HalidomAttributes<MI, &MI::NewAttributes>>("NewAttributes");
  // The reset info's event, which nothing raises.
  lua::Class<Client>("Client").Event<&LegacyEvent<LegacyClient::PGetHalidomResetInfo>>("OnGetHalidomResetInfo");
});

// The lambda is called at once, so the tables are exposed during static initialisation. The
// constant exists only to have an initialiser that runs; nothing reads it.
[[maybe_unused]] const bool kHalidomTablesExposed = [] {
  HalidomTable<Halidom::EnchantBaseExp>("HalidomSystem.EnchantBaseExp")
      .Method<&Halidom::EnchantBaseExp::getParam>("getParam");
  HalidomTable<Halidom::EnchantExpParams>("HalidomSystem.EnchantExpParams")
      .Method<&Halidom::EnchantExpParams::getParam>("getParam");
  HalidomTable<Halidom::EnchantExtraExp>("HalidomSystem.EnchantExtraExp")
      .Method<&Halidom::EnchantExtraExp::getParam>("getParam");
  // This table is asked through its own methods and has no getParam, which is why HalidomTable
  // leaves the queries to each caller.
  HalidomTable<Halidom::EnchantExp>("HalidomSystem.EnchantExp")
      .Method<&Halidom::EnchantExp::getExperience>("getExperience")
      .Method<&Halidom::EnchantExp::getWorthExperience>("getWorthExperience")
      .Method<&Halidom::EnchantExp::buildWorthExp>("buildWorthExp");
  return true;
}();

}  // namespace
}  // namespace yarv
