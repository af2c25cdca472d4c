// A whole performance: its children in parallel and in sequence, its life time, its actor
// slots and their poses, seeking, the random choice of a stage, and plays from the pool.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fight/FightRandom.h"
#include "tests/fightview/StageFixture.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Stricter than the helper for moving actors, since the poses checked here are set directly and
// not sampled from a path.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(StageTest, AStageWithoutChildrenEndsAtItsFirstStep) {
  for (bool withEnd : {true, false}) {
    SCOPED_TRACE(withEnd ? "with an end callback" : "without one");
    journal.clear();
    ActorTimeLineStage* stage = Stage();
    Play(stage, {}, withEnd);
    // The first frame only enters the stage, which runs the prologue. The end comes with the next
    // one, even though there is nothing to play.
    Frames(1);
    EXPECT_EQ(journal, Strings{"prologue"});
    Frames(1);
    // Without an end callback the pending coming-curtain callback never runs.
    EXPECT_EQ(journal, withEnd ? (Strings{"prologue", "coming", "end"}) : Strings{"prologue"});
    EXPECT_TRUE(stage->exited());
    // Both the waiting and the running list must be empty, or the controller would go on holding a
    // finished stage.
    EXPECT_EQ(TimeLineController::Instance()->TaskCount() + TimeLineController::Instance()->RunningTaskCount(), 0);
  }
}

TEST_F(StageTest, LifeTimeIsTheLongerChildListCutByThePlayTime) {
  // Parallel children count by their latest end, max(1, 0.5 + 2) = 2.5, and sequence children by
  // their sum, 1 + 0.2 + 0.5 = 1.7. The longer list gives 2.5, which a play time of 3 leaves alone
  // and one of 2 cuts to 2.
  for (auto [playTime, expected] : {std::pair{3.0f, 2.5f}, std::pair{2.0f, 2.0f}}) {
    ActorTimeLineStage* stage = Stage(playTime);
    Child(stage, false, 0, 1);
    Child(stage, false, 0.5f, 2);
    Child(stage, true, 0, 1);
    Child(stage, true, 0.2f, 0.5f);
    EXPECT_FLOAT_EQ(stage->lifeTime(), expected) << "playTime " << playTime;
    // An argument of -1 makes the life one second longer, not shorter. It is added after the cut,
    // so a stage limited to 2 then lasts 3.
    stage->ExtendLifeTime(-1);
    EXPECT_FLOAT_EQ(stage->lifeTime(), expected + 1);
  }
}

TEST_F(StageTest, SequenceChildrenRunStrictlyInTurnAndARefusedChildNeverRuns) {
  ActorTimeLineStage* stage = Stage(10);
  StepTask* first = Child(stage, true, 0, 0.1f, "first");
  StepTask* second = Child(stage, true, 0.1f, 0.1f, "second");
  StepTask* refused = Child(stage, false, 0, 1, "refused");
  // The condition refuses entry. Such a child has to count as completed, because the stage ends
  // only when all its children have.
  refused->enterableConditions.emplace_back(refused->Object()->AddComponent<Refuse>());
  Play(stage);
  Frames(1);  // the stage enters
  Frames(1);
  EXPECT_EQ(first->firstFrame, 2);
  EXPECT_EQ(stage->completedTasks().size(), 1u) << "the refused child completes at once";
  Frames(3);  // the first child ends in frame 5; only then does the second start its wait
  EXPECT_EQ(first->exits, 1);
  // The second child's start time counts from the end of the first, not from the start of the
  // stage. Counted from the stage, its wait of 0.1 would be over by now.
  EXPECT_EQ(second->executes, 0);
  Frames(3);
  EXPECT_EQ(second->firstFrame, 8);
  Frames(2);
  EXPECT_EQ(journal, Strings{"prologue"});
  Frames(1);  // all three completed
  EXPECT_EQ(journal, (Strings{"prologue", "coming", "end"}));
  EXPECT_EQ(refused->executes, 0);
}

