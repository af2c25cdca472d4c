#pragma once
// Endless drag-to-choose rows (CircleChoosing) and columns (CircleChoosingVertical): the current
// item stands in the middle of the item list, which is rotated so that items leaving one end
// come back at the other. Items take cross offsets from a points table, darken (and in the row
// shrink) with their distance from the middle, are stacked with the current item on top, and
// only the current item is clickable. While no drag is under way the current item is snapped
// back to the middle by 10 x Sensitive units per frame. Main thread only.

#include <cstdint>
#include <deque>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// The holder of one vertical chooser item's data.
class CircleChoosingItem : public engine::Cloneable<CircleChoosingItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.CircleChoosingItem";
  Value Param;
};

// What the two choosers share; `axis` 0 moves along x (a row), 1 along y (a column). The item
// distance G is GridSize along the axis; an item's position is its anchored coordinate there.
class CircleChoosingCore : public BaseNewComponent,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  // (item, param): fills an item, or highlights or unhighlights it. The item is valid only
  // during the call unless kept in a Ref.
  using SetData = engine::Delegate<engine::Transform*, Value>;
  using OnLight = SetData;

  struct Grid {
    engine::Ref<engine::RectTransform> trans;
    Value param;
  };

  engine::Vec2 GridSize{150, 100};
  float Sensitive = 1;
  float ColorSensitive = 6;
  float ScaleSensitive = 14;
  int32_t FirstIndex = 0;
  engine::Vec2 GridMax{1, 1};  // stored only
  engine::Vec2 GridMin{0.8f, 0.8f};
  float Force = 5;
  int32_t MaxView = 5;

  std::vector<Grid> Grids;  // ring order; the current item at count / 2 after a re-sort
  int32_t currentIndex = 0;
  std::vector<engine::Ref<engine::Transform>> childList;
  std::deque<engine::Ref<engine::Transform>> childCache;
  OnLight mOnLight;
  OnLight mUnlight;
  float speed = 0;
  bool isDrag = false;
  engine::Vec2 ReginalMousePos;

  explicit CircleChoosingCore(int axis) : m_axis(axis) {}
  // The template-set fields and the axis; run-time state starts empty.
  CircleChoosingCore(const CircleChoosingCore& other);

  // The cross offsets, one per place around the current item.
  virtual std::vector<float>& Points() = 0;

  // The settings a panel's template may set (the points list is each chooser's own).
  static auto CoreTemplateFields() {
    using C = CircleChoosingCore;
    return std::make_tuple(engine::TemplateField("GridSize", &C::GridSize), engine::TemplateField("Sensitive", &C::Sensitive),
                           engine::TemplateField("ColorSensitive", &C::ColorSensitive),
                           engine::TemplateField("ScaleSensitive", &C::ScaleSensitive),
                           engine::TemplateField("FirstIndex", &C::FirstIndex), engine::TemplateField("GridMax", &C::GridMax),
                           engine::TemplateField("GridMin", &C::GridMin), engine::TemplateField("Force", &C::Force),
                           engine::TemplateField("MaxView", &C::MaxView));
  }

 protected:
  void reset();
  void Adopt(engine::Transform* item, Value param);
  void PushChildCore(engine::Transform* childExample, SetData call, Value param, OnLight onLight, OnLight unlight);
  void ClearChildCore();
  void resortGrids();
  void resibling();
  void repos(bool left);
  void black();
  void rescale();
  void resetClickListener();
  void move(float v);
  void autoCorrect();
  void BeginDrag(const engine::PointerEventData& data);
  void Drag(float delta);
  void EndDrag();
  // After reset steps 1 and 2: the first item at x 0, FirstIndex checked, laid out.
  void LayOut();
  // Anchored coordinate of item i along the axis (0 for a destroyed item).
  float Pos(size_t i) const;
  float Cross(size_t i) const;
  void SetPos(size_t i, float along);
  void SetCross(size_t i, float cross);
  // Runs the highlight callbacks after stacking (the two choosers differ).
  virtual void Highlight() = 0;
  virtual void AfterMove() {}
  // G, the item distance along the axis. A distance of 0 is logged once per chooser; the
  // offsets then read every item as in place, and nothing is darkened or shrunk.
  float ItemDistance();

  int m_axis;
  bool m_reportedZeroDistance = false;
};

class CircleChoosing : public engine::Cloneable<CircleChoosing, CircleChoosingCore> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.CircleChoosing";

  std::vector<float> FixedYPoints;

  CircleChoosing() : Cloneable(0) {}
  CircleChoosing(const CircleChoosing& other) : Cloneable(other), FixedYPoints(other.FixedYPoints) {}

  std::vector<float>& Points() override { return FixedYPoints; }
  static auto TemplateFields() {
    return std::tuple_cat(CoreTemplateFields(),
                          std::make_tuple(engine::TemplateField("FixedYPoints", &CircleChoosing::FixedYPoints)));
  }

  // Once per component: resets (fills the default points when empty; lays out the items).
  void Init() override;
  // Adds one item (a reused object or a copy of childExample) as a child of the chooser and
  // calls call(item, param); the highlight callbacks become onLight and unlight. The item is
  // placed at the next reset or re-sort.
  void PushChild(engine::Transform* childExample, SetData call, Value param, OnLight onLight, OnLight unlight);
  // Lays the pushed items out (a reset).
  void StarEffect();
  // Forgets every item, keeping the objects (where they are, shown) for reuse.
  void ClearChild();
  // Appends the chooser's children as items without data, then lays them out as a reset does
  // (without filling the default points).
  void DoSelf();

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 protected:
  void OnUpdate() override;
  void Highlight() override;
};

class CircleChoosingVertical : public engine::Cloneable<CircleChoosingVertical, CircleChoosingCore> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.CircleChoosingVertical";

  std::vector<float> FixedXPoints;
  engine::Ref<engine::Transform> mCurLight;
  engine::Event<> OnMove;  // after every move

  CircleChoosingVertical() : Cloneable(1) {}
  CircleChoosingVertical(const CircleChoosingVertical& other) : Cloneable(other), FixedXPoints(other.FixedXPoints) {}

  std::vector<float>& Points() override { return FixedXPoints; }
  static auto TemplateFields() {
    return std::tuple_cat(CoreTemplateFields(),
                          std::make_tuple(engine::TemplateField("FixedXPoints", &CircleChoosingVertical::FixedXPoints)));
  }

  // Once per component (also run when it is created): resets.
  void Init() override;
  void SetReset();
  // As the row's, the item also put at anchored zero and given a CircleChoosingItem holding param.
  void PushChild(engine::Transform* childExample, SetData call, Value param, OnLight onLight, OnLight unlight);
  void StarEffect();
  // Empties the reuse queue first, then forgets every item into it.
  void ClearChild();

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void Highlight() override;
  void AfterMove() override;
};

}  // namespace yarv::YarvGame::UI
