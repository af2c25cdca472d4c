#pragma once
// Marks of the timeline's node and condition types for the authoring tool; nothing at run time
// reads them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fightview/TimeLineTask.h"

namespace yarv {

class TimeLineTaskAttribute {
 public:
  TimeLineTaskAttribute(std::string info, std::initializer_list<TimeLineType> type) : usageInfo(std::move(info)) {
    for (TimeLineType t : type) typeDef |= static_cast<int32_t>(t);
  }
  int32_t typeDef = 0;  // the or of the given types
  std::string usageInfo;
};

class TimeLineEnterableAttribute {
 public:
  TimeLineEnterableAttribute(std::string info, std::string_view type) : usageInfo(std::move(info)), usageType(type) {}
  std::string usageInfo;
  std::string usageType;  // the short name of the task type the condition applies to
};

}  // namespace yarv
