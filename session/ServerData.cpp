/*
 * Registers ServerData, whose static fields are inline and need no definitions here.
 */
#include "session/ServerData.h"

#include "core/TypeRegistry.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(ServerData);

}  // namespace yarv::YarvGame
