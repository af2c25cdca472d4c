// The recruit challenge cache driven through the hub's routing: the display order by state and
// feature open level, the collapsed chains, claims, and the go button through the real feature
// jump table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "heroes/RedDotType.h"
#include "net/messages/records.pb.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRecruitChallangeData.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "session/Task.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"

namespace yarv {
namespace {

using SystemOnOffManager::ESystemOnOffType;

// Feeds JSON replies for activity 26 into the hub and reads back what the cache shows, sends and
// marks. Info replies define the challenges, state replies give their progress, and claim replies
// change single states, so a test sends them in that order. Two hooks stand in for the award
// display and for panel loading, which lets claims and jumps be checked without any UI. The
// player's level and the feature levels set by OpenAt decide whether a challenge's feature counts
// as open.
class RecruitChallengeCacheTest : public testing::ActivityTest {
 protected:
  // The player starts at level 20 and the feature list is emptied, so a feature has an open level
  // only if the test sets one. The message record is cleared last, to keep the traffic of the
  // setup out of the checks.
  void SetUp() override {
    ActivityTest::SetUp();
    hotfix::Bind("Message.ShowAwards", [this](Values) {
      ++shown;
      return Value();
    });
    // Notes the panel name, the second argument, and returns an empty value, so no panel is needed
    // for a jump.
    hotfix::Bind("UIManager.GetAsync", [this](Values args) {
      opened.push_back(ToText(args[1]));
      return Value();
    });
    player = std::make_shared<Player>();
    player->Level = 20;
    ClientPlayerData::Instance()->SetPlayerData(player);
    ClientPlayerData::Instance()->mSystemOnOffInfos.clear();
    const auto now64 = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(26, 26, 1, 1, now64 - 10, now64 + 86400), Act(27, 26, 1, 1, now64 - 10, now64 + 86400)});
    said.clear();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientRecruitChallangeData* Cache() { return ClientRecruitChallangeData::Instance(); }
  void Reply(int32_t act, const std::string& text) { Hub()->DoActivityAction(act, text); }
  void OpenAt(ESystemOnOffType feature, int32_t level) {
    gorun::protobuf::SOnOffInfo info;
    info.set_id(static_cast<int32_t>(feature));
    info.set_value(level);
    ClientPlayerData::Instance()->mSystemOnOffInfos.push_back(info);
  }
  // This is more than a read: for an activity that is not collapsed, GetRCCfgData sorts the stored
  // list itself. An unknown activity gives an empty list.
  std::vector<int32_t> Shown(int32_t act) {
    std::vector<int32_t> ids;
    if (const auto data = Cache()->GetRCCfgData(act))
      for (const auto& info : data->_infos) ids.push_back(info.id);
    return ids;
  }
  // A challenge {"id", "conditions": [[kind, 1]]}; kind -1: no conditions.
  static std::string Challenge(int32_t id, int32_t kind) {
    const std::string conditions = kind < 0 ? "[]" : "[[" + std::to_string(kind) + ",1]]";
    return R"({"id":)" + std::to_string(id) + R"(,"name":"Recruit )" + std::to_string(id) +
           R"(","desc":"d","jump":3,"rewards":[[1,10]],"conditions":)" + conditions + "}";
  }
  // The collapse text is pasted in as raw JSON and needs its own leading comma, as in
  // ,"collapse":1. An empty text leaves the key out, which the cache treats differently from a 0.
  static std::string Info(int32_t act, const std::vector<std::string>& challenges, const std::string& collapse) {
    std::string list;
    for (const auto& c : challenges) list += (list.empty() ? "" : ",") + c;
    return R"({"Result":0,"Action":"info","ActID":)" + std::to_string(act) + collapse + R"(,"totalAchNum":30,"info":[)" +
           list + R"(],"exinfo":[{"id":3,"req":10,"rewards":[[6,50]]}]})";
  }
  // States of challenges as (id, state), and the total reward 3 in `exState`.
  static std::string State(const std::vector<std::pair<int32_t, int32_t>>& states, int32_t exState = 0) {
    std::string list;
    for (const auto& [id, state] : states)
      list += (list.empty() ? "" : ",") + (R"({"id":)" + std::to_string(id) + R"(,"state":)" + std::to_string(state) +
                                          R"(,"curvalues":[[1,0]]})");
    return R"({"Result":0,"Action":"state","ActID":26,"curAchNum":4,"state":[)" + list +
           R"(],"exstate":[{"id":3,"state":)" + std::to_string(exState) + "}]}";
  }
  // Type 0 claims a challenge and type 1 a total reward. The two kinds have separate ids, so the
  // same number may occur in both.
  static std::string Claimed(int32_t id, int32_t type) {
    return R"({"Result":0,"Action":"getReward","ActID":26,"Param":)" + std::to_string(id) + R"(,"Type":)" +
           std::to_string(type) + R"(,"Rewards":[[1,10]]})";
  }

  std::shared_ptr<Player> player;
  std::vector<std::string> opened;
  int shown = 0;
};

