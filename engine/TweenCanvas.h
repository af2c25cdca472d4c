#pragma once
// Tweens of the canvas widgets, on the tween runner (engine/Tween.h), starting from the value the
// widget has when the tween starts (after any delay); each ends quietly with its widget. Null for
// no widget or one that is not on a scene object. The colour tween is DOColor (engine/Widgets.h).

#include <memory>

#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// The alpha of a graphic's colour.
std::shared_ptr<Tween> DOFade(Graphic* graphic, float alpha, float duration);
// A canvas group's alpha.
std::shared_ptr<Tween> DOFade(CanvasGroup* group, float alpha, float duration);
// A rectangle's anchored position (x, y; z is kept).
std::shared_ptr<Tween> DOAnchorPos(RectTransform* rect, Vec2 to, float duration);

}  // namespace engine
