#pragma once
// A component that the login scene carries; it has no work of its own.

#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class OnEnterLoginScene : public engine::Cloneable<OnEnterLoginScene, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "OnEnterLoginScene";

 protected:
  void OnStart() override {}
  void OnUpdate() override {}
};

}  // namespace yarv
