// The game-run machine tells a fight which scene its battle area belongs to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fightview/FightPerformance.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/YarvFsm.h"
#include "startup/GameEntry.h"
#include "states/YarvGameRunState.h"
#include "states/YarvGameStates.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using GameFramework::Fsm::FsmComponent;
using GameFramework::Fsm::FsmState;

// Follows the scene-name slot through one run of the main machine: it is empty until the game-run
// state starts, then holds a callable that is asked again after each event. The test keeps one
// reference to the slot, so later answers show that the installed callable looks up the current
// state on every call.
class GameRunSceneSlotTest : public AssetsTest {};

TEST_F(GameRunSceneSlotTest, AnswersTheSceneOfTheCurrentModeState) {
  EXPECT_FALSE(FightPerformanceSlots::CurrentSceneName());
  // The main machine's owner, kept inactive so that it starts nothing of its own.
  engine::SceneObject* entry = E().CreateObject("entry");
  entry->SetActive(false);
  std::vector<std::shared_ptr<FsmState<GameEntry>>> states{std::make_shared<YarvGameRunState>()};
  auto main = FsmComponent::Instance()->CreateFsm<GameEntry>(entry->AddComponent<GameEntry>(), states);
  ASSERT_TRUE(main);
  main->Start<YarvGameRunState>();
  const auto& scene = FightPerformanceSlots::CurrentSceneName();
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene(), "");

  auto* bus = EventCenter::Instance();
  bus->SendNotify(EEventKey::NotifySceneEnter, {Value(std::string("map001"))});
  EXPECT_EQ(scene(), "map001");
  // The scene name belongs to the mode state, so "map001" is not carried over by the switch.
  bus->SendNotify(EEventKey::FsmChangeGameRunState, {Value(EYarvGameStateType::YarvDungeonGameState)});
  EXPECT_EQ(scene(), "") << "the dungeon state has entered no scene yet";
  bus->SendNotify(EEventKey::NotifySceneEnter, {Value(std::string("map002"))});
  EXPECT_EQ(scene(), "map002");

  // With no game-run machine set, the callable stays installed and answers an empty name.
  YarvFsm::SetGameRunFsm(nullptr);
  EXPECT_EQ(scene(), "");
}

}  // namespace
}  // namespace yarv::testing
