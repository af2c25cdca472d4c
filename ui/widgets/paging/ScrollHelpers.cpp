/*
 * Reports on and reacts to scroll views through small components that hand their results to
 * delegates. Position elements register with their group on start, and the group converts each
 * one's world position through the screen into a normalised place in the viewport. The controller
 * and the value relay take their scrollbar in Init, so Init has to come before their other calls.
 * The guide arrow subscribes to its scroll view on start and decides on each movement whether the
 * arrow stays visible. Listeners added to a scrollbar or scroll view are removed again on
 * destruction.
 */
#include "ui/widgets/paging/ScrollHelpers.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/EventSystem.h"
#include "engine/SceneObject.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(ScrollPositionElement);
YARV_REGISTER_TEMPLATE_FIELDS(ScrollPositionGroup);

namespace {

// Redirects a reference to the copy of its target. A target that is not in the map stays as it is.
// The cast is unchecked and relies on the map pairing objects of the same type.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}

}  // namespace

// ---- ScrollPositionElement ----

void ScrollPositionElement::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ScrollPositionElement.RemapReferences", this);
  Remap(mGroup, map);
}

void ScrollPositionElement::OnCreate() {
  YARV_HOTFIX_VOID("ScrollPositionElement.Awake", this);
  m_rect = engine::RectTransform::Of(Object());
}

// Registration waits for the start step because Register computes the position at once and needs
// m_rect, which OnCreate sets.
void ScrollPositionElement::OnStart() {
  YARV_HOTFIX_VOID("ScrollPositionElement.Start", this);
  if (ScrollPositionGroup* group = mGroup.get()) group->Register(this);
}

// ---- ScrollPositionGroup ----

void ScrollPositionGroup::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("ScrollPositionGroup.RemapReferences", this);
  Remap(viewport, map);
}

void ScrollPositionGroup::OnCreate() {
  YARV_HOTFIX_VOID("ScrollPositionGroup.Awake", this);
  m_canvas = engine::Canvas::Of(Object());
}

// The position goes to whatever OnPositionChange is set at this moment; a callback set later hears
// of this element only through another calculation. Duplicates are not filtered, so an element
// registered twice is also reported twice by CalaAllElementPosition.
void ScrollPositionGroup::Register(ScrollPositionElement* element) {
  YARV_HOTFIX_VOID("ScrollPositionGroup.Register", this, element);
  if (!element) return;
  listElement.emplace_back(element);
  CalaOneElementPosition(element);
}

void ScrollPositionGroup::CalaAllElementPosition() {
  YARV_HOTFIX_VOID("ScrollPositionGroup.CalaAllElementPosition", this);
  // A callback may register more elements: walk by index over what is there now.
  const size_t count = listElement.size();
  for (size_t i = 0; i < count && i < listElement.size(); ++i) {
    // A copy, not a reference into the list: a callback that registers an element can make the
    // vector reallocate.
    engine::Ref<ScrollPositionElement> element = listElement[i];
    if (element) CalaOneElementPosition(element.get());
  }
}

void ScrollPositionGroup::CalaOneElementPosition(ScrollPositionElement* element) {
  YARV_HOTFIX_VOID("ScrollPositionGroup.CalaOneElementPosition", this, element);
  engine::RectTransform* view = viewport.get();
  if (!view) return;
  // Covers a group that found no canvas in OnCreate, for instance because it was placed under one
  // later.
  if (!m_canvas) m_canvas = engine::Canvas::Of(Object());
  engine::Canvas* canvas = m_canvas.get();
  if (!canvas || !element || !element->rectTransform()) return;
  engine::RectTransform* rect = element->rectTransform();
  // An overlay canvas is drawn directly in screen space, so both conversions below get no camera;
  // they must use the same one to agree.
  const engine::Camera* camera =
      canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
  const engine::Vec3 world = rect->GetTransform()->Position();
  const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, world);
  engine::Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, camera, local)) return;
  const engine::Rect r = engine::RectTransformUtility::PixelAdjustRect(*view, canvas);
  engine::Vec2 position;
  // local and r share the viewport's own coordinates, so subtracting the corner measures from the
  // lower left. With r at (-100, -50) and 200 x 100 in size, local (50, 0) gives (0.75, 0.5), and
  // a local x of 150 gives 1.25, clamped to 1. The size test keeps the division away from zero and
  // leaves position at its default.
  if (r.width >= 1 && r.height >= 1)
    position = {std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f), std::clamp((local.y - r.y) / r.height, 0.0f, 1.0f)};
  if (OnPositionChange) {
    // The copy keeps the running delegate intact if the callback sets another OnPositionChange.
    const HandleOnPositionChange call = OnPositionChange;
    call(rect, position);
  }
}

}  // namespace yarv::YarvGame::UI

