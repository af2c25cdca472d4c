// The sharing and reward-code activity caches through the hub's routing: the share handed to the
// platform bridge and its injected answer, the background draw, the reward-code submissions with
// their in-progress block, the verdicts and the own red dots.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "frame/Global.h"
#include "frame/KvModule.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientRewardKeyData.h"
#include "profile/activities/ClientSDKShareData.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

// Replies for activity 3 pass through the hub into the share cache, OnShare hands an entry to the
// platform bridge, and Answer plays the platform's part. What follows is read from the recorded
// Java calls, the notices and the requests sent to the server. A share remembers its day in
// shareDay, and the later answer is weighed against the state reply held at that time. The second
// fixture drives the reward-code cache the same way, with numeric results in place of platform
// answers.
class ShareCacheTest : public testing::ActivityTest {
 protected:
  // Activity 3 gets its entries here, while 8 stays without any. The ids arrive as 1, 4, 2, 3, so
  // the highest is neither first nor last, and day 4 has an address that cannot be shared.
  void SetUp() override {
    ActivityTest::SetUp();
    Global::Startup();  // the platform bridge, before the cache subscribes
    const auto t = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(3, 27, 1, 1, t - 10, t + 86400), Act(8, 27, 1, 1, t - 10, t + 86400)});
    Reply(3, R"({"Result":0,"Action":"info","ActID":3,"info":[)"
             R"({"id":1,"title":"Day 1","url":"https://example.com/1","rewards":[[1,10]]},)"
             R"({"id":4,"title":"Day 4","url":"javascript:void","rewards":[]},)"
             R"({"id":2,"title":"Day 2","url":"HTTP://example.com/2","rewards":[]},)"
             R"({"id":3,"title":"Day 3","url":"http://example.com/3","rewards":[[2,5]]}]})");
    said.clear();
    E().Dev().java.ClearCalls();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientSDKShareData* Cache() { return ClientSDKShareData::Instance(); }
  void Reply(int32_t id, const std::string& text) { Hub()->DoActivityAction(id, text); }
  // The platform's answer to the share, delivered in the next frame.
  void Answer(bool ok) {
    // The receiver is found by object and method name. An empty JSON object means success and an
    // "Error" key means failure.
    E().Dev().java.SendMessage(E(), "KvModule", "_OnShareLink", ok ? "{}" : R"({"Error":"cancelled"})");
    E().Step(0.02f);
  }
  std::vector<std::string> ShareCalls() {
    std::vector<std::string> out;
    for (const auto& call : E().Dev().java.Calls())
      if (call.method == "infoShareLink") {
        std::string text;
        for (const auto& arg : call.args) text += "[" + arg + "]";
        out.push_back(text);
      }
    return out;
  }
};

// A claim needs a successful answer, a current entry of the shared day and state 1. State 0,
// another day or an empty list gives notice 486 and no request, and a failed share stays silent.
TEST_F(ShareCacheTest, ASuccessfulShareClaimsOnlyTheCurrentOpenEntry) {
  const struct {
    const char* state;
    int32_t share;
    bool ok;
    int32_t notice;  // 0: none
    bool claims;
  } cases[] = {
      {R"([{"curid":3,"state":1},{"curid":2,"state":1}])", 3, true, 485, true},
      {R"([{"curid":3,"state":0}])", 3, true, 486, false},
      {R"([{"curid":3,"state":1}])", 2, true, 486, false},
      {R"([])", 3, true, 486, false},
      {R"([{"curid":3,"state":1}])", 3, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " share " + std::to_string(c.share) + (c.ok ? " ok" : " failed"));
    // Each case replaces the state left by the one before. The empty list relies on this: if it
    // kept the earlier curid 3 with state 1, the share would be claimed.
    Reply(3, std::string(R"({"Result":0,"Action":"state","ActID":3,"state":)") + c.state + "}");
    said.clear();
    E().Dev().java.ClearCalls();
    // Notices pile up over the cases, so they are counted from here.
    const size_t noticesBefore = Message::Instance()->Notices().size();
    Cache()->OnShare(3, c.share);
    const std::string title = c.share == 3 ? "Day 3" : "Day 2";
    const std::string url = c.share == 3 ? "http://example.com/3" : "HTTP://example.com/2";
    EXPECT_EQ(ShareCalls(), std::vector<std::string>{"[" + title + "][][" + url + "][]"});
    // The day is set when the share starts, before the platform has answered.
    EXPECT_EQ(Cache()->shareDay, c.share);
    Answer(c.ok);
    const auto& notices = Message::Instance()->Notices();
    if (c.notice) {
      ASSERT_EQ(notices.size(), noticesBefore + 1);
      EXPECT_EQ(notices.back(), UIComponents::GetDescription(c.notice));
    } else {
      EXPECT_EQ(notices.size(), noticesBefore);
    }
    EXPECT_EQ(SpRequests(), c.claims ? std::vector<std::string>{R"(3 {"ActID":3,"Action":"getReward"})"}
                                     : std::vector<std::string>{});
  }
  EXPECT_FALSE(Logged("ClientSDKShareData"));
}

