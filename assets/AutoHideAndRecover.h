#pragma once
// Fades the renderers of an object to a set transparency for a while and back: SetHide tweens
// the "_Alpha" float of every mesh and skinned-mesh renderer material below the active object
// (itself included) to `alpha` over ChangeTime, and once the game time passes the recovery
// time the same renderers fade back to 1. A hide during a hide only moves the recovery.

#include <string_view>
#include <tuple>

#include "engine/Json.h"
#include "frame/GameModule.h"

namespace yarv::YarvGame {

class AutoHideAndRecover : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.AutoHideAndRecover";
  static constexpr float ChangeTime = 0.5f;

  float hideTime = 0;     // game time when the last hide began
  float recoverTime = 0;  // game time after which the object fades back
  bool ishiding = false;
  float alpha = 0;        // the transparency to fade to (set in the object template)

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("alpha", &AutoHideAndRecover::alpha)); }

  // Hides for `time` seconds of game time (at least ChangeTime).
  void SetHide(float time);

 protected:
  void OnUpdate() override;

 private:
  void FadeTo(float value);
};

}  // namespace yarv::YarvGame
