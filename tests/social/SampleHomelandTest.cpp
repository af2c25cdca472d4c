// The sample homeland's server rules (peers/SampleHomeland.h) answered directly, and once
// across the link: the client's homeland cache and reply decoding on a peer that serves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ProtocolIds.h"
#include "net/SysError.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleHomeland.h"
#include "peers/ScriptedPeer.h"
#include "social/homeland/ClientHomelandData.h"
#include "social/homeland/HomelandClient.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using peer::SampleHomeland;

// The start of the test clock; completion times are checked as offsets from it.
constexpr int32_t kSampleHomelandNow = 1'000'000;

// A sample homeland on a clock the test moves, answering through one reply slot.
class SampleHomelandServer {
 public:
  // The clock lambda reads this object's now at every call, so a test moves time by changing the
  // field. It holds this, so a copy of the object would still read the first one's clock.
  explicit SampleHomelandServer(int32_t gold = SampleHomeland::kStartGold)
      : server(gold, [this] { return now; }) {}

  template <class Reply>
  Reply Ask(C2SProtocol id, const google::protobuf::MessageLite& request) {
    // Request and reply both pass through their serialised bytes, as they would on a link. The
    // reply must arrive during the Answer call, because it is written into locals. With lastId set
    // to 0 first, a request that got no reply is not mistaken for the previous one.
    Reply reply;
    lastId = 0;
    const std::string bytes = request.SerializeAsString();
    EXPECT_TRUE(server.Answer(static_cast<int32_t>(id), std::vector<uint8_t>(bytes.begin(), bytes.end()),
                              [&](uint16_t replyId, const google::protobuf::MessageLite& m) {
                                lastId = replyId;
                                // The bytes are parsed as the type the caller asked for, whatever
                                // id came with them; a test that cares about the id checks lastId.
                                reply.ParseFromString(m.SerializeAsString());
                              }));
    return reply;
  }
  pb::GSS2CCreateBuilding Create(int32_t type, int32_t x, int32_t y) {
    pb::GSC2SCreateBuilding req;
    req.set_building_id(type);
    req.set_grid_x(x);
    req.set_grid_y(y);
    return Ask<pb::GSS2CCreateBuilding>(C2SProtocol::C2S_CreateBuilding, req);
  }
  pb::GSS2CUpgradeBuilding Upgrade(const std::string& uuid) {
    pb::GSC2SUpgradeBuilding req;
    req.set_building_uuid(uuid);
    return Ask<pb::GSS2CUpgradeBuilding>(C2SProtocol::C2S_UpgradeBuilding, req);
  }
  pb::GSS2CInvokeBuilding Invoke(const std::string& uuid) {
    pb::GSC2SInvokeBuilding req;
    req.set_building_uuid(uuid);
    return Ask<pb::GSS2CInvokeBuilding>(C2SProtocol::C2S_InvokeBuilding, req);
  }
  // The text lists buildings as "uuid,x,y;", then a bar, then the reclaimed wastelands as "id;".
  // The server has to send the same text back, which is checked here for every caller.
  void Layout(const std::string& text) {
    pb::GSC2SHomelandLayout req;
    req.set_content(text);
    EXPECT_EQ(Ask<pb::GSS2CHomelandLayout>(C2SProtocol::C2S_HomelandLayout, req).content(), text);
  }

  // Declared before the server so that the clock has its value by the time the server is
  // constructed.
  int32_t now = kSampleHomelandNow;
  uint16_t lastId = 0;
  SampleHomeland server;
};

int32_t HomelandCodeOf(SysError e) { return static_cast<int32_t>(e); }

