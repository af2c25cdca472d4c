// The sample tutorial script on the sample data: the guide table's steps followed with copies of
// their controls, a tap on a copy running the control's own handler, the end step's save through
// the tutorial bridge, and a save that names the guide finished keeping it from running again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "profile/GuideManager.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

class SampleTutorialTest : public SampleGameTest {
 protected:
  void CreateManagers() override { GuideManager::Create(BootTransform()); }

  static engine::lua::Table Tutorial() {
    return XLuaManager::Instance()->GlobalTable().GetInPath<engine::lua::Table>("GuideMgr");
  }
  static std::string Text(const char* key) { return Tutorial().TryGet<std::string>(key).value_or(""); }
  static engine::Transform* Copy() {
    auto copy = Tutorial().TryGet<engine::Ref<engine::Transform>>("copy");
    return copy ? copy->get() : nullptr;
  }
  static std::vector<std::string> Passed() {
    std::vector<std::string> out;
    auto list = Tutorial().TryGet<engine::lua::Table>("passed");
    for (int32_t i = 1; list && *list; ++i) {
      auto step = list->TryGet<std::string>(i);
      if (!step) break;
      out.push_back(*step);
    }
    return out;
  }
  static bool Open(const char* panel) { return YarvGame::UIManager::Instance()->IsWinOpen(panel); }
  static engine::Transform* Control(const char* panel, const char* path) {
    engine::Transform* root = YarvGame::UIManager::Instance()->GetUITransByName(panel);
    return root ? root->Find(path) : nullptr;
  }
  // The save arrives, then the player is in the main city.
  void Enter(const std::string& save) {
    GuideManager::Instance()->OnReciveData(save);
    GuideManager::Instance()->Trigger(GuideTriggerKey::EntryMainCity, {});
    Step();
    Step();
  }
  int ErrorsWith(const std::string& text) const {
    int n = 0;
    for (const auto& e : Errors()) n += e.find(text) != std::string::npos;
    return n;
  }

};

TEST_F(SampleTutorialTest, TheCopiesAreTappedThroughTheGuideToItsSave) {
  Enter(",,");
  ASSERT_TRUE(Open("MainCityPanel"));
  EXPECT_EQ(Text("step"), "1.1");
  engine::Transform* copy = Copy();
  engine::Transform* hero = Control("MainCityPanel", "Root/Menu/HeroButton");
  ASSERT_TRUE(copy && hero);
  EXPECT_NE(copy, hero);
  EXPECT_FLOAT_EQ(copy->Position().x, hero->Position().x);
  EXPECT_FLOAT_EQ(copy->Position().y, hero->Position().y);
  EXPECT_FALSE(Open("HeroPanel"));

  ClearLog();
  UIComponents::SimulationClick(copy);  // the hero button's own handler opens the hero panel
  Step();
  ASSERT_TRUE(Open("HeroPanel"));
  EXPECT_EQ(Text("step"), "1.2");
  EXPECT_EQ(Passed(), std::vector<std::string>{"1.1"});
  engine::Transform* upgradeCopy = Copy();
  ASSERT_TRUE(upgradeCopy);
  EXPECT_FALSE(copy && Copy() == copy);

  UIComponents::SimulationClick(upgradeCopy);
  Step();
  EXPECT_EQ(Passed(), (std::vector<std::string>{"1.1", "1.2"}));
  EXPECT_EQ(Text("saved"), "1");
  EXPECT_EQ(Text("savedStep"), "1.2");
  EXPECT_EQ(Text("step"), "");
  EXPECT_EQ(Copy(), nullptr);
  // Both went to the bridge (there is no game-server client here to carry them).
  EXPECT_EQ(ErrorsWith("SaveDataToServer: no game-server client"), 1);
  EXPECT_EQ(ErrorsWith("SentGuideStepToServer: no game-server client"), 1);
}

TEST_F(SampleTutorialTest, AGuideTheSaveNamesFinishedIsNotPlayed) {
  for (const char* save : {"1", "1,,3", "3,1"}) {
    SCOPED_TRACE(save);
    GuideManager::Instance()->OnLogout();
    Enter(save);
    EXPECT_EQ(Text("step"), "");
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_FALSE(Open("MainCityPanel"));
  }
}

TEST_F(SampleTutorialTest, ASaveThatArrivesMidGuideNamingItFinishedStopsIt) {
  Enter(",,");
  ASSERT_TRUE(Copy());
  GuideManager::Instance()->OnReciveData("1");
  Step();
  EXPECT_EQ(Text("step"), "");
  EXPECT_EQ(Copy(), nullptr);
  // Entering the main city again starts nothing.
  GuideManager::Instance()->Trigger(GuideTriggerKey::EntryMainCity, {});
  Step();
  EXPECT_EQ(Copy(), nullptr);
  EXPECT_TRUE(Passed().empty());
}

}  // namespace
}  // namespace yarv::testing
