// The homeland service on the bus, with the building manager's answers chosen through its
// hot-fix slots: the script requests and their immediate answers, the relays with the very
// array received, the inert removal keys, and nothing heard after unregisterEvent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "net/SysError.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/HomelandService.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using YarvGame::HomelandService;

// Puts a recorder on a whole range of event keys and then registers the service, so a test sends a
// key and reads back what came of it. The recorder also sees the key the test itself sends, which
// is why answers are picked out by key through Raised.
class HomelandServiceTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The loop walks the enum by number, so it relies on the homeland keys standing together
    // between these two. A key added outside that span would be neither recorded nor counted by
    // the tests.
    for (int k = static_cast<int>(EEventKey::L2CSE_CreateBuilding); k <= static_cast<int>(EEventKey::L2CSE_CloseHomelandUI);
         ++k) {
      const auto key = static_cast<EEventKey>(k);
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
        // The payload is copied because Values views the sender's array, which is often a
        // temporary that is gone once Send returns.
        raised.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
        // The address is kept for comparison and must not be read through. It means something
        // while the sender's vector is still alive, as in the relay test.
        lastData[key] = v.data();
      });
      EventCenter::Instance()->Register(key, h);
    }
    service.registerEvent();
  }
  // The manager slot answers `answer` and records the text of its argument.
  void Answer(const std::string& method, bool answer) {
    // Binding the same method again replaces the earlier answer. ImmediateAnswers relies on this
    // when it binds ReclaimWasteland first to false and then to true.
    hotfix::Bind("BuildingManager." + method, [this, method, answer](Values args) {
      // The request's argument sits in slot 1, so a call with fewer than two values is recorded as
      // "Name()". An integer 3 and a text "3" both give "CreateBuilding(3)".
      calls.push_back(method + (args.size() > 1 ? "(" + ToText(args[1]) + ")" : "()"));
      return Value(answer);
    });
  }
  // The view is laid straight over the vector's storage, so a handler sees the address
  // values.data(). The relay test's identity check depends on no copy being made here.
  void Send(EEventKey key, const std::vector<Value>& values) {
    EventCenter::Instance()->SendNotify(key, Values(values.data(), values.size()));
  }
  // The payloads raised under a CS2LE_ key.
  std::vector<std::vector<Value>> Raised(EEventKey key) const {
    std::vector<std::vector<Value>> out;
    // Matches come out in the order they were raised, and as copies, so a later raised.clear()
    // leaves a result already taken intact.
    for (const auto& [k, v] : raised)
      if (k == key) out.push_back(v);
    return out;
  }
  // An empty payload throws from at(0), while a first element that holds no SysError reads as
  // E_Ok.
  static SysError Code(const std::vector<Value>& v) { return v.at(0).Get<SysError>().value_or(SysError::E_Ok); }

  HomelandService service;
  std::vector<std::pair<EEventKey, std::vector<Value>>> raised;
  std::map<EEventKey, const Value*> lastData;
  std::vector<std::string> calls;
};

TEST_F(HomelandServiceTest, RefusedRequestsAreAnsweredThroughTheRelays) {
  for (const char* m : {"SendSpeedUpBuildingAtIndex", "SendCancelBuilding", "SendCollectBuilding", "SendUpgradeBuilding"})
    Answer(m, false);
  // The manager refuses all four requests, so the service has to raise the result itself, under
  // the key a reply from the scene would also use.
  Send(EEventKey::L2CSE_BuildingSpeedup, {Value("b1")});
  Send(EEventKey::L2CSE_CancleBuildOrUpgradeBuilding, {Value("b2")});
  Send(EEventKey::L2CSE_CollectBuildingReward, {Value("b3")});
  Send(EEventKey::L2CSE_UpgradeBuilding, {Value("b4")});
  EXPECT_THAT(calls, ::testing::ElementsAre("SendSpeedUpBuildingAtIndex(b1)", "SendCancelBuilding(b2)",
                                            "SendCollectBuilding(b3)", "SendUpgradeBuilding(b4)"));
  // A refused speedup is reported as E_Already, unlike the other three, which give E_Cannot.
  const std::vector<std::pair<EEventKey, SysError>> answers = {
      {EEventKey::CS2LE_BuildingSpeedupResult, SysError::E_Already},
      {EEventKey::CS2LE_CancleBuildOrUpgradeBuildingResult, SysError::E_Cannot},
      {EEventKey::CS2LE_CollectBuildingRewardResult, SysError::E_Cannot},
      {EEventKey::CS2LE_UpgradeBuildingResult, SysError::E_Cannot}};
  for (auto [key, code] : answers) {
    // The count is asserted, not just expected, because the next lines index element 0.
    ASSERT_EQ(Raised(key).size(), 1u) << static_cast<int>(key);
    EXPECT_EQ(Raised(key)[0].size(), 1u);
    EXPECT_EQ(Code(Raised(key)[0]), code) << static_cast<int>(key);
  }

  // Taken requests are answered later by the scene, not here.
  raised.clear();
  for (const char* m : {"SendSpeedUpBuildingAtIndex", "SendCollectBuilding"}) Answer(m, true);
  Send(EEventKey::L2CSE_BuildingSpeedup, {Value("b1")});
  // The id is an integer here where the earlier requests sent text. The calls list still holds the
  // four earlier entries, so the check below looks at its last one.
  Send(EEventKey::L2CSE_CollectBuildingReward, {Value(7)});
  EXPECT_TRUE(Raised(EEventKey::CS2LE_BuildingSpeedupResult).empty());
  EXPECT_TRUE(Raised(EEventKey::CS2LE_CollectBuildingRewardResult).empty());
  EXPECT_EQ(calls.back(), "SendCollectBuilding(7)") << "element 0 is read through its text";
}

