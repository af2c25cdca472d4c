/*
 * Builds timeline stages for tests and steps them by hand. A stage and its children are made
 * first, Play hands the stage to the controller singleton, and Frames then moves it one update at
 * a time. The stage's callbacks append to one journal and step tasks read the fixture's frame
 * counter through a pointer, so a test can check both the order of events and the frame of a first
 * step. Stages loaded by path need PackTemplates to have run first.
 */
#pragma once
// Stages built in code or packed as templates, with a child task that journals its steps, and
// the timeline controller stepped frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/TemplateRef.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/RunTimeNode.h"
#include "fightview/TimeLineCondition.h"
#include "fightview/TimeLineController.h"
#include "entity/Entity.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {

// Counts its steps and remembers the controller frame of its first one.
class StepTask : public TimeLineTask {
 public:
  static constexpr std::string_view kTypeName = "Test.StepTask";
  TaskState InternalExecute(float) override {
    // The post-increment makes this true in the first step only. A task built from a template has
    // no frame pointer, so its firstFrame stays -1.
    if (executes++ == 0 && frame) firstFrame = *frame;
    return taskState();
  }
  void Exit() override {
    ++exits;
    TimeLineTask::Exit();
  }
  static constexpr auto JsonFields() { return TimeLineTaskJsonFields(); }
  int executes = 0;
  int exits = 0;
  int firstFrame = -1;
  const int* frame = nullptr;
};

class Refuse : public TimeLineCondition {
 public:
  bool Enterable(TimeLineTask*) override { return false; }
};

class StageTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    engine::ComponentFactory::Register<StepTask>("Test.StepTask");
    ActorTimeLineStage::ClearRandomStageIndex();
  }

  ActorTimeLineStage* Stage(float playTime = 3, std::string name = "stage") {
    auto* s = E().CreateObject(std::move(name))->AddComponent<ActorTimeLineStage>();
    s->playTime = playTime;
    // Keeps the object after the stage ends, so a test can still read its state.
    s->autoDestroy = false;
    return s;
  }
  template <class T = StepTask>
  T* Child(ActorTimeLineStage* stage, bool sequence, float startTime, float playTime, std::string name = "child") {
    auto* obj = E().CreateObject(std::move(name));
    obj->GetTransform()->SetParent(stage->Object()->GetTransform());
    T* t = obj->AddComponent<T>();
    t->startTime = startTime;
    t->playTime = playTime;
    // AddComponent ran before the times were set, so the flag is cleared and DoAwake called by
    // hand to initialise the node with them.
    t->intied = false;
    t->DoAwake();
    if constexpr (std::is_base_of_v<StepTask, T>) t->frame = &m_frame;
    (sequence ? stage->actorSequenceActions : stage->actorParallelActions).emplace_back(t);
    return t;
  }
  Game::Creature* Actor(std::string name, std::vector<std::string> tags = {}, engine::Vec3 pos = {}) {
    auto* obj = E().CreateObject(std::move(name));
    obj->GetTransform()->SetPosition(pos);
    auto* c = obj->AddComponent<Game::Creature>();
    c->creatureDefine.insert(tags.begin(), tags.end());
    return c;
  }
  // Plays the stage with the given slot actors; counts its callbacks.
  void Play(ActorTimeLineStage* stage, ActorTimeLineStage::ActorList actors = {}, bool withEnd = true) {
    stage->stageUsage.enterActorDefines.clear();
    stage->AddActorsToStage(actors);
    stage->prologue = [this](ActorTimeLineStage*) { journal.push_back("prologue"); };
    stage->comingCurtainCall = [this](ActorTimeLineStage*) { journal.push_back("coming"); };
    if (withEnd) stage->curtainCall = [this](ActorTimeLineStage* s) { journal.push_back(s ? "end" : "end none"); };
    TimeLineController::Instance()->AddTask(stage);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Raised before the update, so the first update is frame 1 and a task first stepped in it
      // records 1.
      ++m_frame;
      TimeLineController::Instance()->Update();
    }
  }
  int Frame() const { return m_frame; }

  // Packs template bundles ("stages/<name>", asset <name>) and starts the bundle manager.
  void PackTemplates(std::vector<std::pair<std::string, engine::JsonValue>> templates,
                     std::vector<engine::PackedBundle> more = {}) {
    std::vector<engine::PackedBundle> bundles = std::move(more);
    for (auto& [path, json] : templates) {
      // Takes what follows the last slash, so stages/next gives next; without a slash, npos + 1
      // wraps to 0 and the whole path is used.
      const std::string asset = path.substr(path.rfind('/') + 1);
      bundles.push_back(Bundle(path, {}, {engine::PackedAsset::Template(asset, json)}));
    }
    Pack(bundles);
    StartManager();
    YarvGame::ResourceLoadManager::Instance();
  }

  // Play appends here without clearing, so a test that plays several stages must empty it in
  // between.
  std::vector<std::string> journal;

 private:
  int m_frame = 0;
};

}  // namespace yarv::testing
