#pragma once
// The UI widgets: graphics (text, image, raw image) with their meshes and mesh modifiers,
// masks, the slider, the button and the click listeners. They keep the state a caller can
// observe; nothing draws them. Clicks reach the button and the listeners through the event
// system (engine/EventSystem.h); meshes are rebuilt by the canvas update (engine/CanvasUpdate.h).
//
// Runtime state (Button::onClick, the listeners' events, RectTransform::sizeChanged, meshes and
// rebuild counts, dirty marks) is not copied when an object is instantiated; every template
// field is. Object templates name the components "engine.<class>" (ComponentFactory), with
// these fields (all optional; engine/UITemplates.cpp reads them):
//
//   engine.RectTransform     anchoredPosition [x, y] or [x, y, z], sizeDelta, anchorMin,
//                            anchorMax, pivot [x, y]
//   engine.Canvas            sortingOrder (-32768..32767), overrideSorting, renderMode (0..2),
//                            planeDistance (> 0), additionalShaderChannels (flags, 0..31),
//                            referencePixelsPerUnit (> 0), worldCamera (component reference)
//   engine.CanvasScaler      uiScaleMode (0..1), scaleFactor (> 0), referenceResolution (> 0),
//                            matchWidthOrHeight (0..1), referencePixelsPerUnit (> 0)
//   engine.GraphicRaycaster  ignoreReversedGraphics
//   engine.CanvasGroup       alpha (0..1), interactable, blocksRaycasts, ignoreParentGroups
//   engine.CanvasRenderer    cull
//   engine.Text              text, color, raycastTarget, material, font (asset references),
//                            fontSize (1..4096), fontStyle (0..3), lineSpacing (-100..100),
//                            alignment (0..8), supportRichText, horizontalOverflow (0..1),
//                            verticalOverflow (0..1), resizeTextForBestFit, resizeTextMinSize,
//                            resizeTextMaxSize (1..4096, min not above max)
//   engine.Image             color, raycastTarget, material, sprite, overrideSprite (asset
//                            references), type (0..3), fillMethod (0..4), fillOrigin (0..3),
//                            fillAmount (0..1), fillClockwise, fillCenter, preserveAspect
//   engine.RawImage          color, raycastTarget, material, texture (asset reference), uvRect
//                            [x, y, w, h]
//   engine.Mask              showMaskGraphic;  engine.RectMask2D (no fields)
//   engine.Shadow, engine.Outline  effectColor, effectDistance [x, y], useGraphicAlpha
//   engine.LayoutElement     ignoreLayout, minWidth, minHeight, preferredWidth,
//                            preferredHeight, flexibleWidth, flexibleHeight, layoutPriority
//   engine.HorizontalLayoutGroup, engine.VerticalLayoutGroup  padding {left, right, top,
//                            bottom}, childAlignment (0..8), spacing, childForceExpandWidth,
//                            childForceExpandHeight, childControlWidth, childControlHeight
//   engine.GridLayoutGroup   padding, childAlignment, constraint (0..2), constraintCount
//                            (>= 1), cellSize (>= 0), spacing, startCorner (0..3), startAxis
//                            (0..1)
//   engine.ContentSizeFitter horizontalFit, verticalFit (0..2)
//   engine.Slider            minValue, maxValue, value (minValue not above maxValue),
//                            interactable, direction (0..3)
//   engine.Button            interactable
//   engine.ClickListener, engine.PointerClickListener, engine.EventSystem,
//   engine.EventTriggerListener  (no fields)
//   engine.Toggle            isOn, interactable, toggleTransition (0..1), graphic, group
//                            (component references)            (engine/Controls.h)
//   engine.ToggleGroup       allowSwitchOff
//   engine.Scrollbar         value (0..1), size (0..1), direction (0..3), interactable
//   engine.InputField        text, interactable, textComponent (component reference)
//   engine.ScrollRect        horizontal, vertical, movementType (0..2), elasticity (>= 0),
//                            inertia, decelerationRate (0..1), scrollSensitivity, content,
//                            viewport, horizontalScrollbar, verticalScrollbar (component
//                            references)                        (engine/ScrollRect.h)
//   engine.PhysicsRaycaster  eventMask                          (engine/EventSystem.h)
//
// where color is [r, g, b] or [r, g, b, a] (alpha 1 when left out) and enumerations are their
// numbers. An asset reference is {"bundle": b, "asset": a}: the asset of the field's type named
// a in the open bundle b ("resources": the built-in resources), looked up when the fields load
// (null clears the field). A component reference is {"object": path, "component": type}: the
// component of that type on the object at a child path of the template's root ("" the root
// itself), set once the whole tree is built and re-pointed at the copy when the tree is copied
// (Component::RemapReferences). A field of the wrong type, a value out of its range, an asset
// that is not there or a reference to nothing leaves every field of that component at its
// default and is logged by the template load. Templates place objects by their "position": a
// RectTransform's fields are data until its setters or a layout move the object.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Font.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/TextLayout.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/UIVertex.h"

