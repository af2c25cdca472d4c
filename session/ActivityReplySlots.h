#pragma once
// Where the activity cache (profile/) hands the activity replies that belong to a mode of its
// sibling folders: filled by the mode's owner when the program loads. An empty slot logs once
// and drops the reply.
//
// Main thread only; the JSON object is valid only during the call.

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace yarv {

struct ActivityReplySlots {
  // EndlessTowerSystem.DeserializeBase (modes/): a reply of activity type 4.
  std::function<void(const nlohmann::ordered_json&)> EndlessTowerReply;

  static ActivityReplySlots& Get();
};

}  // namespace yarv
