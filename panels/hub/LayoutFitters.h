#pragma once
// Six small components that size, fit or mirror UI pieces (their data is set on templates):
//   YarvRectTransformSizeFit  its preferred layout height = the measured height of its active
//                             subtree
//   BoxColliderAdjust         keeps a 2D box collider equal to its rectangle, every frame
//   Camera3DResolutionAdjust  widens a 3D camera's vertical field of view on screens taller in
//                             shape than the UI's design resolution (once, at its start)
//   PullDownMenu              a title and a grid of entries folded and unfolded by a toggle
//   ReCalculateLayoutGroup    re-fits a layout group's rectangle to its active children
//   OnOhterToggleClick        makes its toggle follow another toggle's on state
// Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/GridLayoutGroup.h"

namespace yarv {

class YarvRectTransformSizeFit : public engine::Cloneable<YarvRectTransformSizeFit> {
 public:
  static constexpr std::string_view kTypeName = "YarvRectTransformSizeFit";

  // The bounds of every active rectangle below `transform` (its whole subtree, the component's
  // own rectangle left out), each from its own anchored position plus its rectangle: x = the
  // smallest left edge, y = the largest top edge, width = right - left, height = bottom - top
  // (zero or negative). Without any active element the extents stay infinite.
  [[nodiscard]] engine::Rect GetFitRect(engine::Transform* transform) const;
  // Fits over its own transform, gives its object a layout element when it has none, sets the
  // element's preferred height to the absolute fitted height and returns the fitted rectangle.
  engine::Rect SetRectTransformSize();
};

class BoxColliderAdjust : public engine::Cloneable<BoxColliderAdjust> {
 public:
  static constexpr std::string_view kTypeName = "BoxColliderAdjust";
  bool m_adjustBoxCollider = false;
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_adjustBoxCollider", &BoxColliderAdjust::m_adjustBoxCollider));
  }
  // Without a collider: a quiet log; else, when m_adjustBoxCollider, offset = the rectangle's
  // centre and size = its width and height.
  void Adjust();
  // Looks both up again, sets m_adjustBoxCollider and adjusts.
  void AdjustEditor();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::BoxCollider2D> m_boxCollider2D;
  engine::Ref<engine::RectTransform> m_rectTransform;
};

class Camera3DResolutionAdjust : public engine::Cloneable<Camera3DResolutionAdjust> {
 public:
  static constexpr std::string_view kTypeName = "Camera3DResolutionAdjust";
  // The field of view for a design resolution (rx, ry) and a screen (w, h) in pixels: when
  // h / w > ry / rx, fov * round(rx / w * h) / ry; else fov.
  [[nodiscard]] static float AdjustedFieldOfView(float fov, float rx, float ry, float w, float h);
  // Needs a camera on the object, the UI root and its canvas scaler; otherwise nothing.
  void CameraAdjust();

 protected:
  void OnStart() override;
};

class PullDownMenu : public engine::Cloneable<PullDownMenu> {
 public:
  static constexpr std::string_view kTypeName = "PullDownMenu";
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

  Axis menuType = Axis::Vertical;
  engine::Ref<engine::LayoutElement> layoutELement;
  engine::Ref<GridLayoutGroup> menuGrid;
  engine::Event<> OnChangeSize;
  engine::Vec2 titleSize{0, 0};
  bool isInit = false;
  engine::Ref<engine::RectTransform> selfRect;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("menuType", &PullDownMenu::menuType),
                           engine::TemplateField("layoutELement", &PullDownMenu::layoutELement),
                           engine::TemplateField("menuGrid", &PullDownMenu::menuGrid));
  }

  // Once: the title size from the layout element's preferred width and height, and its own
  // rectangle.
  void Init();
  void OnClickToggle(engine::Toggle* toggle);

 protected:
  void OnEnable() override;

 private:
  void OpenSizing();
  void ClosedSizing();
};

class ReCalculateLayoutGroup : public engine::Cloneable<ReCalculateLayoutGroup> {
 public:
  static constexpr std::string_view kTypeName = "ReCalculateLayoutGroup";
  enum class LayoutType : int32_t { Grid = 0, Horizontal = 1, Vertical = 2 };

  LayoutType layoutType = LayoutType::Horizontal;
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("layoutType", &ReCalculateLayoutGroup::layoutType));
  }
  void Init();
  void ReCalculateSize();

 private:
  bool isInit = false;
  engine::Ref<GridLayoutGroup> mGridLayoutGroup;
  engine::Ref<engine::HorizontalLayoutGroup> mHorizontalLayoutGroup;
  engine::Ref<engine::VerticalLayoutGroup> mVerticalLayoutGroup;
};

class OnOhterToggleClick : public engine::Cloneable<OnOhterToggleClick> {
 public:
  static constexpr std::string_view kTypeName = "OnOhterToggleClick";
  // Its own toggle's on state becomes `other`'s (its own change handlers run as for any change).
  void OnOtherToggleClick(engine::Toggle* other);

 private:
  engine::Ref<engine::Toggle> self;
};

}  // namespace yarv
