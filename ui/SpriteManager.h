#pragma once
// The cache of interface sprites.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class SpriteManager : public Singleton<SpriteManager> {
 public:
  static constexpr std::string_view kTypeName = "SpriteManager";

  void Initialize() override;
};

}  // namespace yarv
