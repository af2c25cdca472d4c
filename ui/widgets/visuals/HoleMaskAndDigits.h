#pragma once
// HollowOutMask: an image mask with a hole around a target rectangle. ImageNumTextHelper: a
// number drawn with digit sprites of the object's NewImageBank, one reused child image per digit.
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIVertex.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace yarv {

// The tutorial's dimming layer: an image that paints its whole rectangle except a rectangular
// hole over a target, and catches every press over its rectangle, the hole included (when the
// image is a target for presses at all). The hole is computed only when SetTarget asks for it
// (a target that moves afterwards keeps the old hole) and is stored in the mask's local space;
// both corners at (0, 0, 0) mean no hole: the mask then draws as a plain image.
class HollowOutMask : public engine::Cloneable<HollowOutMask, engine::Image>, public engine::ICanvasRaycastFilter {
 public:
  static constexpr std::string_view kTypeName = "HollowOutMask";

  engine::Ref<engine::RectTransform> _target;  // none: no hole
  engine::Vec3 _targetMin;                     // the hole's lower-left corner, mask space
  engine::Vec3 _targetMax;                     // the hole's upper-right corner, mask space
  bool _canRefresh = true;                     // a refresh is pending
  engine::Ref<engine::Transform> _cacheTrans;  // its own transform, taken at creation

  HollowOutMask() = default;
  // A copy starts as a new mask: no target, no hole, a refresh pending.
  HollowOutMask(const HollowOutMask& other) : Cloneable(other), engine::ICanvasRaycastFilter() {}

  // Stores the target (null for none) and refreshes the hole around it.
  void SetTarget(engine::RectTransform* target);
  // Refreshes only while a refresh is pending: after SetTarget's own refresh it does nothing.
  void RefreshView();
  // Every point is a hit.
  bool IsRaycastLocationValid(engine::Vec2 screenPoint, engine::Camera* eventCamera) const override;

 protected:
  void OnCreate() override;
  // Without a hole, the plain image's mesh; else 8 vertices (the rectangle's corners, then the
  // hole's) and the 8 triangles of the frame between them.
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  // The refresh: with no target the corners go to zero and the whole graphic is marked; with one,
  // the corners become the target tree's bounds in the mask's space.
  void DoRefreshView();
  // Stores new corners and marks the whole graphic; equal corners change nothing.
  void StoreCorners(engine::Vec3 min, engine::Vec3 max);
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