TEST_F(StageTest, TheRandomChoiceNeverRepeatsWhileThereIsAnotherStage) {
  // Replaces the global random source with one of a fixed seed, so the 60 picks are the same in
  // each run.
  FightGlobals::mFightRandom() = std::make_shared<FightRandom>(7);
  std::set<int32_t> seen;
  // No index equals -1, so the first pick always passes the comparison.
  int32_t last = -1;
  for (int i = 0; i < 60; ++i) {
    const int32_t pick = ActorTimeLineStage::GetRandomStageIndex("strike", 3);
    EXPECT_NE(pick, last);
    seen.insert(pick);
    last = pick;
  }
  EXPECT_EQ(seen.size(), 3u);
  // With a single stage there is nothing else to choose, so index 0 has to repeat instead of the
  // search going on forever.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ActorTimeLineStage::GetRandomStageIndex("single", 1), 0);
  ActorTimeLineStage::ClearRandomStageIndex();
  EXPECT_EQ(ActorTimeLineStage::LastLoadStageIndex(), -1);
  EXPECT_EQ(ActorTimeLineStage::LastLoadStagebattleType(), "");
}

// Actor a comes first in the list and would fit slot 0 by its tag X, but b matches both X and Y
// there and wins. That leaves a for slot 1. The result has one entry per slot, null where nobody
// fits, so its indices can be used as slot numbers.
TEST_F(StageTest, ActorsGoToTheSlotWhoseTagsTheyCarryMost) {
  ActorTimeLineStage* stage = Stage();
  stage->actorEnterCacheInfos.resize(3);
  stage->actorEnterCacheInfos[0].creatureDefines = {"X", "Y"};
  stage->actorEnterCacheInfos[1].creatureDefines = {"X"};  // slot 2 has no tags: never filled
  Game::Creature* a = Actor("A", {"X"});
  Game::Creature* b = Actor("B", {"X", "Y"});
  const ActorTimeLineStage::ActorList actors{a, b};
  ActorTimeLineStage::ActorList arranged;
  ASSERT_TRUE(ActorTimeLineStage::ArrangeActorToStage(stage, &actors, arranged));
  ASSERT_EQ(arranged.size(), 3u);
  EXPECT_EQ(arranged[0].get(), b);
  EXPECT_EQ(arranged[1].get(), a);
  EXPECT_EQ(arranged[2].get(), nullptr);

  EXPECT_FALSE(ActorTimeLineStage::ArrangeActorToStage(Stage(), &actors, arranged)) << "no slot definitions";
  EXPECT_FALSE(ActorTimeLineStage::ArrangeActorToStage(stage, nullptr, arranged));

  ActorTimeLineStage::ActorList pool{a, b};
  const std::vector<std::string> tags{"Y"};
  EXPECT_EQ(ActorTimeLineStage::PopTagByDefine(&pool, &tags).get(), b);
  EXPECT_EQ(pool.size(), 1u);
  // The pop takes the actor out of the list. Only b carried Y, so a second search finds nobody and
  // returns null.
  EXPECT_EQ(ActorTimeLineStage::PopTagByDefine(&pool, &tags).get(), nullptr);
}

