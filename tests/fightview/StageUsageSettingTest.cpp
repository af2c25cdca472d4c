// The stage catalogue: its records, its reading from the "settings" bundle and its search by
// usage type and map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/StageUsageSetting.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using engine::JsonValue;
using engine::PackedAsset;

// The keys are the ones StageUsageSetting::FromAsset reads for a record. The optional cfg works as
// a tag, so a search result can show which of two records with the same stage name it came from.
JsonValue Usage(std::vector<std::string> types, bool allMaps, std::vector<std::string> maps, std::string cfg = "") {
  return JsonValue{{"m_preloadCfgName", cfg}, {"stageUsageTypes", types}, {"useToAllMap", allMaps}, {"usageMaps", maps}};
}

class StageCatalogueTest : public AssetsTest {
 protected:
  // The bundle is packed first so that it is in place when the manager starts. The searches go
  // through static calls, so the tests need no handle to the manager.
  void PackSetting(const JsonValue& setting) {
    Pack({Bundle("settings", {}, {PackedAsset::Data("StageUsageSetting", "StageUsageSetting", setting)})});
    StartManager();
    YarvGame::ResourceLoadManager::Instance();
  }
  // Walks the keys by index, so the assertions check the order of a result as well as its
  // contents.
  static std::vector<std::string> Names(const ActorTimeLineStage::UsableStages& found) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < found.Count(); ++i) out.push_back(found.Keys()[i]);
    return out;
  }
};

