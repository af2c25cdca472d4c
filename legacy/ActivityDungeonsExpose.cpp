// Script exposure of the activity dungeons' holders, enumerations and first-clear record, and of
// the system-loot enumeration. The first-clear record travels as an object (lists of it as lists
// of objects); its rewards (always empty) are a property that answers copies.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/LuaValue.h"
#include "heroes/HeroClient.h"
#include "legacy/ActivityDungeons.h"
#include "legacy/LegacyRecords.h"

namespace yarv {
namespace {

using DungeonExtras = ActivityDungeonExtraRewards;

std::vector<std::shared_ptr<Reward>> FirstRewardRewards(const DungeonExtras::ActivityDungeonFirstReward& r) {
  std::vector<std::shared_ptr<Reward>> out;
  for (const Reward& reward : r.Rewards) out.push_back(std::make_shared<Reward>(reward));
  return out;
}

// The client's item-exchange event, the one the bag cache follows (onGetItemExchangeInfo raises
// nothing, so it reaches nobody from here).
auto& ItemExchangeInfoEvent(Client& client) { return HeroEvents(client).OnGetItemExchangeInfo; }

template <class E>
void DungeonConstant(engine::lua::ClassBuilder<E>& c, const char* name, E value) {
  c.Constant(name, static_cast<int64_t>(value));
}

const engine::lua::Registration kActivityDungeonsExposed([] {
  lua::Class<ActivityDungeon>("ActivityDungeon");
  using AT = ActivityDungeon::Type;
  auto types = lua::Class<AT>("ActivityDungeon.Type");
  DungeonConstant(types, "T_Normal", AT::T_Normal);
  DungeonConstant(types, "T_StrengthOnly", AT::T_StrengthOnly);
  DungeonConstant(types, "T_AgilityOnly", AT::T_AgilityOnly);
  DungeonConstant(types, "T_IntellectOnly", AT::T_IntellectOnly);

  lua::Class<DungeonExtras>("ActivityDungeonExtraRewards");
  using FS = DungeonExtras::ActivityDungeonFristRewardStatus;
  auto status = lua::Class<FS>("ActivityDungeonExtraRewards.ActivityDungeonFristRewardStatus");
  DungeonConstant(status, "ADFRS_CanNotGet", FS::ADFRS_CanNotGet);
  DungeonConstant(status, "ADFRS_CanGet", FS::ADFRS_CanGet);
  DungeonConstant(status, "ADFRS_Got", FS::ADFRS_Got);
  using RS = DungeonExtras::Result;
  auto results = lua::Class<RS>("ActivityDungeonExtraRewards.Result");
  DungeonConstant(results, "R_Failed", RS::R_Failed);
  DungeonConstant(results, "R_Ok", RS::R_Ok);
  DungeonConstant(results, "R_Already", RS::R_Already);
  using FR = DungeonExtras::ActivityDungeonFirstReward;
  lua::Class<FR>("ActivityDungeonExtraRewards.ActivityDungeonFirstReward")
      .Static<&ReadLegacyRecordAt<FR>>("Read")
      .Field<&FR::DungeonID>("DungeonID")
      .Field<&FR::Status>("Status")
      .Property<&FirstRewardRewards>("Rewards");

  using GT = GameSystemType;
  auto systems = lua::Class<GT>("GameSystemType");
  DungeonConstant(systems, "GST_CardDrawGold", GT::GST_CardDrawGold);
  DungeonConstant(systems, "GST_CardDrawGems", GT::GST_CardDrawGems);
  DungeonConstant(systems, "GST_EquipDrawGold", GT::GST_EquipDrawGold);
  DungeonConstant(systems, "GST_EquipDrawGems", GT::GST_EquipDrawGems);

  // The raw data block's event under its own spelling, and the events of the silent replies,
  // which nothing raises.
  namespace lc = LegacyClient;
  lua::Class<Client>("Client")
      .Event<&LegacyEvent<lc::PDataTypeEncodeReceived>>("OnDataTypeEncodeReveiced")
      .Event<&LegacyEvent<lc::PGetDungeonBoxReward>>("OnGetDungeonBoxReward")
      .Event<&LegacyEvent<lc::PGetActivityDungeonFirstReward>>("OnGetActivityDungeonFirstReward")
      .Event<&LegacyEvent<lc::PLeaveEndlessTower>>("OnLeaveEndlessTower")
      .Event<&LegacyEvent<lc::PGetSystemLoot>>("OnGetSystemLoot")
      .Event<&ItemExchangeInfoEvent>("OnGetItemExchangeInfo")
      .Event<&LegacyEvent<lc::PItemExchange>>("OnItemExchange");
});

}  // namespace
}  // namespace yarv
