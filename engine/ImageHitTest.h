#pragma once
// The alpha hit-test threshold of an image: on the image's object, pointer rays pass through
// wherever the image's alpha is below alphaHitTestMinimumThreshold (0: every point of the
// rectangle hits). Headless sprites carry no pixels, so the image's colour alpha stands for the
// pixel's; an object without an enabled image lets every ray through once the threshold is
// above 0.

#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace engine {

class ImageHitTest : public Cloneable<ImageHitTest>, public ICanvasRaycastFilter {
 public:
  float alphaHitTestMinimumThreshold = 0;

  // The threshold on the object's image (added when missing); null for no object.
  static ImageHitTest* Set(SceneObject* obj, float threshold);
  bool IsRaycastLocationValid(Vec2 screenPoint, Camera* eventCamera) const override;
};

}  // namespace engine