TEST_F(RecruitChallengeCacheTest, StatesRankClaimableThenInProgressByOpenLevelThenClaimed) {
  // Lower ranks come first. States other than 0, 1 and 2, here 5 and -1, share the last rank.
  for (const auto& [state, rank] : std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {0, 1}, {2, 2}, {5, 3}, {-1, 3}})
    EXPECT_EQ(Cache()->GetStateSortValue(state), rank) << state;

  OpenAt(ESystemOnOffType::SOFT_Arena, 30);
  OpenAt(ESystemOnOffType::SOFT_NormalDungeons, 10);
  const int32_t arena = static_cast<int32_t>(Task::TaskSingleType::TYPE_ARENA_WIN);
  const int32_t dungeon = static_cast<int32_t>(Task::TaskSingleType::TYPE_DUNGEON_NUM);
  Reply(26, Info(26, {Challenge(1, arena), Challenge(2, arena), Challenge(3, dungeon), Challenge(4, dungeon),
                      Challenge(5, -1)}, ""));
  // Challenge 3 is claimable and leads. 5, 4 and 2 are in progress with open levels 0, 10 and 30,
  // and follow in that order. 1 is claimed and goes last, though its id is the lowest.
  Reply(26, State({{1, 2}, {2, 0}, {3, 1}, {4, 0}, {5, 0}}));
  const auto stored = Cache()->m_dicRCcfg.at(26);
  // Not collapsed: the stored list itself is sorted; a challenge without conditions stays
  // (in progress, level 0).
  EXPECT_EQ(Shown(26), (std::vector<int32_t>{3, 5, 4, 2, 1}));
  // The same object comes back, so a pointer taken before the sort sees the new order too.
  EXPECT_EQ(Cache()->GetRCCfgData(26), stored);
  EXPECT_EQ(stored->_infos.front().id, 3);
  EXPECT_EQ(stored->_infos.front().acname, "Recruit 3") << "the plain name, without JSON quotes";
  EXPECT_EQ(stored->totalnum, 30);
  ASSERT_EQ(stored->ExInfos->size(), 1u);
  EXPECT_EQ((*stored->ExInfos)[0].needValue, 10);
  // The total reward's first pair is [6,50], so type 6 is special while type 1 is not.
  EXPECT_TRUE(Cache()->CheckIsSpecialType((*stored->ExInfos)[0].lisRewards[0].Type));
  EXPECT_FALSE(Cache()->CheckIsSpecialType(1));

  // The comparison is consistent both ways and with itself.
  const auto a = *Cache()->GetDetailInfoById(26, 2);
  const auto b = *Cache()->GetDetailInfoById(26, 4);
  EXPECT_GT(Cache()->sort(a, b), 0);
  EXPECT_LT(Cache()->sort(b, a), 0);
  EXPECT_EQ(Cache()->sort(a, a), 0);
  EXPECT_EQ(Cache()->GetDetailInfoById(26, 99), nullptr);
  EXPECT_EQ(Cache()->GetRCCfgData(99), nullptr);
}

TEST_F(RecruitChallengeCacheTest, CollapsedChainsShowClaimedStepsAndTheNextOne) {
  const int32_t kind = static_cast<int32_t>(Task::TaskSingleType::TYPE_ARENA_NUM);
  const int32_t other = static_cast<int32_t>(Task::TaskSingleType::TYPE_CARD_NUM);
  Reply(26, Info(26, {Challenge(7, kind), Challenge(5, kind), Challenge(9, kind), Challenge(11, -1), Challenge(20, other)},
                 R"(,"collapse":1)"));
  Reply(26, State({{7, 0}, {5, 2}, {9, 0}, {11, 0}, {20, 1}}));
  // 7, 5 and 9 form one chain by their condition kind. 5 is claimed and stays, 7 is the next step,
  // and 9 is held back until 7 is claimed. 11 has no conditions, belongs to no chain and is left
  // out. 20 is claimable and leads.
  EXPECT_EQ(Shown(26), (std::vector<int32_t>{20, 7, 5}));
  EXPECT_EQ(Cache()->m_dicRCcfg.at(26)->_infos.size(), 5u) << "the stored list is untouched";
  EXPECT_EQ(Cache()->GetRCCfgData(26)->ExInfos, Cache()->m_dicRCcfg.at(26)->ExInfos) << "shared";

  Reply(26, Claimed(7, 0));
  EXPECT_EQ(shown, 1);
  // With 7 claimed, 9 becomes the next step. The claimed steps stand as 5, 7, although the info
  // reply listed 7 first.
  EXPECT_EQ(Shown(26), (std::vector<int32_t>{20, 9, 5, 7}));

  // An info reply without "collapse" keeps the collapsed display.
  Reply(26, Info(26, {Challenge(7, kind), Challenge(5, kind), Challenge(9, kind), Challenge(11, -1)}, ""));
  // The states outlive the new info reply: 5 and 7 are still claimed without another state reply.
  // 20 is gone because the new list lacks it.
  EXPECT_EQ(Shown(26), (std::vector<int32_t>{9, 5, 7}));
  Reply(26, Info(26, {Challenge(7, kind), Challenge(11, -1)}, R"(,"collapse":0)"));
  // An explicit 0 ends the collapsed display, so 11 appears again, in progress and therefore
  // before the claimed 7.
  EXPECT_EQ(Shown(26), (std::vector<int32_t>{11, 7}));
}

