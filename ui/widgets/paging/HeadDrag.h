#pragma once
// The drag handler of a head in a team formation. A head with an index other than -1 follows
// the finger while carried and always returns to its place at the release. Dropped on another
// head, a giant head (isGoRun) posts EEventKey::ExchangeTeamList with [its pos, the other's
// pos], and a hero head with an index of 0 or more moves that hero to the other head's slot in
// the recent team of the local team data. Main thread only, inside the pointer events.

#include <cstdint>
#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/GameModule.h"

namespace yarv {

class HeadDrag : public engine::Cloneable<HeadDrag, GameMonoBehaviour>,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler {
 public:
  static constexpr std::string_view kTypeName = "HeadDrag";

  bool isGoRun = false;
  int32_t pos = 0;
  int32_t index = -1;  // -1: not draggable

  HeadDrag() = default;
  HeadDrag(const HeadDrag& other) : Cloneable(other), isGoRun(other.isGoRun), pos(other.pos), index(other.index) {}

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // Called on the head under the finger; `data.pointerDrag` is the carried head.
  void OnDrop(const engine::PointerEventData& data) override;

 private:
  bool m_carried = false;
  engine::Vec2 m_place;
};

}  // namespace yarv
