// Buildings on the stepped frame clock with fixture tables and a set server clock: the load
// routine, construction progress and completion, the output routine with its wait and its full
// store, and the output flags.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/JavaBridge.h"
#include "net/messages/records.pb.h"
#include "social/homeland/scene/Building.h"
#include "tests/social/HomelandFixture.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using State = Homeland::BuildingState;

// The view messages a building sends, by name, in order.
struct ViewRecorder : engine::Component, engine::MessageReceiver {
  // Text messages are declined; only object messages are recorded, and their values are dropped.
  bool OnMessage(const std::string&, const std::string&) override { return false; }
  bool OnObjectMessage(const std::string& method, const std::any&) override {
    messages.push_back(method);
    return true;
  }
  std::vector<std::string> messages;
};

class BuildingTest : public HomelandTablesTest {
 protected:
  // A level 1 record at cell (1, 1). The complete time picks the state: -1 is built, the current
  // time is ready, and a later one is in progress.
  Homeland::BuildingPtr Record(int32_t id, int32_t complete, int32_t lastGain = 0) {
    gorun::protobuf::BuildingInfo info;
    info.set_uuid("b");
    info.set_id(id);
    info.set_level(1);
    info.set_complete_time(complete);
    info.set_last_gain_time(lastGain);
    auto record = std::make_shared<Homeland::BuildingData>(info);
    record->SetPosition(Homeland::GridPosition(1, 1));
    return record;
  }
  // The recorder is added before Init(), so that no message is missed. view then points at the
  // newest building, and Count() no longer sees the messages of those loaded earlier.
  Building* Load(Homeland::BuildingPtr record) {
    engine::SceneObject* obj = E().CreateObject("building");
    view = obj->AddComponent<ViewRecorder>();
    Building* b = obj->AddComponent<Building>();
    b->Init(std::move(record));
    return b;
  }
  // Counts the routines the engine still runs for this building; 0 shows that none was left
  // waiting.
  size_t Routines(Building* b) { return E().Routines().Count(b); }
  // Steps frames of at most a quarter second (the engine caps a frame's delta at a third).
  void Advance(float seconds) {
    // One second becomes four steps of 0.25. Only game time moves here; the server clock stays
    // where SetNow() put it, and many tests need both to move.
    while (seconds > 0) {
      const float d = std::min(seconds, 0.25f);
      E().Step(d);
      seconds -= d;
    }
  }
  int Count(const std::string& m) const {
    return static_cast<int>(std::count(view->messages.begin(), view->messages.end(), m));
  }

  ViewRecorder* view = nullptr;
};

TEST_F(BuildingTest, OutputFlagsFollowTheRow) {
  struct Case {
    int32_t id;
    int32_t stored;
    bool need, show, full;
  };
  // For 304 the output shows from 2 stored and the store is full at 5. 305 and 302 do not produce,
  // so even 9 stored shows nothing and does not count as full.
  const std::vector<Case> cases = {
      {304, 1, true, false, false}, {304, 2, true, true, false}, {304, 5, true, true, true},
      {305, 9, false, false, false}, {302, 9, false, false, false},  // no room / no output
  };
  for (const Case& c : cases) {
    engine::SceneObject* obj = E().CreateObject("b");
    Building* b = obj->AddComponent<Building>();
    // The record is set without Init(), so no load routine runs and the routine count below is
    // that of the output routine alone.
    b->SetData(Record(c.id, -1, Now()));
    b->SetStoredResourcesTimesNum(c.stored);
    EXPECT_EQ(b->IsNeedOutputReward(), c.need) << c.id;
    EXPECT_EQ(b->IsShowOutputState(), c.show) << c.id << " " << c.stored;
    EXPECT_EQ(b->IsStoreFull(), c.full) << c.id << " " << c.stored;
    EXPECT_EQ(b->IsCurCanSpeedUpProduce(), c.need) << c.id;
    b->StartAutomaticActivity();
    EXPECT_EQ(Routines(b) > 0, c.need) << "the output routine runs only for a producer";
  }
  engine::SceneObject* obj = E().CreateObject("b");
  Building* b = obj->AddComponent<Building>();
  b->SetData(Record(304, -1));
  b->SetPosition({4, 5});
  // Setting the position also sets the proposed one; setting the proposed one leaves the position
  // alone.
  EXPECT_EQ(b->MovePosition(), Homeland::GridPosition(4, 5));
  b->SetMovePosition({6, 6});
  EXPECT_EQ(b->Position(), Homeland::GridPosition(4, 5));
}

