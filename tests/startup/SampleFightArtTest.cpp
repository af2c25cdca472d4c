// The art each hero, giant and skill of the sample tables names is in the sample bundles, found by
// the loaders a fight uses: a card's model, its skill-show portrait, its card icon and its area
// sub-stages; a skill's stages, through the stage tables and the stage usage setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/ObjectTemplate.h"
#include "fightview/ActorManager.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/StageTemplateCheck.h"
#include "states/PreloadManager.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/SpriteManager.h"

namespace yarv::testing {
namespace {

// The map of the sample fights.
constexpr const char* kSampleFightMap = "map001";

class SampleFightArtTest : public SampleGameTest {
 protected:
  // A stage template at `path`, loaded and accepted as a fight accepts it.
  bool StageLoads(const std::string& path) {
    auto stage = YarvGame::ResourceLoadManager::Instance()->LoadResource(path, false, "").As<engine::ObjectTemplate>();
    if (!stage || !StageTemplateAccepted(*stage)) return false;
    const auto& components = stage->Root().components;
    return std::any_of(components.begin(), components.end(),
                       [](const engine::TemplateComponent& c) { return c.type == "ActorTimeLineStage"; });
  }
};

TEST_F(SampleFightArtTest, EveryCardHasItsModelPortraitIconAndAreaStages) {
  auto* cards = DataBase::cards::Instance();
  ASSERT_TRUE(cards && cards->GetData(1001) && cards->m_cachedDataTable);  // loads the rows
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  auto* sprites = SpriteManager::Instance();
  for (const auto& [id, row] : *cards->m_cachedDataTable) {
    if (!row) continue;
    SCOPED_TRACE("card " + std::to_string(id));
    if (!row->ModelPath.empty()) {
      const std::string bundle = ActorManager::ActorBundleName(row->ModelPath);
      EXPECT_TRUE(loader->LoadResource(bundle, row->ModelPath, false, "").As<engine::ObjectTemplate>())
          << "model " << bundle;
      // The cut-in of a power or rage skill shows the caster's portrait, and a server's battle
      // record may give any hero or giant such a skill.
      if (row->CreatureDefine == "Hero" || row->CreatureDefine == "Giant")
        EXPECT_TRUE(sprites->LoadResourceSync("CardSkillShow/" + row->ModelPath)) << "portrait of " << row->ModelPath;
    }
    if (!row->CardIcon.empty()) EXPECT_TRUE(sprites->LoadResourceSync(row->CardIcon)) << "icon " << row->CardIcon;
    // The area sub-stages, one picked per play from the list ("a;b").
    for (size_t start = 0; !row->AOEStagePath.empty() && start <= row->AOEStagePath.size();) {
      const size_t cut = std::min(row->AOEStagePath.find(';', start), row->AOEStagePath.size());
      const std::string path = row->AOEStagePath.substr(start, cut - start);
      EXPECT_TRUE(StageLoads(path)) << "area stage " << path;
      start = cut + 1;
    }
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SampleFightArtTest, EverySkillStageHasAStageOnTheSampleMap) {
  auto* skills = DataBase::skills::Instance();
  ASSERT_TRUE(skills && skills->m_cachedDataTable && !skills->m_cachedDataTable->empty());
  auto* giantStages = DataBase::GorunBattleStageDefine::Instance();
  int checked = 0;
  for (const auto& [id, row] : *skills->m_cachedDataTable) {
    if (!row || row->StageDefine.empty()) continue;
    SCOPED_TRACE("skill " + std::to_string(id) + " (" + row->StageDefine + ")");
    // The stage types a cast may ask for: the ones the stage tables give by the giant's size or
    // the target count, the giant's by the hero it attacks, and the skill's own mark where no
    // row of those fits.
    std::set<std::string> types{row->StageDefine};
    for (const std::string& type : PreloadManager::CollectStageUsageTypes({id})) types.insert(type);
    if (giantStages && giantStages->m_cachedDataTable)
      if (auto it = giantStages->m_cachedDataTable->find(row->StageDefine); it != giantStages->m_cachedDataTable->end())
        for (const auto& [hero, entry] : it->second)
          if (entry) types.insert(entry->Stage);
    for (const std::string& type : types) {
      const auto usable = ActorTimeLineStage::GetUsableStageInfos(type, kSampleFightMap);
      ASSERT_TRUE(usable);
      EXPECT_GT(usable->Count(), 0) << "no stage for " << type;
      for (int32_t i = 0; i < usable->Count(); ++i) {
        std::string path;
        ASSERT_TRUE(usable->TryGetKey(i, path));
        EXPECT_TRUE(StageLoads(path)) << type << ": " << path;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace yarv::testing
