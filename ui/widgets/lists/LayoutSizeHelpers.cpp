/*
 * Measures a text, a scroll view's content, a group of children or the screen, and writes the
 * result into a rectangle or a layout element. The first two helpers work in the late step and
 * compare with sizes cached from earlier frames, so a steady source causes no write. The clamped
 * layout polls in OnUpdate, and DoUpdate passes its sum to SetSize, which applies the size
 * recorded at creation as the lower bound. The screen setters run once: OnCreate finds the layout
 * element and OnStart fills it.
 */
#include "ui/widgets/lists/LayoutSizeHelpers.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/Global.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(GroupViewHeightHelper);
YARV_REGISTER_TEMPLATE_FIELDS(ScrollRectHeightHelper);
YARV_REGISTER_TEMPLATE_FIELDS(UIUtilities::ClampedLayoutGroupAutoCaculate);
YARV_REGISTER_TYPE(YarvGame::UI::NewAutoTextHight);
YARV_REGISTER_TYPE(YarvGame::UI::NewSetLayoutElementHeight);
YARV_REGISTER_TEMPLATE_COMPONENT(YarvGame::UI::NewSetLayoutElementHeightOrWidth);

// ---- GroupViewHeightHelper ----

void GroupViewHeightHelper::OnEnable() {
  if (!m_Rect) m_Rect = engine::RectTransform::Of(Object());
  // Read again at every enabling, so a width changed while the component was disabled is the one
  // kept by later height writes.
  if (m_Rect) m_CacheSize = m_Rect->sizeDelta;
}

void GroupViewHeightHelper::OnLateUpdate() {
  engine::Text* text = m_TargetText.get();
  if (!text || !m_Rect) return;
  float h = 0;
  if (!text->text.empty()) {
    engine::RectTransform* rect = engine::RectTransform::Of(text->Object());
    const engine::Vec2 size = rect ? rect->sizeDelta : engine::Vec2{0, 0};
    if (size == m_CacheTargetSize) return;
    m_CacheTargetSize = size;
    h = size.y;
  } else {
    // Forgetting the height makes a returning text count as a change. With 200 x 40 cached,
    // emptying the text leaves 200 x 0, so the same 200 x 40 later differs and the box grows
    // again.
    m_CacheTargetSize.y = 0;
  }
  const float height = h + m_HeightOffset;
  if (height == m_CacheSize.y) return;
  m_CacheSize.y = height;
  m_Rect->SetSizeDelta({m_CacheSize.x, height});
}

// ---- ScrollRectHeightHelper ----

void ScrollRectHeightHelper::OnEnable() {
  if (!m_Rect) m_Rect = engine::RectTransform::Of(Object());
  if (!m_ScrollRect) m_ScrollRect = Object()->GetComponent<engine::ScrollRect>();
  if (m_Rect) m_CacheSize = m_Rect->sizeDelta;
}

void ScrollRectHeightHelper::OnLateUpdate() {
  engine::RectTransform* content = m_ScrollRect ? m_ScrollRect->content.get() : nullptr;
  if (!content || !m_Rect) return;
  if (content->sizeDelta == m_CacheContentSize) return;
  m_CacheContentSize = content->sizeDelta;
  float height = content->sizeDelta.y + m_HeightOffset;
  // Strictly less: with a maximum of 600 and an offset of 10, content of 590 fits exactly and
  // hides the listed objects, while 591 gives 601, shows them and is capped at 600.
  const bool cut = m_MaxHeight < height;
  // Must come before the height comparison below: when the height goes from exactly the maximum to
  // above it, the written height stays the same but the objects still have to switch.
  for (const auto& ref : m_ActiveObjectList) {
    engine::SceneObject* obj = ref.get();
    if (obj && obj->ActiveSelf() != cut) obj->SetActive(cut);
  }
  if (cut) height = m_MaxHeight;
  if (height == m_CacheSize.y) return;
  m_CacheSize.y = height;
  m_Rect->SetSizeDelta({m_CacheSize.x, height});
}

// ---- ClampedLayoutGroupAutoCaculate ----

