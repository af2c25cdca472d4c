// The homeland cache on the logged-in client against the connector peer: the homeland request
// at login, the index by uuid, the layout text sent after each change and only then, the
// building replies' updates, and what the cache answers before any homeland.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "social/homeland/ClientHomelandData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/social/HomelandRows.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using GridPosition = Homeland::GridPosition;

// Runs the logged-in client's homeland cache against a peer that plays the server. Each test logs
// in, pushes homeland or building replies, calls the cache, then compares the records it holds
// with the layout requests the peer received. The layout is one text: buildings as "uuid,x,y;"
// before the bar, reclaimed wastelands as "id;" after it. A change therefore shows up as a whole
// new string, and a call that must not save shows up as a missing one. StartHomeland comes first
// in each test, because the replies and sends need a session.
constexpr auto kLayout = static_cast<uint16_t>(C2SProtocol::C2S_HomelandLayout);

// The message built here carries no cell. A record's position has to come from the layout text,
// from the grid fields of a create reply or from SetPosition.
pb::BuildingInfo Info(const std::string& uuid, int32_t id, int32_t level) {
  pb::BuildingInfo info;
  info.set_uuid(uuid);
  info.set_id(id);
  info.set_level(level);
  info.set_complete_time(-1);
  return info;
}

class HomelandCacheTest : public ProfileTest {
 protected:
  // The reconnect panel is stubbed by a script that returns an empty table. The two settings
  // modules carry the shared fixture rows, so the building ids used below must exist there.
  void BeforeBoot() override {
    UsePanelScripts({{"ui_ReconnectUI", "local t = {} return t"},
                     {"luasettings_building", kBuildingRows},
                     {"luasettings_homelandmapinfo", kHomelandMapRows}});
  }
  void StartHomeland() {
    Start();
    Login();
    EnterGameRun();
  }
  ClientHomelandData& Cache() { return *ClientHomelandData::Instance(); }
  // The layout texts the peer has received, in order (after a marker: every request made
  // before has arrived).
  std::vector<std::string> SentLayouts() {
    // Without the marker a layout still on its way would be missed, and a check that nothing was
    // sent could pass too early.
    Marker();
    std::vector<std::string> out;
    for (const auto& body : Requests(kLayout)) {
      pb::GSC2SHomelandLayout m;
      // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function. A
      // body that does not parse fails the test but still adds an entry.
      EXPECT_TRUE(m.ParseFromArray(body.data(), static_cast<int>(body.size())));
      out.push_back(m.content());
    }
    return out;
  }
  // The open level is fixed at 2, the value the index test reads back. Records go out in the given
  // order with duplicates kept, which the first-wins check depends on.
  void PushHomeland(const std::string& layout, const std::vector<pb::BuildingInfo>& infos) {
    pb::GSS2CGetHomeland reply;
    reply.set_open_level(2);
    reply.set_layout(layout);
    for (const auto& info : infos) *reply.add_infos() = info;
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetHomeland), reply);
  }
  // Serves the replies that hold just a result and a building. M must be the message type that
  // belongs to the id; nothing here checks the pair. Create replies are built by hand because they
  // also carry a cell.
  template <class M>
  void PushReply(S2CProtocol id, int32_t result, const pb::BuildingInfo& info) {
    M reply;
    reply.set_result(result);
    *reply.mutable_info() = info;
    Push(static_cast<uint16_t>(id), reply);
  }
};

