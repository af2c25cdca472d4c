// The claim of a task's reward against the connector peer's sample tasks: the cache's bus
// request, the paid reward counted in the player's record, the task over and its badge out,
// and the peer's refusals (not finished, claimed, unknown or not valid) changing nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "heroes/ClientRedDotData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "peers/SamplePages.h"
#include "peers/SampleShops.h"
#include "peers/SampleTasks.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "tests/session/ProfileFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using peer::SampleTasks;
using Kind = Task::TaskType;

// One message sent by the peer, kept as bytes so that a test can parse it later into the type its
// id calls for.
struct TaskClaimSent {
  uint16_t id;
  std::string bytes;
};

// Asks the peer directly, with no connection or client between. Messages are collected in the
// order sent, and each is serialized inside the callback, so nothing depends on the reference
// after the call. Answer must return true even for a refusal, since that is an answer too.
std::vector<TaskClaimSent> TaskClaimOnPeer(SampleTasks& tasks, int32_t taskId) {
  pb::GSC2SCompleteTask req;
  req.set_task_id(taskId);
  const std::string body = req.SerializeAsString();
  std::vector<TaskClaimSent> out;
  EXPECT_TRUE(tasks.Answer(static_cast<int32_t>(C2SProtocol::C2S_CompleteTask),
                           std::vector<uint8_t>(body.begin(), body.end()),
                           [&](uint16_t id, const google::protobuf::MessageLite& m) { out.push_back({id, m.SerializeAsString()}); }));
  return out;
}

// Looks at the last message only, because the reply follows the pushes of a paid claim. If nothing
// was sent, or the last message is of another type, it returns -100, so the comparison with the
// expected code fails instead of reading foreign bytes as a reply.
int32_t TaskClaimResultOf(const std::vector<TaskClaimSent>& sent) {
  pb::GSS2CCompleteTask reply;
  EXPECT_FALSE(sent.empty());
  if (sent.empty() || sent.back().id != static_cast<uint16_t>(S2CProtocol::S2C_CompleteTask)) return -100;
  reply.ParseFromString(sent.back().bytes);
  return reply.result();
}

// The refusals run first on the same peer, so the payment of 301 afterwards also shows that they
// left it claimable.
TEST(SampleTasksTest, OnlyAFinishedTaskIsPaidAndOnlyOnce) {
  SampleTasks tasks;
  struct Case {
    int32_t task;
    int32_t result;
  };
  // 301 daily Completed, 302 daily Incomplete, 203 survival Over, 202 survival not valid.
  for (const Case c : {Case{302, SampleTasks::kNotFinished}, Case{203, SampleTasks::kClaimed},
                       Case{202, SampleTasks::kUnknownTask}, Case{999, SampleTasks::kUnknownTask}}) {
    const auto sent = TaskClaimOnPeer(tasks, c.task);
    EXPECT_EQ(sent.size(), 1u) << c.task << ": a refusal pushes nothing";
    EXPECT_EQ(TaskClaimResultOf(sent), c.result) << c.task;
  }

  const auto paid = TaskClaimOnPeer(tasks, 301);
  // A paid claim sends three messages in a fixed order: the change of gold, the changed task, then
  // the reply. A client that acts on the reply therefore already has the other two.
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(TaskClaimResultOf(paid), 0);
  ASSERT_EQ(paid[0].id, static_cast<uint16_t>(S2CProtocol::S2C_NotifyModified));
  pb::GSS2CNotifyModified gold;
  gold.ParseFromString(paid[0].bytes);
  EXPECT_EQ(gold.type(), 0);
  // value is the change and asb_value the resulting total, here the starting gold plus 100.
  EXPECT_EQ(gold.value(), 100);
  EXPECT_EQ(gold.asb_value(), SampleTasks::kStartGold + 100);
  ASSERT_EQ(paid[1].id, static_cast<uint16_t>(S2CProtocol::S2C_NotifyTask));
  pb::GSS2CNotifyTask changed;
  changed.ParseFromString(paid[1].bytes);
  EXPECT_EQ(changed.info().task_id(), 301);
  EXPECT_EQ(changed.info().status(), 2);

  const auto again = TaskClaimOnPeer(tasks, 301);
  EXPECT_EQ(again.size(), 1u);
  EXPECT_EQ(TaskClaimResultOf(again), SampleTasks::kClaimed);
  // The list the client asks for next holds the task claimed.
  const auto daily = tasks.List(2);
  // Asserted before infos(0) is read, as an empty list has no such element.
  ASSERT_GT(daily.infos_size(), 0);
  EXPECT_EQ(daily.infos(0).task_id(), 301);
  EXPECT_EQ(daily.infos(0).status(), 2);
  // False means that Answer does not take this request. The list is obtained through List instead.
  EXPECT_FALSE(tasks.Answer(static_cast<int32_t>(C2SProtocol::C2S_GetTaskList), {}, [](uint16_t, const auto&) {}));
}

