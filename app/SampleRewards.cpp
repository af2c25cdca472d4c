/*
 * Plays two reward claims, one of a finished task and one of a daily login day, and tells whether
 * each was really paid. Both follow one path: check what is needed, leave any other state for the
 * main city, note gold and gems, start the claim, then step frames until caches, badges,
 * currencies and the reward pop-up agree. The notes are the base of that comparison, so they have
 * to be taken before the claim goes out. Within a run, the frames spent on leaving a state are
 * taken off the frames left for the claim.
 */
#include "app/SampleRewards.h"

#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "panels/modes/TaskUI.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientLoginEveryDayData.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "session/Reward.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// A wait whose condition holds in frame 40 returns at the top of frame 45, after frames 41 to 44
// have run as well.
constexpr int kRewardsFramesAfterClaim = 5;

// "100 gold, 50 gems" (the attribute rewards by name, others by type).
std::string RewardsClaimText(const std::vector<Reward>& rewards) {
  // A reward of another type is written as value and type number: {type 0, value 100} and {type 7,
  // value 5} give "100 gold, 5 of 7".
  std::string text;
  for (const Reward& r : rewards) {
    const char* name = r.Type == 0 ? "gold" : r.Type == 1 ? "gems" : nullptr;
    text += (text.empty() ? "" : ", ") + (name ? Format("{0} {1}", r.Value, name) : Format("{0} of {1}", r.Value, r.Type));
  }
  // An empty list still has to read as a word inside the printed sentence.
  return text.empty() ? std::string("nothing") : text;
}

// The gold and gems a claim of `rewards` pays into the player's record.
struct RewardsCurrencies {
  int32_t gold = 0;
  int32_t gems = 0;
};
// Entries of one type add up: 100 gold, 50 gems and 20 gold give 120 and 50. Rewards of other
// types are left out, so the claim checks that use these sums don't notice them.
RewardsCurrencies RewardsCurrenciesOf(const std::vector<Reward>& rewards) {
  RewardsCurrencies paid;
  for (const Reward& r : rewards) {
    if (r.Type == 0) paid.gold += r.Value;
    if (r.Type == 1) paid.gems += r.Value;
  }
  return paid;
}

// A missing child and a child without a text component both give an empty string, so the result of
// Find can be passed in unchecked.
std::string RewardsCellText(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

// Steps frames in real time until `done` holds (then a few more), or `maxFrames` pass.
bool RewardsStepUntil(engine::Engine& engine, int maxFrames, const std::function<bool(int frame)>& done) {
  RealTimeFrames pace(engine);
  std::optional<int> doneFrame;
  for (int frame = 0; frame < maxFrames; ++frame) {
    // Tested before the frame is begun, so no further frame is started once the extra ones have
    // run.
    if (doneFrame && frame - *doneFrame >= kRewardsFramesAfterClaim) return true;
    // The returned object is held to the end of the loop body, so `done` runs while it is alive;
    // an unnamed result would be destroyed at once.
    const RealTimeFrames::Frame frameStep = pace.Begin();
    // `done` is not asked again after its first true, so a condition that lapses during the extra
    // frames still counts as met.
    if (!doneFrame && done(frame)) doneFrame = frame;
  }
  // Reaching the limit during the extra frames is still a success: met in frame 40 with a limit of
  // 42, the wait ends early but returns true.
  return doneFrame.has_value();
}

// The name comes from the class of the current state object, which is why the null case has to be
// sorted out before typeid dereferences it.
std::string RewardsStateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

// Leaves a fight state for the main city through the fight's exit, as its exit button does,
// before the state's loading completes; true once the main city is current. `frames` counts
// the frames stepped.
bool RewardsBackToMainCity(engine::Engine& engine, int maxFrames, int& frames,
                           const std::function<void(const std::string&)>& out) {
  // Kept because the state will have changed by the time the message about the switch is printed.
  const std::string from = RewardsStateName();
  if (from == "YarvMainCityGameState") return true;
  out("leave " + from + " for the main city");
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  RealTimeFrames pace(engine);
  for (; frames < maxFrames; ++frames) {
    // Looked at before stepping, so a switch made during the notification itself costs no frame.
    if (RewardsStateName() == "YarvMainCityGameState") {
      out("game-run state " + from + " -> YarvMainCityGameState");
      return true;
    }
    const RealTimeFrames::Frame frameStep = pace.Begin();
  }
  out("still in " + RewardsStateName() + " at the frame limit");
  return false;
}

}  // namespace

