// The sample stages of data/: every one passes the template check and plays to its end from the
// catalogue, the switch through its second stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/TemplateRef.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

TEST_F(StageTest, SampleStagesPassTheCheckAndPlayToTheirEnd) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  std::string error;
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* rlm = YarvGame::ResourceLoadManager::Instance();
  auto setting = ActorTimeLineStage::stageUsageSetting();
  ASSERT_TRUE(setting);
  for (const std::string& path : setting->stageNames) {
    auto tpl = rlm->LoadResource<engine::ObjectTemplate>(path, false);
    ASSERT_TRUE(tpl) << path;
    EXPECT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << path << ": " << error;
  }

  struct Case {
    const char* battleType;
    const char* map;
    int minFrames, maxFrames;  // the frames from the call to the end callback
  };
  // strike01 ends itself at 1.3 s; burst01 at 2.1 s; switch01 switches at 0.3 s to strike01.
  const Case cases[] = {{"strike_small", "ALL", 35, 45}, {"burst_small", "map001", 60, 70}, {"strike_switch", "ALL", 45, 55}};
  Game::Creature* hero = Actor("hero", {"Hero"});
  Game::Creature* giant = Actor("giant", {"Giant"});
  Game::Creature* camera = Actor("camera", {"Camera"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.battleType);
    std::vector<std::string> j;
    int frames = 0;
    auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{hero, giant, camera});
    ActorTimeLineStage::WrappedPlayStage(
        c.battleType, c.map, nullptr, {0, 0, 0}, engine::Quat::Identity(), actors,
        [&](ActorTimeLineStage*) { j.push_back("start"); }, [&](ActorTimeLineStage*) { j.push_back("coming"); },
        [&](ActorTimeLineStage* s) { j.push_back(s ? "end" : "none"); });
    for (; frames < 200 && (j.empty() || j.back() != "end"); ++frames) {
      Step();
      Frames(1);
    }
    EXPECT_EQ(j, (std::vector<std::string>{"start", "coming", "end"}));
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
    Frames(2);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A script that holds a stage usage while the catalogue's list shrinks under it holds its own
// copy, and the catalogue it holds is shared with it (no use after free, also under
// AddressSanitizer).
TEST_F(StageTest, AStageUsageHeldPastItsRemovalIsTheScriptsOwnCopy) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto out = env.DoString<int>(R"(
      local s = yarv.ActorTimeLineStage.stageUsageSetting()
      local n = #s.stageNames
      local u = s:GetStageUsage(0)
      s:RemoveAt(0)
      collectgarbage()
      u.m_preloadCfgName = string.rep('x', 4096)
      return #u.m_preloadCfgName, n - #s.stageNames)",
                                         "stage usage");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], 4096);
  EXPECT_EQ(out[1], 1);
}

}  // namespace
}  // namespace yarv::testing