TEST_F(StageTest, ExitRestoresPosesButSlotZeroAndReturnsLoadedActorsOnce) {
  PackTemplates({{"actors/golem", JsonValue{{"name", "golem"}}}});
  ActorTimeLineStage* stage = Stage();
  engine::Transform* st = stage->Object()->GetTransform();
  st->SetPosition({10, 0, 0});
  stage->actorEnterCacheInfos.resize(3);
  stage->actorEnterCacheInfos[0].position = {1, 0, 0};
  stage->actorEnterCacheInfos[1].position = {0, 0, 2};
  stage->actorEnterCacheInfos[2].actorLoadPath = "actors/golem";
  Game::Creature* hero = Actor("hero", {}, {0, 0, 0});
  Game::Creature* mate = Actor("mate", {}, {5, 5, 5});
  Child(stage, false, 0, 0.1f);
  // Two actors for three slots: the third slot names a load path, and its actor is spawned from
  // the pool during this call, before the first frame.
  Play(stage, {hero, mate});
  Game::Creature* golem = stage->GetActorByIndex(2, false);
  ASSERT_TRUE(golem);
  engine::SpawnPool* pool = YarvGame::ResourceLoadManager::Instance()->GetTargetPool("CreateActor");
  EXPECT_TRUE(pool->IsSpawned(golem->Object()->GetTransform()));

  Frames(1);  // entered: every slot actor stands on its slot
  // Slot positions are relative to the stage at x = 10, so slot 0 at x = 1 becomes 11. Slot 2 has
  // no position and puts the golem on the stage itself.
  ExpectNear(hero->Object()->GetTransform()->Position(), {11, 0, 0});
  ExpectNear(mate->Object()->GetTransform()->Position(), {10, 0, 2});
  ExpectNear(golem->Object()->GetTransform()->Position(), {10, 0, 0});

  Frames(6);
  ASSERT_EQ(journal, (Strings{"prologue", "coming", "end"}));
  ExpectNear(hero->Object()->GetTransform()->Position(), {11, 0, 0});  // stays where the stage left it
  ExpectNear(mate->Object()->GetTransform()->Position(), {5, 5, 5});
  EXPECT_FALSE(pool->IsSpawned(golem->Object()->GetTransform()));

  // A second Exit (a scheduler holding an exited stage) changes nothing.
  mate->Object()->GetTransform()->SetPosition({7, 7, 7});
  const size_t errors = Errors().size();
  stage->Exit();
  ExpectNear(mate->Object()->GetTransform()->Position(), {7, 7, 7});
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(Errors().size(), errors);
}

TEST_F(StageTest, AStopCleansUpLikeAnExitButRunsNoCallback) {
  PackTemplates({{"actors/golem", JsonValue{{"name", "golem"}}}});
  engine::SpawnPool* pool = YarvGame::ResourceLoadManager::Instance()->GetTargetPool("CreateActor");
  ActorTimeLineStage* stage = Stage();
  stage->actorEnterCacheInfos.resize(3);
  stage->actorEnterCacheInfos[1].position = {0, 0, 2};
  stage->actorEnterCacheInfos[2].actorLoadPath = "actors/golem";
  Game::Creature* hero = Actor("hero", {"Hero"});
  Game::Creature* mate = Actor("mate", {"Mate"}, {5, 5, 5});
  Child(stage, false, 0, 1);
  // As the players start a play: the slots take their actors by tag.
  auto play = [&] {
    stage->stageUsage.enterActorDefines = {"Hero", "Mate"};
    stage->prologue = [this](ActorTimeLineStage*) { journal.push_back("prologue"); };
    stage->comingCurtainCall = [this](ActorTimeLineStage*) { journal.push_back("coming"); };
    ASSERT_TRUE(ActorTimeLineStage::PlayStage(stage, std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{hero, mate}),
                                              [this](ActorTimeLineStage* s) { journal.push_back(s ? "end" : "end none"); }));
  };
  play();
  // Since a repeated Exit does nothing, a new play has to clear the exited state left by this one.
  // Otherwise the stops below would skip the cleanup.
  Frames(40);  // a whole play first: the stage has exited once
  ASSERT_EQ(journal, (Strings{"prologue", "coming", "end"}));
  for (int entered : {0, 1}) {
    SCOPED_TRACE(entered ? "while running" : "while waiting");
    journal.clear();
    // Round 0 gives the stage a delay of 1 and runs no frame, so the stop finds it still waiting.
    // Round 1 has no delay and runs one frame, so it has entered and moved the mate.
    stage->startTime = entered ? 0 : 1;
    play();
    Game::Creature* golem = stage->GetActorByIndex(2, false);
    ASSERT_TRUE(golem);
    Frames(entered);
    if (entered) ExpectNear(mate->Object()->GetTransform()->Position(), {0, 0, 2});
    TimeLineController::Instance()->StopAllTasks();
    EXPECT_EQ(journal, entered ? Strings{"prologue"} : Strings{});
    EXPECT_TRUE(stage->exited());
    ExpectNear(mate->Object()->GetTransform()->Position(), {5, 5, 5});
    // The golem is loaded when the play is requested, so even a stop before the stage enters has
    // to return it.
    EXPECT_FALSE(pool->IsSpawned(golem->Object()->GetTransform())) << "the loaded actor went back";
    // Enough frames for the whole play, to catch a callback that would still come late.
    Frames(40);
    EXPECT_EQ(journal, entered ? Strings{"prologue"} : Strings{});
  }
}

