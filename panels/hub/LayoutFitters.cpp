/*
 * Fits rectangles, a collider, a camera and toggles to sizes or states read elsewhere in the UI.
 * The components do not call each other; the fold-out menu and the layout-group fitter both rely
 * on UIComponents::ReCalculateGridRect for the measuring. The collider follows its rectangle each
 * frame and the camera is fitted once at its start, while the other fitting methods run when
 * something calls them. The menu is driven by its toggle handler and by being enabled, and both
 * paths run the one-time Init before any resizing, because the folded size must be read before it
 * is overwritten.
 */
#include "panels/hub/LayoutFitters.h"

#include <cmath>
#include <limits>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(YarvRectTransformSizeFit);
YARV_REGISTER_TEMPLATE_FIELDS(BoxColliderAdjust);
YARV_REGISTER_TEMPLATE_COMPONENT(Camera3DResolutionAdjust);
YARV_REGISTER_TEMPLATE_FIELDS(PullDownMenu);
YARV_REGISTER_TEMPLATE_FIELDS(ReCalculateLayoutGroup);
YARV_REGISTER_TEMPLATE_COMPONENT(OnOhterToggleClick);

// --- YarvRectTransformSizeFit ---

engine::Rect YarvRectTransformSizeFit::GetFitRect(engine::Transform* transform) const {
  YARV_HOTFIX_AS(engine::Rect, "YarvRectTransformSizeFit.GetFitRect", this);
  // Opposite infinities let the first measured rectangle set all four edges, even when its
  // coordinates are all negative.
  constexpr float inf = std::numeric_limits<float>::infinity();
  float left = inf, bottom = inf, right = -inf, top = -inf;
  if (transform) {
    const engine::RectTransform* own = Object()->GetComponent<engine::RectTransform>();
    for (engine::RectTransform* r : transform->Object()->GetComponentsInChildren<engine::RectTransform>(false)) {
      // Counting the component's own rectangle would feed its present size back into the
      // measurement.
      if (r == own || !r->Object()->ActiveSelf()) continue;
      const engine::Vec2 p = r->AnchoredPosition();
      const engine::Rect rect = r->GetRect();
      // Positions are taken as they stand, with no parent offset added. An anchored y of -40 with
      // a rectangle y of -15 and height 30 gives a bottom of -55 and a top of -25.
      left = std::min(left, p.x + rect.x);
      right = std::max(right, p.x + rect.x + rect.width);
      bottom = std::min(bottom, p.y + rect.y);
      top = std::max(top, p.y + rect.y + rect.height);
    }
  }
  // The y slot carries the top edge, so the height comes out negative: a top of 0 and a bottom of
  // -120 give -120.
  return {left, top, right - left, bottom - top};
}

engine::Rect YarvRectTransformSizeFit::SetRectTransformSize() {
  YARV_HOTFIX_AS(engine::Rect, "YarvRectTransformSizeFit.SetRectTransformSize", this);
  const engine::Rect fit = GetFitRect(GetTransform());
  auto* element = Object()->GetComponent<engine::LayoutElement>();
  if (!element) element = Object()->AddComponent<engine::LayoutElement>();
  // The sign is dropped here, so a fitted height of -120 becomes a preferred height of 120.
  element->preferredHeight = std::fabs(fit.height);
  element->SetDirty();
  return fit;
}

// --- BoxColliderAdjust ---

void BoxColliderAdjust::OnStart() {
  YARV_HOTFIX_VOID("BoxColliderAdjust.OnStart", this);
  m_rectTransform = engine::Ref<engine::RectTransform>(Object()->GetComponent<engine::RectTransform>());
  m_boxCollider2D = engine::Ref<engine::BoxCollider2D>(Object()->GetComponent<engine::BoxCollider2D>());
}

void BoxColliderAdjust::OnUpdate() {
  YARV_HOTFIX_VOID("BoxColliderAdjust.Update", this);
  Adjust();
}

void BoxColliderAdjust::Adjust() {
  YARV_HOTFIX_VOID("BoxColliderAdjust.Adjust", this);
  engine::BoxCollider2D* collider = m_boxCollider2D.get();
  // This test comes before the m_adjustBoxCollider one, so a missing collider is logged even while
  // adjusting is off.
  if (!collider) {
    LogUtils::Log("can't find collider");
    return;
  }
  if (!m_adjustBoxCollider) return;
  engine::RectTransform* rect = m_rectTransform.get();
  if (!rect) return;
  const engine::Rect r = rect->GetRect();
  // The centre is in the rectangle's own coordinates, which keeps the collider in place for a
  // pivot off the middle: x -50, y 0, width 100, height 40 give the offset (0, 20).
  collider->offset = r.center();
  collider->size = {r.width, r.height};
}