TEST_F(HomelandServiceTest, ImmediateAnswers) {
  Answer("CreateBuilding", true);
  // Four forms of the type id: a number, a numeric text, a text that is no number, and no value at
  // all. The last two are answered false without asking the manager, so calls holds two entries
  // while four answers are raised.
  Send(EEventKey::L2CSE_CreateBuilding, {Value(3)});
  Send(EEventKey::L2CSE_CreateBuilding, {Value("3")});
  Send(EEventKey::L2CSE_CreateBuilding, {Value("three")});
  Send(EEventKey::L2CSE_CreateBuilding, {});
  EXPECT_THAT(calls, ::testing::ElementsAre("CreateBuilding(3)", "CreateBuilding(3)"));
  const auto created = Raised(EEventKey::CS2LE_CreateBuildingResult);
  ASSERT_EQ(created.size(), 4u);
  const std::vector<bool> expected{true, true, false, false};
  for (size_t i = 0; i < created.size(); ++i) EXPECT_EQ(created[i].at(0).Get<bool>(), expected[i]) << i;
  EXPECT_FALSE(Errors().empty()) << "a type id that is not a number is logged";

  // Nothing is cleared between the two rounds, so the answers pile up in order: entry 0 belongs to
  // the refusal and entry 1 to the acceptance.
  for (bool answer : {false, true}) {
    Answer("ReclaimWasteland", answer);
    Send(EEventKey::L2CSE_ReclaimWasteland, {Value("waste-1")});
  }
  const auto reclaimed = Raised(EEventKey::CS2LE_ReclaimWastelandResult);
  ASSERT_EQ(reclaimed.size(), 2u);
  EXPECT_EQ(Code(reclaimed[0]), SysError::E_Cannot);
  EXPECT_EQ(Code(reclaimed[1]), SysError::E_Ok);

  // These two results carry the manager's bool as it is, not a SysError. One answers true and the
  // other false, so a constant answer could not pass both.
  Answer("ConfirmMoveBuilding", true);
  Answer("CheckPlaceCurrentActiveBuilding", false);
  Send(EEventKey::L2CSE_ConfirmToMoveBuilding, {Value("b1")});
  Send(EEventKey::L2CSE_CheckPlaceBuilding, {});
  EXPECT_EQ(Raised(EEventKey::CS2LE_ConfirmToMoveBuildingResult).at(0).at(0).Get<bool>(), true);
  EXPECT_EQ(Raised(EEventKey::CS2LE_CheckPlaceBuildingResult).at(0).at(0).Get<bool>(), false);
}

