/*
 * Holds the swipe event in a function-local static, so it exists by the time anyone first
 * subscribes.
 */
#include "engine/Gesture.h"

namespace engine {

Event<const SwipeGesture&>& Gestures::SwipeEnd() {
  static Event<const SwipeGesture&> event;
  return event;
}

void Gestures::InjectSwipeEnd(Vec2 swipeVector) {
  const SwipeGesture gesture{swipeVector};
  SwipeEnd().Invoke(gesture);
}

}  // namespace engine
