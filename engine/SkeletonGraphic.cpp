#include "engine/SkeletonGraphic.h"

#include "engine/ObjectTemplate.h"
#include "engine/TemplateFields.h"

namespace engine {

void SkeletonGraphic::Initialize(bool overwrite) {
  (void)overwrite;  // headless there is nothing kept from the previous animation to overwrite
  m_current = startingAnimation;
  ++m_initializeCount;
}

namespace {
[[maybe_unused]] const bool g_skeletonGraphicRegistered = [] {
  RegisterJsonFields<SkeletonGraphic>("engine.SkeletonGraphic");
  return true;
}();
}  // namespace

}  // namespace engine
