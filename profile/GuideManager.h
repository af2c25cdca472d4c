#pragma once
// The tutorial driver, created at start-up under the boot object; it has per-frame work.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class GuideManager : public SingletonComponent<GuideManager> {
 public:
  static constexpr std::string_view kTypeName = "GuideManager";

  void Initialize() override;
  bool EnableUpdate() const override;
};

}  // namespace yarv
