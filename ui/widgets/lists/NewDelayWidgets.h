#pragma once
// Widgets that spread the building or showing of repeated items over time, and a group of
// copied children without scrolling. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// Creates (or reuses) items under a grid, one per frame, the first inside the start call. The
// callbacks receive hidden items; showing and filling them is theirs. After the last item (one
// frame later) the end callback gets (null, 0); for a count below 1 every child of the grid is
// hidden and the end callback runs twice: (template, -1) at once and (null, 0) a frame later.
class NewDelayCreateItem : public engine::Cloneable<NewDelayCreateItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDelayCreateItem";
  // (item, index); the item is valid only during the call unless kept in a Ref.
  using CallBackCreateItem = engine::Delegate<engine::Transform*, int32_t>;

  engine::Event<engine::Transform*, int32_t> OnCreateItem;
  engine::Event<engine::Transform*, int32_t> OnEndCreateIten;
  int32_t mTotalItemCount = 0;
  int32_t mCreateIndex = 0;  // reset only by Init
  engine::Ref<engine::Transform> mItem;
  engine::Ref<engine::Transform> mGrid;

  NewDelayCreateItem() = default;
  NewDelayCreateItem(const NewDelayCreateItem& other) : Cloneable(other) {}

  // Clears both callbacks and the running index and stops a running creation (not an addition).
  void Init() override;
  // Items are the grid's children while the running index is below the child count noted at the
  // start, new copies of `item` after that.
  void StartCreateItem(int32_t needCount, engine::Transform* item, engine::Transform* grid,
                       CallBackCreateItem startCreateCallBack, CallBackCreateItem endCreateCallBack);
  // Every item is a new copy of `item`.
  void StartAddItemToChild(int32_t needCount, engine::Transform* item, engine::Transform* grid,
                           CallBackCreateItem startCreateCallBack, CallBackCreateItem endCreateCallBack);

 private:
  void Store(int32_t needCount, engine::Transform* item, engine::Transform* grid, CallBackCreateItem onItem,
             CallBackCreateItem onEnd);
  engine::Routine Run(bool reuse);
  engine::Routine m_creation;
};

// Shows targets[i] delayTime[i] seconds of the fixed-step clock after it is enabled, at most one
// per fixed step; every enabling hides them all and starts again.
class NewDelayActiveList : public engine::Cloneable<NewDelayActiveList, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewDelayActiveList";

  std::vector<float> delayTime;
  std::vector<engine::Ref<engine::Transform>> targets;
  std::vector<float> SavedelayTime;
  std::vector<engine::Ref<engine::Transform>> Savetargets;
  float startTime = 0;
  int32_t index = 0;
  bool mAutoPlay = true;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("delayTime", &NewDelayActiveList::delayTime),
                           engine::TemplateField("targets", &NewDelayActiveList::targets),
                           engine::TemplateField("mAutoPlay", &NewDelayActiveList::mAutoPlay));
  }

  // A copy's targets are those of the copied tree.
  void RemapReferences(const engine::CloneMap& map) override;

  using BaseNewComponent::Init;
  void Init(bool autoPlay);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;
};

// A delay that grows with the object's place among its siblings, read by the scale curve player.
class NewListDelayCurve : public engine::Cloneable<NewListDelayCurve> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewListDelayCurve";

  std::shared_ptr<engine::AnimationCurve> Curve;
  float OffsetTime = 1;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Curve", &NewListDelayCurve::Curve),
                           engine::TemplateField("OffsetTime", &NewListDelayCurve::OffsetTime));
  }
  float mStartTime = 0;

  // Curve at (fixed-step clock - mStartTime) x OffsetTime x sibling index; 0 without a curve.
  float GetDelayTime();

 protected:
  void OnEnable() override;
};

// Children copied from templates directly under the group's object, with a first-in first-out
// reuse queue for all templates; they are never destroyed by the group.
class NewChildsGroup : public engine::Cloneable<NewChildsGroup, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewChildsGroup";
  // (child, parameter); the parameter is valid only during the call.
  using ChildSetting = engine::Delegate<engine::Transform*, Value>;

  std::vector<engine::Ref<engine::Transform>> childItems;
  std::deque<engine::Ref<engine::Transform>> childsBuffer;

  NewChildsGroup() = default;
  NewChildsGroup(const NewChildsGroup& other) : Cloneable(other) {}

  void Init() override;
  // The child (reused and shown, or a plain copy keeping the template's active state); null for
  // no template when the queue is empty (logged).
  engine::Transform* AddChildItem(engine::Transform* childExample, ChildSetting call, Value param);
  void ClearChilds();
  // Height = rows x cell + (rows - 1) x spacing over the group's active children, with as many
  // columns as the width holds; a group narrower than one cell counts one column (logged once).
  void resetRectY();

 private:
  bool m_loggedNoColumn = false;
};

}  // namespace yarv::YarvGame::UI
