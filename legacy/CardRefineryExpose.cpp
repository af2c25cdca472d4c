// Script exposure of the hero development records: refining, bonds and waking (each with its
// read at a running offset, "Read"; refining's info also from its message, "New"), and the
// client events of the five silent replies, which nothing raises. Records of other folders
// inside them (rewards, attribute changes, material lines) are properties of the objects that
// answer copies.
#include <memory>
#include <vector>

#include "frame/LuaValue.h"
#include "legacy/CardRefinery.h"
#include "legacy/LegacyRecords.h"

namespace yarv {
namespace {

std::vector<std::shared_ptr<Reward>> RefineryMaterials(const CardRefinery::Info& info) {
  std::vector<std::shared_ptr<Reward>> out;
  for (const Reward& r : info.Materials) out.push_back(std::make_shared<Reward>(r));
  return out;
}
std::shared_ptr<Card::AttrChangeInfo> WakenChangeInfo(const CardWaken::Info& info) {
  return std::make_shared<Card::AttrChangeInfo>(info.ChangeInfo);
}
std::vector<std::shared_ptr<MaterialInfo>> WakenMaterials(const CardWaken::Info& info) {
  std::vector<std::shared_ptr<MaterialInfo>> out;
  for (const MaterialInfo& m : info.Materials) out.push_back(std::make_shared<MaterialInfo>(m));
  return out;
}

std::shared_ptr<CardRefinery::Info> NewRefineryInfo(const gorun::protobuf::GSS2CGetCardAdvanceInfo& message) {
  return std::make_shared<CardRefinery::Info>(message);
}

const engine::lua::Registration kCardRefineryExposed([] {
  lua::Class<CardRefinery>("CardRefinery");
  lua::Class<CardRefinery::Info>("CardRefinery.Info")
      .Static<&NewRefineryInfo>("New")
      .Static<&ReadLegacyRecordAt<CardRefinery::Info>>("Read")
      .Fields<CardRefinery::Info::kLuaFields>()
      .Property<&RefineryMaterials>("Materials");
  lua::Class<CardRelation>("CardRelation")
      .Static<&ReadLegacyRecordAt<CardRelation>>("Read")
      .Fields<CardRelation::kLuaFields>();
  lua::Class<CardWaken>("CardWaken");
  lua::Class<CardWaken::SkillInfo>("CardWaken.SkillInfo")
      .Static<&ReadLegacyRecordAt<CardWaken::SkillInfo>>("Read")
      .Fields<CardWaken::SkillInfo::kLuaFields>();
  lua::Class<CardWaken::Info>("CardWaken.Info")
      .Static<&ReadLegacyRecordAt<CardWaken::Info>>("Read")
      .Fields<CardWaken::Info::kLuaFields>()
      .Property<&WakenChangeInfo>("ChangeInfo")
      .Property<&WakenMaterials>("Materials");
  namespace lc = LegacyClient;
  lua::Class<Client>("Client")
      .Event<&LegacyEvent<lc::PEquipReset>>("OnEquipReset")
      .Event<&LegacyEvent<lc::PGetEquipResetInfo>>("OnGetEquipResetInfo")
      .Event<&LegacyEvent<lc::PGetEquipDeconstructInfo>>("OnGetEquipDeconstructInfo")
      .Event<&LegacyEvent<lc::PGetCardRecycleInfo>>("OnGetCardRecycleInfo")
      .Event<&LegacyEvent<lc::PCardRecycle>>("OnCardRecycle");
});

}  // namespace
}  // namespace yarv