TEST_F(RecruitChallengeCacheTest, ClaimsAreSentOnlyWhenClaimableAndRepliesMarkTheirKind) {
  const int32_t kind = static_cast<int32_t>(Task::TaskSingleType::TYPE_ARENA_NUM);
  Reply(26, Info(26, {Challenge(3, kind)}, ""));
  // Challenge 3 and total reward 3 get different states on purpose, so a mix-up of the two kinds
  // shows in the requests.
  Reply(26, State({{3, 0}}, 1));
  said.clear();
  Cache()->OnSendGetReward(26, 3, 0);  // in progress
  Cache()->OnSendGetReward(26, 3, 1);  // total reward 3 is claimable
  Cache()->OnSendGetReward(26, 4, 1);  // no such total reward
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(26 {"ActID":26,"Action":"getReward","Param":3,"Type":1})"});
  // The states are now the other way round: the challenge can be claimed and the total reward is
  // already taken.
  Reply(26, State({{3, 1}}, 2));
  said.clear();
  Cache()->OnSendGetReward(26, 3, 0);
  Cache()->OnSendGetReward(26, 3, 1);  // claimed already
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(26 {"ActID":26,"Action":"getReward","Param":3,"Type":0})"});

  Reply(26, State({{3, 1}}, 1));
  Reply(26, Claimed(3, 1));
  EXPECT_EQ(Cache()->GetExRewardInfoState(3), 2);
  EXPECT_EQ(Cache()->GetRewardStateByID(3)->state, 1) << "the challenge of the same id is not marked";
  Reply(26, Claimed(3, 0));
  EXPECT_EQ(Cache()->GetRewardStateByID(3)->state, 2);
  // An unknown total reward reads as state 0, but an unknown challenge gives null, which callers
  // must check before reading the state.
  EXPECT_EQ(Cache()->GetExRewardInfoState(8), 0);
  EXPECT_EQ(Cache()->GetRewardStateByID(8), nullptr);

  // A reply lacking what the cache reads changes nothing.
  Reply(26, R"({"Result":0,"Action":"state","ActID":26,"state":[]})");
  EXPECT_EQ(Cache()->GetRewardStateByID(3)->state, 2);
  EXPECT_TRUE(Logged("curAchNum"));
}

TEST_F(RecruitChallengeCacheTest, TheGoButtonIsGreyWithTheLevelWhileClosedAndJumpsThroughTheTable) {
  // Level 25 is above the player's 20, so the arena starts closed.
  OpenAt(ESystemOnOffType::SOFT_Arena, 25);
  const int32_t arena = static_cast<int32_t>(Task::TaskSingleType::TYPE_ARENA_WIN);
  Reply(26, Info(26, {Challenge(1, arena), Challenge(2, -1)}, ""));
  Reply(26, State({{1, 0}, {2, 0}}));
  hotfix::Bind("UIComponents.PreloadGray", [](Values) { return Value(); });  // no grey materials here
  engine::Transform* btn = E().CreateObject("btnGo")->GetTransform();
  auto* click = ClickListener::Get(btn);
  engine::Transform* label = E().CreateObject("labDes")->GetTransform();
  label->Object()->AddComponent<engine::Text>();
  const std::string locked = UIComponents::GetDescription(4) + "25";

  Cache()->OnCheckJump(26, 1, btn, label);
  EXPECT_FALSE(click->Enabled());
  EXPECT_EQ(label->Object()->GetComponent<engine::Text>()->text, locked);
  // Hiding works through the object's layer, so the visible layer is kept here for comparison once
  // the feature opens.
  const int shownLayer = label->Object()->Layer();
  Cache()->OnJumpTo(26, 1);
  EXPECT_TRUE(opened.empty());

  player->Level = 25;
  Cache()->OnCheckJump(26, 1, btn, label);
  EXPECT_TRUE(click->Enabled());
  EXPECT_NE(label->Object()->Layer(), shownLayer) << "the label hides once the feature is open";
  EXPECT_EQ(label->Object()->GetComponent<engine::Text>()->text, locked) << "set either way";
  Cache()->OnJumpTo(26, 1);
  // Each challenge built here has jump 3, which the table resolves to ArenaUI.
  EXPECT_EQ(opened, std::vector<std::string>{"ArenaUI"});

  // Without conditions, or without the challenge, nothing changes.
  player->Level = 1;
  Cache()->OnCheckJump(26, 2, btn, label);
  Cache()->OnCheckJump(26, 9, btn, label);
  // At level 1 the arena would be closed again, so a button that is still enabled proves that
  // neither call touched it.
  EXPECT_TRUE(click->Enabled());
  Cache()->OnJumpTo(26, 2);
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace yarv