// Usable before the component has started, since it does the lookups itself. The flag stays set,
// so later updates go on adjusting.
void BoxColliderAdjust::AdjustEditor() {
  YARV_HOTFIX_VOID("BoxColliderAdjust.AdjustEditor", this);
  OnStart();
  m_adjustBoxCollider = true;
  Adjust();
}

// --- Camera3DResolutionAdjust ---

float Camera3DResolutionAdjust::AdjustedFieldOfView(float fov, float rx, float ry, float w, float h) {
  YARV_HOTFIX("Camera3DResolutionAdjust.AdjustedFieldOfView", fov, rx, ry, w, h);
  // Protects the divisions below; a size of zero or less leaves the field of view as it was.
  if (rx <= 0 || ry <= 0 || w <= 0 || h <= 0) return fov;
  if (!(h / w > ry / rx)) return fov;
  // Scales the angle itself, linearly. Design 1280 x 720 on a 1024 x 768 screen: 0.75 > 0.5625,
  // 1280 / 1024 * 768 = 960, so a field of view of 60 becomes 60 * 960 / 720 = 80.
  return fov * static_cast<float>(std::nearbyint(rx / w * h)) / ry;
}

void Camera3DResolutionAdjust::OnStart() {
  YARV_HOTFIX_VOID("Camera3DResolutionAdjust.OnStart", this);
  CameraAdjust();
}

void Camera3DResolutionAdjust::CameraAdjust() {
  YARV_HOTFIX_VOID("Camera3DResolutionAdjust.CameraAdjust", this);
  auto* camera = Object()->GetComponent<engine::Camera>();
  if (!camera || !YarvGame::UIManager::Inited()) return;
  engine::Transform* root = YarvGame::UIManager::Instance()->uiRootTrans();
  auto* scaler = root ? root->Object()->GetComponent<engine::CanvasScaler>() : nullptr;
  if (!scaler) return;
  // The camera's current value is both input and output, so calls add up: on a screen that turns
  // 60 into 80, a second call would start from 80.
  camera->fieldOfView =
      AdjustedFieldOfView(camera->fieldOfView, scaler->referenceResolution.x, scaler->referenceResolution.y,
                          static_cast<float>(camera->ScreenWidth()), static_cast<float>(camera->ScreenHeight()));
}

// --- PullDownMenu ---

void PullDownMenu::Init() {
  YARV_HOTFIX_VOID("PullDownMenu.Init", this);
  // Must run once only: OpenSizing overwrites the preferred size read below, and a second read
  // would take the unfolded size for the title's.
  if (isInit) return;
  isInit = true;
  if (auto* element = layoutELement.get()) titleSize = {element->preferredWidth, element->preferredHeight};
  selfRect = engine::Ref<engine::RectTransform>(Object()->GetComponent<engine::RectTransform>());
}

void PullDownMenu::OpenSizing() {
  YARV_HOTFIX_VOID("PullDownMenu.OpenSizing", this);
  GridLayoutGroup* grid = menuGrid.get();
  engine::RectTransform* self = selfRect.get();
  if (!grid || !self) return;
  grid->Object()->SetActive(true);
  // The grid has to be re-fitted before its rectangle is read, or the sum below would use the size
  // from an earlier set of entries.
  UIComponents::ReCalculateGridRect(grid);
  const auto* gridRect = grid->Object()->GetComponent<engine::RectTransform>();
  const engine::Vec2 s = gridRect ? gridRect->GetRect().size() : engine::Vec2{};
  const engine::Vec2 own = self->GetRect().size();
  // Just the menu's own axis grows: a title 60 high and a grid 240 high give 300, with the width
  // untouched. The rectangle and the preferred size get the same number, so a parent layout agrees
  // with what is drawn.
  if (menuType == Axis::Horizontal) {
    self->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, s.x + titleSize.x);
    if (auto* e = layoutELement.get()) e->preferredWidth = s.x + titleSize.x;
  } else {
    self->SetSizeWithCurrentAnchors(engine::Axis::Vertical, s.y + titleSize.y);
    if (auto* e = layoutELement.get()) e->preferredHeight = s.y + titleSize.y;
  }
  (void)own;
  if (auto* e = layoutELement.get()) e->SetDirty();
}

