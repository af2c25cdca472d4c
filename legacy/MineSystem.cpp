/*
 * Turns battle power into extra mine capacity and passes received mine products on to the hero
 * events. Config rows, from text or bytes, go through processOneLine into a map of capacities and
 * a sorted list of thresholds, which getExtraCapacity uses together. One shared pointer keeps the
 * table last made, so Instance answers null until Create has run. The products handler likewise
 * needs the legacy item set to exist first.
 */
#include "legacy/MineSystem.h"

#include <algorithm>
#include <sstream>

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "heroes/HeroClient.h"
#include "legacy/TemplateSets.h"

namespace yarv {

namespace {

// A function-local static is built on first use, so callers need not care about the initialization
// order of other source files.
std::shared_ptr<MineSystem::BattlePointToExtraCapacity>& CapacityTableInstance() {
  static std::shared_ptr<MineSystem::BattlePointToExtraCapacity> table;
  return table;
}

// The constant exists only for its initializer, which registers the reset during static
// initialization. The reset drops this reference alone; a table held elsewhere lives on.
[[maybe_unused]] const bool kCapacityTableReset = [] {
  RegisterStaticReset([] { CapacityTableInstance().reset(); });
  return true;
}();

}  // namespace

std::shared_ptr<MineSystem::BattlePointToExtraCapacity> MineSystem::BattlePointToExtraCapacity::Create() {
  YARV_HOTFIX_AS(std::shared_ptr<BattlePointToExtraCapacity>, "BattlePointToExtraCapacity.ctor");
  // Each call replaces the shared table with an empty one, so loadConfig has to follow. Earlier
  // holders keep the old table and its rows.
  return CapacityTableInstance() = std::make_shared<BattlePointToExtraCapacity>();
}

std::shared_ptr<MineSystem::BattlePointToExtraCapacity> MineSystem::BattlePointToExtraCapacity::Instance() {
  YARV_HOTFIX_AS(std::shared_ptr<BattlePointToExtraCapacity>, "BattlePointToExtraCapacity.Instance");
  return CapacityTableInstance();
}

// Adds to the rows already loaded, clearing nothing.
void MineSystem::BattlePointToExtraCapacity::loadConfig(const std::string& txt) {
  YARV_HOTFIX_VOID("BattlePointToExtraCapacity.loadConfig", this, txt);
  std::istringstream in(txt);
  std::string header;
  if (!std::getline(in, header)) return;
  TabFile tab;
  while (tab.processOneLineEx(in)) processOneLine(tab, 0);
}

// No header is skipped here: the first row read already counts as data.
void MineSystem::BattlePointToExtraCapacity::loadConfig(std::span<const uint8_t> data) {
  YARV_HOTFIX_VOID("BattlePointToExtraCapacity.loadConfig_Bytes", this, data);
  ByteReader reader(data);
  TabFile tab;
  while (tab.processOneLineEx(reader)) processOneLine(tab, 0);
}

void MineSystem::BattlePointToExtraCapacity::processOneLine(const TabFile& tabFile, int32_t curLine) {
  YARV_HOTFIX_VOID("BattlePointToExtraCapacity.processOneLine", this, curLine);
  const int32_t threshold = tabFile.getInteger(curLine, 0, 0);
  // Rows 100/1 and then 100/2 leave 100 mapped to 2 but listed twice. Lookups still work, since
  // upper_bound steps over equal thresholds together.
  mCapacities.insert_or_assign(threshold, tabFile.getInteger(curLine, 1, 0));
  // Appended and sorted again: kept ascending, a repeated threshold listed again.
  mThresholds.insert(std::upper_bound(mThresholds.begin(), mThresholds.end(), threshold), threshold);
}

int32_t MineSystem::BattlePointToExtraCapacity::getExtraCapacity(int32_t battlePoint, int32_t& nextLevelBattlePoint) {
  YARV_HOTFIX("BattlePointToExtraCapacity.getExtraCapacity", this, battlePoint, nextLevelBattlePoint);
  if (mThresholds.empty()) {
    LogUtils::LogError("MineSystem.BattlePointToExtraCapacity.getExtraCapacity", "the table has no row");
    nextLevelBattlePoint = -1;
    return 0;
  }
  // The first threshold above battlePoint; the one before it is the largest at or below.
  const auto above = std::upper_bound(mThresholds.begin(), mThresholds.end(), battlePoint);
  // With thresholds 100 and 200, a battlePoint of 50 ends here with 0 and next 100; 150 goes on to
  // the capacity of 100 and next 200.
  if (above == mThresholds.begin()) {
    nextLevelBattlePoint = mThresholds.front();
    return 0;
  }
  nextLevelBattlePoint = above == mThresholds.end() ? -1 : *above;
  // The begin case has returned, so above - 1 is valid, and at() finds its key because
  // processOneLine stores every threshold in both containers.
  return mCapacities.at(*(above - 1));
}

std::string PillageSystem::Target::ToString() const {
  YARV_HOTFIX("PillageSystem.Target.ToString", this);
  return Name + "[" + (IsRobot ? "机器人" : "玩家") + "][" + std::to_string(Percent) + "]";
}

namespace LegacyClient {

void PGetMineProducts::Raise(Client& client, const Args& args) {
  YARV_HOTFIX_VOID("Client.onGetMineProducts_Raise", &client);
  const auto set = ClientCore::ItemTemplateSet::Instance();
  if (!set) {
    LogUtils::LogError("Client.onGetMineProducts", "no legacy item template set has been made: the products are dropped");
    return;
  }
  ClientCore::ItemTemplateList items;
  for (const MineSystem::MineProduct& p : std::get<0>(args)) items.push_back(set->getItemTemplate(p.ItemID));
  // Invoked once with the whole list, and only when something listens.
  auto& event = HeroEvents(client).OnGetMineProducts;
  if (!event.Empty()) event.Invoke(items);
}

std::span<const LegacyHandlerRow> MineHandlers() {
  static constexpr LegacyHandlerRow kMineHandlerRows[] = {
      LegacyRow<PGetMines>(),           LegacyRow<PGetMine>(),
      LegacyRow<PGetMineScale>(),       LegacyRow<PGetMineCards>(),
      LegacyRow<PStartMining>(),        LegacyRow<PFinishMining>(),
      LegacyRow<PGetRefreshMinePrice>(), LegacyRow<PRefreshMine>(),
      LegacyRow<PGetMineProducts>(),    LegacyRow<PGetPillageTargets>(),
      LegacyRow<PGetPillageDefenseCards>(), LegacyRow<PSetPillageDefenseCards>(),
      LegacyRow<PStartPillage>(),       LegacyRow<PFinishPillage>(),
      LegacyRow<PQuickPillageRobot>(),  LegacyRow<PGetPillageProtectInfo>(),
      LegacyRow<PPillageProtect>(),     LegacyRow<PGetPillageRecords>(),
  };
  // The span owns nothing; it stays valid after the return because the rows have static storage.
  return kMineHandlerRows;
}

}  // namespace LegacyClient
}  // namespace yarv
