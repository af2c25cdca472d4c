#pragma once
// The effect shown where the player touches the screen; it has per-frame work.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ScreenClickEffectManager : public SingletonComponent<ScreenClickEffectManager> {
 public:
  static constexpr std::string_view kTypeName = "ScreenClickEffectManager";

  void Initialize() override;
  bool EnableUpdate() const override;
};

}  // namespace yarv
