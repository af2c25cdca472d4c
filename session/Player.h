#pragma once
// The logged-in player's model.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace yarv {

class Player : public Object {
 public:
  static constexpr std::string_view kTypeName = "Player";

  std::string UUID;          // empty until the server has sent the player
  int32_t m_totalTime = 0;   // play time in seconds
};

}  // namespace yarv
