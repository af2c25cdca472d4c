#pragma once
// The vertical scrolling list on a scroll view's object: every child is a copy of a template
// that a data callback fills from one data value (see NewLayoutElement.h for the contract).
//
// After each addition or removal the content ("Viewport/Content") is as tall as its active
// children: their preferred heights plus the layout group's spacing between them (padding not
// counted); it is resized only when that height differs from its own. Clear keeps the height.
//
// Time and order:
// - Staged adds (AddChild1, then impactList) build one child at the end of each frame, in
//   staging order; they stop when the widget is disabled.
// - The curve entry effect runs at every enabling and 0.01 s of unscaled time after an addition
//   with NeedCurveEffect set (once for a batch): it hides every child and shows them again one
//   by one, DelayTimePerChild seconds of unscaled time apart, through TimeInvokeManager. Steps
//   already scheduled are not cancelled, but do nothing once the widget is gone.
// Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/lists/NewLayoutElement.h"

namespace yarv::YarvGame::UI {

class NewVerticalList : public engine::Cloneable<NewVerticalList, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewVerticalList";
  using Call = NewLayoutElement::SetDataCall;
  using Children = std::vector<engine::Ref<engine::Transform>>;

  engine::Ref<engine::Transform> content;
  engine::Ref<engine::VerticalLayoutGroup> layoutGroup;
  engine::Ref<engine::ScrollRect> scrollRect;
  Children childItemList;
  std::vector<std::shared_ptr<NewLayoutElement>> childsList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  std::deque<std::shared_ptr<NewLayoutElement>> nvList;

  bool NeedCurveEffect = false;
  float DelayTimePerChild = 0;
  std::shared_ptr<engine::AnimationCurve> ColorCurveTemplate;
  std::shared_ptr<engine::AnimationCurve> PosCurveTemplate;
  std::shared_ptr<engine::AnimationCurve> ScaleCurveTemplate;
  std::shared_ptr<engine::AnimationCurve> EulerCurveTemplate;

  bool courotineCreated = false;
  int32_t curCurveIndex = 0;
  bool destroyed = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("NeedCurveEffect", &NewVerticalList::NeedCurveEffect),
                           engine::TemplateField("DelayTimePerChild", &NewVerticalList::DelayTimePerChild),
                           engine::TemplateField("ColorCurveTemplate", &NewVerticalList::ColorCurveTemplate),
                           engine::TemplateField("PosCurveTemplate", &NewVerticalList::PosCurveTemplate),
                           engine::TemplateField("ScaleCurveTemplate", &NewVerticalList::ScaleCurveTemplate),
                           engine::TemplateField("EulerCurveTemplate", &NewVerticalList::EulerCurveTemplate));
  }

  NewVerticalList() = default;
  // A copy keeps the template fields; its children and run-time state start empty.
  NewVerticalList(const NewVerticalList& other);

  // Finds the content, its vertical layout group and the scroll view (both added when missing)
  // and makes the view scroll vertically only; once.
  void Init() override;
  // Adds one child at the end: the first hidden child of the reuse queue, shown and given the
  // template's size, else a copy of the template under the content. Null when there is no
  // template for a new copy (logged); a reused child is still added without a template, keeping
  // its own size. The child lives until the widget destroys it: keep a Ref.
  engine::Transform* AddChild(engine::Transform* temp, Call call, Value data);
  // Stages one addition; nothing is built until impactList.
  void AddChild1(engine::Transform* temp, Call call, Value data);
  // Starts building the staged additions, one at the end of each frame.
  void impactList();
  // Puts `obj` under the content at the end and fills it; it joins neither list, so the height
  // and Clear leave it alone.
  void AddChildWithoutCreat(engine::Transform* obj, Call call, Value data);
  // Scrolls so that child `index` is at the top; 0..count (count: just past the last child),
  // anything else is logged and moves nothing.
  void SetIndex(int32_t index);
  // Scrolls to the end: position = content height - parent height (negative when shorter).
  void setAsLast();
  // Hides every child into the reuse queue; the height stays.
  void Clear();
  // Hides one child into the reuse queue and resizes; its wrapper stays in childsList. Null or
  // a child not in the list: nothing.
  void RemoveItem(engine::Transform* item);
  // Destroys the oldest children beyond `max` (they do not enter the reuse queue), then resizes.
  void RemoveFirstWhenOverMax(int32_t max);
  // Sets the content's height, keeping its width.
  void ResetRect(float height);
  // The content height by the rule above; the resize after an addition or removal asks it.
  virtual float getHight();
  // The entry effects: the children grow open in place over 1 s; the children turn back from
  // 90 degrees about x, one about every 0.05 s; the content turns in from -90 degrees about y
  // over 1.5 s.
  void DoEffect();
  void DoEffect1();
  void DoEffect2();
  // Plays the position curve player of child curCurveIndex, when it has one.
  void playPosEffect();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  // The resize after an addition or removal; false when the content has no rectangle.
  bool Resize();
  // Takes a child from the reuse queue or copies the template under the content; null when
  // neither can give one. `showCopy` shows a new copy.
  engine::Transform* MakeChild(engine::Transform* temp, bool showCopy);
  void StartCurveEffect();
  void CurveStep();
  engine::Routine StagedAdd(std::shared_ptr<NewLayoutElement> element);

  ListLength m_length{engine::Axis::Vertical};
  Children m_effectChildren;  // DoEffect1's children, in order
};

}  // namespace yarv::YarvGame::UI
