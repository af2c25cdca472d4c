#pragma once
// The drag handler of a head in a team formation. When its object is created the head takes a
// canvas group and remembers its sibling index and world position. A head with an index other
// than -1 follows the finger on its rect plane while carried, drawn over its siblings and letting
// rays through to the slot under it. At the release the drop target is the object under the
// pointer, or its parent, or its grandparent: the first that carries another HeadDrag. With a
// target, a giant head (isGoRun, whatever its index) posts EEventKey::ExchangeTeamList with [its
// pos, the target's pos], and a hero head with an index other than -1 moves that hero to the
// target's slot in the recent team of the local team data. Every release puts the head back in
// its sibling place and world position. Main thread only, inside the pointer events.

#include <cstdint>
#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "frame/GameModule.h"

namespace yarv {

class HeadDrag : public engine::Cloneable<HeadDrag, GameMonoBehaviour>,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "HeadDrag";

  bool isGoRun = false;
  int32_t pos = 0;
  int32_t index = -1;  // -1: not draggable
  int32_t SiblingIndex = 0;
  engine::Ref<engine::CanvasGroup> cg;
  engine::Ref<engine::RectTransform> rt;
  engine::Vec3 newPosition;
  engine::Vec3 oldPosition;

  HeadDrag() = default;
  HeadDrag(const HeadDrag& other) : Cloneable(other), isGoRun(other.isGoRun), pos(other.pos), index(other.index) {}

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

  // The slot head of the object under the pointer: the first of the object, its parent and its
  // grandparent that carries a HeadDrag other than this one; null for none.
  [[nodiscard]] HeadDrag* DropTarget(const engine::PointerEventData& data) const;

 protected:
  void OnCreate() override;
};

}  // namespace yarv
