// Registering, running, pausing and continuing the timeline's tasks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fightview/TimeLineController.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

// Records "<id>+" when paused and "<id>-" when continued into a shared journal.
class JournalTask : public ITimeLineTask {
 public:
  JournalTask(int32_t id, std::vector<std::string>& journal) : m_id(id), m_journal(journal) {}
  int32_t ID() const override { return m_id; }
  void DoPause(bool pause) override {
    if (failing) throw std::runtime_error("task failed");
    m_journal.push_back(std::to_string(m_id) + (pause ? "+" : "-"));
  }
  bool failing = false;

 private:
  int32_t m_id;
  std::vector<std::string>& m_journal;
};

class TimeLineControllerTest : public ClientTest {
 protected:
  std::shared_ptr<JournalTask> Task(int32_t id) { return std::make_shared<JournalTask>(id, journal); }
  TimeLineController& C() { return *TimeLineController::Instance(); }
  std::vector<std::string> journal;
};

TEST_F(TimeLineControllerTest, WaitingTasksFirstThenRunningEachInInsertionOrder) {
  auto t3 = Task(3), t1 = Task(1), t2 = Task(2), t9 = Task(9);
  C().AddTask(t3);
  C().AddTask(t1);
  C().AddTask(t2);
  C().AddTask(t9);
  ASSERT_TRUE(C().RunTask(t9));
  ASSERT_TRUE(C().RunTask(t1));
  EXPECT_EQ(C().TaskCount(), 2);
  EXPECT_EQ(C().RunningTaskCount(), 2);

  C().PauseAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"3+", "2+", "9+", "1+"}));
  journal.clear();
  C().ContinueAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"3-", "2-", "9-", "1-"}));
}

TEST_F(TimeLineControllerTest, NullAndRepeatedIdsAreIgnored) {
  auto first = Task(4);
  C().AddTask(nullptr);
  C().AddTask(first);
  C().AddTask(Task(4));  // same id: the first one stays
  EXPECT_EQ(C().TaskCount(), 1);
  EXPECT_FALSE(C().RunTask(nullptr));
  EXPECT_TRUE(C().RunTask(first));
  EXPECT_FALSE(C().RunTask(Task(4)));
  EXPECT_EQ(C().TaskCount(), 0);
  EXPECT_EQ(C().RunningTaskCount(), 1);
  C().PauseTask(nullptr);
  C().ContinueTask(nullptr);
  C().PauseAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"4+"}));
}

TEST_F(TimeLineControllerTest, ATaskErrorEndsTheWalkAndTheNextWalkStartsAfresh) {
  auto a = Task(1), bad = Task(2), c = Task(3);
  C().AddTask(a);
  C().AddTask(bad);
  C().AddTask(c);
  bad->failing = true;
  EXPECT_THROW(C().PauseAllTasks(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"1+"}));
  EXPECT_EQ(C().TaskCount(), 3);

  journal.clear();
  bad->failing = false;
  C().ContinueAllTasks();
  EXPECT_EQ(journal, (std::vector<std::string>{"1-", "2-", "3-"}));
}

TEST_F(TimeLineControllerTest, ShutdownDropsEveryTask) {
  C().AddTask(Task(1));
  C().RunTask(Task(2));
  C().Shutdown();
  EXPECT_EQ(C().TaskCount(), 0);
  EXPECT_EQ(C().RunningTaskCount(), 0);
  C().PauseAllTasks();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace yarv::testing
