#pragma once
// Components that keep one rectangle's size in step with something else: a box as tall as a
// text plus a margin, a scroll view as tall as its content up to a maximum, a row or column as
// long as its active children (never shorter than at creation), and a text's rectangle as tall
// as its text. Sizes are rectangle sizes relative to the anchors. Main thread only.

#include <cstdint>
#include <string_view>
#include <utility>
#include <tuple>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// In its late step: height = the target text's height + m_HeightOffset (the offset alone for an
// empty text), written only on a change, with the width cached at enabling.
class GroupViewHeightHelper : public engine::Cloneable<GroupViewHeightHelper> {
 public:
  static constexpr std::string_view kTypeName = "GroupViewHeightHelper";

  float m_HeightOffset = 0;
  engine::Ref<engine::Text> m_TargetText;
  engine::Vec2 m_CacheSize{0, 0};
  engine::Vec2 m_CacheTargetSize{0, 0};
  engine::Ref<engine::RectTransform> m_Rect;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_HeightOffset", &GroupViewHeightHelper::m_HeightOffset),
                           engine::TemplateField("m_TargetText", &GroupViewHeightHelper::m_TargetText));
  }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
};

// In its late step, when the content's size changed: height = content height + m_HeightOffset,
// capped at m_MaxHeight; the listed objects show only while the content is cut off.
class ScrollRectHeightHelper : public engine::Cloneable<ScrollRectHeightHelper> {
 public:
  static constexpr std::string_view kTypeName = "ScrollRectHeightHelper";

  float m_HeightOffset = 0;
  float m_MaxHeight = 0;
  std::vector<engine::Ref<engine::SceneObject>> m_ActiveObjectList;
  engine::Vec2 m_CacheSize{0, 0};
  engine::Vec2 m_CacheContentSize{0, 0};
  engine::Ref<engine::RectTransform> m_Rect;
  engine::Ref<engine::ScrollRect> m_ScrollRect;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("m_HeightOffset", &ScrollRectHeightHelper::m_HeightOffset),
                           engine::TemplateField("m_MaxHeight", &ScrollRectHeightHelper::m_MaxHeight),
                           engine::TemplateField("m_ActiveObjectList", &ScrollRectHeightHelper::m_ActiveObjectList));
  }

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
};

namespace UIUtilities {

// Every tenth frame: the length along the layout is the active children's sizes plus one spacing
// each, never below the size at creation; a change moves mainScroll to (1, 1).
class ClampedLayoutGroupAutoCaculate : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UIUtilities.ClampedLayoutGroupAutoCaculate";
  enum class LayoutType : int32_t { Vertical = 0, Horizontal = 1 };

  LayoutType layoutType = LayoutType::Vertical;
  engine::Ref<engine::ScrollRect> mainScroll;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> m_cachedLayout;
  engine::Ref<engine::RectTransform> m_cachedRectTransform;
  engine::Vec2 m_runtimeBaseSize{1, 1};
  int32_t m_updateCount = 0;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("layoutType", &ClampedLayoutGroupAutoCaculate::layoutType),
                           engine::TemplateField("mainScroll", &ClampedLayoutGroupAutoCaculate::mainScroll));
  }

  // Recomputes now; nothing when no child is active.
  void DoUpdate();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetSize(float total);
};

}  // namespace UIUtilities

namespace YarvGame::UI {

// Before its first frame: the preferred height of the object's layout properties (none are
// added) becomes the screen's height in pixels.
class NewSetLayoutElementHeight : public engine::Cloneable<NewSetLayoutElementHeight, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSetLayoutElementHeight";

  engine::Ref<engine::LayoutElement> mLayout;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

// Before its first frame, from Global's screen size: the preferred height (mHeigh), the
// preferred width (mWidth) and the rectangle's size (mSetRectTrans). Layout properties are added
// when missing.
class NewSetLayoutElementHeightOrWidth
    : public engine::Cloneable<NewSetLayoutElementHeightOrWidth, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewSetLayoutElementHeightOrWidth";

  engine::Ref<engine::LayoutElement> mLayout;
  bool mHeigh = false;
  bool mWidth = false;
  bool mSetRectTrans = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("mHeigh", &NewSetLayoutElementHeightOrWidth::mHeigh),
                           engine::JsonField("mWidth", &NewSetLayoutElementHeightOrWidth::mWidth),
                           engine::JsonField("mSetRectTrans", &NewSetLayoutElementHeightOrWidth::mSetRectTrans));
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

// Each frame the object's height becomes its text's preferred height, the width kept.
class NewAutoTextHight : public engine::Cloneable<NewAutoTextHight, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoTextHight";

  engine::Ref<engine::Text> mSelfText;

  void Init() override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace YarvGame::UI
}  // namespace yarv

template <>
struct engine::TemplateEnumNames<yarv::UIUtilities::ClampedLayoutGroupAutoCaculate::LayoutType> {
  using E = yarv::UIUtilities::ClampedLayoutGroupAutoCaculate::LayoutType;
  static constexpr std::pair<std::string_view, E> kNames[] = {{"Vertical", E::Vertical}, {"Horizontal", E::Horizontal}};
};
