// A fight of the dungeon state on the sample data: the sample fight panel "FightUI" opens with its
// own quick-time layer, ticks it, and the fight's quick-time events are graded there on auto fight.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "containers/InterHelper.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fightview/ActorManager.h"
#include "fightview/BattleUI.h"
#include "fightview/QuickTimeEventDefine.h"
#include "fightview/TimeLineController.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "hud/FightUI.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "session/Player.h"
#include "states/YarvGameStates.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

// The fixture owns the machine's owner object and undoes in TearDown what a run leaves in
// process-wide state: the published machine, the player data and the Global fields.
class DungeonStateFightTest : public SampleGameTest {
 protected:
  void CreateManagers() override {
    YarvGame::LevelManager::Create(BootTransform());
    CoroutineTool::Instance();
    ActorManager::Instance();
    FightStateManager::Instance();
    FightSkillManager::Instance();
    TimeLineController::Instance();
    // Both slots are shared hooks. Here they answer "no activity dungeon" and "no extra buffs", so
    // the fight runs without either.
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightModeSlots::ExtraBuff() = [](bool) { return std::vector<int32_t>(); };
    auto player = std::make_shared<Player>();
    player->UUID = "sample-player";
    ClientPlayerData::Instance()->SetPlayerData(player);
  }
  void TearDown() override {
    // The guard covers a test that ended before it published a machine. The machine is destroyed
    // before the pointer is cleared, and both happen before the base class takes the rest down.
    if (YarvFsm::GameRunFsm()) {
      GameFramework::Fsm::FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
      YarvFsm::SetGameRunFsm(nullptr);
    }
    if (ClientPlayerData::Inited()) ClientPlayerData::Instance()->SetPlayerData(nullptr);
    Global::SetmAutoFightState(false);
    Global::curDungeonID = -1;
    SampleGameTest::TearDown();
  }
  static YarvDungeonGameState* State() { return YarvFsm::GameRunFsm()->GetState<YarvDungeonGameState>(); }
  // Steps one frame of 1/30 s at a time and asks before each, so a condition that already holds
  // costs no frame. The last call also counts a condition met by the final frame.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step(1, 1.0f / 30);
    return done();
  }

  // The machine gets this object's address, so it must outlive the machine. As a fixture member it
  // lives until after TearDown.
  YarvGameRunState m_owner;
};

TEST_F(DungeonStateFightTest, TheSampleFightPanelGradesTheFightsQuickTimeEvents) {
  struct Grade {
    int32_t grade;
    int32_t id;
    bool onPanelLayer;
  };
  std::vector<Grade> grades;
  // The panel is looked up at the moment of the grade, because its state after the fight would say
  // nothing about where the grading happened. A closed panel or another layer type yields a null
  // layer, recorded as false.
  auto onGrade = EventCenter::EventHandler::Lambda([&grades](Values v) {
    PerformanceType grade = PerformanceType::Performance_None;
    int32_t id = -1;
    InternalModule::InterHelper::GetParamValue(v, 0, grade);
    InternalModule::InterHelper::GetParamValue(v, 1, id);
    auto* ui = YarvGame::UIManager::Instance();
    auto* panel = ui->IsWinOpen("FightUI") ? ui->Get<YarvGame::UI::FightUI>("FightUI", false) : nullptr;
    const auto* layer = panel ? dynamic_cast<const BattleUI*>(panel->qtePanel.get()) : nullptr;
    grades.push_back({static_cast<int32_t>(grade), id, layer && layer->isRegEvent});
  });
  // Registered before the machine starts, so that no grade can come too early to be seen.
  EventCenter::Instance()->Register(EEventKey::BattleTimeLineEvent_PlayPerformance, onGrade);

  auto* fsms = GameFramework::Fsm::FsmComponent::Instance();
  fsms->CreateFsm<YarvGameRunState>(&m_owner, MakeGameRunStates());
  // Published before Start, since State(), the waits and the teardown all reach the machine
  // through YarvFsm.
  YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
  Global::curDungeonID = 1103;
  YarvFsm::GameRunFsm()->Start<YarvDungeonGameState>();
  // At 1/30 s a frame, 900 frames are 30 s of game time, and the later limits of 300 and 6000 are
  // 10 s and 200 s.
  ASSERT_TRUE(RunUntil([] { return State()->CurrentStep() == FightStep::FightPrepare; }, 900))
      << FightStepName(State()->CurrentStep());
  ASSERT_TRUE(RunUntil([] { return YarvGame::UIManager::Instance()->IsWinOpen("FightUI"); }, 300));
  // The player's part, as the sample run plays it: auto fight, then the start button.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
  EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
  ASSERT_TRUE(RunUntil([&] { return !grades.empty(); }, 6000)) << FightStepName(State()->CurrentStep());
  EventCenter::Instance()->UnRegister(EEventKey::BattleTimeLineEvent_PlayPerformance, onGrade);

  // The wait above guarantees a first entry, and only that one is judged.
  EXPECT_TRUE(grades[0].onPanelLayer) << "graded on the open fight panel's own layer";
  EXPECT_GE(grades[0].grade, static_cast<int32_t>(PerformanceType::Performance_Bad));
  EXPECT_LE(grades[0].grade, static_cast<int32_t>(PerformanceType::Performance_Perfect));
  EXPECT_GE(grades[0].id, 0);
}

}  // namespace
}  // namespace yarv::testing
