#pragma once
// The settings panel (window "UISetting"): the sound and music volume sliders and the four
// graphics-quality toggles, each change forwarded to the settings service on the event bus
// (CSE_SOUND_VOLUME_CHANGED, CSE_MUSIC_VOLUME_CHANGED with the slider's value,
// CSE_GAME_QUALITY_CHANGED with the toggle's 0-based position); the current server's name, the
// application's version, and switch account: a Yes/No box whose Yes sends OnLogout (the session
// pump then returns to the login panel). Main thread only.
//
// Children below the root: "Panel/Volume/Sound" and "Panel/Volume/Music" (sliders),
// "Panel/Bg/BtnClose" and "Bg" (close), "Panel/CurrentServer/btnSwitch",
// "Panel/CurrentServer/BG/Label/Text", "Panel/Quality/ToggleGroup" (a toggle group),
// "Panel/Version/Text".

#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class UISetting : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "UISetting";
  static constexpr std::string_view kWindowName = "UISetting";
  static constexpr std::string_view kVersionFormat = "Version: {0}";
  static constexpr int32_t kSwitchTitle = 73;
  static constexpr int32_t kSwitchText = 74;
  static constexpr int32_t kQualityToggles = 4;

  void OpenWindow(Values args) override;

  void OnClose(engine::SceneObject* go, Value param);
  void exitGame(engine::SceneObject* go, Value param);
  // Yes: OnLogout with no arguments; No: nothing.
  void onExitGame(bool yes);
  // The toggle at 1-based position `index`: the service gets index - 1.
  void onPictureToggleChange(int32_t index);
  void onSoundValueChanged(Value value);
  void onMusicValueChanged(Value value);

 private:
  // Finds the children, wires the buttons, writes the server and version texts and gives the
  // toggle group its callback; once.
  void Build();
  engine::Transform* Part(std::string_view path) const;
  bool m_built = false;
};

}  // namespace yarv