TEST_F(StageTest, SeekingStepsInFixedStepsAndLeavesTheAuthoredChildren) {
  ActorTimeLineStage* stage = Stage(3);
  StepTask* brief = Child(stage, false, 0, 0.05f, "brief");
  StepTask* whole = Child(stage, false, 0, 3, "whole");
  Play(stage);
  Frames(1);
  stage->PlayBackToTime(0.1f);
  // Seeking advances in steps of 0.033 and stops before passing the target: three steps give
  // 0.099, and a fourth would reach 0.132.
  EXPECT_NEAR(stage->ElapsedTime(), 0.099f, 1e-5f);
  EXPECT_EQ(whole->executes, 3);
  EXPECT_EQ(brief->executes, 0) << "a child that would have ended by then is left out";
  EXPECT_EQ(stage->parallelTasks().size(), 1u);
  // Seeking only goes forward; a target behind the elapsed time leaves the stage where it is.
  stage->PlayBackToTime(0.05f);  // not beyond the elapsed time
  EXPECT_NEAR(stage->ElapsedTime(), 0.099f, 1e-5f);
  stage->PlayBackToTime(3);  // at the life time: the stage exits at once
  // The callbacks have run inside the seek itself, without another frame. Callers must expect the
  // stage to be over when the call returns.
  EXPECT_EQ(journal, (Strings{"prologue", "coming", "end"}));
  Frames(1);  // its scheduler exits it again
  EXPECT_EQ(journal.size(), 3u);

  // The next play has every authored child again.
  journal.clear();
  Play(stage);
  Frames(2);
  // Dropping the brief child concerned only the list of the running play, which is built anew from
  // the authored children at the next start.
  EXPECT_EQ(stage->parallelTasks().size(), 2u);
  EXPECT_EQ(brief->executes, 1);
}

// Three loops at once: outer plays itself, outer plays inner, and inner plays outer. Without
// leaving these out, adding up the life times would never return. What remains is the one step of
// 0.2 inside inner.
TEST_F(StageTest, AStageThatListsItselfOrItsParentLeavesThatChildOut) {
  ActorTimeLineStage* outer = Stage(1, "outer");
  ActorTimeLineStage* inner = Stage(1, "inner");
  inner->Object()->GetTransform()->SetParent(outer->Object()->GetTransform());
  outer->actorSequenceActions.emplace_back(inner);
  outer->actorParallelActions.emplace_back(outer);
  inner->actorParallelActions.emplace_back(outer);
  StepTask* step = Child(inner, false, 0, 0.2f);
  EXPECT_FLOAT_EQ(outer->lifeTime(), 0.2f) << "the loop counts for nothing";
  Play(outer);
  Frames(12);
  EXPECT_EQ(journal, (Strings{"prologue", "coming", "end"}));
  EXPECT_GT(step->executes, 0);
  EXPECT_TRUE(ErrorContains("'outer' lists itself among its children"));
  EXPECT_TRUE(ErrorContains("'inner' holds the stage 'outer' that plays it"));
}