TEST_F(HomelandServiceTest, RelaysCarryTheVeryArrayAndTheRemovalKeysAreInert) {
  const std::vector<std::pair<EEventKey, EEventKey>> relays = {
      {EEventKey::CS2CSE_AcknowledgePlaceBuildingResult, EEventKey::CS2LE_PlaceBuilding},
      {EEventKey::CS2CSE_StartOrFinishBuildState, EEventKey::CS2LE_StartOrFinishBuildState},
      {EEventKey::CS2CSE_UpdateBuildProgressInfo, EEventKey::CS2LE_UpdateBuildProgressInfo},
      {EEventKey::CS2CSE_AcknowledgeBuildingResult, EEventKey::CS2LE_AcknowledgeBuildingResult},
      {EEventKey::CS2CSE_UpdateWarehouseInfo, EEventKey::CS2LE_UpdateWarehouseInfo},
      {EEventKey::CS2CSE_WarehouseIsFullState, EEventKey::CS2LE_WarehouseIsFullState},
      {EEventKey::CS2CSE_BuildingInProgressClick, EEventKey::CS2LE_BuildingInProgressClick},
      {EEventKey::CS2CSE_HomelandBuildingClick, EEventKey::CS2LE_HomelandBuildingClick},
      {EEventKey::CS2CSE_CancleBuildOrUpgradeBuildingResult, EEventKey::CS2LE_CancleBuildOrUpgradeBuildingResult},
      {EEventKey::CS2CSE_ImmediatelyFinishBuildingResult, EEventKey::CS2LE_ImmediatelyFinishBuildingResult},
      {EEventKey::CS2CSE_CollectBuildingRewardResult, EEventKey::CS2LE_CollectBuildingRewardResult},
      {EEventKey::CS2CSE_BuildingSpeedupResult, EEventKey::CS2LE_BuildingSpeedupResult},
      {EEventKey::CS2CSE_UpgradeBuildingResult, EEventKey::CS2LE_UpgradeBuildingResult},
      {EEventKey::CS2CSE_InitBuildingItem, EEventKey::CS2LE_InitBuildingItem},
      {EEventKey::CS2CSE_HomelandStartMoveBuilding, EEventKey::CS2LE_HomelandStartMoveBuilding},
      {EEventKey::CS2CSE_WastelandClick, EEventKey::CS2LE_WastelandClick},
  };
  // The table's outgoing keys are all different, so a count of one holds without clearing raised
  // between rounds. It also shows that no earlier relay raised this key.
  for (auto [in, out] : relays) {
    const std::vector<Value> payload{Value(SysError::E_Ok), Value("b1"), Value(4)};
    Send(in, payload);
    ASSERT_EQ(Raised(out).size(), 1u) << static_cast<int>(in);
    EXPECT_EQ(Raised(out)[0].size(), 3u);
    EXPECT_EQ(lastData[out], payload.data()) << "the same array, not a copy: " << static_cast<int>(in);
  }
  raised.clear();
  // The slot is bound so that a call to the manager would leave a trace; the empty calls list at
  // the end then proves that none was made.
  Answer("SendRemoveBuildingByIndex", true);
  Send(EEventKey::L2CSE_RemoveBuilding, {Value("b1")});
  Send(EEventKey::CS2CSE_RemoveBuildingResult, {Value(SysError::E_Ok), Value("b1")});
  EXPECT_EQ(raised.size(), 2u) << "only the two keys themselves";
  EXPECT_TRUE(Raised(EEventKey::CS2LE_RemoveBuildingResult).empty());
  EXPECT_TRUE(calls.empty());
}

TEST_F(HomelandServiceTest, AfterUnregisterNoKeyReachesTheService) {
  // These slots are bound just to leave a trace in calls if a request still got through to the
  // manager.
  for (const char* m : {"CreateBuilding", "SendSpeedUpBuildingAtIndex", "ReclaimWasteland", "InitUIData",
                        "OnCloseHomelandUI", "SendAcknowledgeBuilding"})
    Answer(m, false);
  service.unregisterEvent();
  raised.clear();
  for (int k = static_cast<int>(EEventKey::L2CSE_CreateBuilding); k <= static_cast<int>(EEventKey::L2CSE_CloseHomelandUI);
       ++k) {
    const auto key = static_cast<EEventKey>(k);
    // Leaving this key out makes the expected count the plain difference of the two ends. With
    // ends 10 and 14, for example, there are five keys, four are sent, and 14 - 10 = 4.
    if (key == EEventKey::CS2LE_RemoveBuildingResult) continue;
    Send(key, {Value("b1")});
  }
  EXPECT_TRUE(calls.empty());
  // Each key reached only the test's own recorder.
  EXPECT_EQ(raised.size(), static_cast<size_t>(static_cast<int>(EEventKey::L2CSE_CloseHomelandUI) -
                                               static_cast<int>(EEventKey::L2CSE_CreateBuilding)));
}

}  // namespace
}  // namespace yarv::testing