TEST(SampleHomelandTest, PlacementsAreRefusedOffTheMapOnTakenCellsAndWithoutTheCost) {
  struct Case {
    const char* what;
    int32_t type, x, y;
    SysError result;
  };
  // The Gold Mine is 2 x 2; the Great Hall covers (16..19, 12..15); blocked (3, 4), (3, 5) and
  // (10..11, 12..13); wastelands (20..21, 20..21) and (22..23, 20..21); the map is 32 x 24.
  const Case cases[] = {
      {"an unknown type", 999, 0, 0, SysError::E_InvalidParam},
      {"left of the map", 201, -1, 0, SysError::E_InvalidParam},
      {"over the right edge", 201, 31, 0, SysError::E_InvalidParam},
      {"over the bottom edge", 201, 0, 23, SysError::E_InvalidParam},
      {"one cell on the Great Hall", 201, 15, 11, SysError::E_Cannot},
      {"on a blocked cell", 201, 2, 5, SysError::E_Cannot},
      {"on a wasteland", 201, 21, 19, SysError::E_Cannot},
      {"next to the Great Hall", 201, 14, 12, SysError::E_Ok},
      {"on the mine just placed", 201, 13, 13, SysError::E_Cannot},
      {"in the map's last corner", 201, 30, 22, SysError::E_Ok},
  };
  SampleHomelandServer s;
  for (const Case& c : cases) {
    const auto reply = s.Create(c.type, c.x, c.y);
    EXPECT_EQ(s.lastId, static_cast<uint16_t>(S2CProtocol::S2C_CreateBuilding)) << c.what;
    EXPECT_EQ(reply.result(), HomelandCodeOf(c.result)) << c.what;
    // The requested cell comes back on a refusal too, while the building record is present just on
    // success.
    EXPECT_EQ(reply.grid_x(), c.x) << c.what;
    EXPECT_EQ(reply.has_info(), c.result == SysError::E_Ok) << c.what;
  }
  // Two of the ten cases were accepted at 800 each; the refusals cost nothing.
  EXPECT_EQ(s.server.Gold(), SampleHomeland::kStartGold - 2 * 800);

  // An accepted mine is under construction for its build time, with a fresh uuid.
  const auto mine = s.Create(201, 0, 0);
  ASSERT_EQ(mine.result(), 0);
  // The third accepted placement gets number 3, so refused requests use up no number.
  EXPECT_EQ(mine.info().uuid(), "bld-3");
  EXPECT_EQ(mine.info().level(), 1);
  EXPECT_EQ(mine.info().complete_time(), kSampleHomelandNow + 120);

  // Reclaiming a wasteland (through the layout) frees its cells; moving the Great Hall frees
  // its old ones.
  s.Layout("hall-1,0,16;bld-1,14,12;bld-2,30,22;bld-3,0,0;|waste-1;");
  EXPECT_EQ(s.Create(201, 20, 20).result(), 0);
  // Cell (17, 13) lay inside the hall's old area. The hall now stands at (0, 16) and covers (0..3,
  // 16..19), which is why (1, 17) is refused next.
  EXPECT_EQ(s.Create(201, 17, 13).result(), 0);
  EXPECT_EQ(s.Create(201, 1, 17).result(), HomelandCodeOf(SysError::E_Cannot));
  EXPECT_EQ(s.Create(201, 22, 20).result(), HomelandCodeOf(SysError::E_Cannot)) << "waste-2 is still there";

  // Without 800 gold nothing is placed, and nothing is taken.
  SampleHomelandServer poor(799);
  // The cell is free and on the map, so the single missing gold piece is the reason for the
  // refusal.
  EXPECT_EQ(poor.Create(201, 0, 0).result(), HomelandCodeOf(SysError::E_NoEnoughGold));
  EXPECT_EQ(poor.server.Gold(), 799);
}

TEST(SampleHomelandTest, UpgradesNeedABuiltBuildingANextLevelAndTheCost) {
  SampleHomelandServer s;
  EXPECT_EQ(s.Upgrade("nobody").result(), HomelandCodeOf(SysError::E_InvalidTarget));
  const std::string mine = s.Create(201, 0, 0).info().uuid();
  // The checks follow one mine through its life, since the code returned depends on its stage:
  // E_Cannot while it is being built, E_MaxLevel once it is finished, because it has no level 2.
  EXPECT_EQ(s.Upgrade(mine).result(), HomelandCodeOf(SysError::E_Cannot)) << "under construction";
  EXPECT_EQ(s.Invoke(mine).result(), HomelandCodeOf(SysError::E_Cannot)) << "its construction has not ended";
  // Exactly the mine's build time, so the end is inclusive: at start + 120 the construction
  // already counts as over.
  s.now += 120;
  // Invoking the building is what settles a construction whose time is up, and the record then
  // carries -1 as its completion time.
  EXPECT_EQ(s.Invoke(mine).info().complete_time(), -1);
  EXPECT_EQ(s.Upgrade(mine).result(), HomelandCodeOf(SysError::E_MaxLevel));

  const auto hall = s.Upgrade("hall-1");
  EXPECT_EQ(s.lastId, static_cast<uint16_t>(S2CProtocol::S2C_UpgradeBuilding));
  ASSERT_EQ(hall.result(), 0);
  // The level goes up as soon as the upgrade is accepted; the completion time alone tells that
  // work is still going on.
  EXPECT_EQ(hall.info().level(), 2);
  EXPECT_EQ(hall.info().complete_time(), s.now + 600);
  // The mine's 800 and the hall's 5000 are the only costs, so the refused upgrades took nothing.
  EXPECT_EQ(s.server.Gold(), SampleHomeland::kStartGold - 800 - 5000);
  EXPECT_EQ(s.Upgrade("hall-1").result(), HomelandCodeOf(SysError::E_Cannot)) << "its upgrade is under way";

  // 4999 gold is not enough for the Great Hall's level 2, and none is taken.
  SampleHomelandServer poor(4999);
  EXPECT_EQ(poor.Upgrade("hall-1").result(), HomelandCodeOf(SysError::E_NoEnoughGold));
  EXPECT_EQ(poor.server.Gold(), 4999);
  pb::GSC2SGetHomeland get;
  // The homeland is read back to show that the refusal changed nothing: one building, still at
  // level 1 on its first cell, and nothing after the bar because no wasteland has been reclaimed.
  const auto homeland = poor.Ask<pb::GSS2CGetHomeland>(C2SProtocol::C2S_GetHomeland, get);
  ASSERT_EQ(homeland.infos_size(), 1);
  EXPECT_EQ(homeland.infos(0).level(), 1);
  EXPECT_EQ(homeland.layout(), "hall-1,16,12;|");
}

