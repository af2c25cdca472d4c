/*
 * Keeps one task list per kind, filled in the constructor, so a claim changes the stored task and
 * List later returns it as changed. A claim finds its task by id alone and checks its state; if
 * accepted, it pays, pushes the task and replies, in that order.
 */
#include "peers/SampleTasks.h"

#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "peers/SamplePages.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {
// The attribute numbers a reward pays into (the resource counters).
constexpr int32_t kSampleTaskLastAttribute = 26;
constexpr int32_t kSampleTaskKinds = 4;
}  // namespace

SampleTasks::SampleTasks() : mAttributes{{0, kStartGold}, {1, kStartGems}} {
  for (int32_t kind = 0; kind < kSampleTaskKinds; ++kind) mLists.emplace(kind, SampleTaskList(kind));
}

pb::GSS2CGetTaskList SampleTasks::List(int32_t kind) const {
  const auto it = mLists.find(kind);
  if (it != mLists.end()) return it->second;
  pb::GSS2CGetTaskList empty;
  empty.set_task_type(kind);
  return empty;
}

bool SampleTasks::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  if (static_cast<C2SProtocol>(id) != C2SProtocol::C2S_CompleteTask) return false;
  const auto req = ParseBody<pb::GSC2SCompleteTask>(body);
  pb::TaskInfo* task = nullptr;
  // Takes the first match in kind order, 0 to 3. The pointer leads into mLists, so the status set
  // below is kept.
  for (auto& [kind, list] : mLists)
    for (auto& info : *list.mutable_infos())
      if (!task && info.task_id() == req.task_id()) task = &info;
  pb::GSS2CCompleteTask reply;
  if (!task || !task->is_valid()) {
    reply.set_result(kUnknownTask);
  } else if (task->status() == 2) {
    reply.set_result(kClaimed);
  } else if (task->status() != 1) {
    reply.set_result(kNotFinished);
  } else {
    // Marked before the task is copied into its push, so the push shows status 2, and a second
    // claim is refused.
    task->set_status(2);
    for (const auto& reward : task->rewards()) {
      // A reward type outside 0 to 26 changes no total and pushes nothing.
      if (reward.type() < 0 || reward.type() > kSampleTaskLastAttribute) continue;
      // A reference, so the sum stays in the purse; a type not yet in it starts at 0. With its own
      // totals, a first reward of 100 gold sends value 100 and asb_value 1300.
      int32_t& total = (mSharedPurse ? *mSharedPurse : mAttributes)[reward.type()];
      total += reward.value();
      pb::GSS2CNotifyModified paid;
      paid.set_type(reward.type());
      paid.set_value(reward.value());
      paid.set_asb_value(total);
      send(ReplyId(S2CProtocol::S2C_NotifyModified), paid);
    }
    pb::GSS2CNotifyTask changed;
    *changed.mutable_info() = *task;
    send(ReplyId(S2CProtocol::S2C_NotifyTask), changed);
  }
  send(ReplyId(S2CProtocol::S2C_CompleteTask), reply);
  return true;
}

}  // namespace yarv::peer
