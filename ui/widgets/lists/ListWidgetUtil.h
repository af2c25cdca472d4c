#pragma once
// The steps that the list widgets share: finding and adding components, the reuse queue,
// the content's rectangle and the entry effects.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"

namespace yarv::YarvGame::UI::lists {

using Children = std::vector<engine::Ref<engine::Transform>>;

// The component on the object, added when missing.
template <class T>
T* Ensure(engine::Transform* t) {
  T* c = t->Object()->GetComponent<T>();
  return c ? c : t->Object()->AddComponent<T>();
}

// True for a transform that exists and has not been destroyed.
bool Live(const engine::Transform* t);
// "this transform you want to append is null"
void LogNoTemplate();
// The content's rectangle; null, logged as "cant get this recttransform", when it has none.
engine::RectTransform* ContentRect(engine::Transform* content);

// A child for an addition: the first live object of the reuse queue, shown (given the template's
// size when `sizeFromTemplate`), else a copy of the template under the content keeping its local
// values and its active state (shown when `showCopy`). Null when there is no content, or when the
// template is needed (a copy, or its size) and missing; the queue is then left as it was.
engine::Transform* TakeOrCopy(std::deque<engine::Ref<engine::Transform>>& cache, engine::Transform* content,
                              engine::Transform* temp, bool showCopy, bool sizeFromTemplate);
// Hides every child and appends it to the reuse queue in display order, then empties `children`.
void HideAllInto(Children& children, std::deque<engine::Ref<engine::Transform>>& cache);
// Takes `item` out of `children` into the reuse queue, hidden. False, with nothing changed, when
// the item is gone or is not one of the children.
[[nodiscard]] bool TakeBack(Children& children, std::deque<engine::Ref<engine::Transform>>& cache,
                            engine::Transform* item);
// The distance along `axis` from the content's start to child `index` (at most children.size()):
// the preferred sizes of the active children before it, plus one `spacing` per child before it.
float OffsetBefore(const Children& children, size_t index, engine::Axis axis, float spacing);
// Runs `resize` with the content's anchored position read before and written back after.
void KeepPosition(engine::Transform* content, const std::function<void()>& resize);

// Gives every child the curve players of the templates that are set and hands them the curve.
void ApplyCurveTemplates(const Children& children, const std::shared_ptr<engine::AnimationCurve>& color,
                         const std::shared_ptr<engine::AnimationCurve>& scale,
                         const std::shared_ptr<engine::AnimationCurve>& euler);
// Plays the colour, scale and Euler-angle players the child has.
void PlayCurvePlayers(engine::Transform* child);
// Plays the child's position player, when it has one.
void PlayPositionPlayer(engine::Transform* child);

// Each child's preferred height from 0 back to its value over 1 s.
void GrowOpen(const Children& children);
// Turns every child 90 degrees about its local x axis, then through a polled step each frame
// turns them back to (0, 0, 0) over 0.3 s, about one every 0.05 s; ends when `gone` answers true.
void TurnBackOneByOne(const Children& children, std::function<bool()> gone);
// The content from (0, -90, 0) to (0, 0, 0) over 1.5 s.
void TurnContentIn(engine::Transform* content);

}  // namespace yarv::YarvGame::UI::lists