TEST_F(ShareCacheTest, EntriesStateMaximaAndSharesThatGoNowhere) {
  Reply(3, R"({"Result":0,"Action":"state","ActID":3,"state":[{"curid":3,"state":1}]})");
  // The state is held as a Reward pair, with curid in the first place and state in the second.
  EXPECT_EQ(Cache()->GetRewardState(), Reward(3, 1));
  const auto entries = Cache()->GetRCCfgData(3);
  ASSERT_TRUE(entries.has_value());
  // The entry with the unusable address is kept in the list; it is refused when somebody shares
  // it.
  ASSERT_EQ(entries->size(), 4u);
  EXPECT_EQ((*entries)[0].lisRewards, std::vector<Reward>{Reward(1, 10)});
  // The maximum goes by id and not by position, and is -1 for an activity without entries.
  EXPECT_EQ(Cache()->GetMaxDay(3), 4);
  EXPECT_EQ(Cache()->GetMaxDay(8), -1);
  EXPECT_FALSE(Cache()->GetRCCfgData(8).has_value());
  Reply(8, R"({"Result":0,"Action":"info","ActID":8,"info":[{"id":1,"title":"a","url":"https://x/1","rewards":[]},)"
           R"({"id":4,"title":"b","url":"https://x/4","rewards":[]},{"id":2,"title":"c","url":"https://x/2","rewards":[]}]})");
  EXPECT_EQ(Cache()->GetMaxDay(8), 4);

  // An entry the activity lacks, an activity without entries, and an address that is no web
  // address: nothing is shared and the share under way stays the last one started.
  Cache()->OnShare(3, 1);
  ASSERT_EQ(ShareCalls().size(), 1u);
  Cache()->OnShare(3, 9);
  Cache()->OnShare(5, 1);
  // Cleared here so that the message checked below can come from the refused address alone.
  ClearLog();
  Cache()->OnShare(3, 4);
  EXPECT_EQ(ShareCalls().size(), 1u);
  EXPECT_EQ(Cache()->shareDay, 1);
  EXPECT_TRUE(Logged("is not an http or https address"));
  // Without its entry, the share of day 1 claims nothing.
  Answer(true);
  EXPECT_EQ(Message::Instance()->Notices().back(), UIComponents::GetDescription(486));

  // The definitions go with the network; the state stays.
  Hub()->StopNetwork();
  EXPECT_EQ(Cache()->GetMaxDay(3), -1);
  EXPECT_EQ(Cache()->GetRewardState(), Reward(3, 1));
}

TEST_F(ShareCacheTest, ASeededDrawReachesEveryPictureAndShutdownUnsubscribes) {
  engine::Random seeded(11);
  // The cache holds a plain pointer to this local generator, so it must be reset before the test
  // returns.
  Cache()->bgRandom = &seeded;
  std::set<int32_t> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(Cache()->GetBgRandom());
  // The fixed seed makes the 200 draws repeatable, and comparing whole sets also rules out a
  // picture outside these four.
  EXPECT_EQ(drawn, (std::set<int32_t>{1002, 1005, 1009, 1017}));
  Cache()->bgRandom = nullptr;

  Reply(3, R"({"Result":0,"Action":"state","ActID":3,"state":[{"curid":3,"state":1}]})");
  Cache()->OnShare(3, 3);
  const size_t notices = Message::Instance()->Notices().size();
  // The share is still waiting for its answer. After this the answer must find no subscriber, so
  // neither a notice nor a claim may follow.
  ClientSDKShareData::DestroySingleton(false);
  said.clear();
  Answer(true);
  EXPECT_EQ(Message::Instance()->Notices().size(), notices);
  EXPECT_TRUE(SpRequests().empty());
}

// Answers for activity 38 are injected through the hub as bare result codes, so an answer can be
// played without a submission before it. Accepted codes are counted by the fixture's own event
// handler.
class RewardKeyCacheTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    const auto t = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(38, 38, 4, 1, t - 10, t + 86400)});
    said.clear();
    auto ok = EventCenter::EventHandler::Lambda([this](Values) { ++checkedOk; });
    EventCenter::Instance()->Register(EEventKey::OnCDKeyCheckOK, ok);
    // Kept because the same handler is needed to unregister it in TearDown. It refers to the
    // fixture and must not outlive it.
    m_ok = ok;
  }
  void TearDown() override {
    // A test may have taken the event centre down already, in which case there is nothing left to
    // unregister from.
    if (!EventCenter::Destroyed()) EventCenter::Instance()->UnRegister(EEventKey::OnCDKeyCheckOK, m_ok);
    ActivityTest::TearDown();
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  static ClientRewardKeyData* Cache() { return ClientRewardKeyData::Instance(); }
  void Answer(int32_t result) {
    Hub()->DoActivityAction(38, R"({"Result":)" + std::to_string(result) + R"(,"Action":"getReward","ActID":38})");
  }
  static std::string BoxText() {
    const auto* box = Message::Instance()->Current();
    return box ? box->title + ": " + box->szContent : "";
  }
  int checkedOk = 0;

 private:
  EventCenter::EventHandler m_ok;
};

