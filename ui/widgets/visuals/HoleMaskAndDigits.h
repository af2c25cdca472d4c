#pragma once
// HollowOutMask: an image mask with a hole around a target rectangle; it keeps the target and
// counts its refreshes (nothing is drawn headless). ImageNumTextHelper: a number drawn with
// digit images; it keeps its text and counts its redraws, one per change. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace yarv {

class HollowOutMask : public engine::Cloneable<HollowOutMask, engine::Image> {
 public:
  static constexpr std::string_view kTypeName = "HollowOutMask";

  engine::Ref<engine::RectTransform> m_Target;

  // Stores the target (null for none) and refreshes the hole around it.
  void SetTarget(engine::RectTransform* target);
  int32_t RefreshCount() const { return m_refreshes; }

 private:
  int32_t m_refreshes = 0;
};

class ImageNumTextHelper : public engine::Cloneable<ImageNumTextHelper> {
 public:
  static constexpr std::string_view kTypeName = "ImageNumTextHelper";

  const std::string& text() const { return m_text; }
  // Redraws when the text changes.
  void SetText(const std::string& value);
  int32_t RedrawCount() const { return m_redraws; }

 private:
  std::string m_text;
  int32_t m_redraws = 0;
};

}  // namespace yarv
