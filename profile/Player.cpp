/*
 * Does nothing but register the Player type with the type registry.
 */
#include "profile/Player.h"

#include "frame/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(Player);

}  // namespace yarv