TEST_F(RewardKeyCacheTest, ACheckInProgressBlocksSubmissionsUntilAnAnswerTheNetworkStopOrTheWait) {
  Cache()->OnSendGetReward(38, R"(CODE-"7")");
  // Quotes inside the code are escaped, so it stays a single JSON string.
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(38 {"ActID":38,"Action":"getReward","Param":"CODE-\"7\""})"});
  EXPECT_FALSE(Cache()->m_isInProgress);  // sending alone blocks nothing
  // True if the submission was refused with notice 491 and nothing was sent. When there is no
  // block, this really sends the code, which is harmless to the next step since sending does not
  // start a block.
  const auto blocked = [this] {
    said.clear();
    const size_t notices = Message::Instance()->Notices().size();
    Cache()->OnSendGetReward(38, "SECRET-CODE");
    const bool toasted = Message::Instance()->Notices().size() == notices + 1 &&
                         Message::Instance()->Notices().back() == UIComponents::GetDescription(491);
    return toasted && SpRequests().empty();
  };
  // A later answer of any result ends the block.
  Answer(110);
  // Result 110 starts the block. Asking twice shows that a refused submission does not lift it.
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(blocked());
  Answer(57);
  EXPECT_FALSE(blocked());
  // So does the network stop.
  Answer(110);
  Hub()->StopNetwork();
  EXPECT_FALSE(blocked());
  // And a wait without an answer.
  Answer(110);
  // The block still holds one second short of kCheckWait and is gone at exactly kCheckWait. The
  // refused attempt in between does not restart the wait.
  Advance(ClientRewardKeyData::kCheckWait - 1);
  EXPECT_TRUE(blocked());
  Advance(1);
  EXPECT_FALSE(blocked());
  EXPECT_EQ(Message::Instance()->Queued(), 0u);  // 110 and 57 show no box
  // The submitted code must not turn up in the error log.
  for (const auto& e : Errors()) EXPECT_EQ(e.find("SECRET"), std::string::npos) << e;
}

