/*
 * Runs the client's task cache against a logged-in session and checks what it stores, announces
 * and sends. Replies and notifications are pushed in from the server side and should come out as
 * sorted lists per kind, bus events, badges and notices. Bus requests go the other way and are
 * read back from the bytes the peer received. The cache, the badges and the event centre are
 * reached through shared instances, so the tests log in and wait for the task lists before they
 * take baselines or clear the recorded events. The record test needs no session and builds tasks
 * straight from protobuf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/ClientRedDotData.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "session/ClientTaskData.h"
#include "session/ProfileClient.h"
#include "session/Task.h"
#include "tests/session/ProfileFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::ProfileTest;
using Kind = Task::TaskType;

constexpr auto kNotifyTask = static_cast<uint16_t>(S2CProtocol::S2C_NotifyTask);
constexpr auto kGetTaskList = static_cast<uint16_t>(C2SProtocol::C2S_GetTaskList);

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// membership.
std::vector<int32_t> Ids(const ClientTaskData::TaskList& list) {
  std::vector<int32_t> ids;
  for (const auto& t : list) ids.push_back(t->ID);
  return ids;
}

// Reads the badge at the moment of the call, so it belongs after the push whose effect is being
// checked. The cast is needed because the cache's badge constants are passed here as plain
// integers.
bool Badge(int32_t type) { return ClientRedDotData::Instance()->GetRedDotState(static_cast<RedDotType>(type)); }

// Only builds the message. The cache learns of the task when the result is handed to Push, which
// lets one test send the same id twice with different states.
pb::GSS2CNotifyTask Notify(int32_t id, Kind kind, Task::TaskStatus status, int32_t progress) {
  pb::GSS2CNotifyTask n;
  *n.mutable_info() = ProfileTest::TaskRecord(id, static_cast<int32_t>(kind), static_cast<int32_t>(status), progress);
  return n;
}

class TaskCacheTest : public ProfileTest {
 protected:
  ClientTaskData* Tasks() { return ClientTaskData::Instance(); }
};

TEST_F(TaskCacheTest, LoginRefreshStoresEachKindThenAnnouncesAll) {
  // Before any refresh: nothing is awaited, and a kind without a list reads as empty.
  EXPECT_TRUE(Tasks()->IsAllDataGot());
  EXPECT_TRUE(Tasks()->GetTasksByType(Kind::MT_Growth).empty());
  EXPECT_EQ(Tasks()->GetTask(Kind::MT_Growth, 401), nullptr);

  StartAndLogin();
  WaitForTasks();
  // Four lists and one closing announcement make five. This is an ASSERT because the lines below
  // read the events by index, up to index 4.
  ASSERT_EQ(Sent(EEventKey::OnTaskInfoGot), 5);
  // The first four events carry 0, 1, 2 and 3 in that order. The fifth has no argument, which is
  // how a listener tells "everything is in" from "one kind is in".
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ArgsOf(EEventKey::OnTaskInfoGot, i), std::vector<Value>{Value(i)}) << i;
  EXPECT_TRUE(ArgsOf(EEventKey::OnTaskInfoGot, 4).empty());
  EXPECT_EQ(Requests(kGetTaskList).size(), 4u);

  // The survival list lost its invalid task; display order: Completed, more progress, higher id.
  EXPECT_EQ(Ids(Tasks()->GetTasksByType(Kind::MT_SurvivalTraining)), (std::vector<int32_t>{201, 203}));
  // 301 leads because it is Completed, whatever the progress of the others. That same task is what
  // lights the task badge checked below.
  EXPECT_EQ(Ids(Tasks()->GetTasksByType(Kind::MT_Daily)), (std::vector<int32_t>{301, 303, 302}));
  EXPECT_NE(Tasks()->GetTask(Kind::MT_Growth, 401), nullptr);
  EXPECT_TRUE(Badge(ClientTaskData::kRedDotTask));
  EXPECT_FALSE(Badge(ClientTaskData::kRedDotAchievement));
  EXPECT_FALSE(Badge(ClientTaskData::kRedDotSurvivalTask));
}

TEST_F(TaskCacheTest, NotificationsAddOrReplaceAndMoveTheBadge) {
  StartAndLogin();
  WaitForTasks();
  // Drops the events of the login, so that the order and arguments read below belong to the pushed
  // notification alone.
  sent.clear();

  // A new id: the guide hears of it before the panels.
  Push(kNotifyTask, Notify(305, Kind::MT_Daily, Task::TaskStatus::Incomplete, 2));
  EXPECT_EQ(Order({EEventKey::SetGuideTaskID, EEventKey::GuideCheck, EEventKey::OnTaskNotify}),
            (std::vector<EEventKey>{EEventKey::SetGuideTaskID, EEventKey::GuideCheck, EEventKey::OnTaskNotify}));
  EXPECT_EQ(ArgsOf(EEventKey::SetGuideTaskID), std::vector<Value>{Value(305)});
  const auto notified = ArgsOf(EEventKey::OnTaskNotify);
  // The event carries two values and the kind comes first. The size is asserted before the first
  // one is read.
  ASSERT_EQ(notified.size(), 2u);
  EXPECT_EQ(notified[0], Value(Kind::MT_Daily));
  // Equal progress: the higher id first.
  EXPECT_EQ(Ids(Tasks()->GetTasksByType(Kind::MT_Daily)), (std::vector<int32_t>{301, 305, 303, 302}));

  // A known id replaces its task: no guide events; the only Completed task is now Over.
  sent.clear();
  Push(kNotifyTask, Notify(301, Kind::MT_Daily, Task::TaskStatus::Over, 3));
  // All three keys are asked for although one is expected: the guide events would show up in this
  // result if a replacement raised them.
  EXPECT_EQ(Order({EEventKey::SetGuideTaskID, EEventKey::GuideCheck, EEventKey::OnTaskNotify}),
            std::vector<EEventKey>{EEventKey::OnTaskNotify});
  // Still four tasks: 301 was replaced in place. Had it been added, the list would hold five.
  EXPECT_EQ(Tasks()->GetTasksByType(Kind::MT_Daily).size(), 4u);
  EXPECT_EQ(Tasks()->GetTask(Kind::MT_Daily, 301)->Status, Task::TaskStatus::Over);
  EXPECT_FALSE(Badge(ClientTaskData::kRedDotTask));
}

TEST_F(TaskCacheTest, BusRequestsReadTheirArgumentAsText) {
  StartAndLogin();
  WaitForTasks();
  auto* bus = EventCenter::Instance();
  // The login has already asked for the lists, so new requests are counted from this baseline and
  // not from zero.
  const size_t lists = Requests(kGetTaskList).size();
  // The kind may come as its name or as its number. "MT_Daily" and 2 both end in a request for
  // task type 2, which the loop below checks on the bytes sent.
  bus->SendNotify(EEventKey::RequireTaskInfo, {Value("MT_Daily")});
  bus->SendNotify(EEventKey::RequireTaskInfo, {Value(2)});
  bus->SendNotify(EEventKey::RequireTaskInfo, {Value("daily")});  // no kind: nothing sent
  bus->SendNotify(EEventKey::RequireTaskInfo);                     // no argument: nothing sent
  bus->SendNotify(EEventKey::RequireFinishTask, {Value("x17")});   // no id: nothing sent
  // Spaces around the number are dropped, so " 17 " is sent as 17, while the letter in "x17"
  // rejects the whole text.
  bus->SendNotify(EEventKey::RequireFinishTask, {Value(" 17 ")});
  bus->SendNotify(EEventKey::RequireDailyRewards, {Value("thirty")});
  bus->SendNotify(EEventKey::RequireDailyRewards, {Value("30")});
  bus->SendNotify(EEventKey::RequireDailyInfo);
  Marker();

  const auto listRequests = Requests(kGetTaskList);
  // Five RequireTaskInfo notifications would be wrong to expect here: of the four sent, "daily"
  // and the one without an argument are dropped, which leaves two.
  ASSERT_EQ(listRequests.size(), lists + 2);
  for (size_t i = lists; i < listRequests.size(); ++i) {
    pb::GSC2SGetTaskList r;
    ASSERT_TRUE(r.ParseFromArray(listRequests[i].data(), static_cast<int>(listRequests[i].size())));
    EXPECT_EQ(r.task_type(), 2);
  }
  const auto finishes = Requests(static_cast<uint16_t>(C2SProtocol::C2S_CompleteTask));
  ASSERT_EQ(finishes.size(), 1u);
  pb::GSC2SCompleteTask finish;
  ASSERT_TRUE(finish.ParseFromArray(finishes[0].data(), static_cast<int>(finishes[0].size())));
  EXPECT_EQ(finish.task_id(), 17);
  // The id asked for is also kept in the cache, as the parsed number and not as the text.
  EXPECT_EQ(Tasks()->CurFinishedID, 17);
  const auto rewards = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetDailyReward));
  ASSERT_EQ(rewards.size(), 1u);
  pb::GSC2SGetDailyReward reward;
  ASSERT_TRUE(reward.ParseFromArray(rewards[0].data(), static_cast<int>(rewards[0].size())));
  EXPECT_EQ(reward.point(), 30);

  // The peer answers the daily info with its sample.
  ASSERT_TRUE(PumpUntil([&] { return Sent(EEventKey::OnDailyInfoGot) == 1; }));
  EXPECT_EQ(Tasks()->CurDailyPoint, 40);
  ASSERT_EQ(Tasks()->DailyInfos.size(), 3u);
  EXPECT_TRUE(Tasks()->DailyInfos[0]->HasGot);
  EXPECT_EQ(Tasks()->DailyInfos[2]->Point, 90);
}

TEST_F(TaskCacheTest, RefusalsShowTheCodesNoticeAndChangeNothing) {
  StartAndLogin();
  WaitForTasks();
  // Notices may already be there from the login. The old count serves as the index of the first
  // new notice further down.
  const size_t notices = Box()->Notices().size();
  pb::GSS2CCompleteTask finish;
  finish.set_result(5);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CompleteTask), finish);
  pb::GSS2CGetDailyReward reward;
  reward.set_result(7);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetDailyReward), reward);
  EXPECT_EQ(Sent(EEventKey::OnFinishTask), 0);
  EXPECT_EQ(Sent(EEventKey::OnDailiRewardsGot), 0);
  ASSERT_EQ(Box()->Notices().size(), notices + 2);
  // A refusal's text is looked up at its result code plus 311, so code 5 shows description 316 and
  // code 7 shows 318.
  EXPECT_EQ(Box()->Notices()[notices], UIComponents::GetDescription(5 + 311));
  EXPECT_EQ(Box()->Notices()[notices + 1], UIComponents::GetDescription(7 + 311));

  // The same two messages are pushed again with result 0. Now the events are raised, and the
  // notice count at the end must still be the two refusals.
  finish.set_result(0);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CompleteTask), finish);
  reward.set_result(0);
  auto* r = reward.add_rewards();
  r->set_type(1);
  r->set_value(20);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetDailyReward), reward);
  EXPECT_EQ(ArgsOf(EEventKey::OnFinishTask), std::vector<Value>{Value(SysError::E_Ok)});
  const auto got = ArgsOf(EEventKey::OnDailiRewardsGot);
  // Guards the reads of got[0], the result, and got[1], the list of rewards.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], Value(0));
  auto rewards = got[1].Get<std::vector<Reward>>();
  ASSERT_TRUE(rewards);
  ASSERT_EQ(rewards->size(), 1u);
  EXPECT_EQ((*rewards)[0].Value, 20);
  EXPECT_EQ(Box()->Notices().size(), notices + 2);
}

TEST(TaskRecordTest, JumpConditionsAndMapComeFromTheRecord) {
  pb::TaskInfo info;
  info.set_taskjump(2);
  info.set_taskmap("arena");
  // 2 is not zero, so a plain truth test of the field would allow the jump. The flag has to be
  // compared with 1.
  EXPECT_FALSE(Task(info).CanJump) << "only 1 allows the jump";
  EXPECT_EQ(Task(info).GetConditionCount(), 0) << "no condition";
  EXPECT_EQ(Task(info).Map, "arena");
  info.set_taskjump(1);
  auto* first = info.add_conditions();
  first->set_curcount(3);
  first->set_totalcount(5);
  first->set_conditiontype(static_cast<int32_t>(Task::TaskSingleType::TYPE_ARENA_WIN));
  auto* second = info.add_conditions();
  second->set_curcount(2);
  second->set_totalcount(2);
  second->set_conditiontype(101);
  const Task task(info);
  EXPECT_TRUE(task.CanJump);
  EXPECT_EQ(task.GetConditionCount(), 5);
  ASSERT_EQ(task.Conditions.size(), 2u);
  EXPECT_EQ(task.Conditions[0].Type, Task::TaskSingleType::TYPE_ARENA_WIN);
  // Condition types are matched by number: 101 is the last one before TYPE_COUNT at 102. Inserting
  // a type in the middle would shift the later ones and break the match with the records received.
  EXPECT_EQ(task.Conditions[1].Type, Task::TaskSingleType::TYPE_SURVIVAL_TRIGGER_SHOP_TIMES);
  EXPECT_EQ(static_cast<int32_t>(Task::TaskSingleType::TYPE_N_SPEC_N_QUALITY), 81) << "80 is skipped";
  EXPECT_EQ(static_cast<int32_t>(Task::TaskSingleType::TYPE_COUNT), 102);
}

TEST_F(TaskCacheTest, TheDailyStepRequestSendsItsPointRawAndAnEmptyListStillArrives) {
  StartAndLogin();
  WaitForTasks();  // the login's list replies are in
  ASSERT_TRUE(C()->getAchiDailyReward(300));
  Marker();
  const auto raw = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetAchiDailyReward));
  ASSERT_EQ(raw.size(), 1u);
  // 300 is 0x012C, sent as four bytes with the lowest first: 2C 01 00 00. A protobuf body would
  // start with a field tag instead.
  EXPECT_EQ(raw[0], (std::vector<uint8_t>{0x2C, 0x01, 0x00, 0x00}));

  std::vector<std::pair<Kind, size_t>> lists;
  // The lambda holds a reference to the local list, so the handler has to be removed again before
  // the test returns.
  auto seen = engine::Delegate<Kind, const ProfileClientEvents::Tasks&>::Lambda(
      [&](Kind kind, const ProfileClientEvents::Tasks& tasks) { lists.emplace_back(kind, tasks.size()); });
  ProfileEvents(*C()).OnGetTaskList.Add(seen);
  pb::GSS2CGetTaskList empty;
  empty.set_task_type(static_cast<int32_t>(Kind::MT_Daily));
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetTaskList), empty);
  ProfileEvents(*C()).OnGetTaskList.Remove(seen);
  // An empty reply must still reach listeners with its kind and zero tasks. Without it, a caller
  // waiting for the daily list would hear nothing.
  EXPECT_EQ(lists, (std::vector<std::pair<Kind, size_t>>{{Kind::MT_Daily, 0u}}));
}

}  // namespace
}  // namespace yarv
