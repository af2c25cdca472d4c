#pragma once
// Camera image effects: the timed full-screen jamming and the black screen of the screen fade.
// Both make their material from a shader looked up by name on first use; without the shader
// they log one error and draw nothing.

#include <memory>
#include <string_view>

#include "engine/Asset.h"
#include "engine/ImageEffect.h"

namespace yarv {

namespace GameUtilities::Graphic {

// A run of `workTime` seconds of real time: the light factor rises linearly to 1 over the first
// 20 % and falls to 0 over the rest; then the component removes itself (end of frame).
class ScreenJamming : public engine::ImageEffect {
 public:
  static constexpr std::string_view kTypeName = "GameUtilities.Graphic.ScreenJamming";
  static constexpr const char* kShader = "Custom/Jamming";

  float StretchPixelFactor = 0.05f;
  float WaveFactor = 20;
  float WaveSpeed = 10;
  float LightFactor = 0;  // used while no run is under way

  bool m_working = false;
  float m_workTime = 1;
  float m_lightFactor = 0;
  float m_lightFactorIncreaseSpeed = 0;
  float m_lightFactorDecreaseSpeed = 0;
  float m_jammingTimeIncrease = 0;

  // A run restarts the timing from the current light factor; a time at or below 0 ends at once.
  void Run(float workTime);
  // Light factor 0 and the component removed.
  void Stop();
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

 protected:
  void OnUpdate() override;

 private:
  engine::Material* EffectMaterial();
  std::shared_ptr<engine::Material> m_material;
  bool m_missingLogged = false;
};

}  // namespace GameUtilities::Graphic

// Draws the image through "Custom/UIBlackScreen" with "_White" = `m_white`. The screen fade
// (engine::ScreenFade) adds one to its camera's object with `m_white` 0 when a fade starts and
// removes it when the fade ends.
class UIBlackScreen : public engine::ImageEffect {
 public:
  static constexpr std::string_view kTypeName = "UIBlackScreen";
  static constexpr const char* kShader = "Custom/UIBlackScreen";
  float m_white = 1;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

 private:
  std::shared_ptr<engine::Material> m_material;
  bool m_missingLogged = false;
};

}  // namespace yarv
