#pragma once
// The UI canvas toolkit's layout side: rectangles, canvases with their scaler, ray caster and
// canvas groups, the canvas renderer, and the layout components. Nothing draws; the canvas
// update (engine/CanvasUpdate.h) keeps layouts and meshes current, and the draw-order listing
// shows what would be drawn.
//
// Rectangles. A RectTransform sits beside the object's Transform. Its parent rectangle is the
// rectangle of the parent object's RectTransform (an empty rectangle at the origin when the
// parent has none or there is no parent). anchorMin and anchorMax are fractions of the parent
// rectangle; pivot is a fraction of the object's own rectangle. Then
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect           = (-pivot * size, size)        in the object's local space
//   local position = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot)
//                    + anchoredPosition           (z: anchoredPosition3D.z)
//   offsetMin      = anchoredPosition - sizeDelta * pivot
//   offsetMax      = anchoredPosition + sizeDelta * (1 - pivot)
//
// (offsets: the lower-left and upper-right corners relative to the anchor corners). The
// Transform's local position follows the rectangle whenever the rectangle is changed through
// this class's setters, by a layout group placing it, or by ApplyLocalPosition; where its size
// or pivot changed (all of it that a child's place depends on), descendants follow at the next
// canvas update (engine/CanvasUpdate.h), once however often it changed, raising sizeChanged on
// each whose size changed. Writing the public fields directly changes only the data (the
// Transform stays where it is) until one of those happens, so objects placed through their
// Transform keep their place.
//
// Canvases. A canvas with no enabled canvas above it is a root canvas. Its sorting order is its
// own; a nested canvas takes its own with overrideSorting set, otherwise that of the canvas
// above it. renderMode, worldCamera, planeDistance and additionalShaderChannels are kept for
// callers; headless, screen and canvas units of an overlay canvas are the same.
//
// Scaler rule (CanvasScaler::ScaleFactorFor). ConstantPixelSize: scaleFactor. ScaleWithScreen-
// Size, with m = matchWidthOrHeight clamped to 0..1:
//
//   factor = 2 ^ ((1 - m) * log2(screenWidth / refWidth) + m * log2(screenHeight / refHeight))
//
// so m = 0 scales by the width ratio, m = 1 by the height ratio, and between them the ratios
// blend geometrically; a reference or screen side that is not positive gives 1. Each canvas
// update applies the factor of an enabled scaler to its root canvas: the canvas's scaleFactor,
// and on the canvas's RectTransform a size of screen / factor, a scale of factor and a position
// at the screen centre (only when the factor or the screen changed).
//
// Canvas groups multiply their alpha down the tree and AND their interactable and blocksRaycasts
// flags; a group with ignoreParentGroups starts afresh. Disabled groups count for nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UIVertex.h"

namespace engine {

class Camera;
class SceneObject;
class Transform;

// An axis-aligned rectangle: x, y is its lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Edges included.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    return o.x <= x + width && o.x + o.width >= x && o.y <= y + height && o.y + o.height >= y;
  }
  // The common part (zero size when they do not overlap).
  Rect Intersect(const Rect& o) const;
};

enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Cloneable<RectTransform> {
 public:
  using Axis = engine::Axis;

  Vec3 anchoredPosition3D;
  Vec2 sizeDelta{100, 100};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Raised with the rectangle when its size changes (see the header). Runtime only: a copy
  // starts without listeners.
  Event<RectTransform*> sizeChanged;

  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vec2 AnchoredPosition() const { return {anchoredPosition3D.x, anchoredPosition3D.y}; }
  void SetAnchoredPosition(Vec2 p);
  void SetAnchoredPosition3D(Vec3 p);
  void SetSizeDelta(Vec2 size);
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetPivot(Vec2 p);
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Makes the size along one axis `size` with the anchors as they are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The parent's rectangle in the parent's local space (see the header).
  Rect ParentRect() const;
  // The rectangle in the object's local space.
  Rect GetRect() const;
  // The local position the rectangle gives (see the header), and writing it to the Transform.
  Vec3 LocalPositionFromRect() const;
  void ApplyLocalPosition();

  // Corners in the object's local space and in world space: bottom-left, top-left, top-right,
  // bottom-right.
  std::array<Vec3, 4> GetLocalCorners() const;
  std::array<Vec3, 4> GetWorldCorners() const;
  // The world corners in the local units of the root canvas above (world units without one),
  // as the rectangle that bounds them.
  Rect CanvasRect() const;

  // Re-parents the object. Keeping the world position keeps its world corners: the anchored
  // position and size are recomputed for the new parent. Otherwise the anchored position and
  // size stay and the local position follows them in the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t GetSiblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsFirstSibling();
  void SetAsLastSibling();

  // Marks the layout this rectangle belongs to for the next canvas update.
  void MarkLayoutDirty();

  // The rectangle of an object, or null when it has none.
  static RectTransform* Of(const SceneObject* obj);

 protected:
  void OnEnable() override;

 private:
  friend class CanvasUpdateRegistry;
  friend class LayoutGroup;
  friend class ContentSizeFitter;
  // After a change through a setter: places this rectangle (its descendants at the canvas
  // update), raises sizeChanged where sizes changed and marks meshes and layouts dirty.
  void Changed();
  void Propagate(bool self);
  Vec2 m_lastSize{0, 0};
  bool m_sizeKnown = false;
  // The size and pivot the children were last placed against: all of this rectangle that a
  // child's place depends on (kept apart from m_lastSize, which OnEnable also sets).
  Vec2 m_placedSize{0, 0};
  Vec2 m_placedPivot{0.5f, 0.5f};
  bool m_childrenPlaced = false;
  bool m_layoutQueued = false;  // in the canvas update's layout list
};

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Flags of the extra vertex data a canvas passes to its shaders.
enum class AdditionalCanvasShaderChannels : int32_t {
  None = 0,
  TexCoord1 = 1,
  TexCoord2 = 2,
  TexCoord3 = 4,
  Normal = 8,
  Tangent = 16,
};

// The surface that the UI objects below it belong to (see the header). Disabling a canvas
// hides everything below it from pointer events and from drawing.
class Canvas final : public Cloneable<Canvas> {
 public:
  int32_t sortingOrder = 0;
  bool overrideSorting = false;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // A camera component; in templates a reference to one in the same template.
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int32_t additionalShaderChannels = 0;  // AdditionalCanvasShaderChannels flags
  float scaleFactor = 1;                 // set by a scaler on a root canvas
  float referencePixelsPerUnit = 100;

  // The nearest enabled canvas strictly above this one, or null.
  Canvas* ParentCanvas() const;
  // The topmost enabled canvas of the chain this one belongs to (itself for a root canvas).
  Canvas* RootCanvas() const;
  bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
  // The order it sorts with (see the header).
  int32_t SortingOrderInEffect() const;
  // The nearest enabled canvas on the object or above it, or null.
  static Canvas* Of(const SceneObject* obj);

  // Runs the canvas update of the running engine now (layouts, then meshes), so that sizes set
  // this frame can be read back at once.
  static void ForceUpdateCanvases();

  void RemapReferences(const CloneMap& map) override;
};

class CanvasScaler : public Cloneable<CanvasScaler> {
 public:
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0;
  float referencePixelsPerUnit = 100;

  CanvasScaler() = default;
  CanvasScaler(const CanvasScaler& other);

  // The factor for a screen of that size (the rule in the header).
  float ScaleFactorFor(Vec2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasUpdateRegistry;
  float m_appliedFactor = 0;
  Vec2 m_appliedScreen;
};

// Lets pointer rays reach the graphics of its canvas; a disabled one blocks them (for its canvas
// and the canvases below it). A canvas without one takes rays.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
 public:
  bool ignoreReversedGraphics = true;
};

class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on the object and above it make of it (see the header).
  static float AlphaAt(const SceneObject* obj);
  static bool InteractableAt(const SceneObject* obj);
  static bool BlocksRaycastsAt(const SceneObject* obj);
};

// Holds a mesh handed to it directly (custom drawing), with a colour, an alpha and a material.
class CanvasRenderer : public Cloneable<CanvasRenderer> {
 public:
  void SetMesh(const VertexHelper& mesh) { m_mesh = mesh; }
  const VertexHelper& GetMesh() const { return m_mesh; }
  void Clear() { m_mesh.Clear(); }
  Color color{1, 1, 1, 1};
  float alpha = 1;
  std::shared_ptr<Material> material;
  bool cull = false;

 private:
  VertexHelper m_mesh;
};

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t Horizontal() const { return left + right; }
  int32_t Vertical() const { return top + bottom; }
};