bool RunSampleTaskReward(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("tasks: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!YarvFsm::GameRunFsm()) {
    out("not in the game-run state; nothing claimed");
    return false;
  }
  auto* tasks = ClientTaskData::Instance();
  const auto player = ClientPlayerData::Instance()->PlayerData();
  if (!player) {
    out("no player record; nothing claimed");
    return false;
  }
  // The first finished daily task, else growth task.
  ClientTaskData::TaskPtr task;
  // Daily tasks are searched first; a growth task is taken only when no daily one is valid and
  // completed.
  for (const auto kind : {Task::TaskType::MT_Daily, Task::TaskType::MT_Growth}) {
    for (const auto& t : tasks->GetTasksByType(kind))
      if (t->IsValid && t->Status == Task::TaskStatus::Completed) {
        task = t;
        break;
      }
    // The inner break leaves only the inner loop; without this one a finished growth task would
    // replace the daily one found.
    if (task) break;
  }
  if (!task) {
    out("no finished daily or growth task to claim");
    return false;
  }
  const Task::TaskType kind = task->Type;
  const int32_t id = task->ID;
  // Copied, like the kind, the ID and later the title, so the checks and messages don't lean on a
  // cached task that the claim changes.
  const std::vector<Reward> rewards = task->Rewards;
  const int32_t badge = kind == Task::TaskType::MT_Daily ? ClientTaskData::kRedDotTask : ClientTaskData::kRedDotAchievement;
  auto* dots = ClientRedDotData::Instance();
  // Asks the badge anew on each call: once for the opening line, then in every check of the claim.
  const auto badgeLit = [&] { return dots->GetRedDotState(static_cast<RedDotType>(badge)); };
  const int32_t goldBefore = player->Gold;
  const int32_t gemsBefore = player->Gems;
  const RewardsCurrencies paid = RewardsCurrenciesOf(rewards);
  int leaving = 0;
  if (!RewardsBackToMainCity(engine, maxFrames, leaving, out)) return false;
  out(Format("{0} task {1} \"{2}\" finished, reward {3}; gold {4}, gems {5}, {0} badge {6}: open the task panel",
             TaskTypeName(kind), id, task->Name, RewardsClaimText(rewards), goldBefore, gemsBefore, badgeLit() ? 1 : 0));
  auto* ui = UIManager::Instance();
  // The task's kind goes along as the window's argument. The callback does nothing because the
  // wait below looks for the open panel itself.
  ui->GetAsync(std::string(TaskUI::kWindowName), [](UIBase*) {}, true, false, {Value(static_cast<int32_t>(kind))});

  BusWatch bus;
  int finished = 0;
  // Subscribed before the button is pressed, so that an answer arriving at once is counted.
  bus.On(EEventKey::OnFinishTask, [&](Values) { ++finished; });
  bus.On(EEventKey::OnTaskNotify, [&](Values) { out(Format("task {0} changed", id)); });
  const std::string title = task->Name;
  bool clicked = false;
  // The signs may come in different frames, so all must hold in the same check. The amounts must
  // match exactly: from 500 gold with a reward of 100, only 600 passes. Task and record are
  // fetched afresh each time.
  const auto claimed = [&] {
    const auto now = tasks->GetTask(kind, id);
    const auto record = ClientPlayerData::Instance()->PlayerData();
    return finished > 0 && now && now->Status == Task::TaskStatus::Over && !badgeLit() && record &&
           record->Gold == goldBefore + paid.gold && record->Gems == gemsBefore + paid.gems &&
           ui->IsWinOpen(std::string(Message::kRewardName));
  };
  // Two phases in one wait: until the button is pressed each frame looks for it, afterwards each
  // frame checks the claim. With a limit of 3600 and 200 frames spent on leaving, 3400 remain for
  // both.
  const bool ok = RewardsStepUntil(engine, maxFrames - leaving, [&](int) {
    if (!clicked) {
      auto* panel = dynamic_cast<TaskUI*>(ui->GetExistsUI(std::string(TaskUI::kWindowName)));
      // The panel may exist before it is open or has its list; the next frame then looks again.
      if (!panel || !ui->IsWinOpen(std::string(TaskUI::kWindowName)) || !panel->List()) return false;
      for (engine::Transform* cell : panel->List()->Cells()) {
        engine::Transform* receive = cell->Find("receiveCompleteBtn");
        // The row is recognised by its title text, and its button must be active; of two rows with
        // the same title, the first with an active button is pressed.
        if (RewardsCellText(cell->Find("title")) != title || !receive || !receive->Object()->ActiveInHierarchy())
          continue;
        out(Format("\"TaskUI\" open on the {0} tasks: press the receive button of \"{1}\"", TaskTypeName(kind), title));
        UIComponents::SimulationClick(receive);
        // Keeps the button from being pressed a second time while the answer is awaited.
        clicked = true;
        break;
      }
      return false;
    }
    return claimed();
  });
  // `clicked` tells which of the two phases ran out of frames.
  if (!ok) {
    out(clicked ? "the claim was not answered in time" : "the task panel showed no receive button for the task");
    return false;
  }
  // Closed only after a success; a failed claim leaves its windows as they are.
  ui->Close(std::string(Message::kRewardName));
  ui->Close(std::string(TaskUI::kWindowName));
  const auto record = ClientPlayerData::Instance()->PlayerData();
  out(Format("{0} task {1} claimed: {2} paid (gold {3} -> {4}, gems {5} -> {6}), the task over, the {0} badge out",
             TaskTypeName(kind), id, RewardsClaimText(rewards), goldBefore, record->Gold, gemsBefore, record->Gems));
  return true;
}

