#pragma once
// The timed calls of the game, created at start-up under the boot object; it has per-frame work.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class TimeInvokeManager : public SingletonComponent<TimeInvokeManager> {
 public:
  static constexpr std::string_view kTypeName = "TimeInvokeManager";

  void Initialize() override;
  bool EnableUpdate() const override;
};

}  // namespace yarv
