#pragma once
// The actor manager. A start-up skeleton: created once by the network pump's start.

#include <cstdint>
#include <string_view>

#include "frame/Singleton.h"

namespace yarv {

class ActorManager : public Singleton<ActorManager> {
 public:
  static constexpr std::string_view kTypeName = "ActorManager";

  void Initialize() override;
};

}  // namespace yarv
