#pragma once
// The ground of a fight session test: the sample scripts in the script host, the fight managers
// and mode slots, and the boot object with the timed calls and a fixed wall clock.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "frame/CoroutineTool.h"
#include "frame/GameModule.h"
#include "session/TimeInvokeManager.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {

class FightSessionTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddSampleScripts();
    ASSERT_TRUE(Host());
    StartFightManagers();
    StartBoot();
  }

  // Every sample script module, added before the host opens.
  void AddSampleScripts() {
    const char* root = std::getenv("YARV_TEST_DATA");
    const std::filesystem::path src = std::filesystem::path(root ? root : "tests/data") / "../../data/luascripts-src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    for (auto& [name, text] : ReadSampleModules(src)) AddScript(name, text);
  }

  // The fight managers and the mode slots a session reads, once the host is open.
  void StartFightManagers() {
    CoroutineTool::Instance();
    FightStateManager::Instance();
    FightSkillManager::Instance();
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
  }

  // The boot object (no game entry) with the timed calls, the wall clock fixed, stepped once.
  void StartBoot() {
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    YarvGame::TimeInvokeManager::Create(boot->CachedTransform());
    E().Wall().utcNow = [] { return 1'700'000'017.0; };
    E().Step(0);
  }
};

}  // namespace yarv::testing