namespace engine {

class SceneObject;

// A multicast list of runtime listeners. A raise calls the listeners as they stood when it
// began; an exception from one leaves the raise.
template <class... Args>
class UIEvent {
 public:
  using Listener = Delegate<Args...>;

  void AddListener(const Listener& listener) { m_event.Add(listener); }
  // Adds a callable; keep the answer to remove it again.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Listener>)
  Listener AddListener(F&& f) {
    Listener l = Listener::Lambda(std::forward<F>(f));
    m_event.Add(l);
    return l;
  }
  bool RemoveListener(const Listener& listener) { return m_event.Remove(listener); }
  void RemoveAllListeners() { m_event.Clear(); }
  size_t ListenerCount() const { return m_event.Count(); }
  template <class... A>
  void Invoke(A&&... args) const {
    m_event.Invoke(std::forward<A>(args)...);
  }

 private:
  Event<Args...> m_event;
};

// Base of the widgets that draw. A graphic's mesh lives in its rectangle's local space and is
// rebuilt by the canvas update when its vertices are dirty: OnPopulateMesh fills it (by default
// one quad over the rectangle in the graphic's colour), then every enabled mesh modifier on the
// object changes it, in component order. Setters mark the graphic dirty; a public field written
// directly takes effect at the next rebuild (SetVerticesDirty asks for one). Enabling a graphic,
// and a size change of its rectangle, dirty it too.
class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Null: the default UI material.
  std::shared_ptr<Material> material;

  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override;

  void SetColor(Color c);
  Color32 Color32Value() const { return Color32::From(color); }
  void SetMaterial(std::shared_ptr<Material> m);
  // The material it draws with: its own, else the default one.
  const std::shared_ptr<Material>& MaterialForRendering() const;
  static const std::shared_ptr<Material>& DefaultMaterial();

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetLayoutDirty();
  void SetAllDirty();
  bool VerticesDirty() const { return m_vertsDirty; }
  bool MaterialDirty() const { return m_materialDirty; }

  // The mesh of the last rebuild, and how many rebuilds there were.
  const VertexHelper& Mesh() const { return m_mesh; }
  int64_t RebuildCount() const { return m_rebuilds; }
  // Rebuilds what is dirty now (the canvas update calls it).
  void Rebuild();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The rectangle, as drawn (no pixel snapping headless).
  Rect GetPixelAdjustedRect() const;
  virtual void SetNativeSize() {}

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  void OnEnable() override { SetAllDirty(); }
  void OnDisable() override { SetLayoutDirty(); }

 private:
  friend class CanvasUpdateRegistry;
  VertexHelper m_mesh;
  int64_t m_rebuilds = 0;
  bool m_vertsDirty = false;
  bool m_materialDirty = false;
  bool m_queued = false;  // in the canvas update's graphic list
};

