#pragma once
// Widgets that turn a scroll view or a drag area into pages: the three-item pager with its
// highlighted middle item, the page flip by drag distance and the arrow-stepped scroll bar with
// its timed run-down. Main thread only, in the pointer events and the frame callbacks; every
// glide and run-down reads the scaled frame time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

// Pages a horizontal scroll view that shows showNum (three) children of Grid at a time. A page
// is the index of the leftmost visible item; the pages lie evenly from 0 to 1 along the view's
// horizontal normalised position.
//
// Each frame, while no drag is in progress, the view glides towards targetPagePosition (factor
// scrollSpeed x frame time, at most 1). Once InitPageArray has run, the page under the current
// position has its middle item (page + 1) grow to scale one and full opacity and its side items
// shrink to `scale` at half opacity (the right-hand one at full opacity when it is the last item
// and mCanShop is set); a page other than the last announced one goes out on the event bus as
// EEventKey::UpdateFeatsUI [page]. A drag's end snaps to the nearest page.
class NewCenterOnChild : public engine::Cloneable<NewCenterOnChild>,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "NewCenterOnChild";

  float scrollSpeed = 8;
  int32_t showNum = 3;
  engine::Ref<engine::Transform> Grid;
  engine::Vec3 scale{0.7f, 0.7f, 0.7f};
  engine::Ref<engine::ScrollRect> scrollRect;
  std::vector<float> pageArray;
  float targetPagePosition = 0;
  bool isDrag = false;
  int32_t pageCount = 0;
  int32_t currentPage = 0;
  std::vector<engine::Ref<engine::Transform>> items;
  bool isInit = false;
  bool mCanShop = false;
  int32_t lastPage = -1;

  NewCenterOnChild() = default;
  // A copy keeps the template values; it has no pages until its own InitPageArray.
  NewCenterOnChild(const NewCenterOnChild& other)
      : Cloneable(other), scrollSpeed(other.scrollSpeed), showNum(other.showNum), Grid(other.Grid), scale(other.scale) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("scrollSpeed", &NewCenterOnChild::scrollSpeed),
                           engine::TemplateField("showNum", &NewCenterOnChild::showNum),
                           engine::TemplateField("Grid", &NewCenterOnChild::Grid),
                           engine::TemplateField("scale", &NewCenterOnChild::scale));
  }

  // Takes Grid's children as the items and lays out the pages. Without Grid: logged, nothing.
  // Grid holding no more children than showNum: logged, one page at 0. showNum under 3: logged;
  // the highlight then touches only the items there are.
  void InitPageArray();
  void SetCanShop();
  // The previous (next) page; nothing on the first (last).
  void ToLeft();
  void ToRight();
  // Jumps to a page; an index that is no page is logged and ignored.
  void SetCurrentPageIndex(int32_t index);
  [[nodiscard]] int32_t GetCurrentPageIndex();
  [[nodiscard]] int32_t GetTotalPages();
  // The page whose position is nearest posX, the lower on a tie; 0 without pages.
  [[nodiscard]] int32_t GetCurPage(float posX);
  // Moves the colour of the image of every direct child of `trans` towards `alpha` by the glide
  // factor.
  void ChangeAlpha(engine::Transform* trans, float alpha);

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Highlight(int32_t index, engine::Vec3 toScale, float alpha, float t);
  float HorizontalPosition() const;
};

// Calls nextMethod (previousMethod) once per drag when the drag has travelled more than a fifth
// of the object's width (height when IsVertival) to the right or up (left or down).
class NewChangePage : public engine::Cloneable<NewChangePage, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewChangePage";
  using AfterChangeCall = engine::Delegate<>;

  bool IsVertival = false;
  AfterChangeCall preMethod;
  AfterChangeCall nextMethod;
  engine::Vec2 totalDistance;
  bool canOperate = false;

  NewChangePage() = default;
  // A copy keeps the direction only.
  NewChangePage(const NewChangePage& other) : Cloneable(other), IsVertival(other.IsVertival) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("IsVertival", &NewChangePage::IsVertival));
  }

  // Once: binds the object's drag listener (added when missing) to the three drag steps.
  void Init() override;
  void setPreMethod(AfterChangeCall func);
  void setNextMethod(AfterChangeCall func);
  // The drag listener's steps; `o` holds the pointer event (non-owning, valid during the call).
  void beginDrag(Value o);
  void onDrag(Value o);
  void endDrag(Value o);
  void toNext();
  void toPre();

 protected:
  void OnCreate() override;
};

// Steps the object's scroll bar by arrow buttons and runs its value down to 0 at a speed.
// Init deactivates the widget's own object, which also stops the run-down until the object is
// activated again.
class NewArrowPage : public engine::Cloneable<NewArrowPage, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewArrowPage";
  using CallBackMoveEnd = engine::Delegate<bool>;
  enum class ButType : int32_t { Left = 0, Right = 1 };

  engine::Event<bool> OnCallBackMoveEnd;
  bool isInit = false;
  engine::Ref<engine::Scrollbar> mBar;
  float mSpeed = 0;
  int32_t mCount = 0;
  bool mIsMove = false;

  NewArrowPage() = default;
  // A copy starts idle and uninitialised.
  NewArrowPage(const NewArrowPage& other) : Cloneable(other) {}

  // Once: takes the object's scroll bar and deactivates the object. Without a scroll bar:
  // logged, and the object stays active.
  void Init() override;
  // Right lowers the value by `value` while it is above 0; Left raises it while below 1.
  void OnSetScrollbarValue(float value, ButType type);
  // Starts the run-down: value -= frame time x speed / count each frame (count 0 or below: to 0
  // at once); at 0 the callback, which replaces every earlier subscriber, gets true.
  void InitData(float speed, int32_t count, CallBackMoveEnd callBack);

 protected:
  void OnUpdate() override;
};

}  // namespace yarv
