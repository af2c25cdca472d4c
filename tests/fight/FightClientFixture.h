#pragma once
// A fight client on the sample teams with a fake presentation: the presentation answers unit
// questions from the session's engine, shows the giants of the groups a test names, runs camera
// moves at once (or keeps them for the test) and records what the client asks of it. The bus
// recorder keeps every request and notification the client and its auto-fight manager send.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightAutoFight.h"
#include "fight/FightClient.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightServe.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fight/FightUnitFilter.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/fight/FightPlay.h"
#include "tests/fight/FightSessionFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {

class FakePresentation : public FightClientPresentation {
 public:
  void OnFightPrepare() override {}
  void OnReciveAction(const PerformanceActionPtr& action) override {
    last = action->GetActionType();
    pending = true;
  }
  void OnFightClose() override {}
  void ClearData() override {}
  void SysnData(const std::vector<std::shared_ptr<FightUnit>>&, const std::vector<std::shared_ptr<FightUnit>>&,
                const std::map<int32_t, std::shared_ptr<GorunData>>&, const std::vector<int32_t>&, int32_t) override {}

  FightCalculateInterface* CalculateView() override { return core; }
  bool ImplementHeroReFormation(int32_t from, int32_t to) override {
    calls.push_back("ReFormation " + std::to_string(from) + " " + std::to_string(to));
    return true;
  }
  void AddTargetIndexToJumpDeadAnimation(int32_t index) override { calls.push_back("JumpDead " + std::to_string(index)); }
  bool HasGiantOfGroup(int32_t group) const override { return giants.count(group) > 0; }
  int32_t AutoSelectPart(int32_t group) override {
    auto unit = core ? core->GetOneUnitByFilter(IntendedGroupIndexFileterGroup(group)) : nullptr;
    return unit ? unit->index : -1;
  }
  void MoveCameraToStage(float, std::function<void()> done) override {
    calls.push_back("CameraMove");
    if (!done) return;
    if (holdMoves) {
      heldMoves.push_back(std::move(done));
    } else {
      done();
    }
  }
  void FocusGiant(int32_t group, bool lock) override {
    calls.push_back("Focus " + std::to_string(group) + (lock ? " lock" : ""));
  }
  engine::Camera* ClickScreenCamera() override { return camera; }
  int32_t GiantGroupOfCollider(const engine::Collider& collider) const override {
    const auto it = bodies.find(&collider);
    return it == bodies.end() ? -1 : it->second;
  }

  FightCore* core = nullptr;
  std::set<int32_t> giants;
  bool holdMoves = false;
  std::vector<std::function<void()>> heldMoves;
  engine::Camera* camera = nullptr;
  std::map<const engine::Collider*, int32_t> bodies;
  std::vector<std::string> calls;
  std::string last;
  bool pending = false;
};

// The keys the client and the manager send, each entry "Key a b c" with its payload's text.
class BusRecorder {
 public:
  explicit BusRecorder(std::vector<EEventKey> keys) : m_keys(std::move(keys)) {
    for (EEventKey key : m_keys) {
      m_handlers.push_back(EventCenter::EventHandler::Lambda([this, key](Values v) {
        std::string s(EEventKeyName(key));
        for (const Value& x : v) s += " " + Text(x);
        sent.push_back(s);
      }));
      EventCenter::Instance()->Register(key, m_handlers.back());
    }
  }
  ~BusRecorder() {
    for (size_t i = 0; i < m_keys.size(); ++i) EventCenter::Instance()->UnRegister(m_keys[i], m_handlers[i]);
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;
  std::vector<std::string> sent;

 private:
  static std::string Text(const Value& v) {
    if (auto units = v.Get<FightUnitList>()) {
      std::string s = "[";
      for (const auto& u : *units) s += (s.size() > 1 ? "," : "") + std::to_string(u->index);
      return s + "]";
    }
    return ToText(v);
  }
  std::vector<EEventKey> m_keys;
  std::vector<EventCenter::EventHandler> m_handlers;
};

class FightClientTest : public FightSessionTest {
 protected:
  void SetUp() override {
    FightSessionTest::SetUp();
    if (HasFatalFailure()) return;
    DungeonFightRecord::Instance()->InitData();
    auto me = std::make_shared<Player>();
    me->UUID = "me";
    ClientPlayerData::Instance()->SetPlayerData(me);
    Global::SetmAutoFightState(false);
    ClearLog();
  }
  void TearDown() override {
    session.reset();
    Global::SetmAutoFightState(false);
    Global::_IsExecuteState = false;
    Global::_IsFightingState = false;
    XLuaTest::TearDown();
  }

  // A started session whose heroes (server indices 1 to 3) belong to these players, its client
  // bound to the fake presentation, played until the first player turn waits for input.
  FightServe& Start(std::map<int32_t, std::string> owners = {{1, "me"}, {2, "me"}, {3, "me"}}) {
    session = std::make_unique<FightServe>();
    session->fightClient->fightPerformance = &view;
    session->Open();
    session->OnGetFightData(SampleHeroes(), SampleArea(), owners, 30, -1, -1);
    view.core = session->core.get();
    session->FightPrepare();
    session->FightStartFighting();
    Settle();
    return *session;
  }
  // Frames of the engine (the scheduler's next-frame queue) and of the session, the fake
  // presentation reporting the end of playing in the frame after it was handed something.
  void Settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      E().Step(0.033f);
      if (view.pending) {
        view.pending = false;
        Client().OnOneActionEnd(view.last);
      }
      session->Update();
    }
  }
  // Engine frames only: the scheduler runs a next-frame task queued between frames in the
  // second one.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) E().Step(0.033f);
  }
  FightClient& Client() { return *session->fightClient; }
  FightClientAutoFightManager& Manager() { return *Client().AutoFightManager; }
  FightUnit& Hero(int32_t slot) { return *session->core->teamPlayer.at(slot); }
  FightUnit& Enemy(int32_t slot) { return *session->core->teamEnemy.at(slot); }

  FakePresentation view;
  std::unique_ptr<FightServe> session;
};

}  // namespace yarv::testing