namespace yarv {

YARV_REGISTER_TYPE(NewScrollViewController);
YARV_REGISTER_TYPE(NewScrollbarValueChange);
YARV_REGISTER_TEMPLATE_FIELDS(NewScrollGuideArrow);

// ---- NewScrollViewController ----

void NewScrollViewController::Init() {
  YARV_HOTFIX_VOID("NewScrollViewController.Init", this);
  BaseNewComponent::Init();
  // An object without a scroll view leaves the earlier scrollbar reference in place.
  if (auto* scroll = Object()->GetComponent<engine::ScrollRect>()) mTargetVerticalScrollbar = scroll->verticalScrollbar;
}

void NewScrollViewController::SetEndDragEvent(EndDragEventCallback callback) {
  YARV_HOTFIX_VOID("NewScrollViewController.SetEndDragEvent", this, callback);
  mEndDragEventCallback = callback;
}

void NewScrollViewController::OnEndDrag(Value eventData) {
  YARV_HOTFIX_VOID("NewScrollViewController.OnEndDrag", this, eventData);
  const engine::Scrollbar* bar = mTargetVerticalScrollbar.get();
  // A bar value of 0.2 means there is content left below, so the callback is skipped. A destroyed
  // scrollbar reads as null and counts as having none.
  if (bar && bar->value() > 0) return;
  if (mEndDragEventCallback) {
    const EndDragEventCallback call = mEndDragEventCallback;
    call();
  }
}

// ---- NewScrollbarValueChange ----

void NewScrollbarValueChange::Init() {
  YARV_HOTFIX_VOID("NewScrollbarValueChange.Init", this);
  BaseNewComponent::Init();
  mScrollBar = Object()->GetComponent<engine::Scrollbar>();
}

// The callback is replaced before the scrollbar is looked at, so it is stored even without one.
// Init does not subscribe by itself: if it finds a scrollbar only later, this has to be called
// again to listen to it.
void NewScrollbarValueChange::SetScrollBarCallBack(ValueChange callBack) {
  YARV_HOTFIX_VOID("NewScrollbarValueChange.SetScrollBarCallBack", this, callBack);
  OnValueChange.Clear();
  if (callBack) OnValueChange.Add(callBack);
  engine::Scrollbar* bar = mScrollBar.get();
  // The scrollbar already listened to needs no second listener, which would pass on each change
  // twice.
  if (!bar || bar == m_hooked.get()) return;
  // After Init has picked up a different scrollbar, the old one must stop feeding OnValueChange.
  Unhook();
  bar->onValueChanged.AddListener(engine::Delegate<float>::Bind<&NewScrollbarValueChange::OnBarValue>(this));
  m_hooked = bar;
}

void NewScrollbarValueChange::OnBarValue(float value) {
  YARV_HOTFIX_VOID("NewScrollbarValueChange.OnBarValue", this, value);
  OnValueChange.Invoke(value);
}

void NewScrollbarValueChange::Unhook() {
  YARV_HOTFIX_VOID("NewScrollbarValueChange.Unhook", this);
  // Removal works by equality: a delegate bound to the same method and object matches the one
  // added. If the scrollbar is already gone, there is nothing to remove.
  if (engine::Scrollbar* old = m_hooked.get())
    old->onValueChanged.RemoveListener(engine::Delegate<float>::Bind<&NewScrollbarValueChange::OnBarValue>(this));
  m_hooked = nullptr;
}

// The scrollbar can outlive this component and would otherwise keep a listener bound to a
// destroyed object.
void NewScrollbarValueChange::OnDestroyed() {
  YARV_HOTFIX_VOID("NewScrollbarValueChange.OnDestroy", this);
  Unhook();
}

// ---- NewScrollGuideArrow ----

void NewScrollGuideArrow::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewScrollGuideArrow.RemapReferences", this);
  if (auto it = map.find(mGuideArrowEffect.get()); it != map.end())
    mGuideArrowEffect = static_cast<engine::SceneObject*>(it->second);
}

