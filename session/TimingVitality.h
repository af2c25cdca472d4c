#pragma once
// The timed-vitality windows of the list reply: in each window the server hands out vitality.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace gorun::protobuf {
class GSS2CGetTimingVitalityInfo;
class TimingVitalityInfo;
}  // namespace gorun::protobuf

namespace yarv::TimingVitality {

class TimingVitalityInfo : public Object {
 public:
  static constexpr std::string_view kTypeName = "TimingVitality.TimingVitalityInfo";

  // One window.
  class TimingVitalityInfoList {
   public:
    static constexpr int32_t kClaimable = 2;  // a State whose vitality can be claimed now
    explicit TimingVitalityInfoList(const gorun::protobuf::TimingVitalityInfo& info);
    int32_t StartTime = 0;
    int32_t EndTime = 0;
    int32_t Value = 0;  // the vitality the window gives
    int32_t State = 0;
  };

  TimingVitalityInfo() = default;
  explicit TimingVitalityInfo(const gorun::protobuf::GSS2CGetTimingVitalityInfo& reply);

  std::vector<TimingVitalityInfoList> mTimingVitalityInfoList;
};

}  // namespace yarv::TimingVitality
