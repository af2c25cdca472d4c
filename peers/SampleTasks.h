#pragma once
// The connector peer's side of the tasks, as a server of the sample task lists (SampleTaskList):
// the lists as they are now, and the claim of a task's reward. A claim of a Completed task
// marks it Over, pays its rewards (each attribute reward pushed as an attribute notification
// with the new total, the player's gold and gems counted from those of the player record the
// connector sends), pushes the task as it now is and answers result 0. A claim of a task that
// is not Completed is refused with E_Cannot (34), of one already claimed with E_Already (51),
// of an id in no list, or of a task that is not valid, with E_InvalidParam (37); a refusal
// changes nothing.
//
// A fresh login (not a relogin) starts it anew. Peer thread only: the peer calls Answer for each
// proxied request.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/messages/replies_b.pb.h"

namespace yarv::peer {

class SampleTasks {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  SampleTasks();

  // Answers a claim (C2S_CompleteTask; the message bytes behind the id); false for another id.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);
  // The list of a kind as it is now (SampleTaskList's kinds; others empty).
  [[nodiscard]] gorun::protobuf::GSS2CGetTaskList List(int32_t kind) const;
  // Pays rewards into `purse` (attribute type -> total, kept by the caller and shared with the
  // other sample servers that pay or charge the player) instead of totals of its own.
  void SharePurse(std::map<int32_t, int32_t>* purse) { mSharedPurse = purse; }

  static constexpr int32_t kStartGold = 1200;  // the player record's gold
  static constexpr int32_t kStartGems = 80;    // and gems
  static constexpr int32_t kNotFinished = 34;
  static constexpr int32_t kClaimed = 51;
  static constexpr int32_t kUnknownTask = 37;

 private:
  std::map<int32_t, gorun::protobuf::GSS2CGetTaskList> mLists;
  std::map<int32_t, int32_t> mAttributes;  // attribute type, total
  std::map<int32_t, int32_t>* mSharedPurse = nullptr;
};

}  // namespace yarv::peer