// With no homeland, queries give neutral answers and changes are refused. The missing list is
// nullopt, so a caller can tell "not loaded" from "no buildings".
TEST_F(HomelandCacheTest, BeforeAnyHomelandTheCacheHoldsNothingAndSendsNothing) {
  StartHomeland();
  Marker();
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetHomeland)).size(), 1u) << "asked for at login";
  EXPECT_EQ(Cache().GetAllBuildingDatas(), std::nullopt);
  EXPECT_EQ(Cache().HomelandOpenLevel(), 0);
  EXPECT_EQ(Cache().HomelandLayoutData(), nullptr);
  // True here only means that no reclaim is recorded. The next call still fails, so this answer
  // does not promise that a reclaim will succeed.
  EXPECT_TRUE(Cache().IsNotBeReclaimedState("waste-1"));
  EXPECT_FALSE(Cache().ReclaimWasteland("waste-1"));
  EXPECT_FALSE(Cache().SendLayoutDataInfoToServer());
  auto record = std::make_shared<Homeland::BuildingData>(Info("b1", 301, 1));
  EXPECT_EQ(Cache().AddHomelandBuildingInfo(record, 1, 1), nullptr);
  EXPECT_EQ(Cache().UpdateHomelandBuildingInfo(record), nullptr);
  EXPECT_FALSE(Cache().MoveHomelandBuilding(record));
  EXPECT_TRUE(SentLayouts().empty());
}

TEST_F(HomelandCacheTest, TheHomelandIsIndexedByUuidFirstWins) {
  StartHomeland();
  ClearLog();
  // Same uuid as the record before it but level 2, so the level read back tells which of the two
  // was indexed.
  auto dup = Info("b1", 301, 2);
  PushHomeland("b1,3,0;|", {Info("main", 100, 1), Info("b1", 301, 1), dup});
  EXPECT_EQ(Cache().HomelandOpenLevel(), 2);
  auto all = Cache().GetAllBuildingDatas();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[1]->BuildingLevel(), 1) << "the first record of b1";
  EXPECT_EQ((*all)[1]->Position(), GridPosition(3, 0));
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("duplicate building uuid: b1") != std::string::npos; }),
            1);
  EXPECT_EQ(Cache().HomelandData()->Buildings().size(), 3u) << "the list keeps every record";
  EXPECT_TRUE(SentLayouts().empty()) << "loading sends nothing, the main building's move included";
  // The layout text names only b1, so the main building's cell was added while loading.
  EXPECT_EQ(Cache().HomelandLayoutData()->GetBuildingGridPosition("main"), GridPosition(1, 2));
}

TEST_F(HomelandCacheTest, LayoutChangesSendTheWholeText) {
  StartHomeland();
  PushHomeland("b1,3,0;|waste-1;", {Info("b1", 301, 1)});

  // Both refusals leave the text alone: waste-1 is already listed and an empty id is not accepted.
  // Only waste-2 leads to a send.
  EXPECT_FALSE(Cache().ReclaimWasteland("waste-1"));
  EXPECT_FALSE(Cache().ReclaimWasteland(""));
  EXPECT_TRUE(Cache().ReclaimWasteland("waste-2"));
  EXPECT_FALSE(Cache().IsNotBeReclaimedState("waste-2"));

  // Adding a uuid the layout holds keeps its cell, replaces the record and still sends.
  auto again = std::make_shared<Homeland::BuildingData>(Info("b1", 301, 2));
  // The cell (0, 0) passed in is ignored because b1 already stands at (3, 0). The text sent is
  // therefore the same as the one before.
  EXPECT_EQ(Cache().AddHomelandBuildingInfo(again, 0, 0), again);
  EXPECT_EQ(again->Position(), GridPosition(3, 0));
  EXPECT_EQ((*Cache().GetAllBuildingDatas())[0], again);

  auto moved = std::make_shared<Homeland::BuildingData>(Info("b1", 301, 2));
  // The target cell travels on the record itself, so it must be set before the move is asked for.
  moved->SetPosition(GridPosition(1, 1));
  EXPECT_TRUE(Cache().MoveHomelandBuilding(moved));
  auto stranger = std::make_shared<Homeland::BuildingData>(Info("nobody", 301, 1));
  stranger->SetPosition(GridPosition(2, 2));
  EXPECT_FALSE(Cache().MoveHomelandBuilding(stranger));

  EXPECT_EQ(Cache().UpdateHomelandBuildingInfo(stranger), nullptr) << "not in the index";
  auto updated = std::make_shared<Homeland::BuildingData>(Info("b1", 301, 1));
  // An update swaps the record and fills in its cell from the layout, here the (1, 1) left by the
  // move. The text does not change, so nothing is sent.
  EXPECT_EQ(Cache().UpdateHomelandBuildingInfo(updated), updated);
  EXPECT_EQ(updated->Position(), GridPosition(1, 1));

  // One text for each accepted change, in order: the reclaim, the repeated add, the move. The
  // refused calls and the update add none.
  EXPECT_THAT(SentLayouts(), ::testing::ElementsAre("b1,3,0;|waste-1;waste-2;", "b1,3,0;|waste-1;waste-2;",
                                                    "b1,1,1;|waste-1;waste-2;"));
}