// The client's homeland share on a connector peer serving the sample homeland: the replies
// decoded, the refusals carried as results, the cache's records updated.
class SampleHomelandLinkTest : public ProfileTest {
 protected:
  void BeforeBoot() override {
    // The client's tables have to agree with the sample server's rules: type 101 with two levels,
    // type 201 with one, a 32 x 24 map and the main building at (16, 12).
    UsePanelScripts({{"ui_ReconnectUI", "local t = {} return t"},
                     {"luasettings_building",
                      "return { ['101'] = { ['1'] = { ID = 101, Level = 1, Type = 1, GridSize_x = 4, GridSize_y = 4 },"
                      "                     ['2'] = { ID = 101, Level = 2, Type = 1, GridSize_x = 4, GridSize_y = 4 } },"
                      "         ['201'] = { ['1'] = { ID = 201, Level = 1, Type = 2, GridSize_x = 2, GridSize_y = 2 } } }"},
                     {"luasettings_homelandmapinfo",
                      "return { Homeland = { MapName = 'Homeland', MapWith = 32, MapHeight = 24, GridWidth = 1,"
                      " GridHeight = 1, MainBuildingInfo = '16,12' } }"}});
  }
};

TEST_F(SampleHomelandLinkTest, TheCacheIsFilledAndPlacementsAndUpgradesAreAnswered) {
  peer::PeerOptions options;
  options.sampleHomeland = true;
  Start(options);
  Login();
  EnterGameRun();
  ClientHomelandData* cache = ClientHomelandData::Instance();
  // The homeland arrives some time after the game is entered, so the test waits for the hall
  // before it asks for changes.
  ASSERT_TRUE(PumpUntil([&] { return cache->BuildingDataDict() && cache->BuildingDataDict()->Contains("hall-1"); }));

  std::vector<std::pair<int32_t, std::string>> created, upgraded;
  auto& events = HomelandEvents(*C());
  // Handlers are kept in named variables because the same ones are removed at the end. They write
  // to this test's local vectors, so they must not stay registered after it.
  const auto onCreate = engine::Event<int32_t, Homeland::BuildingPtr, int32_t, int32_t>::Handler::Lambda(
      [&](int32_t result, Homeland::BuildingPtr r, int32_t, int32_t) {
        // A refusal can come without a building, so a null pointer is recorded as an empty text.
        created.emplace_back(result, r ? r->BuildingUUID() : "");
      });
  const auto onUpgrade = engine::Event<int32_t, Homeland::BuildingPtr>::Handler::Lambda(
      [&](int32_t result, Homeland::BuildingPtr r) { upgraded.emplace_back(result, r ? r->BuildingUUID() : ""); });
  events.OnCreateBuilding.Add(onCreate);
  events.OnUpgradeBuilding.Add(onUpgrade);

  // True means the request went out, not that it was granted: (17, 13) lies on the Great Hall and
  // is refused by the peer. The replies come in the order of the requests, so that refusal is
  // created[0].
  EXPECT_TRUE(cache->CreateBuilding(201, {17, 13}));
  EXPECT_TRUE(cache->CreateBuilding(201, {8, 6}));
  ASSERT_TRUE(PumpUntil([&] { return created.size() == 2; }));
  EXPECT_EQ(created[0], std::make_pair(HomelandCodeOf(SysError::E_Cannot), std::string()));
  EXPECT_EQ(created[1], std::make_pair(0, std::string("bld-1")));
  ASSERT_NE(cache->BuildingDataDict()->Find("bld-1"), nullptr);
  EXPECT_EQ(cache->HomelandLayoutData()->GetBuildingGridPosition("bld-1"), Homeland::GridPosition(8, 6));

  // Both requests leave before a reply has been handled, so the client accepts the second as well.
  // The peer refuses it because the first upgrade is already under way.
  EXPECT_TRUE(cache->UpgradeBuilding("hall-1"));
  EXPECT_TRUE(cache->UpgradeBuilding("hall-1"));
  ASSERT_TRUE(PumpUntil([&] { return upgraded.size() == 2; }));
  EXPECT_EQ(upgraded[0], std::make_pair(0, std::string("hall-1")));
  EXPECT_EQ(upgraded[1].first, HomelandCodeOf(SysError::E_Cannot));
  EXPECT_EQ(cache->BuildingDataDict()->Find("hall-1")->BuildingLevel(), 2);
  EXPECT_EQ(cache->BuildingDataDict()->Find("hall-1")->State(), Homeland::BuildingState::BS_IN_PROGRESS);
  events.OnCreateBuilding.Remove(onCreate);
  events.OnUpgradeBuilding.Remove(onUpgrade);
}

}  // namespace
}  // namespace yarv::testing
