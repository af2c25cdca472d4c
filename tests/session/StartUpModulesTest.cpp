/*
 * Creates the game's managers the way the boot sequence does and checks that they register as
 * modules with the expected flags, priorities and parent object. Creation only queues a module;
 * one Step() later it shows up in the module list, so that test steps before it looks. The other
 * tests cover what logout clears and the fitting room's single, scene-independent stage. The tests
 * that read the error log treat an unexpected entry as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/DefaultSoundRegister.h"
#include "ui/FittingRoom.h"
#include "assets/MemoryManager.h"
#include "assets/MovieManager.h"
#include "states/PreloadManager.h"
#include "assets/UpdateManager.h"
#include "frame/GameModule.h"
#include "heroes/RedDotCheckManager.h"
#include "modes/ClientDungeonData.h"
#include "profile/GuideManager.h"
#include "heroes/ClientCardsData.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/LevelManager.h"
#include "session/ServiceManager.h"
#include "session/TimeInvokeManager.h"
#include "social/homeland/scene/BuildingManager.h"
#include "states/story/StorylineManager.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/Message.h"
#include "ui/ScreenClickEffectManager.h"
#include "ui/SensitiveWordsManager.h"
#include "ui/SpriteManager.h"
#include "panels/hub/AnnouncementManager.h"

namespace yarv {
namespace {

class StartUpModulesTest : public testing::AssetsTest {};

TEST_F(StartUpModulesTest, EachManagerRegistersAsAModuleWithItsPriorities) {
  // The object tree of the movie panel is packed before the start manager comes up, so its bundle
  // is already known when the managers are created.
  engine::JsonValue movieRoot = engine::JsonValue::parse(
      R"({"name": "uimovieroot", "children": [{"name": "moviecamera"}, {"name": "Root", "children": [)"
      R"({"name": "Btn_Skip"}, {"name": "BG"}, {"name": "movieTexture"}]}]})");
  Pack({Bundle("ui/uimovieroot", {}, {engine::PackedAsset::Template("uimovieroot", movieRoot)})});
  // Nothing below makes sense on a failed start, so the test ends here in that case.
  ASSERT_TRUE(StartManager()->IsInitialized());
  // name is the text the module's ToString gives. component tells whether the module is also an
  // engine component. Those take the boot transform as their parent, while most plain modules
  // ignore the transform passed to create.
  struct Case {
    const char* name;
    std::function<IGameModule*(engine::Transform*)> create;
    bool enableUpdate;
    bool component;
  } cases[] = {
      {"YarvGame.AudioManager", [](engine::Transform* t) { return YarvGame::AudioManager::Create(t); }, true, true},
      {"GameAudio.DefaultSoundRegister", [](engine::Transform* t) { return GameAudio::DefaultSoundRegister::Create(t); }, false, true},
      {"YarvGame.MovieManager", [](engine::Transform* t) { return YarvGame::MovieManager::Create(t); }, true, true},
      {"MemoryManager", [](engine::Transform* t) { return MemoryManager::Create(t); }, false, true},
      {"PreloadManager", [](engine::Transform* t) { return PreloadManager::Create(t); }, false, true},
      {"YarvGame.TimeInvokeManager", [](engine::Transform* t) { return YarvGame::TimeInvokeManager::Create(t); }, true, true},
      {"YarvGame.LevelManager", [](engine::Transform* t) { return YarvGame::LevelManager::Create(t); }, true, true},
      {"SensitiveWordsManager", [](engine::Transform* t) { return SensitiveWordsManager::Create(t); }, false, true},
      {"ScreenClickEffectManager", [](engine::Transform* t) { return ScreenClickEffectManager::Create(t); }, true, true},
      {"BuildingManager", [](engine::Transform* t) { return BuildingManager::Create(t); }, false, true},
      {"GuideManager", [](engine::Transform* t) { return GuideManager::Create(t); }, true, true},
      {"UpdateManager", [](engine::Transform*) { return UpdateManager::Create(); }, true, false},
      {"SpriteManager", [](engine::Transform*) { return SpriteManager::Create(); }, false, false},
      {"StorylineManager", [](engine::Transform*) { return StorylineManager::Create(); }, false, false},
      {"YarvGame.ServiceManager", [](engine::Transform*) { return YarvGame::ServiceManager::Create(); }, false, false},
      {"GameUpdate", [](engine::Transform*) { return GameUpdate::Create(); }, true, false},
      {"AnnouncementManager", [](engine::Transform*) { return AnnouncementManager::Create(); }, true, false},
      {"Message", [](engine::Transform* t) { return Message::Create(t); }, false, false},
  };
  for (const auto& c : cases) {
    IGameModule* m = c.create(BootTransform());
    // Stops at the first manager that isn't made, because the following lines read through the
    // pointer.
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->EnableUpdate(), c.enableUpdate) << c.name;
    // Both priorities are expected to be 0 throughout, so the modules can't be ordered among
    // themselves by priority.
    EXPECT_EQ(m->Priority(), 0) << c.name;
    EXPECT_EQ(m->ShutDownPriority(), 0) << c.name;
    if (c.component) {
      // The cast gives null for a module that is no component, so it is asserted before the
      // transform is read.
      auto* comp = dynamic_cast<engine::Component*>(m);
      ASSERT_TRUE(comp) << c.name;
      EXPECT_EQ(comp->GetTransform()->Parent(), BootTransform()) << c.name << " hangs under the boot object";
    }
  }
  Step();  // registrations join the module list after a pass
  // A list taken once, after the step. Taken before it, the new modules would still be missing.
  const auto modules = YarvBaseComponent::Modules();
  for (const auto& c : cases) {
    // Modules are matched by name and not by pointer, so this also proves that ToString returns
    // the name in the table.
    const bool listed = std::any_of(modules.begin(), modules.end(), [&](const ModulePtr& m) {
      const std::string name = m->ToString();
      return name == c.name;
    });
    EXPECT_TRUE(listed) << c.name;
  }
  EXPECT_TRUE(Message::Instance()->inited);
  // Message takes the boot transform without being a component, so the parent check in the loop
  // skips it and it is checked here.
  EXPECT_EQ(Message::Instance()->Parent(), BootTransform());
  EXPECT_EQ(GameUpdate::Instance()->GetClient(), nullptr) << "no client before the network starts";
  // The storyline manager prepares its storylines from the tables when it starts; this test has
  // no script host, so that preparation fails with the script loader's complaints and its own;
  // the tutorial bridge's per-frame call finds no tutorial script either.
  std::vector<std::string> errors;
  // Expected complaints are recognised by a piece of their text and left out. Anything else is
  // kept and fails the test, so a manager that starts logging a new error is noticed here.
  for (const std::string& e : Errors()) {
    const bool storylines = e.find("no storylines prepared") != std::string::npos ||
                            e.find("luascripts") != std::string::npos ||
                            e.find("Script AssetBundle null") != std::string::npos ||
                            e.find("no script can be loaded") != std::string::npos ||
                            e.find("the tutorial scripts define no GuideMgr.Update") != std::string::npos;
    if (!storylines) errors.push_back(e);
  }
  // front() is evaluated only when the check fails, and then the list holds at least one entry, so
  // an empty list is never read.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The player is set by hand, without a network. For the card, dungeon and red dot caches the test
// asks only that clearing them without a login logs no error.
TEST_F(StartUpModulesTest, LogoutDropsThePlayerAndTheOtherCachesAnswer) {
  ClientPlayerData* data = ClientPlayerData::Instance();
  EXPECT_EQ(data->PlayerData(), nullptr) << "null before login";
  auto player = std::make_shared<Player>();
  player->UUID = "p-1";
  data->SetPlayerData(player);
  // The cache hands back the same object, not a copy: the comparison is between pointers.
  EXPECT_EQ(data->PlayerData(), player);
  data->ClearDataOnLogout();
  EXPECT_EQ(data->PlayerData(), nullptr);
  // These caches were never filled here, so clearing has to cope with empty data.
  ClientCardsData::Instance()->ClearDataOnLogout();
  ClientDungeonData::Instance()->ClearDataOnLogout();
  RedDotCheckManager::Instance()->ClearAll();
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(StartUpModulesTest, FittingRoomIsMadeOnceAndParkedAcrossScenes) {
  YarvGame::FittingRoom* room = YarvGame::FittingRoom::Instance();
  ASSERT_TRUE(room);
  // The second call must return the room of the first. A new one would build a second stage.
  EXPECT_EQ(YarvGame::FittingRoom::Instance(), room);
  ASSERT_TRUE(room->Stage());
  // Kept across scenes, so a scene change doesn't destroy the stage the single instance relies on.
  EXPECT_TRUE(room->Stage()->KeptAcrossScenes());
  // The stage sits 5000 units down the y axis.
  EXPECT_EQ(room->Stage()->GetTransform()->Position().y, -5000);
}

}  // namespace
}  // namespace yarv
