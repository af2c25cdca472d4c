#pragma once
// Render resolution from the native one and the game quality, quality from the device memory,
// and camera fitting to the 1334 x 750 design screen.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Math.h"

namespace yarv {

class ScreenAdapter {
 public:
  enum class GameQuality : int32_t { None = 0, Low = 1, Medium = 2, High = 3, Perfect = 4 };

  static constexpr int32_t m_perfectHeight = 1080;
  static constexpr int32_t m_highHeight = 720;
  static constexpr int32_t m_middleHeight = 640;
  static constexpr int32_t m_lowHeight = 640;
  static constexpr float m_developWidth = 1334;
  static constexpr float m_developHeigh = 750;
  static constexpr float m_developRate = 750.0f / 1334.0f;

  // Where the stored quality lives: the settings (session/) fill this slot when the program
  // loads. `read` gives the stored level (0: none chosen yet); `store` stores, saves and applies
  // a level. While the slot is empty the device level is answered, unstored, and that is logged
  // once.
  struct QualitySlot {
    std::function<int32_t()> read;
    std::function<void(int32_t)> store;
  };
  static QualitySlot& StoredQuality();

  // The stored quality; when none is stored yet, the device level (from its memory), which is
  // then stored.
  static GameQuality GetMachineGameQuality();
  static int32_t GetHeight(GameQuality quality);
  static engine::Vec2 CalculateResolution(int32_t width, int32_t height, int32_t designHeight);
  static void SetDesignContentScale(bool force);
  static int32_t GetScaleWidth() { return m_scaleWidth; }
  static int32_t GetScaleHeight() { return m_scaleHeight; }
  // Fits the view to the design aspect; with fitYarvTop also sizes the top camera's bars.
  static void FitCamera(engine::Camera* camera, bool fitYarvTop);

  // The screen-derived values, taken once from the screen at first use.
  static float ScreenRate();
  static float CameraRectHeightRate();
  static float CameraRectWidthRate();

  static void Reset();

  static inline int32_t m_originalWidth = 0, m_originalHeight = 0;
  static inline int32_t m_scaleWidth = 0, m_scaleHeight = 0;

 private:
  static void EnsureScreen();
  static inline bool s_screenRead = false;
  static inline bool s_emptySlotLogged = false;
  static inline int32_t m_curScreenWidth = 0, m_curScreenHeight = 0;
  static inline float m_screenRate = 0, m_cameraRectHeightRate = 0, m_cameraRectWidthRate = 0;
};

}  // namespace yarv
