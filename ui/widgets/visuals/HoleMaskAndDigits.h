#pragma once
// HollowOutMask: an image mask with a hole around a target rectangle; it keeps the target and
// counts its refreshes (nothing is drawn headless). ImageNumTextHelper: a number drawn with
// digit sprites of the object's NewImageBank, one reused child image per digit. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

class NewImageBank;

class ImageNumTextHelper : public engine::Cloneable<ImageNumTextHelper> {
 public:
  static constexpr std::string_view kTypeName = "ImageNumTextHelper";

  ImageNumTextHelper() = default;
  // A copy starts dirty, without digit images of its own.
  ImageNumTextHelper(const ImageNumTextHelper& other) : Cloneable(other), m_Text(other.m_Text) {}

  const std::string& text() const { return m_Text; }
  // A new text marks the helper dirty; the same text, or empty after empty, changes nothing.
  // A "-" is logged (the sign is never drawn).
  void SetText(const std::string& value);
  void SetDirty() { m_Dirty = true; }
  // The drawing pass: when dirty, hides every digit image and shows the text parsed as a 32-bit
  // integer (0 when it does not parse), one image per digit with the bank's sprite of that digit,
  // reusing hidden images in creation order. It runs in the late update; call it directly to
  // have the digits at once.
  void DrawNow();
  // The sprite bank of the same object (looked up on first use), or null.
  NewImageBank* newImageBank();
  // Drawing passes that did work, and the digit images made so far.
  int32_t RedrawCount() const { return m_redraws; }
  const std::vector<engine::Ref<engine::Image>>& NumList() const { return m_NumList; }

 protected:
  void OnLateUpdate() override;
  void OnDestroyed() override;

 private:
  engine::Image* TakeImage();

  bool m_Dirty = true;
  std::string m_Text;
  std::vector<engine::Ref<engine::Image>> m_NumList;
  engine::Ref<NewImageBank> m_NewImageBank;
  int32_t m_redraws = 0;
};

}  // namespace yarv
