#pragma once
// A scene component reserved for keyboard handling; it does nothing.

#include <string_view>

#include "frame/GameModule.h"

namespace yarv {

class KeyboardEvent : public engine::Cloneable<KeyboardEvent, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "KeyboardEvent";

 protected:
  void OnStart() override {}
};

}  // namespace yarv