// ---- layout ----
//
// A layout rebuild (at the canvas update, for the layouts marked dirty, outermost first) works
// on a layout root: the highest rectangle up an unbroken chain of parents that carry layout
// groups. Per axis, horizontal first: every layout element of the subtree computes its sizes,
// children before parents; then every controller (group, fitter) sets sizes and places, parents
// before children. Sizes an element reports: min, preferred and flexible, -1 for no opinion; of
// several elements on one object the highest layoutPriority decides, at equal priority the
// larger value; what nobody gives is 0, and preferred is at least min.

class ILayoutElement {
 public:
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float GetMinSize(Axis axis) const = 0;
  virtual float GetPreferredSize(Axis axis) const = 0;
  virtual float GetFlexibleSize(Axis axis) const = 0;
  virtual int32_t LayoutPriority() const { return 0; }

 protected:
  ~ILayoutElement() = default;
};

// Sizes set by hand; ignoreLayout takes the object out of its parent's layout.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int32_t layoutPriority = 1;

  float GetMinSize(Axis axis) const override { return axis == Axis::Horizontal ? minWidth : minHeight; }
  float GetPreferredSize(Axis axis) const override { return axis == Axis::Horizontal ? preferredWidth : preferredHeight; }
  float GetFlexibleSize(Axis axis) const override { return axis == Axis::Horizontal ? flexibleWidth : flexibleHeight; }
  int32_t LayoutPriority() const override { return layoutPriority; }
  // Marks the parent's layout dirty (call after changing fields).
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

struct LayoutUtility {
  // The decided sizes of an object's rectangle (see above); 0 for an object without elements.
  static float GetMinSize(const RectTransform& rect, Axis axis);
  static float GetPreferredSize(const RectTransform& rect, Axis axis);
  static float GetFlexibleSize(const RectTransform& rect, Axis axis);
  // True when a LayoutElement on the object has ignoreLayout set.
  static bool IgnoresLayout(const SceneObject* obj);
  // Rebuilds the layout the rectangle belongs to now.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// Base of the layout groups: they place (and may size) the active children that do not ignore
// layout, anchoring each at the group's upper-left corner. The group reports the space its
// children need as its own layout sizes.
class LayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other) : Component(other), padding(other.padding), childAlignment(other.childAlignment) {}

  float GetMinSize(Axis axis) const override { return m_min[Index(axis)]; }
  float GetPreferredSize(Axis axis) const override { return m_preferred[Index(axis)]; }
  float GetFlexibleSize(Axis axis) const override { return m_flexible[Index(axis)]; }
  void CalculateLayoutInputHorizontal() override;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Marks the group for the next canvas update (call after changing fields).
  void SetDirty();
  // The children placed by the last rebuild.
  const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }

 protected:
  static size_t Index(Axis a) { return a == Axis::Horizontal ? 0 : 1; }
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void SetTotals(Axis axis, float min, float preferred, float flexible);
  float GetStartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(Axis axis) const;
  // Anchors the child at the upper-left corner and places it at `pos` from there along the
  // axis, with `size` when not negative (else its own).
  void SetChildAlongAxis(RectTransform* child, Axis axis, float pos, float size = -1);
  std::vector<RectTransform*> m_rectChildren;
  float m_min[2] = {0, 0}, m_preferred[2] = {0, 0}, m_flexible[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void CalcAlongAxis(Axis axis, bool isVertical);
  void SetChildrenAlongAxis(Axis axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform* child, Axis axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(Axis::Vertical, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical, true); }
};

// Cells of cellSize placed in rows or columns. The start corner is where the first cell goes,
// the start axis the direction the cells fill first; a constraint fixes the number of columns
// or rows (constraintCount, at least 1), otherwise as many fit as the rectangle allows.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class StartAxis : int32_t { Horizontal = 0, Vertical = 1 };

  Constraint constraint = Constraint::Flexible;
  int32_t constraintCount = 2;
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(Axis::Horizontal); }
  void SetLayoutVertical() override { SetCellsAlongAxis(Axis::Vertical); }

 private:
  void SetCellsAlongAxis(Axis axis);
};

// Sizes its own rectangle from its layout sizes along each axis it fits.
class ContentSizeFitter : public Cloneable<ContentSizeFitter> {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() { Fit(Axis::Horizontal); }
  void SetLayoutVertical() { Fit(Axis::Vertical); }
  void SetDirty();

 protected:
  void OnEnable() override { SetDirty(); }

 private:
  void Fit(Axis axis);
};

}  // namespace engine
