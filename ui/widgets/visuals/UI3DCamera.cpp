#include "ui/widgets/visuals/UI3DCamera.h"

#include "core/StaticReset.h"
#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(UI3DCamera);

namespace {
int32_t& Count() {
  static int32_t m_requestCount = [] {
    RegisterStaticReset([] { Count() = 0; });
    return 0;
  }();
  return m_requestCount;
}
}  // namespace

int32_t UI3DCamera::RequestCount() { return Count(); }
void UI3DCamera::SetRequestCount(int32_t value) { Count() = value; }

}  // namespace yarv
