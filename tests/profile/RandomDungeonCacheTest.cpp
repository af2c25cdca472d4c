// The random-dungeon activity's cache through the hub's routing: its definition and dungeon,
// the list of shown activities in the order first stored, and start events that carry no
// definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "tests/profile/ActivityFixture.h"

namespace yarv {
namespace {

class RandomDungeonCacheTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    const auto t = static_cast<int64_t>(now);
    // 13 is still in the open list with status 1, but its end has passed by the time it is asked.
    Hub()->SetAndCheckActivityList({Act(11, 40, 1, 1, t - 10, t + 86400), Act(12, 40, 1, 1, t - 10, t + 86400),
                                    Act(13, 40, 1, 1, t - 10, t + 30)});
    said.clear();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientRandomDungeonData* Cache() { return ClientRandomDungeonData::Instance(); }
  void Reply(int32_t id, const std::string& text) { Hub()->DoActivityAction(id, text); }
  void Info(int32_t id, const std::string& info) {
    Reply(id, R"({"Result":0,"Action":"info","ActID":)" + std::to_string(id) + R"(,"info":)" + info + "}");
  }
};

TEST_F(RandomDungeonCacheTest, InfoAndStateFillTheDefinitionAndTheListKeepsOnlyShownActivities) {
  Info(12, R"({"levellimit":20,"maintitle":"Crypt","desc":"Deep","icon":"crypt","explainid":77,)"
           R"("normalcost":[[1,10]],"specialcost":[[2,5],[3,1]],"rewards":[[1,100],[9]],"recommendteam":[101,102]})");
  Reply(12, R"({"Result":0,"Action":"state","ActID":12,"state":{"dungeonid":1401}})");
  const auto info = Cache()->GetfgData(12);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->actID, 12);
  EXPECT_EQ(info->levelLimit, 20);
  EXPECT_EQ(info->title, "Crypt");
  EXPECT_EQ(info->des, "Deep");
  EXPECT_EQ(info->Icon, "crypt");
  EXPECT_EQ(info->explainID, 77);
  EXPECT_EQ(info->lisNormalCost, std::vector<Reward>{Reward(1, 10)});
  EXPECT_EQ(info->lisSpecialCost, (std::vector<Reward>{Reward(2, 5), Reward(3, 1)}));
  EXPECT_EQ(info->lisRewards, std::vector<Reward>{Reward(1, 100)});  // the short pair is skipped, logged
  EXPECT_TRUE(Logged("reward pair"));
  EXPECT_EQ(info->recommendteam, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(info->DungeonID, 1401);
  // A second info replaces the lists in the same record and keeps the dungeon.
  Info(12, R"({"maintitle":"Crypt II","rewards":[[1,5]]})");
  EXPECT_EQ(Cache()->GetfgData(12), info);
  EXPECT_EQ(info->lisRewards, std::vector<Reward>{Reward(1, 5)});
  EXPECT_TRUE(info->lisNormalCost.empty());
  EXPECT_TRUE(info->recommendteam.empty());
  EXPECT_EQ(info->DungeonID, 1401);
  // A state for an activity without a definition only warns.
  Reply(11, R"({"Result":0,"Action":"state","ActID":11,"state":{"dungeonid":9}})");
  EXPECT_EQ(Cache()->GetfgData(11), nullptr);

  Info(13, "{}");
  Info(11, "{}");
  Advance(60);  // 13 has ended
  EXPECT_NE(Cache()->GetfgData(13), nullptr);
  EXPECT_FALSE(Cache()->CheckRandomDungeonState(13));
  EXPECT_TRUE(Cache()->CheckRandomDungeonState(11));
  EXPECT_FALSE(Cache()->CheckRandomDungeonState(99));
  std::vector<int32_t> listed;
  for (const auto& d : Cache()->GetRandomDungeonDataList()) listed.push_back(d->actID);
  EXPECT_EQ(listed, (std::vector<int32_t>{12, 11}));  // first stored first, not by id

  Hub()->StopNetwork();
  EXPECT_TRUE(Cache()->GetRandomDungeonDataList().empty());
  Info(11, "{}");
  ASSERT_EQ(Cache()->GetRandomDungeonDataList().size(), 1u);
}

TEST_F(RandomDungeonCacheTest, AStartEventWithoutADefinitionIsIgnored) {
  Hub()->StartNetwork();
  int switches = 0;
  auto counted = EventCenter::EventHandler::Lambda([&](Values) { ++switches; });
  EventCenter::Instance()->Register(EEventKey::FsmChangeGameRunState, counted);
  for (const std::vector<Value>& args : {std::vector<Value>{}, std::vector<Value>{Value(12)},
                                         std::vector<Value>{Value(std::shared_ptr<RandomDungeonInfo>())}})
    EventCenter::Instance()->SendNotify(EEventKey::OnRequirStartRandomDungeon, args);
  EventCenter::Instance()->UnRegister(EEventKey::FsmChangeGameRunState, counted);
  EXPECT_EQ(switches, 0);
  EXPECT_FALSE(Cache()->isRandomDungeon);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
