#pragma once
// One chat message as the chat panel shows it. Texts are as received: the panel escapes the
// senders' names and the content before drawing them.

#include <cstdint>
#include <string>

#include "core/Value.h"

namespace yarv {

class Chat : public Object {
 public:
  enum class Type : int32_t { Unknown = -1, World = 0, Guild = 1, Whisper = 2, Team = 3, Activity = 4, System = 10 };

  Type ChatType = Type::Unknown;
  int32_t DisplayType = 0;  // 1: a system notice
  std::string FromName;
  std::string TargetName;
  std::string Content;
  std::string Time;  // shown as it stands
  int32_t VipLevel = 0;
};

}  // namespace yarv
