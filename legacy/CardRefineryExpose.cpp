// Script exposure of the hero development records: refining, bonds and waking. Records of other
// folders inside them (rewards, attribute changes, material lines) are properties of the
// objects that answer copies.
#include <memory>
#include <vector>

#include "frame/LuaValue.h"
#include "legacy/CardRefinery.h"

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

[[maybe_unused]] const bool kCardRefineryExposed = [] {
  lua::Class<CardRefinery>("CardRefinery");
  lua::Class<CardRefinery::Info>("CardRefinery.Info")
      .Fields<CardRefinery::Info::kLuaFields>()
      .Property<&RefineryMaterials>("Materials");
  lua::Class<CardRelation>("CardRelation").Fields<CardRelation::kLuaFields>();
  lua::Class<CardWaken>("CardWaken");
  lua::Class<CardWaken::SkillInfo>("CardWaken.SkillInfo").Fields<CardWaken::SkillInfo::kLuaFields>();
  lua::Class<CardWaken::Info>("CardWaken.Info")
      .Fields<CardWaken::Info::kLuaFields>()
      .Property<&WakenChangeInfo>("ChangeInfo")
      .Property<&WakenMaterials>("Materials");
  return true;
}();

}  // namespace
}  // namespace yarv