TEST_F(StageTest, PlaysFromThePoolBehaveAlike) {
  // The stage refers to its children by object name and component type, so these names must match
  // the entries in "children" below.
  const JsonValue alpha = JsonValue::parse(R"({"name": "alpha",
    "components": [{"type": "ActorTimeLineStage", "fields": {"playTime": 1,
      "actorParallelActions": [{"object": "Hit", "component": "Test.StepTask"}],
      "actorSequenceActions": [{"object": "Tail", "component": "Test.StepTask"}],
      "actorEnterCacheInfos": [{"position": [0, 0, 1], "rotation": [0, 0, 0, 1], "creatureDefines": ["Hero"]}],
      "stageUsage": {"stageUsageTypes": ["strike"], "enterActorDefines": ["Hero"]}}}],
    "children": [{"name": "Hit", "components": [{"type": "Test.StepTask", "fields": {"playTime": 0.1}}]},
                 {"name": "Tail", "components": [{"type": "Test.StepTask", "fields": {"startTime": 0.05, "playTime": 0.2}}]}]})");
  const JsonValue setting{{"stageNames", {"stages/alpha"}},
                          {"stageUsages", {{{"stageUsageTypes", {"strike"}}, {"useToAllMap", true}}}}};
  PackTemplates({{"stages/alpha", alpha}},
                {Bundle("settings", {}, {engine::PackedAsset::Data("StageUsageSetting", "StageUsageSetting", setting)})});

  bool answered = false;
  ActorTimeLineStage::LoadTargetStage("", "ALL", [&](ActorTimeLineStage* s) { answered = s == nullptr; });
  // Checked right after the call, without a frame in between: an empty battle type answers at
  // once, with null for the stage.
  EXPECT_TRUE(answered);
  EXPECT_TRUE(Errors().empty()) << "an empty battle type logs nothing";
  ActorTimeLineStage::LoadTargetStage("none", "ALL", [&](ActorTimeLineStage* s) { answered = s == nullptr; });
  EXPECT_TRUE(ErrorLogged("Load Stage FAILED!! : StageUsageSetting do not Contains define of none"));

  Game::Creature* hero = Actor("hero", {"Hero"});
  std::vector<Strings> plays;
  std::vector<ActorTimeLineStage*> objects;
  for (int play = 0; play < 2; ++play) {
    Strings j;
    auto actors = std::make_shared<ActorTimeLineStage::ActorList>(ActorTimeLineStage::ActorList{hero});
    ActorTimeLineStage::WrappedPlayStage(
        "strike", "ALL", nullptr, {0, 0, 5}, engine::Quat::Identity(), actors,
        [&](ActorTimeLineStage* s) {
          // Counted before the seek, since seeking can take children out of the running list. A
          // second play that counts 1 again shows that the pooled stage has its authored list
          // back.
          j.push_back("start children " + std::to_string(s->parallelTasks().size()));
          s->PlayBackToTime(0.1f);  // as the fight's starters do
        },
        [&](ActorTimeLineStage*) { j.push_back("coming"); },
        [&](ActorTimeLineStage* s) {
          j.push_back(s ? "end" : "none");
          objects.push_back(s);
        });
    // The stage arrives only after some loading, so each round advances both the loading and the
    // frames until the start callback has written something. The limit of 10 turns a load that
    // never ends into a failure instead of a hang.
    for (int i = 0; i < 10 && j.empty(); ++i) {
      Step();
      Frames(1);
    }
    ASSERT_FALSE(j.empty()) << "the stage never arrived";
    // The stage stands at z = 5 and its slot at z = 1, so the hero is expected at 6.
    j.push_back("hero at " + std::to_string(hero->Object()->GetTransform()->Position().z));
    // The callbacks hold j by reference, so the play must have ended before j leaves its scope at
    // the end of this round.
    Frames(40);
    plays.push_back(j);
  }
  EXPECT_EQ(plays[0], plays[1]);
  EXPECT_EQ(plays[0], (Strings{"start children 1", "hero at 6.000000", "coming", "end"}));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], objects[1]) << "the second play takes the pooled object back";
}

}  // namespace
}  // namespace yarv::testing