TEST_F(HomelandCacheTest, BuildingRepliesUpdateTheRecords) {
  StartHomeland();
  PushHomeland("b1,3,0;b2,0,3;|", {Info("b1", 301, 1), Info("b2", 302, 1)});

  pb::GSS2CCreateBuilding created;
  created.set_result(0);
  // The new building's cell comes from these fields, as the layout does not know b3 yet.
  created.set_grid_x(2);
  created.set_grid_y(1);
  *created.mutable_info() = Info("b3", 302, 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding), created);
  auto all = Cache().GetAllBuildingDatas();
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ((*all)[2]->BuildingUUID(), "b3");
  EXPECT_EQ((*all)[2]->Position(), GridPosition(2, 1));

  // A refused create changes nothing.
  created.set_result(5);
  *created.mutable_info() = Info("b4", 302, 1);
  // The message still holds the valid cell (2, 1), so the result 5 is what keeps b4 out.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding), created);
  EXPECT_EQ(Cache().GetAllBuildingDatas()->size(), 3u);

  // A cancel with level 2 replaces the record; with level -1 it removes the building.
  PushReply<pb::GSS2CCancelBuilding>(S2CProtocol::S2C_CancelBuilding, 0, Info("b1", 301, 2));
  EXPECT_EQ(Cache().BuildingDataDict()->Find("b1")->BuildingLevel(), 2);
  EXPECT_EQ(Cache().BuildingDataDict()->Find("b1")->Position(), GridPosition(3, 0));
  // Removal must clear both the index and the layout; a cell left behind would still be in the
  // next text sent.
  PushReply<pb::GSS2CCancelBuilding>(S2CProtocol::S2C_CancelBuilding, 0, Info("b2", 302, -1));
  EXPECT_FALSE(Cache().BuildingDataDict()->Contains("b2"));
  EXPECT_FALSE(Cache().HomelandLayoutData()->IsExistBuildingPositionByUUID("b2"));

  // Upgrade, gain and the others replace a held record; a refusal or a stranger changes nothing.
  PushReply<pb::GSS2CUpgradeBuilding>(S2CProtocol::S2C_UpgradeBuilding, 0, Info("b3", 302, 1));
  // The refused reply carries level 1 while the held record has level 2, so applying it by mistake
  // would show in the level check below.
  PushReply<pb::GSS2CGainBuilding>(S2CProtocol::S2C_GainBuilding, 7, Info("b1", 301, 1));
  PushReply<pb::GSS2CGainBuilding>(S2CProtocol::S2C_GainBuilding, 0, Info("zz", 301, 1));
  EXPECT_EQ(Cache().BuildingDataDict()->Find("b1")->BuildingLevel(), 2);
  EXPECT_EQ(Cache().GetAllBuildingDatas()->size(), 2u);

  // Only the create and the removal alter the text. Replacing a record keeps its cell and sends
  // nothing.
  EXPECT_THAT(SentLayouts(), ::testing::ElementsAre("b1,3,0;b2,0,3;b3,2,1;|", "b1,3,0;b3,2,1;|"));
}

