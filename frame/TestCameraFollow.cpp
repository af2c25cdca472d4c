/*
 * Follows the target in y and z on each update, and stays put without one.
 */
#include "frame/TestCameraFollow.h"

namespace yarv {

void TestCameraFollow::OnUpdate() {
  engine::Transform* target = targetTrans.get();
  if (!target) return;
  engine::Transform* self = GetTransform();
  const engine::Vec3 to = target->Position();
  // A target at (4, 2, 7) puts an object whose x is 1 at (1, 5, 7).
  self->SetPosition({self->Position().x, to.y + 3, to.z});
}

}  // namespace yarv