TEST_F(StageCatalogueTest, SearchKeepsCatalogueOrderAndMergesARepeatedName) {
  PackSetting(JsonValue{
      {"stageNames", {"s/a", "s/b", "s/c", "s/a", "s/d"}},
      {"stageUsages",
       {Usage({"strike"}, false, {"mapA", "mapB"}, "first"), Usage({"strike", "burst"}, true, {}),
        Usage({"Strike"}, true, {}), Usage({"strike"}, false, {"mapC"}, "later"), Usage({"burst"}, false, {"mapA"})}}});

  // "ALL" lifts the map check, so records 0, 1 and 3 match "strike". Record 3 carries the name s/a
  // again and replaces the value of record 0 without adding a key, which leaves two names.
  auto all = ActorTimeLineStage::GetUsableStageInfos("strike", "ALL");
  ASSERT_NE(all, nullptr);
  EXPECT_THAT(Names(*all), ElementsAre("s/a", "s/b"));  // "Strike" differs in case
  EXPECT_EQ((*all)["s/a"].m_preloadCfgName, "later");   // the later record at the earlier place

  // Record 0 lists mapB and record 1 serves every map. Record 3 lists just mapC, so it is filtered
  // out before the merge and s/a keeps the value "first".
  EXPECT_THAT(Names(*ActorTimeLineStage::GetUsableStageInfos("strike", "mapB")), ElementsAre("s/a", "s/b"));
  EXPECT_EQ((*ActorTimeLineStage::GetUsableStageInfos("strike", "mapB"))["s/a"].m_preloadCfgName, "first");
  EXPECT_THAT(Names(*ActorTimeLineStage::GetUsableStageInfos("strike", "mapZ")), ElementsAre("s/b"));
  EXPECT_THAT(Names(*ActorTimeLineStage::GetUsableStageInfos("burst", "mapA")), ElementsAre("s/b", "s/d"));
  // No match gives an empty result, not null. Null is the answer when the catalogue could not be
  // read, as the next test shows.
  EXPECT_EQ(ActorTimeLineStage::GetUsableStageInfos("none", "ALL")->Count(), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(StageCatalogueTest, AMissingCatalogueMakesEverySearchNone) {
  Pack({Bundle("settings")});
  StartManager();
  YarvGame::ResourceLoadManager::Instance();
  EXPECT_EQ(ActorTimeLineStage::GetUsableStageInfos("strike", "ALL"), nullptr);
  // Counted after the first failed search, so that the second one can be shown to log nothing
  // more.
  const size_t errors = Errors().size();
  EXPECT_GT(errors, 0u);
  EXPECT_EQ(ActorTimeLineStage::GetUsableStageInfos("strike", "ALL"), nullptr);
  EXPECT_EQ(Errors().size(), errors);  // the read is tried once
  EXPECT_EQ(StageUsageSerializer::GetSettingCache("Preloadcfg"), nullptr);
  // The typed lookup returns an object although the bundle holds no such asset, so its save path
  // can still be asked for.
  ASSERT_NE(StageUsageSerializer::GetSettingCache<CreatureDefineSetting>(), nullptr);
  EXPECT_EQ(StageUsageSerializer::GetSettingCache<CreatureDefineSetting>()->SavePath(),
            StageUsageSerializer::TimeLineSavePath);
}

TEST_F(StageCatalogueTest, UnevenListsAreReadUpToTheShorterAndLogged) {
  engine::DataAsset asset;
  asset.dataType = "StageUsageSetting";
  // Two names face one usage, so one pair is read and "b" is dropped. The mismatch is logged but
  // does not make the read fail.
  asset.data = JsonValue{{"stageNames", {"a", "b"}}, {"stageUsages", {Usage({"x"}, true, {})}}};
  std::string error;
  auto setting = StageUsageSetting::FromAsset(asset, error);
  ASSERT_NE(setting, nullptr) << error;
  EXPECT_THAT(setting->stageNames, ElementsAre("a"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("read up to 1"), std::string::npos) << Errors()[0];

  // A usage without the flag serves every map; the other lists default to empty.
  asset.data = JsonValue{{"stageNames", {"a"}}, {"stageUsages", {JsonValue{{"stageUsageTypes", {"x"}}}}}};
  setting = StageUsageSetting::FromAsset(asset, error);
  ASSERT_NE(setting, nullptr) << error;
  EXPECT_TRUE(setting->stageUsages[0].UsableFor("x", "anywhere"));

  // The shapes fail at different depths: a number in place of the name list, an array in place of
  // the whole object, and a number in place of one usage record.
  for (const JsonValue& bad : {JsonValue{{"stageNames", 3}}, JsonValue::array(), JsonValue{{"stageUsages", {1}}}}) {
    asset.data = bad;
    EXPECT_EQ(StageUsageSetting::FromAsset(asset, error), nullptr) << bad.dump();
  }
  // The dataType has to fit the reader: CreatureDefineSetting takes this asset, and
  // StageUsageBattleType refuses the same one below.
  asset.dataType = "CreatureDefineSetting";
  asset.data = JsonValue{{"creatureDefines", {"Camera", "Boss"}}};
  auto defines = CreatureDefineSetting::FromAsset(asset, error);
  ASSERT_NE(defines, nullptr) << error;
  EXPECT_THAT(defines->creatureDefines, ElementsAre("Camera", "Boss"));
  EXPECT_EQ(StageUsageBattleType::FromAsset(asset, error), nullptr);
}

TEST(StageUsageRecordTest, SlotDefinesMapsAndCatalogueEdits) {
  StageUsage usage;
  // Each entry is one slot, split at the semicolons. The empty entry still yields a slot holding
  // one empty string, so later slots would keep their index.
  usage.enterActorDefines = {"a;b", "c", ""};
  EXPECT_THAT(usage.GetEnterActorDefines(),
              ElementsAre(ElementsAre("a", "b"), ElementsAre("c"), ElementsAre("")));
  usage.AddNewMap("m1");
  // A repeated add must not leave a second copy behind, because the single DeleteMap below has to
  // clear m1 completely.
  usage.AddNewMap("m1");
  usage.AddNewMap("m2");
  usage.DeleteMap("m1");
  EXPECT_THAT(usage.usageMaps, ElementsAre("m2"));
  usage.AddNewUsageType("t");
  // With the flag off the map list decides: m2 is listed and m1 is not. "ALL" still matches, since
  // it asks about the usage type alone.
  usage.useToAllMap = false;
  EXPECT_TRUE(usage.UsableFor("t", "m2"));
  EXPECT_TRUE(usage.UsableFor("t", "ALL"));
  EXPECT_FALSE(usage.UsableFor("t", "m1"));
  usage.DeleteUsageType("t");
  EXPECT_FALSE(usage.UsableFor("t", "m2"));

  StageUsageSetting setting;
  StageUsage one, two;
  one.subUsageType = "one";
  two.subUsageType = "two";
  setting.SetStageInfo("x", one);
  setting.SetStageInfo("y", one);
  setting.SetStageInfo("x", two);  // in place
  EXPECT_THAT(setting.stageNames, ElementsAre("x", "y"));
  EXPECT_EQ(setting.stageUsages[0].subUsageType, "two");
  // Removes the name and its usage together, so the two lists stay paired by index. One entry is
  // left after this, which puts both 5 and -1 out of range, and those calls change nothing.
  setting.RemoveAt(0);
  setting.RemoveAt(5);
  setting.RemoveAt(-1);
  EXPECT_THAT(setting.stageNames, ElementsAre("y"));
  ASSERT_EQ(setting.stageUsages.size(), 1u);
  EXPECT_EQ(setting.stageUsages[0].subUsageType, "one");
}

}  // namespace
}  // namespace yarv::testing
