#pragma once
// The pooled common effects, created once under the boot object. A start-up skeleton: it pools
// nothing yet.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class CommonEffectManager : public SingletonComponent<CommonEffectManager> {
 public:
  static constexpr std::string_view kTypeName = "CommonEffectManager";
  void Initialize() override;
};

}  // namespace yarv
