/*
 * Lets an image turn pointer rays away by its colour alpha: with a threshold of 0.5, an alpha of
 * 0.4 lets the ray through and 0.5 takes it.
 */
#include "engine/ImageHitTest.h"

#include "engine/SceneObject.h"
#include "engine/Widgets.h"

namespace engine {

ImageHitTest* ImageHitTest::Set(SceneObject* obj, float threshold) {
  if (!obj) return nullptr;
  auto* test = obj->GetComponent<ImageHitTest>();
  // Reuses a filter already there, so repeated calls only change the threshold.
  if (!test) test = obj->AddComponent<ImageHitTest>();
  test->alphaHitTestMinimumThreshold = threshold;
  return test;
}

bool ImageHitTest::IsRaycastLocationValid(Vec2, Camera*) const {
  if (alphaHitTestMinimumThreshold <= 0) return true;
  const auto* image = Object() ? Object()->GetComponent<Image>() : nullptr;
  return image && image->Enabled() && image->color.a >= alphaHitTestMinimumThreshold;
}

}  // namespace engine