void NewScrollGuideArrow::OnCreate() {
  YARV_HOTFIX_VOID("NewScrollGuideArrow.Awake", this);
  auto* scroll = Object()->GetComponent<engine::ScrollRect>();
  // Adds a scroll view when the object has none, so that OnStart has something to subscribe to.
  m_scroll = scroll ? scroll : Object()->AddComponent<engine::ScrollRect>();
}

void NewScrollGuideArrow::OnStart() {
  YARV_HOTFIX_VOID("NewScrollGuideArrow.Start", this);
  if (engine::ScrollRect* scroll = m_scroll.get()) {
    // Kept in a member so that OnDestroyed can remove the very listener added here.
    m_listener = engine::UIEvent<engine::Vec2>::Listener::Bind<&NewScrollGuideArrow::OnScrollValueChanged>(this);
    scroll->onValueChanged.AddListener(m_listener);
  }
  if (engine::SceneObject* arrow = mGuideArrowEffect.get()) arrow->SetActive(true);
}

void NewScrollGuideArrow::OnDestroyed() {
  YARV_HOTFIX_VOID("NewScrollGuideArrow.OnDestroy", this);
  if (engine::ScrollRect* scroll = m_scroll.get()) scroll->onValueChanged.RemoveListener(m_listener);
}

bool NewScrollGuideArrow::CheakShow() {
  YARV_HOTFIX("NewScrollGuideArrow.CheakShow", this);
  const std::vector<engine::GridLayoutGroup*> grids = Object()->GetComponentsInChildren<engine::GridLayoutGroup>();
  if (grids.empty()) return true;
  const engine::GridLayoutGroup* grid = grids.front();
  const int32_t n = static_cast<int32_t>(grid->GetTransform()->ChildCount());
  const int32_t c = grid->constraintCount;
  // With constraintCount 4 and ShowNum 3, 14 children make 3 full rows and 2 left over, which is
  // true; 13 leave only 1 over, which is false; 16 make 4 rows, which is true. A constraintCount
  // of 0 counts as no full rows, avoiding a division by zero.
  const int32_t rows = c == 0 ? 0 : n / c;
  const int32_t rest = c == 0 ? n : n % c;
  return rows > ShowNum || (rows == ShowNum && rest > 1);
}

void NewScrollGuideArrow::OnScrollValueChanged(engine::Vec2 position) {
  YARV_HOTFIX_VOID("NewScrollGuideArrow.OnScrollValueChanged", this, position);
  const engine::ScrollRect* scroll = m_scroll.get();
  engine::SceneObject* arrow = mGuideArrowEffect.get();
  if (!scroll || !arrow) return;
  bool show = false;
  if (CheakShow()) {
    // When the view scrolls both ways the horizontal test overwrites the vertical one. With
    // OverEndValueShow, a vertical view and mEndValue 0.1, the arrow shows at y 0.4 and hides at
    // 0.05, near the bottom; a horizontal view with 0.9 shows it at x 0.4 and hides it at 0.95.
    if (OverEndValueShow) {
      show = scroll->vertical && position.y >= mEndValue;
      if (scroll->horizontal) show = position.x < mEndValue;
    } else {
      show = scroll->vertical && position.y <= mEndValue;
      if (scroll->horizontal) show = position.x > mEndValue;
    }
  }
  // Scroll events come in quick succession, so the object is switched only when its state really
  // changes.
  if (arrow->ActiveSelf() != show) arrow->SetActive(show);
}

}  // namespace yarv