// The complete time equals the current time, so the building loads as ready. Its build routine
// starts on the second frame and ends on the third without starting an activity, and the state
// waits for an acknowledge.
TEST_F(BuildingTest, ABuildingLoadedReadyEndsItsBuildRoutineAfterAFrame) {
  Building* b = Load(Record(304, Now()));
  ASSERT_EQ(b->State(), State::BS_READY);
  E().Step(0.02f);
  EXPECT_THAT(view->messages, ElementsAre("UI_Init", "SetPosition", "UI_UpdateState"));
  E().Step(0.02f);  // the build routine starts
  EXPECT_EQ(Routines(b), 1u);
  E().Step(0.02f);
  EXPECT_EQ(Routines(b), 0u);
  EXPECT_EQ(b->CurrentActivity(), nullptr);
  EXPECT_EQ(b->State(), State::BS_READY) << "left to acknowledge";
  EXPECT_EQ(Count("UI_StartActivity"), 0);
}

TEST_F(BuildingTest, ConstructionFollowsTheServerClockAndCompletes) {
  // Past its end: completes on the first pass without progress messages.
  Building* late = Load(Record(304, Now() + 50));
  late->SetState(State::BS_IN_PROGRESS);
  E().Step(0.02f);
  E().Step(0.02f);
  // The end was 50 seconds ahead and the clock jumps by 60 before the routine makes its first
  // pass, so that pass finds construction over.
  SetNow(Now() + 60);
  E().Step(0.02f);
  EXPECT_EQ(late->State(), State::BS_READY);
  EXPECT_EQ(Count("UI_UpdateProgress"), 0);
  EXPECT_EQ(Count("UI_StartActivity"), 1);
  EXPECT_EQ(late->CurrentActivity(), nullptr);

  // Running: progress each second of game time until the server clock reaches the end.
  Building* b = Load(Record(304, Now() + 2, Now()));
  E().Step(0.02f);
  E().Step(0.02f);
  E().Step(0.02f);
  ASSERT_NE(b->CurrentActivity(), nullptr);
  // The length of the activity is the whole build time of 100 seconds, although only 2 seconds
  // remain; progress can then be measured against the whole.
  EXPECT_EQ(b->CurrentActivity()->DurationInSeconds, 100);
  EXPECT_EQ(Count("UI_UpdateProgress"), 1);
  // The server clock stands still during this second, so the pass sends one more progress message
  // and does not complete.
  Advance(1.0f);
  E().Step(0.02f);
  EXPECT_EQ(Count("UI_UpdateProgress"), 2);
  SetNow(Now() + 2);
  // The routine looks at the server clock only after its one-second wait. It now finds the end
  // reached and completes without a third progress message.
  Advance(1.0f);
  E().Step(0.02f);
  EXPECT_EQ(b->State(), State::BS_READY);
  EXPECT_EQ(Count("UI_UpdateProgress"), 2);

  // Ready becomes built only through this call, which also starts the output routine.
  b->Acknowledge();
  EXPECT_EQ(b->State(), State::BS_BUILT);
  EXPECT_EQ(Routines(b), 1u) << "the output routine";
}

TEST_F(BuildingTest, TheOutputRoutineWaitsForTheNextOutputAndStopsWhenFull) {
  // Gains at 100 with the clock at 250 leave 150 seconds: two full intervals of 60 and 30 seconds
  // over. The third output is due at 100 + 3 * 60 = 280.
  SetNow(250);
  Building* b = Load(Record(304, -1, 100));  // elapsed 150 of 60-second intervals: 2 stored
  E().Step(0.02f);
  E().Step(0.02f);
  ASSERT_NE(b->AutoActivity(), nullptr);
  EXPECT_EQ(b->AutoActivity()->EndTimeStamp, 280) << "30 seconds to the next output";
  EXPECT_EQ(b->StoredResourcesTimesNum(), 2);
  EXPECT_EQ(Count("UI_UpdateWarehouse"), 1);

  // At 400 the clock is five intervals past the last gain, which fills the store. The routine
  // still has to sit out its 30 seconds of game time before it looks.
  SetNow(100 + 5 * 60);
  Advance(30.0f);
  E().Step(0.02f);
  EXPECT_EQ(b->StoredResourcesTimesNum(), 5);
  EXPECT_THAT(std::vector<std::string>(view->messages.end() - 2, view->messages.end()),
              ElementsAre("UI_UpdateWarehouse", "UI_StoreFull"));
  EXPECT_EQ(b->AutoActivity(), nullptr);
  EXPECT_EQ(Routines(b), 0u);
  Advance(120.0f);
  EXPECT_EQ(Count("UI_UpdateWarehouse"), 2) << "stopped until a new record or an acknowledge";

  // The new record gained at 400, the current time, so the store is empty again and the output
  // routine restarts.
  b->UpdateBuildingData(Record(304, -1, 100 + 5 * 60), true);
  EXPECT_EQ(Routines(b), 1u);
  EXPECT_EQ(b->StoredResourcesTimesNum(), 0);
}

}  // namespace
}  // namespace yarv::testing