bool RunSampleActivityClaim(engine::Engine& engine, const std::function<void(const std::string&)>& print,
                            int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("activities: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!YarvFsm::GameRunFsm()) {
    out("not in the game-run state; nothing claimed");
    return false;
  }
  int leaving = 0;
  if (!RewardsBackToMainCity(engine, maxFrames, leaving, out)) return false;
  auto* hub = ClientActivityData::Instance();
  auto* login = ClientLoginEveryDayData::Instance();
  std::optional<ClientActivityData::ActivityInfo> activity;
  // The first shown activity of the daily login type is copied out, so later steps don't depend on
  // the hub's list.
  for (const auto& a : hub->Activities)
    if (a.act_type() == ClientLoginEveryDayData::kType && hub->IsShown(a)) {
      activity = a;
      break;
    }
  if (!activity) {
    out("no open daily login activity");
    return false;
  }
  const int32_t actID = activity->act_id();
  const int32_t group = activity->act_group();
  std::optional<int32_t> day;
  for (const auto& [d, state] : login->m_dicCurLGDstate)
    if (state == SpActivityRewardState::REC_STATE_FREE) {
      day = d;
      break;
    }
  const auto table = login->GetLGDCfgData(actID);
  // The table is needed as well as the day, because it is dereferenced below to find the reward.
  if (!day || !table) {
    out(Format("the daily login {0} has no free day to claim", actID));
    return false;
  }
  // Stays empty when no row has the day; the claim then passes only with gold and gems unchanged.
  // If several rows had the day, the last would count.
  std::vector<Reward> rewards;
  for (const auto& row : *table)
    if (row.day == *day) rewards = row.lisRewards;
  const auto player = ClientPlayerData::Instance()->PlayerData();
  if (!player) {
    out("no player record; nothing claimed");
    return false;
  }
  const int32_t goldBefore = player->Gold;
  const int32_t gemsBefore = player->Gems;
  const RewardsCurrencies paid = RewardsCurrenciesOf(rewards);
  out(Format("daily login {0} \"{1}\" (group {2} \"{3}\"): day {4} free, reward {5}; red dots: the activity {6}, "
             "the group {7}: claim the day",
             actID, activity->act_name(), group, hub->GetGroupNameByID(group), *day, RewardsClaimText(rewards),
             hub->CheckActRedDotByID(actID) ? 1 : 0, hub->GetSpActivityRedDotByGroup(group) ? 1 : 0));
  BusWatch bus;
  int answers = 0;
  // Subscribed before the request is sent, so an answer given during the call is counted too.
  bus.On(EEventKey::OnSpActGetRewardResult, [&](Values) { ++answers; });
  login->OnSendGetReward(actID, *day);
  auto* ui = UIManager::Instance();
  const bool ok = RewardsStepUntil(engine, maxFrames - leaving, [&](int) {
    const auto record = ClientPlayerData::Instance()->PlayerData();
    // An answer alone is not enough: the day must be marked finished, both dots out, the exact
    // amounts paid and the pop-up open, all in one check. Anything that keeps the group's dot lit
    // keeps the wait going.
    return answers > 0 && login->GetRewardStateByDay(*day) == SpActivityRewardState::REC_STATE_FINISH &&
           !hub->CheckActRedDotByID(actID) && !hub->GetSpActivityRedDotByGroup(group) && record &&
           record->Gold == goldBefore + paid.gold && record->Gems == gemsBefore + paid.gems &&
           ui->IsWinOpen(std::string(Message::kRewardName));
  });
  if (!ok) {
    out("the claim was not answered in time");
    return false;
  }
  ui->Close(std::string(Message::kRewardName));
  const auto record = ClientPlayerData::Instance()->PlayerData();
  out(Format("daily login {0} day {1} claimed: {2} paid and shown (gold {3} -> {4}, gems {5} -> {6}), the day taken, "
             "the activity's and group {7}'s red dots out",
             actID, *day, RewardsClaimText(rewards), goldBefore, record->Gold, gemsBefore, record->Gems, group));
  return true;
}

}  // namespace yarv