// The connector's shops and tasks charge and pay one purse: a claim after a buy counts from
// what the buy left, not from the start.
TEST(SampleTasksTest, AClaimAfterABuyPaysIntoThePurseTheBuyLeft) {
  // Both peers are given a pointer to this map. It is declared before them and so destroyed after
  // them.
  std::map<int32_t, int32_t> purse;
  for (const auto& [type, value] : peer::SamplePurse()) purse[type] = value;
  const int32_t start = purse[0];
  peer::SampleShops shops;
  SampleTasks tasks;
  shops.SharePurse(&purse);
  tasks.SharePurse(&purse);
  pb::GSC2SBuyCommodity buy;
  buy.set_shop_type(1);
  buy.set_commodity_index(0);  // 100 gold
  const std::string bytes = buy.SerializeAsString();
  ASSERT_TRUE(shops.Answer(static_cast<int32_t>(C2SProtocol::C2S_BuyCommodity),
                           std::vector<uint8_t>(bytes.begin(), bytes.end()),
                           [](uint16_t, const google::protobuf::MessageLite&) {}));
  // The buy takes 100 and the claim pays 100, so the purse goes from start to start - 100 and back
  // to start. A peer counting from its own copy would report start + 100.
  ASSERT_EQ(purse[0], start - 100);
  const auto paid = TaskClaimOnPeer(tasks, 301);  // pays 100 gold
  ASSERT_EQ(TaskClaimResultOf(paid), 0);
  pb::GSS2CNotifyModified gold;
  ASSERT_TRUE(gold.ParseFromString(paid.at(0).bytes));
  EXPECT_EQ(gold.asb_value(), start);
  EXPECT_EQ(purse[0], start);
}

class TaskClaimTest : public testing::ProfileTest {};

// Takes the claim along its whole route: a bus request, the peer's answer, then the player record,
// the task list and the badge in the client.
TEST_F(TaskClaimTest, AClaimPaysIntoThePlayerAndASecondIsRefused) {
  StartAndLogin();
  WaitForTasks();
  auto* tasks = ClientTaskData::Instance();
  auto* dots = ClientRedDotData::Instance();
  const auto daily = static_cast<RedDotType>(ClientTaskData::kRedDotTask);
  // Looks the player record up at each call, so the same lambda gives the gold before and after
  // the claim.
  const auto gold = [] { return ClientPlayerData::Instance()->PlayerData()->Gold; };
  // This and the badge check are preconditions: without them the later "paid" and "badge out"
  // could hold for the wrong reason.
  ASSERT_EQ(gold(), SampleTasks::kStartGold);
  ASSERT_TRUE(dots->GetRedDotState(daily));

  EventCenter::Instance()->SendNotify(EEventKey::RequireFinishTask, {Value(301)});
  // The peer sends its reply after the gold and the task, so once this event is heard both changes
  // can be checked without further waiting.
  ASSERT_TRUE(PumpUntil([&] { return Sent(EEventKey::OnFinishTask) == 1; }));
  EXPECT_EQ(gold(), SampleTasks::kStartGold + 100);
  // The task is fetched anew, because a notification replaces the stored task. The null check
  // comes first, as the next line reads through the pointer.
  ASSERT_NE(tasks->GetTask(Kind::MT_Daily, 301), nullptr);
  EXPECT_EQ(tasks->GetTask(Kind::MT_Daily, 301)->Status, Task::TaskStatus::Over);
  EXPECT_FALSE(dots->GetRedDotState(daily)) << "no other daily task is finished";

  // Two refusals with different reasons, sent in this order, so the last two notices must be
  // "claimed" and then "not finished".
  EventCenter::Instance()->SendNotify(EEventKey::RequireFinishTask, {Value(301)});
  EventCenter::Instance()->SendNotify(EEventKey::RequireFinishTask, {Value(302)});
  Marker();
  // At least two notices must exist before size() - 2 is used as an index.
  ASSERT_TRUE(PumpUntil([] { return Message::Instance()->Notices().size() >= 2; }));
  const auto& notices = Message::Instance()->Notices();
  EXPECT_EQ(notices[notices.size() - 2], UIComponents::GetDescription(SampleTasks::kClaimed + 311));
  EXPECT_EQ(notices.back(), UIComponents::GetDescription(SampleTasks::kNotFinished + 311));
  // Still the one event and the one payment of the first claim: a refusal raises no finish event
  // and moves no gold.
  EXPECT_EQ(Sent(EEventKey::OnFinishTask), 1);
  EXPECT_EQ(gold(), SampleTasks::kStartGold + 100);
  EXPECT_EQ(tasks->GetTask(Kind::MT_Daily, 302)->Status, Task::TaskStatus::Incomplete);
}

}  // namespace
}  // namespace yarv