// Base of the mesh modifiers: ModifyMesh changes the mesh of the graphic on its object after
// population. Enabling or disabling one dirties that graphic.
class BaseMeshEffect : public Component {
 public:
  // The graphic on its object, or null.
  Graphic* graphic() const;
  virtual void ModifyMesh(VertexHelper& vh) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Copies of the mesh under it, moved by effectDistance and drawn in effectColor (its alpha
// times each vertex's when useGraphicAlpha is set).
class Shadow : public Cloneable<Shadow, BaseMeshEffect> {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;

  Shadow() = default;
  Shadow(const Shadow& other)
      : Cloneable(other), effectColor(other.effectColor), effectDistance(other.effectDistance),
        useGraphicAlpha(other.useGraphicAlpha) {}
  void ModifyMesh(VertexHelper& vh) override;

 protected:
  // Puts copies of the current mesh moved by each offset under it.
  void AddCopies(VertexHelper& vh, const Vec2* offsets, size_t count);

 private:
  std::vector<UIVertex> m_scratchVerts;
  std::vector<int32_t> m_scratchIndices;
};

// Four shadows, at (+x, +y), (+x, -y), (-x, +y) and (-x, -y) of effectDistance.
class Outline : public Cloneable<Outline, Shadow> {
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

// A text laid out by engine/TextLayout.h in the rectangle. Its mesh has one quad per UTF-16
// unit of `text` (markup, blanks and truncated lines as zero-size quads), in the unit's colour,
// so callers find each character's box by unit index. Fields written directly take effect at
// the next rebuild (SetVerticesDirty); the setters mark the graphic and its layout dirty.
// Preferred sizes: width = the widest line unwrapped, height = the lines wrapped at the
// rectangle's width times the line height. SetText dirties the layout only when the preferred
// sizes last read change (a direct write to `text` needs SetLayoutDirty for a re-layout). With resizeTextForBestFit the drawn size is the
// largest whole size from resizeTextMinSize to resizeTextMaxSize whose wrapped lines fit the
// rectangle's height (the minimum when none does); preferred sizes use fontSize.
class Text : public Cloneable<Text, Graphic>, public ILayoutElement {
 public:
  std::string text;
  std::shared_ptr<Font> font;  // null: Font::Default()
  int32_t fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool resizeTextForBestFit = false;
  int32_t resizeTextMinSize = 10;
  int32_t resizeTextMaxSize = 40;

  // Subclasses may act on a new text (a typewriter, say); the base stores it.
  virtual void SetText(std::string value);
  void SetFont(std::shared_ptr<Font> f);
  void SetFontSize(int32_t size);
  // The font it lays out with.
  const Font& activeFont() const;
  // The size drawn at the last rebuild (best fit applied).
  int32_t cachedFontSize() const { return m_drawnSize; }
  // The layout of the last rebuild: per-unit boxes and lines.
  const TextLayoutResult& Layout() const { return m_layout; }
  // Settings for a layout in the current rectangle at `size`.
  TextSettings Settings(int32_t size) const;

  float GetMinSize(Axis) const override { return 0; }
  float GetPreferredSize(Axis axis) const override;
  float GetFlexibleSize(Axis) const override { return -1; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  // Lays out and draws `drawn` in place of the stored text (which stays as it is): one quad per
  // UTF-16 unit of `drawn`, unit i owning vertices 4i to 4i + 3 (bottom-left, top-left,
  // top-right, bottom-right) and triangles (4i, 4i + 1, 4i + 2), (4i + 2, 4i + 3, 4i), so its
  // triangle stream has entries 6i to 6i + 5. Subclasses that draw a text of their own call it
  // from OnPopulateMesh.
  void PopulateTextMesh(std::string_view drawn, VertexHelper& vh);

 private:
  TextLayoutResult m_layout;
  int32_t m_drawnSize = 14;
  mutable float m_reported[2] = {-1, -1};  // the preferred sizes last read, -1 for none
};

// A sprite drawn as one of four types (each one's mesh in Widgets.cpp's comments):
//   Simple  one quad over the rectangle (the sprite's outer UVs)
//   Sliced  nine quads (36 vertices): corners of the sprite's border size, stretched edges and
//           centre (8 quads without fillCenter); a simple quad when the sprite has no border
//   Tiled   the sprite repeated at its size from the lower-left corner, the last row and column
//           cut (at most 16,384 tiles; more draws one stretched quad)
//   Filled  the part fillAmount (0..1) of the rectangle: cut across from the fill origin
//           (Horizontal: Left 0, Right 1; Vertical: Bottom 0, Top 1), or swept as a fan about
//           a corner (Radial90: origin BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3), an
//           edge midpoint (Radial180: Bottom 0, Left 1, Top 2, Right 3) or the centre
//           (Radial360: starting at Bottom 0, Right 1, Top 2, Left 3), clockwise or not
// The sprite drawn is overrideSprite when set, else sprite. Sizes in canvas units are sprite
// pixels / pixelsPerUnit, where pixelsPerUnit is the sprite's over the canvas's reference.
class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
 public:
  enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool fillCenter = true;
  bool preserveAspect = false;

  float FillAmount() const { return m_fillAmount; }
  // Clamped to 0..1 (NaN is ignored).
  void SetFillAmount(float amount);
  void SetSprite(std::shared_ptr<Sprite> s);
  void SetOverrideSprite(std::shared_ptr<Sprite> s);
  void SetType(Type t);
  const std::shared_ptr<Sprite>& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  float pixelsPerUnit() const;
  bool hasBorder() const;
  // Sizes the rectangle to the sprite's size in canvas units.
  void SetNativeSize() override;

  float GetMinSize(Axis) const override { return 0; }
  float GetPreferredSize(Axis axis) const override;
  float GetFlexibleSize(Axis) const override { return -1; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  float m_fillAmount = 1;
};

// A texture (a 2D one or a render texture) with the part uvRect of it drawn over the rectangle.
class RawImage : public Cloneable<RawImage, Graphic> {
 public:
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<RenderTexture> renderTexture;  // drawn instead of texture when set
  Rect uvRect{0, 0, 1, 1};

  void SetTexture(std::shared_ptr<Texture2D> t);
  void SetTexture(std::shared_ptr<RenderTexture> t);
  void SetUVRect(Rect r);
  // The texture drawn, or null.
  const Asset* mainTexture() const;
  // Sizes the rectangle to the texture's size times the uvRect's.
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
};

// Clips what lies below it (drawing and pointer rays) to its rectangle; its own graphic is drawn
// only with showMaskGraphic.
class Mask : public Cloneable<Mask> {
 public:
  bool showMaskGraphic = true;
};

// Clips what lies below it (drawing and pointer rays) to its rectangle, with no graphic.
class RectMask2D : public Cloneable<RectMask2D> {};

// A value kept within minValue..maxValue (0..1 by default). Setting a bound clamps the value
// again; bounds given the wrong way round clamp between the two. A value or bound that is not
// a number is logged and ignored. onValueChanged is raised when the value changes (through
// SetValue, a bound or a drag). While interactable, a press or a drag puts the value where the
// pointer is along its rectangle in its direction.
class Slider : public Cloneable<Slider>, public IPointerDownHandler, public IInitializePotentialDragHandler,
               public IDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  UIEvent<float> onValueChanged;

  Slider() = default;
  Slider(const Slider& other)
      : Cloneable(other), interactable(other.interactable), direction(other.direction), m_min(other.m_min),
        m_max(other.m_max), m_value(other.m_value) {}

  float Value() const { return m_value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return m_min; }
  float MaxValue() const { return m_max; }
  void SetMinValue(float min);
  void SetMaxValue(float max);
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& data) override;
  void OnInitializePotentialDrag(const PointerEventData& data) override { (void)data; }
  void OnDrag(const PointerEventData& data) override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEventData& data);
  float m_min = 0, m_max = 1, m_value = 0;
};

// A button: a click while it is interactable raises onClick.
class Button : public Cloneable<Button>, public IPointerClickHandler {
 public:
  bool interactable = true;
  UIEvent<> onClick;

