#pragma once
// The settings panel's service: volume and quality changes from the event bus, and the routine
// that turns the stored quality into the engine's quality settings.

#include <string_view>

#include "core/Value.h"
#include "session/BaseService.h"

namespace yarv::YarvGame {

class SetupService final : public BaseService {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.SetupService";

  // CSE_SOUND_VOLUME_CHANGED, CSE_MUSIC_VOLUME_CHANGED, CSE_GAME_QUALITY_CHANGED.
  void registerEvent() override;
  void unregisterEvent() override;

  // The first argument's text as a float (invariant culture): the new sound or music volume.
  // A text that is no number is logged and changes nothing.
  void changeSoundVolume(Values values);
  void changeMusicVolume(Values values);
  // The first argument's text as an integer: the panel's 0-based quality index, stored as that
  // index plus 1. A text that is no integer is logged and changes nothing.
  void changeGameQuality(Values values);

  // Applies the stored quality: the render resolution (forced), then anti-aliasing and shadows.
  static void SetQuality();
  static void SetShadowDistance(float distance);
};

}  // namespace yarv::YarvGame
