#pragma once
// The scene loader, created at start-up under the boot object; it has per-frame work.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class LevelManager : public SingletonComponent<LevelManager> {
 public:
  static constexpr std::string_view kTypeName = "LevelManager";

  void Initialize() override;
  bool EnableUpdate() const override;
};

}  // namespace yarv