  Button() = default;
  Button(const Button& other) : Cloneable(other), interactable(other.interactable) {}

  // Interactable, enabled and allowed by the canvas groups above it. A button that is not
  // swallows clicks on its object: the listeners there ignore them too.
  bool IsInteractable() const;
  void OnPointerClick(const PointerEventData& data) override;
};

// Calls back with its object on every click on it. Usable on any UI object; ignores clicks
// while a button on its object is not interactable.
class ClickListener : public Cloneable<ClickListener>, public IPointerClickHandler {
 public:
  UIEvent<SceneObject*> onClick;

  ClickListener() = default;
  ClickListener(const ClickListener& other) : Cloneable(other) {}

  void OnPointerClick(const PointerEventData& data) override;
};

// Calls back with the pointer event of every click on its object; the same rules as
// ClickListener.
class PointerClickListener : public Cloneable<PointerClickListener>, public IPointerClickHandler {
 public:
  UIEvent<const PointerEventData&> onPointerClick;

  PointerClickListener() = default;
  PointerClickListener(const PointerClickListener& other) : Cloneable(other) {}

  void OnPointerClick(const PointerEventData& data) override;
};

// Fades a graphic's colour (image, raw image, text) from the colour it has when the tween
// starts, after any delay, to `to`; the tween ends with the graphic. Null for no graphic.
std::shared_ptr<Tween> DOColor(Graphic* graphic, Color to, float duration);

}  // namespace engine