TEST_F(HomelandCacheTest, ARefusedLayoutSendLeavesTheLayoutAsItWas) {
  StartHomeland();
  PushHomeland("b1,3,0;|", {Info("b1", 301, 1)});
  // Kept to compare by pointer later: the refused move must leave this very object in the index,
  // not an equal one.
  const auto stored = Cache().BuildingDataDict()->Find("b1");
  // The link is down: the client refuses the sends.
  peer->closeConnection();
  // Closing the peer's side is not seen at once. The calls below are only refused when the client
  // itself is offline.
  ASSERT_TRUE(PumpUntil([&] { return C()->isOffline(); }));
  ClearLog();
  EXPECT_FALSE(Cache().ReclaimWasteland("waste-2"));
  auto moved = std::make_shared<Homeland::BuildingData>(Info("b1", 301, 1));
  moved->SetPosition(GridPosition(1, 1));
  EXPECT_FALSE(Cache().MoveHomelandBuilding(moved));

  // The failed reclaim must be undone. If waste-2 stayed in the layout, the retry below would be
  // refused as already reclaimed.
  EXPECT_TRUE(Cache().IsNotBeReclaimedState("waste-2"));
  EXPECT_EQ(Cache().HomelandLayoutData()->GetBuildingGridPosition("b1"), GridPosition(3, 0));
  EXPECT_EQ(Cache().BuildingDataDict()->Find("b1"), stored) << "the moved record is not stored";
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("was not sent; the layout is unchanged") != std::string::npos; }),
            2);

  // Once the link is back each retry can succeed, and a send carries only what was accepted.
  ASSERT_TRUE(C()->reconnect());
  ASSERT_TRUE(PumpUntil([&] { return C()->isOk(); }));
  EXPECT_TRUE(Cache().ReclaimWasteland("waste-2"));
  // The same record object is offered again and is stored this time, so a refusal does not use it
  // up.
  EXPECT_TRUE(Cache().MoveHomelandBuilding(moved));
  EXPECT_EQ(Cache().BuildingDataDict()->Find("b1"), moved);
  // The first text still has b1 at (3, 0), which shows that the refused move left no trace. The
  // second carries both accepted changes.
  EXPECT_THAT(SentLayouts(), ::testing::ElementsAre("b1,3,0;|waste-2;", "b1,1,1;|waste-2;"));
}

// A semicolon ends an entry and a bar splits the two halves of the layout text, so a uuid holding
// either could not be read back.
TEST_F(HomelandCacheTest, ABuildingUuidTheLayoutCannotCarryIsDroppedWhereItArrives) {
  StartHomeland();
  ClearLog();
  // The bad uuid sits between two good ones, to show that dropping it does not stop the records
  // after it.
  PushHomeland("b1,3,0;|", {Info("b1", 301, 1), Info("b;2", 302, 1), Info("b3", 302, 1)});
  auto all = Cache().GetAllBuildingDatas();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0]->BuildingUUID(), "b1");
  EXPECT_EQ((*all)[1]->BuildingUUID(), "b3");

  // A created building with such a uuid brings no record and stays out of the layout.
  pb::GSS2CCreateBuilding created;
  created.set_result(0);
  created.set_grid_x(2);
  created.set_grid_y(1);
  *created.mutable_info() = Info("b|4", 302, 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding), created);
  EXPECT_EQ(Cache().GetAllBuildingDatas()->size(), 2u);
  EXPECT_FALSE(Cache().HomelandLayoutData()->IsExistBuildingPositionByUUID("b|4"));

  const auto errors = Errors();
  for (const char* uuid : {"b;2", "b|4"})
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [uuid](const std::string& e) {
                              // Both parts must be in one message, and exactly one such message is
                              // expected for each uuid.
                              return e.find(std::string("The building uuid ") + uuid) != std::string::npos &&
                                     e.find("the building record is dropped") != std::string::npos;
                            }),
              1)
        << uuid;
  // The layout still saves.
  EXPECT_TRUE(Cache().ReclaimWasteland("waste-2"));
  EXPECT_THAT(SentLayouts(), ::testing::ElementsAre("b1,3,0;|waste-2;"));
}

}  // namespace
}  // namespace yarv::testing
