#pragma once
// A component that scenes carry: it removes its own object one second after it starts.

#include <string>
#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "frame/GameModule.h"

namespace yarv {

class OnEnterScene : public engine::Cloneable<OnEnterScene, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "OnEnterScene";
  static constexpr float kLifeSeconds = 1.0f;

  std::string sceneName;  // set by the scene's data; nothing reads it

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("sceneName", &OnEnterScene::sceneName)); }

 protected:
  void OnStart() override;
};

}  // namespace yarv
