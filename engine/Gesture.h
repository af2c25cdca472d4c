#pragma once
// Screen-wide touch gestures: the end of a swipe anywhere on the screen, with its vector in
// screen pixels (x to the right, y up). The event is process-wide; a listener removes its
// handler before it goes (the delegate does not keep its target alive). Tests raise the end of a
// swipe with InjectSwipeEnd; handlers run inside the call, on the calling thread.

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

struct SwipeGesture {
  Vec2 swipeVector;  // from where the finger went down to where it left the screen
};

class Gestures {
 public:
  using SwipeHandler = Delegate<const SwipeGesture&>;
  // Raised once at the end of each swipe.
  static Event<const SwipeGesture&>& SwipeEnd();
  // Raises SwipeEnd with the vector.
  static void InjectSwipeEnd(Vec2 swipeVector);
};

}  // namespace engine