namespace UIUtilities {

void ClampedLayoutGroupAutoCaculate::OnCreate() {
  YARV_HOTFIX_VOID("ClampedLayoutGroupAutoCaculate.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  m_cachedRectTransform = engine::RectTransform::Of(Object());
  m_cachedLayout = Object()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  // This is the lower bound for every later SetSize, so it has to be read before anything here
  // resizes the rectangle.
  if (m_cachedRectTransform) m_runtimeBaseSize = m_cachedRectTransform->sizeDelta;
}

void ClampedLayoutGroupAutoCaculate::OnUpdate() {
  YARV_HOTFIX_VOID("ClampedLayoutGroupAutoCaculate.OnUpdate", this);
  // The count is reset on the tenth call, so nine calls pass between two measurements; a direct
  // DoUpdate does not disturb the count.
  if (++m_updateCount < 10) return;
  m_updateCount = 0;
  DoUpdate();
}

void ClampedLayoutGroupAutoCaculate::DoUpdate() {
  YARV_HOTFIX_VOID("ClampedLayoutGroupAutoCaculate.DoUpdate", this);
  const float spacing = m_cachedLayout ? m_cachedLayout->spacing : 0;
  engine::Transform* self = GetTransform();
  float total = 0;
  bool counted = false;
  for (size_t i = 0; i < self->ChildCount(); ++i) {
    engine::SceneObject* child = self->Child(i)->Object();
    engine::RectTransform* rect = engine::RectTransform::Of(child);
    if (!rect || !child->ActiveInHierarchy()) continue;
    const engine::Vec2 size = rect->sizeDelta;
    // Three active children 100 long with spacing 10 give 330, as the last child brings its
    // spacing too. Inactive children add neither size nor spacing.
    total += (layoutType == LayoutType::Vertical ? size.y : layoutType == LayoutType::Horizontal ? size.x : 0) + spacing;
    counted = true;
  }
  // With no active child the rectangle keeps its last size instead of falling back to the one from
  // creation.
  if (counted) SetSize(total);
}

void ClampedLayoutGroupAutoCaculate::SetSize(float total) {
  YARV_HOTFIX_VOID("ClampedLayoutGroupAutoCaculate.SetSize", this, total);
  engine::RectTransform* rect = m_cachedRectTransform.get();
  if (!rect) return;
  // Starting from the creation size rather than the current one lets the rectangle shrink again:
  // with a base of 300, a total of 330 gives 330 and a later 220 gives 300. The other axis goes
  // back to its creation value.
  engine::Vec2 size = m_runtimeBaseSize;
  if (layoutType == LayoutType::Vertical) size.y = std::max(m_runtimeBaseSize.y, total);
  if (layoutType == LayoutType::Horizontal) size.x = std::max(m_runtimeBaseSize.x, total);
  // Without this return the scroll view would be thrown back to (1, 1) at every measurement,
  // undoing the user's scrolling.
  if (rect->sizeDelta == size) return;
  rect->SetSizeDelta(size);
  if (engine::ScrollRect* scroll = mainScroll.get()) scroll->SetNormalizedPosition({1, 1});
}

}  // namespace UIUtilities

// ---- screen-size setters and NewAutoTextHight ----

namespace YarvGame::UI {

void NewSetLayoutElementHeight::OnCreate() {
  YARV_HOTFIX_VOID("NewSetLayoutElementHeight.OnCreate", this);
  mLayout = Object()->GetComponent<engine::LayoutElement>();
}

void NewSetLayoutElementHeight::OnStart() {
  YARV_HOTFIX_VOID("NewSetLayoutElementHeight.OnStart", this);
  if (engine::LayoutElement* layout = mLayout.get()) {
    layout->preferredHeight = static_cast<float>(Object()->GetEngine().Dev().display.Height());
    layout->SetDirty();
  }
}

void NewSetLayoutElementHeightOrWidth::OnCreate() {
  YARV_HOTFIX_VOID("NewSetLayoutElementHeightOrWidth.OnCreate", this);
  mLayout = Object()->GetComponent<engine::LayoutElement>();
  // Added here so that OnStart has an element to fill; NewSetLayoutElementHeight does nothing in
  // that case.
  if (!mLayout) mLayout = Object()->AddComponent<engine::LayoutElement>();
}

void NewSetLayoutElementHeightOrWidth::OnStart() {
  YARV_HOTFIX_VOID("NewSetLayoutElementHeightOrWidth.OnStart", this);
  if (engine::LayoutElement* layout = mLayout.get()) {
    if (mHeigh) layout->preferredHeight = Global::screenHeight;
    if (mWidth) layout->preferredWidth = Global::screenWidth;
    layout->SetDirty();
  }
  // Independent of the layout element and of the two flags above; it sets both sides at once.
  if (mSetRectTrans)
    if (engine::RectTransform* rect = engine::RectTransform::Of(Object()))
      rect->SetSizeDelta({Global::screenWidth, Global::screenHeight});
}

void NewAutoTextHight::Init() {
  YARV_HOTFIX_VOID("NewAutoTextHight.Init", this);
  BaseNewComponent::Init();
  // The text is looked up anew on every call, so calling Init again picks up a text component
  // added after the start.
  mSelfText = Object()->GetComponent<engine::Text>();
}

void NewAutoTextHight::OnStart() {
  YARV_HOTFIX_VOID("NewAutoTextHight.OnStart", this);
  Init();
}

void NewAutoTextHight::OnUpdate() {
  YARV_HOTFIX_VOID("NewAutoTextHight.OnUpdate", this);
  engine::Text* text = mSelfText.get();
  engine::RectTransform* rect = engine::RectTransform::Of(Object());
  if (!text || !rect) return;
  const float height = text->GetPreferredSize(engine::Axis::Vertical);
  // The comparison keeps an unchanged text from rewriting the rectangle every frame.
  if (height != rect->sizeDelta.y) rect->SetSizeDelta({rect->sizeDelta.x, height});
}

}  // namespace YarvGame::UI
}  // namespace yarv