// Result 0 shows description 492 and raises the OK event; 29 and 111 show a box of their own
// without it. 57 and 110 show none. The reward result event comes once for each of them, with or
// without a box.
TEST_F(RewardKeyCacheTest, EachVerdictShowsItsBoxAndEveryAnswerIsNotified) {
  const struct {
    int32_t result;
    int32_t description;  // 0: no box
    int ok;
  } cases[] = {{0, 492, 1}, {29, 489, 0}, {111, 490, 0}, {57, 0, 0}, {110, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    said.clear();
    checkedOk = 0;
    Answer(c.result);
    EXPECT_EQ(BoxText(), c.description ? "Notice: " + UIComponents::GetDescription(c.description) : "");
    // The box has to be closed, or the next case would read its text.
    if (c.description) EXPECT_TRUE(Message::Instance()->Answer(true));
    EXPECT_EQ(checkedOk, c.ok);
    EXPECT_EQ(Said(EEventKey::OnSpActGetRewardResult), 1);
  }
  EXPECT_FALSE(Logged("DeserializRewardKeyData"));  // 57 only warns
}

TEST_F(RewardKeyCacheTest, InfoIsFetchedWhileThePictureIsEmptyAndDotsAreTheCachesOwn) {
  // Returns the requests caused by asking for the activity; an empty list means the stored picture
  // was enough.
  const auto fetch = [this] {
    said.clear();
    Cache()->GetActData(38);
    return SpRequests();
  };
  const std::vector<std::string> info{R"(38 {"ActID":38,"Action":"info"})"};
  EXPECT_EQ(fetch(), info);
  // The reply carries a full picture and text, but its result is not 0, so nothing is stored and
  // the next call asks again.
  Hub()->DoActivityAction(38, R"({"Result":5,"Action":"info","ActID":38,"info":{"pic":"bg","desc":"d"}})");
  EXPECT_TRUE(Cache()->m_BgPic.empty());
  EXPECT_EQ(Said(EEventKey::OnSpActInfoResult), 0);
  EXPECT_EQ(fetch(), info);
  Hub()->DoActivityAction(38, R"({"Result":0,"Action":"info","ActID":38,"info":{"pic":"bg","desc":"Type a code"}})");
  EXPECT_EQ(Cache()->m_BgPic, "bg");
  EXPECT_EQ(Cache()->m_Desc, "Type a code");
  EXPECT_EQ(Said(EEventKey::OnSpActInfoResult), 1);
  EXPECT_TRUE(fetch().empty());

  said.clear();
  Cache()->SetActRedDotState(77, false);  // never asked for: nothing stored, nothing raised
  EXPECT_TRUE(said.empty());
  // An id the cache does not hold counts as lit.
  EXPECT_TRUE(Cache()->GetActRedDotState(77));
  EXPECT_TRUE(Hub()->CheckActRedDotByID(38));  // a new id is lit
  Cache()->SetActRedDotState(38, false);
  EXPECT_FALSE(Cache()->GetActRedDotState(38));
  EXPECT_FALSE(Hub()->CheckActRedDotByID(38));
  EXPECT_EQ(Order({EEventKey::OnSpGroupRedDotChange, EEventKey::OnSpActRedDotChange}),
            (std::vector<EEventKey>{EEventKey::OnSpGroupRedDotChange, EEventKey::OnSpActRedDotChange}));
  // The group event carries 4, the third value given to Act in SetUp, and the new state of the
  // dot. It is raised before the activity's own event.
  EXPECT_EQ(ArgsOf(EEventKey::OnSpGroupRedDotChange), (std::vector<Value>{Value(4), Value(false)}));
  // A network stop forgets the picture and the dots.
  Hub()->StopNetwork();
  EXPECT_EQ(fetch(), info);
  // The dot was switched off above, so being lit again shows that the stored state was dropped.
  EXPECT_TRUE(Cache()->GetActRedDotState(38));
}

}  // namespace
}  // namespace yarv
