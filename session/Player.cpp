#include "session/Player.h"

#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(Player);

}  // namespace yarv
