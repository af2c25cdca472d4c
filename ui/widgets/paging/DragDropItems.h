#pragma once
// Items the player picks up with a finger: an item that follows the finger and fires its move
// action on reaching a target, items that are dropped on each other by group, and a group of
// slots whose items swap places. Main thread only, inside the pointer events; carried items move
// by the pointer's movement added to their anchored position.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class RendererSortingOrder;

// Follows the finger while carried, 1.2 times its size, lifted into mDragBeginParentTrans when
// one is set. Reaching the move target stops the following and, with a move action, puts the
// item back and calls the action; otherwise the release puts it back. The "in" and "done"
// actions are stored only.
class NewDragItem : public engine::Cloneable<NewDragItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewDragItem";
  // (the item, the action's target, the action's parameter); the transforms are valid during
  // the call.
  using VoidDelegate = engine::Delegate<engine::Transform*, engine::Transform*, Value>;

  VoidDelegate CornerInAction, CornerMoveAction, CornerDoneAction;
  engine::Ref<engine::Transform> CornerInTarget, CornerMoveTarget, CornerDoneTarget;
  Value CornerInParam, CornerMoveParam, CornerDoneParam;
  engine::Ref<YarvGame::UI::DragListener> dragLisener;
  engine::Ref<engine::RectTransform> selvesRect;
  bool isDraging = false;
  engine::Vec3 mOldlocalPosition;
  engine::Ref<engine::Transform> mBeforeDragBeginParentTrans;
  engine::Ref<engine::Transform> mDragBeginParentTrans;

  NewDragItem() = default;
  // A copy starts uninitialised, without actions.
  NewDragItem(const NewDragItem& other) : Cloneable(other) {}

  // Once: binds the object's drag listener (added when missing), takes its rectangle (added
  // when missing), drops the drag state and both parents.
  void Init() override;
  // Each stores its slot's target, callback and parameter, and the parent to lift into.
  void SetInAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call, Value param);
  void SetMoveAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call,
                     Value param);
  void SetDoneAction(engine::Transform* dragBeginParentTrans, engine::Transform* target, VoidDelegate call,
                     Value param);
  // Unbinds the listener and forgets everything; Init sets it up again.
  void ClearData();
  // The drag listener's steps; `eventData` holds the pointer event (valid during the call).
  void onBeginDrag(Value eventData);
  void onDrag(Value eventData);
  void onEndDrag(Value eventData);

 protected:
  void OnStart() override;

 private:
  void PutBack();
  bool m_lifted = false;
  // The rectangle's side of the remembered place (the anchored position moves while carried).
  engine::Vec3 m_oldAnchored;
};

// Dragged only while initialised and allowed; dropped on another item of the same non-empty
// group, it reports both identifiers to that item's callback and sets the tutorial flag
// "IsSlide". The carried item always returns to where it was created.
class NewSimpleDragItem : public engine::Cloneable<NewSimpleDragItem, BaseNewComponent>,
                          public engine::IDragHandler,
                          public engine::IBeginDragHandler,
                          public engine::IEndDragHandler,
                          public engine::IDropHandler {
 public:
  static constexpr std::string_view kTypeName = "NewSimpleDragItem";
  // (this item's identifier, the carried item's identifier).
  using VoidDelegate = engine::Delegate<std::string, std::string>;

  engine::Vec3 _OriginalPos;
  int32_t _OriginalOrderPlus = 1;
  engine::Ref<engine::CanvasGroup> _CanvasGroup;
  engine::Ref<RendererSortingOrder> _RendererSortingOrder;
  std::string _ItemGroupTag;
  std::string _ItemUUID;
  engine::Ref<engine::Transform> _TheTransform;
  VoidDelegate _ListenCallback;
  bool _CanDragStatus = false;

  NewSimpleDragItem() = default;
  // A copy keeps the template's canvas group; it is set up again by its own Init.
  NewSimpleDragItem(const NewSimpleDragItem& other) : Cloneable(other), _CanvasGroup(other._CanvasGroup) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("_CanvasGroup", &NewSimpleDragItem::_CanvasGroup));
  }

  [[nodiscard]] const std::string& ItemGroupTag() const { return _ItemGroupTag; }
  [[nodiscard]] const std::string& ItemUUID() const { return _ItemUUID; }
  [[nodiscard]] bool CanDragStatus() const { return _CanDragStatus; }

  // Once: its transform, its canvas group (added when missing) and its sorting offset.
  void Init() override;
  void SetDropCallback(std::string itemGroupTag, std::string itemuuid, VoidDelegate listencallback,
                       bool candragstatus);
  // Back to the starting place (when initialised), then inert until set up again.
  void ClearData();
  // The sorting offset back to where Init found it.
  void ClearRendererSortingOrder();

  void OnDrag(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  void OnDrop(const engine::PointerEventData& data) override;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;

 private:
  void ShiftOrder(int32_t by);
  bool m_carried = false;
};

// Slots whose items swap places when one is dropped within mDistance of another (the first
// registered wins); the parameters stay with the places. A group without mChangedCall ignores
// drags.
class NewDragChangeGroup : public engine::Cloneable<NewDragChangeGroup, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewDragChangeGroup";
  // (carried item, its parameter, other item, its parameter), after the swap.
  using ChangedCall = engine::Delegate<engine::Transform*, Value, engine::Transform*, Value>;
  struct ChildPair {
    engine::Ref<engine::Transform> child;
    Value param;
  };

  // In registration order.
  std::vector<std::pair<engine::Ref<engine::Transform>, ChildPair>> mChilds;
  engine::Ref<engine::Transform> mOldChild;
  engine::Ref<engine::Transform> mOldFather;
  engine::Vec2 mOldPos;
  Value mOldParam;
  float mDistance = 0;
  engine::Vec3 mOldsScale;
  ChangedCall mChangedCall;
  bool IsDraging = false;

  NewDragChangeGroup() = default;
  NewDragChangeGroup(const NewDragChangeGroup& other) : Cloneable(other) {}

  void Init() override;
  // Stores the distance and the callback and forgets every item.
  void SetItemArea(float distance, ChangedCall call);
  // Registers `trans` with its parameter (again: same place, new parameter) and makes it an item
  // of this group.
  void AddChild(engine::Transform* trans, Value param);
  void OnStartAction(engine::Transform* trans);
  void OnDoneAction(engine::Transform* trans);
  // The anchored positions of the item and of its ancestors below the group, summed.
  [[nodiscard]] engine::Vec2 getPosInGroup(engine::Transform* trans);
  [[nodiscard]] float getLength(engine::Vec2 v);
  void exchangePos(engine::Transform* oldOne, engine::Transform* newOne);

 private:
  ChildPair* Entry(engine::Transform* trans);
};

class NewDragChangeItem : public engine::Cloneable<NewDragChangeItem, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewDragChangeItem";

  engine::Ref<engine::RectTransform> mSelvesRect;
  bool mIsDraging = false;
  engine::Ref<YarvGame::UI::DragListener> mDragLisener;
  engine::Ref<engine::Transform> mGroup;
  engine::Ref<NewDragChangeGroup> mDragChangeGroup;

  NewDragChangeItem() = default;
  NewDragChangeItem(const NewDragChangeItem& other) : Cloneable(other) {}

  // Every call rebinds the object's drag listener (added when missing).
  void Init() override;
  void SetGroup(engine::Transform* group);
  void onBeginDrag(Value eventData);
  void onDrag(Value eventData);
  void onEndDrag(Value eventData);

 private:
  bool m_pickedUp = false;
};

}  // namespace yarv
