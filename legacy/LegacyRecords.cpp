/*
 * Gathers per-feature tables of record readers into one list that callers walk through a span.
 * Each feature function exposes a constant table whose rows pair a record's name with a function
 * reading it at a running offset. The first call that reaches the merged list copies the tables
 * into it, and later calls reuse it.
 */
#include "legacy/LegacyRecords.h"

#include <vector>

#include "core/HotFix.h"
#include "legacy/CardRefinery.h"
#include "legacy/GuildDungeon.h"
#include "legacy/GuildSystem.h"
#include "legacy/ShopSystems.h"

namespace yarv {

namespace {

// Every feature's table of records, in one list built on first use.
const std::vector<LegacyRecordRow>& AllLegacyRecordRows() {
  // The static's initializer runs once, even with concurrent first callers. Guild rows come first:
  // 13 of them at indexes 0 to 12, then the 3 others at 13 to 15.
  static const std::vector<LegacyRecordRow> rows = [] {
    std::vector<LegacyRecordRow> all;
    for (auto table : {LegacyClient::GuildRecords(), LegacyClient::HeroAndHandbookRecords()})
      all.insert(all.end(), table.begin(), table.end());
    return all;
  }();
  return rows;
}

}  // namespace

std::span<const LegacyRecordRow> LegacyRecords::All() {
  YARV_HOTFIX_AS(std::span<const LegacyRecordRow>, "LegacyRecords.All");
  // The span points into the static vector, so the vector must not grow or change after it is
  // built.
  return AllLegacyRecordRows();
}

namespace LegacyClient {

std::span<const LegacyRecordRow> GuildRecords() {
  // Static storage keeps the returned span valid after the function returns; a plain local array
  // would leave it dangling.
  static constexpr LegacyRecordRow kGuildRecordRows[] = {
      LegacyRecordRowOf<GuildSystem::GuildSimpleInfo>(),
      LegacyRecordRowOf<GuildSystem::GuildInfo>(),
      LegacyRecordRowOf<GuildSystem::GuildRequestInfo>(),
      LegacyRecordRowOf<GuildSystem::GuildRankInfo>(),
      LegacyRecordRowOf<GuildSystem::GuildDonationInfo>(),
      LegacyRecordRowOf<GuildDungeon::GuildDungeonGroup>(),
      LegacyRecordRowOf<GuildDungeon::GuildDungeonPreviewInfo>(),
      LegacyRecordRowOf<GuildDungeon::HurtRankInfo>(),
      LegacyRecordRowOf<GuildDungeon::GroupPassInfo>(),
      LegacyRecordRowOf<GuildDungeon::GroupPassRewardDetail>(),
      LegacyRecordRowOf<GuildDungeon::GuildDungeonInfo>(),
      LegacyRecordRowOf<GuildDungeon::GuildDungeonSettlement>(),
      LegacyRecordRowOf<GuildShop::Info>(),
  };
  return kGuildRecordRows;
}

std::span<const LegacyRecordRow> HeroAndHandbookRecords() {
  // A new feature's table also has to be named in AllLegacyRecordRows, or All() will not list its
  // rows.
  static constexpr LegacyRecordRow kHeroAndHandbookRecordRows[] = {
      LegacyRecordRowOf<CardRefinery::Info>(), LegacyRecordRowOf<CardWaken::Info>(),
      LegacyRecordRowOf<Handbook>(),
  };
  return kHeroAndHandbookRecordRows;
}

}  // namespace LegacyClient
}  // namespace yarv
