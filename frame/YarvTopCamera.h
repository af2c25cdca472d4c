#pragma once
// Four border images that cover the bars outside the view fitted to the design screen.

#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace yarv {

class YarvTopCamera : public engine::Cloneable<YarvTopCamera> {
 public:
  static constexpr std::string_view kTypeName = "YarvTopCamera";
  static constexpr float m_developWidth = 1334;
  static constexpr float m_developHeigh = 750;
  static constexpr float m_developRate = 750.0f / 1334.0f;

  // Left, right, top and bottom bars (assigned by the scene).
  engine::Ref<engine::RectTransform> m_rawImageL, m_rawImageR, m_rawImageT, m_rawImageD;

  // The first instance created, while it lives.
  static YarvTopCamera* Instance() { return m_instance.get(); }
  // Sizes the bars on the sides that the fitted view leaves free; nothing without an instance.
  static void SetScreenSize();
  static void Reset();

 protected:
  void OnCreate() override;

 private:
  static inline engine::Ref<YarvTopCamera> m_instance;
};

}  // namespace yarv