void PullDownMenu::ClosedSizing() {
  YARV_HOTFIX_VOID("PullDownMenu.ClosedSizing", this);
  GridLayoutGroup* grid = menuGrid.get();
  engine::RectTransform* self = selfRect.get();
  // The grid is hidden even when the menu's own rectangle is missing; only the resizing depends on
  // that.
  if (grid) grid->Object()->SetActive(false);
  if (!self) return;
  if (menuType == Axis::Horizontal) {
    self->SetSizeWithCurrentAnchors(engine::Axis::Horizontal, titleSize.x);
    if (auto* e = layoutELement.get()) e->preferredWidth = titleSize.x;
  } else {
    self->SetSizeWithCurrentAnchors(engine::Axis::Vertical, titleSize.y);
    if (auto* e = layoutELement.get()) e->preferredHeight = titleSize.y;
  }
  if (auto* e = layoutELement.get()) e->SetDirty();
}

void PullDownMenu::OnClickToggle(engine::Toggle* toggle) {
  YARV_HOTFIX_VOID("PullDownMenu.OnClickToggle", this);
  Init();
  // A null toggle counts as off and folds the menu.
  if (toggle && toggle->isOn()) OpenSizing();
  else ClosedSizing();
  // Raised after the resizing, so listeners read the new size.
  OnChangeSize.Invoke();
}

void PullDownMenu::OnEnable() {
  YARV_HOTFIX_VOID("PullDownMenu.OnEnable", this);
  Init();
  GridLayoutGroup* grid = menuGrid.get();
  // The grid's own active flag is the remembered state, so a menu that was unfolded when disabled
  // comes back unfolded.
  if (grid && grid->Object()->ActiveSelf()) OpenSizing();
  else ClosedSizing();
  OnChangeSize.Invoke();
}

// --- ReCalculateLayoutGroup ---

void ReCalculateLayoutGroup::Init() {
  YARV_HOTFIX_VOID("ReCalculateLayoutGroup.Init", this);
  if (isInit) return;
  isInit = true;
  // Only the group named by layoutType is looked up, and only once. If layoutType changes later,
  // the reference for the new type stays empty and ReCalculateSize does nothing.
  switch (layoutType) {
    case LayoutType::Grid:
      mGridLayoutGroup = engine::Ref<GridLayoutGroup>(Object()->GetComponent<GridLayoutGroup>());
      break;
    case LayoutType::Horizontal:
      mHorizontalLayoutGroup =
          engine::Ref<engine::HorizontalLayoutGroup>(Object()->GetComponent<engine::HorizontalLayoutGroup>());
      break;
    case LayoutType::Vertical:
      mVerticalLayoutGroup = engine::Ref<engine::VerticalLayoutGroup>(Object()->GetComponent<engine::VerticalLayoutGroup>());
      break;
  }
}

void ReCalculateLayoutGroup::ReCalculateSize() {
  YARV_HOTFIX_VOID("ReCalculateLayoutGroup.ReCalculateSize", this);
  Init();
  switch (layoutType) {
    case LayoutType::Grid:
      if (auto* g = mGridLayoutGroup.get()) UIComponents::ReCalculateGridRect(g);
      break;
    case LayoutType::Horizontal:
      if (auto* g = mHorizontalLayoutGroup.get()) UIComponents::ReCalculateGridRect(g);
      break;
    case LayoutType::Vertical:
      if (auto* g = mVerticalLayoutGroup.get()) UIComponents::ReCalculateGridRect(g);
      break;
  }
}

// --- OnOhterToggleClick ---

void OnOhterToggleClick::OnOtherToggleClick(engine::Toggle* other) {
  YARV_HOTFIX_VOID("OnOhterToggleClick.OnOtherToggleClick", this);
  // Looked up at first use and again whenever the reference is empty, so no start step is needed.
  if (!self.get()) self = engine::Ref<engine::Toggle>(Object()->GetComponent<engine::Toggle>());
  if (engine::Toggle* own = self.get(); own && other) own->SetIsOn(other->isOn());
}

}  // namespace yarv
