#include "frame/KeyboardEvent.h"

namespace yarv {

YARV_REGISTER_TYPE(KeyboardEvent);

}  // namespace yarv
